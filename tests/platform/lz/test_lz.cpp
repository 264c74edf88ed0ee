// LZEXPAND: the distribution disk expands back to the build's files, plain
// files copy unchanged, and damaged compressed files are refused.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include "platform/internal/layer.h"

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_all(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class LzTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavik-lz-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        windir = root + "/windows";
        cwd = root + "/disk";
        std::filesystem::create_directories(windir);
        std::filesystem::create_directories(cwd);
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        tavik::settings().windir = windir;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Compresses `content` as `name` in the current directory with the
    // independent compressor; returns the compressed bytes (name + "_").
    std::string compress(const std::string& name, const std::string& content) {
        write_all(cwd + "/" + name, content);
        std::string command = std::string(LZ_TEST_MSCOMPRESS) + " '" + cwd + "/" + name + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        return read_all(cwd + "/" + name + "_");
    }

    // LZOpenFile the source in the current directory, create the target in
    // the Windows directory, LZCopy; the copy's result (or the open's error).
    LONG expand(const std::string& source, const std::string& target) {
        OFSTRUCT of;
        HFILE in = LZOpenFile(source.c_str(), &of, OF_READ);
        if (in < 0)
            return in;
        std::string dos = "C:\\WINDOWS\\" + target;
        HFILE out = LZOpenFile(dos.c_str(), &of, OF_CREATE);
        EXPECT_GE(out, 0);
        LONG r = LZCopy(in, out);
        LZClose(in);
        LZClose(out);
        return r;
    }

    std::string root, windir, cwd;
};

// Text of words drawn from a small list: it compresses, but not to nothing.
std::string sample_text(size_t bytes) {
    static const char* words[] = {"fractal", "orbit", "saver", "chaos", "ring", "moire", "cell",
                                  "turmite", "palette", "window", "dialog", "screen", "12", "7"};
    std::string s;
    uint32_t seed = 12345;
    while (s.size() < bytes) {
        seed = seed * 1103515245u + 12345u;
        s += words[(seed >> 16) % std::size(words)];
        s += (seed >> 8) % 9 == 0 ? "\r\n" : " ";
    }
    s.resize(bytes);
    return s;
}

TEST_F(LzTest, DistributionDiskExpandsToTheBuildsFiles) {
    // The disk holds the table's names; each expands to the file it was made from.
    std::ifstream manifest(LZ_TEST_DISK_MANIFEST);
    ASSERT_TRUE(manifest.good());
    std::map<std::string, std::string> sources;
    std::string diskName, source;
    while (manifest >> diskName >> source)
        sources[diskName] = source;
    const char* names[] = {"box.sc_", "chaos.sc_", "vyr.sc_", "cardel.sc_", "cardel.hl_", "koru.sc_",
                           "moire.sc_", "parity.sc_", "vorn.sc_", "quilfen.sc_", "m_dolvek.sc_",
                           "turmite.sc_", "twist.sc_", "korudll.dl_", "tavik.ex_", "tavin.ex_",
                           "t_readme.txt"};
    ASSERT_EQ(sources.size(), std::size(names));
    ASSERT_EQ(chdir(LZ_TEST_DISK_DIR), 0);
    ASSERT_EQ(LZStart(), 1);
    for (const char* name : names) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sources.count(name));
        std::string disk = read_all(std::string(LZ_TEST_DISK_DIR) + "/" + name);
        std::string original = read_all(sources[name]);
        ASSERT_FALSE(original.empty());
        std::string target = name;
        if (target.back() == '_') {
            target = std::filesystem::path(sources[name]).filename().string();
            EXPECT_EQ(disk.substr(0, 4), "SZDD");
        } else {
            EXPECT_EQ(disk, original);   // the readme travels plain
        }
        EXPECT_EQ(expand(name, target), LONG(original.size()));
        EXPECT_TRUE(read_all(windir + "/" + target) == original);
    }
    LZDone();
}

TEST_F(LzTest, PlainFilesAreCopiedUnchanged) {
    struct Case { const char* name; std::string content; };
    const Case cases[] = {
        {"empty.txt", ""},
        {"short.txt", "abc"},
        {"looks.txt", "SZDD but no more"},   // the magic's start is not the magic
        {"big.bin", sample_text(200000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_all(cwd + "/" + c.name, c.content);
        EXPECT_EQ(expand(c.name, c.name), LONG(c.content.size()));
        EXPECT_TRUE(read_all(windir + "/" + c.name) == c.content);
    }
}

TEST_F(LzTest, ExpandsOverAnExistingLongerFile) {
    std::string text = sample_text(5000);
    compress("a.txt", text);
    write_all(windir + "/a.txt", sample_text(9000));
    EXPECT_EQ(expand("a.txt_", "a.txt"), 5000);
    EXPECT_TRUE(read_all(windir + "/a.txt") == text);
}

TEST_F(LzTest, DamagedCompressedFilesAreRefused) {
    std::string text = sample_text(5000);
    std::string good = compress("good.txt", text);
    ASSERT_GT(good.size(), 1000u);
    ASSERT_EQ(good.substr(0, 4), "SZDD");

    struct Case { const char* name; std::string bytes; LONG openResult; LONG copyResult; };
    std::string longer = good, badAlg = good, flipped = good;
    longer[10] = char(0x89);   // the header claims 5001 bytes
    badAlg[8] = 'B';
    // The first flag byte turned from "8 literals" to "8 matches": the rest
    // of the stream decodes out of step.
    ASSERT_EQ(uint8_t(flipped[14]), 0xFF);
    flipped[14] = 0;
    const Case cases[] = {
        {"cut.txt_", good.substr(0, good.size() * 6 / 10), 0, LZERROR_READ},
        {"header.txt_", good.substr(0, 11), LZERROR_READ, 0},
        {"longer.txt_", longer, 0, LZERROR_READ},
        {"alg.txt_", badAlg, LZERROR_UNKNOWNALG, 0},
        {"flags.txt_", flipped, 0, LZERROR_READ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_all(cwd + "/" + c.name, c.bytes);
        OFSTRUCT of;
        HFILE in = LZOpenFile(c.name, &of, OF_READ);
        if (c.openResult != 0) {
            EXPECT_EQ(in, c.openResult);
            continue;
        }
        ASSERT_GE(in, 0);
        HFILE out = LZOpenFile("C:\\WINDOWS\\out.txt", &of, OF_CREATE);
        ASSERT_GE(out, 0);
        EXPECT_EQ(LZCopy(in, out), c.copyResult);
        LZClose(in);
        LZClose(out);
    }
    // The good file itself expands.
    write_all(cwd + "/fine.txt_", good);
    EXPECT_EQ(expand("fine.txt_", "fine.txt"), 5000);
}

TEST_F(LzTest, BadHandlesAndMissingFiles) {
    OFSTRUCT of;
    EXPECT_EQ(LZOpenFile("missing.sc_", &of, OF_READ), LZERROR_BADINHANDLE);
    write_all(cwd + "/plain.txt", "text");
    HFILE in = LZOpenFile("plain.txt", &of, OF_READ);
    ASSERT_GE(in, 0);
    HFILE out = LZOpenFile("C:\\WINDOWS\\o.txt", &of, OF_CREATE);
    ASSERT_GE(out, 0);
    EXPECT_EQ(LZCopy(0x7777, out), LZERROR_BADINHANDLE);
    EXPECT_EQ(LZCopy(in, 0x7777), LZERROR_BADOUTHANDLE);
    LZClose(out);
    EXPECT_EQ(LZCopy(in, out), LZERROR_BADOUTHANDLE);   // closed
    // A target opened for reading cannot be written.
    HFILE readOnly = LZOpenFile("plain.txt", &of, OF_READ);
    EXPECT_EQ(LZCopy(in, readOnly), LZERROR_WRITE);
    LZClose(readOnly);
    LZClose(in);
}

TEST_F(LzTest, HandlesFromTheKernelExpandToo) {
    // LZCopy of a handle _lopen made reads its header the way LZInit does.
    std::string text = sample_text(7000);
    compress("k.txt", text);
    HFILE in = _lopen("k.txt_", OF_READ);
    ASSERT_NE(in, HFILE_ERROR);
    HFILE out = _lcreat("C:\\WINDOWS\\k.txt", 0);
    ASSERT_NE(out, HFILE_ERROR);
    EXPECT_EQ(LZCopy(in, out), 7000);
    _lclose(in);
    _lclose(out);
    EXPECT_TRUE(read_all(windir + "/k.txt") == text);
}

}  // namespace
