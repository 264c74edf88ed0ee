// Profile files: reading hand-edited files, the integer and string rules,
// listing, writes that keep the rest of the file and replace it atomically,
// and writers in several processes at once.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <chrono>
#include <thread>
#include "kernel_fixture.h"

namespace {

// Limits the size of the files this process writes while it lives; the limit
// and the signal it raises are the process's own, so they go back afterwards.
struct FileSizeLimit {
    rlimit before{};
    void (*handler)(int) = SIG_DFL;
    bool set = false;
    explicit FileSizeLimit(rlim_t bytes) {
        handler = signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit: a process that is not root could not raise a
        // lowered hard limit again.
        if (getrlimit(RLIMIT_FSIZE, &before) != 0)
            return;
        rlimit limit{bytes, before.rlim_max};
        set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        if (set)
            setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, handler);
    }
};

class Profile : public KernelTest {
protected:
    std::string ini() const { return windir + "/fractal.ini"; }
    std::string runDir() const { return windir + "/.tavik-run"; }
    std::string get(const char* section, const char* key, const char* def = "?") {
        char buf[256];
        GetPrivateProfileString(section, key, def, buf, sizeof buf, "FRACTAL.INI");
        return buf;
    }
};

TEST_F(Profile, HandEditedFileReadsRight) {
    // Odd case and spacing, CRLF line ends, comments, a blank line and no final newline.
    write(windir + "/Fractal.Ini",
          "; my savers\r\n"
          "[quorvane screen saver.KORUA]\r\n"
          "  detail  =  3 \r\n"
          "Index=2\r\n"
          ";Palette=9\r\n"
          "\tDelay\t= 15\r\n"
          "\r\n"
          "[ Other ]\r\n"
          "x=1");
    const char* s = "Quorvane Screen Saver.Korua";
    EXPECT_EQ(GetPrivateProfileInt(s, "Detail ", 0, "FRACTAL.INI"), 3);
    EXPECT_EQ(GetPrivateProfileInt(s, "Index  ", 0, "FRACTAL.INI"), 2);
    EXPECT_EQ(GetPrivateProfileInt(s, "Delay", 0, "FRACTAL.INI"), 15);
    EXPECT_EQ(GetPrivateProfileInt(s, "Palette", 7, "FRACTAL.INI"), 7);  // commented out
    EXPECT_EQ(GetPrivateProfileInt("other", "X", 0, "fractal.ini"), 1);
    EXPECT_EQ(get(s, "DETAIL"), "3");
    EXPECT_EQ(get("Missing", "Detail"), "?");
}

TEST_F(Profile, IntegerRules) {
    struct Case {
        const char* value;
        int defaultValue;
        UINT expected;
    } cases[] = {
        {"-1", 0, 0xFFFF},   // a 16-bit field keeps -1
        {"40000", 0, 40000},
        {"70000", 0, 70000 - 65536},
        {"12abc", 0, 12},
        {"abc", 5, 0},       // text that is no number
        {"+5", 0, 5},
        {"007", 0, 7},
        {"", 9, 9},          // an empty value counts as none
        {"99999999999999999999", 0, 65535},  // kept modulo 2^16 all along
    };
    for (const Case& c : cases) {
        write(ini(), std::string("[S]\nK=") + c.value + "\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "K", c.defaultValue, "FRACTAL.INI"), c.expected) << c.value;
    }
    EXPECT_EQ(GetPrivateProfileInt("S", "Missing", -1, "FRACTAL.INI"), 0xFFFF);
    EXPECT_EQ(GetPrivateProfileInt("S", "K", 4, "NOFILE.INI"), 4);
}

TEST_F(Profile, StringIsCutToTheBufferAndTerminated) {
    write(ini(), "[S]\nK=abcdef\n");
    char buf[8];
    memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buf, 4, "FRACTAL.INI"), 3);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(buf[4], 'x');
    EXPECT_EQ(GetPrivateProfileString("S", "K", "", buf, 1, "FRACTAL.INI"), 0);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(GetPrivateProfileString("S", "none", "default", buf, 5, "FRACTAL.INI"), 4);
    EXPECT_STREQ(buf, "defa");
    EXPECT_EQ(GetPrivateProfileString("S", "none", nullptr, buf, 5, "FRACTAL.INI"), 0);
    EXPECT_STREQ(buf, "");
}

TEST_F(Profile, NullKeyListsKeysAndNullSectionListsSections) {
    write(ini(), "[One]\nA=1\n;B=2\nCee = 3\n[Two]\nD=4\n");
    char buf[64];
    int n = GetPrivateProfileString("one", nullptr, "", buf, sizeof buf, "FRACTAL.INI");
    EXPECT_EQ(std::string(buf, n), std::string("A\0Cee\0", 6));
    EXPECT_EQ(buf[n], 0);  // the list's extra zero
    n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, "FRACTAL.INI");
    EXPECT_EQ(std::string(buf, n + 1), std::string("One\0Two\0\0", 9));
    // Too small: the last name is cut and the list still ends with two zeros.
    n = GetPrivateProfileString(nullptr, nullptr, "", buf, 7, "FRACTAL.INI");
    EXPECT_EQ(n, 5);
    EXPECT_EQ(std::string(buf, 7), std::string("One\0T\0\0", 7));
    n = GetPrivateProfileString("Missing", nullptr, "", buf, sizeof buf, "FRACTAL.INI");
    EXPECT_EQ(n, 0);
    EXPECT_EQ(std::string(buf, 2), std::string("\0\0", 2));
}

TEST_F(Profile, WriteCreatesFileSectionAndKeyInTheWindowsDirectory) {
    EXPECT_TRUE(WritePrivateProfileString("Quorvane Screen Saver.Korua", "Detail", "3", "FRACTAL.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Quorvane Screen Saver.Korua", "Index", "2", "FRACTAL.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Second", "K", "v", "FRACTAL.INI"));
    EXPECT_EQ(read(ini()), "[Quorvane Screen Saver.Korua]\nDetail=3\nIndex=2\n\n[Second]\nK=v\n");
    // No temporary copy is left; the write lock stays in the layer's directory.
    EXPECT_EQ(entries(windir), (std::vector<std::string>{".tavik-run", "fractal.ini"}));
    EXPECT_EQ(entries(runDir()), std::vector<std::string>{"fractal.ini.lock"});
    EXPECT_EQ(GetPrivateProfileInt("Quorvane Screen Saver.Korua", "Detail ", 0, "FRACTAL.INI"), 3);
}

TEST_F(Profile, WriteKeepsOtherLinesCommentsAndLineEnds) {
    write(windir + "/FRACTAL.INI", "; keep me\r\n[s]\r\n  Slide1 = 5\r\nSlide2=6\r\n\r\n[t]\r\nx=1");
    EXPECT_TRUE(WritePrivateProfileString("S", "SLIDE1", "7", "fractal.ini"));
    EXPECT_TRUE(WritePrivateProfileString("S", "New", "8", "fractal.ini"));
    EXPECT_TRUE(WritePrivateProfileString("t", "y", "2", "fractal.ini"));
    EXPECT_EQ(read(windir + "/FRACTAL.INI"),
              "; keep me\r\n[s]\r\nSlide1=7\r\nSlide2=6\r\nNew=8\r\n\r\n[t]\r\nx=1\r\ny=2\r\n");
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection) {
    write(ini(), "[a]\nk1=1\nk2=2\n[b]\nk=3\n[c]\nk=4\n");
    EXPECT_TRUE(WritePrivateProfileString("A", "K1", nullptr, "FRACTAL.INI"));
    EXPECT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, "FRACTAL.INI"));
    EXPECT_EQ(read(ini()), "[a]\nk2=2\n[c]\nk=4\n");
    // Deleting what is not there changes nothing and is no failure.
    EXPECT_TRUE(WritePrivateProfileString("Z", "k", nullptr, "FRACTAL.INI"));
    EXPECT_TRUE(WritePrivateProfileString("Z", nullptr, nullptr, "FRACTAL.INI"));
    EXPECT_EQ(read(ini()), "[a]\nk2=2\n[c]\nk=4\n");
}

TEST_F(Profile, AValueWithALineBreakStaysOneKey) {
    EXPECT_TRUE(WritePrivateProfileString("S", "Pass2", "ab\n[Other]\nX=1", "FRACTAL.INI"));
    EXPECT_EQ(read(ini()), "[S]\nPass2=ab\n");
}

TEST_F(Profile, FailedWriteLeavesTheOldFileWhole) {
    std::string old = "[S]\nK=old\n";
    write(ini(), old);
    {
        // The file-size limit makes the write of the new contents fail part way.
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.set);
        std::string big(10000, 'v');
        EXPECT_FALSE(WritePrivateProfileString("S", "K", big.c_str(), "FRACTAL.INI"));
    }
    EXPECT_EQ(read(ini()), old);
    EXPECT_EQ(entries(windir), (std::vector<std::string>{".tavik-run", "fractal.ini"}));
    EXPECT_EQ(entries(runDir()), std::vector<std::string>{"fractal.ini.lock"});
    // A directory that does not exist.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "C:\\NOWHERE\\X.INI"));
}

TEST_F(Profile, PathNamesAFileElsewhere) {
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "1", "LOCAL.INI"));  // no path: the Windows directory
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", ".\\LOCAL.INI"));  // the current directory
    EXPECT_EQ(read(windir + "/local.ini"), "[S]\nK=1\n");
    EXPECT_EQ(read(cwd + "/local.ini"), "[S]\nK=2\n");
}


TEST_F(Profile, StrayCarriageReturnsAreBlanks) {
    // Hand-edited files with CRs where no line ends: a write to the section
    // lands where the next read looks, and the section stays one.
    struct Case {
        const char* name;
        const char* file;
        const char* before;  // what K reads before the write
    } cases[] = {
        {"HeaderEndingAnLfFile", "[A]\nx=1\n[Section\r\r", "?"},
        {"HeaderWithTwoCrs", "[A]\nx=1\n[Section]\r\r\nK=old\n", "old"},
        {"CrsInsideTheBrackets", "[A]\r\nx=1\r\n[\rSection\r]\r\nK=old\r\n", "old"},
        {"KeyAndValue", "[A]\nx=1\n[Section]\n\rK\r=\rold\r\r\n", "old"},
        {"LastLineCutAfterItsCr", "[A]\r\nx=1\r\n[Section]\r\nK=old\r", "old"},
    };
    for (const Case& c : cases) {
        write(ini(), c.file);
        EXPECT_EQ(get("Section", "K"), c.before) << c.name;
        EXPECT_TRUE(WritePrivateProfileString("Section", "K", "new", "FRACTAL.INI")) << c.name;
        EXPECT_EQ(get("Section", "K"), "new") << c.name;
        EXPECT_EQ(get("A", "x"), "1") << c.name;
        char buf[64];
        int n = GetPrivateProfileString(nullptr, nullptr, "", buf, sizeof buf, "FRACTAL.INI");
        EXPECT_EQ(std::string(buf, n), std::string("A\0Section\0", 10)) << c.name;
    }
}

TEST_F(Profile, WritersInTwoProcessesKeepEveryKey) {
    const char* sections[] = {"Writer A", "Writer B"};
    pid_t writers[2];
    for (int w = 0; w < 2; ++w)
        writers[w] = start_probe({std::string("KERNEL_PROBE_PROFILE=") + sections[w], "KERNEL_PROBE_WRITES=500"});
    for (pid_t pid : writers)
        ASSERT_EQ(wait_probe(pid), 0);
    for (const char* section : sections) {
        std::vector<char> buf(65536);
        int n = GetPrivateProfileString(section, nullptr, "", buf.data(), (int)buf.size(), "FRACTAL.INI");
        std::vector<std::string> keys;
        for (int i = 0; i < n; i += (int)keys.back().size() + 1)
            keys.push_back(buf.data() + i);
        ASSERT_EQ(keys.size(), 500u) << section;
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(keys[i], "Key" + std::to_string(i)) << section;
        EXPECT_EQ(GetPrivateProfileInt(section, "Key499", -1, "FRACTAL.INI"), 499u) << section;
    }
}

TEST_F(Profile, AWriterKilledPartWayLeavesOneWholeFileAndNoCopies) {
    // A file of some size, so that a write takes a while.
    std::string keep = "[Keep]\n";
    for (int i = 0; i < 300; ++i)
        keep += "Line" + std::to_string(i) + "=" + std::string(40, 'x') + "\n";
    write(ini(), keep);
    const std::string counter = keep + "\n[Counter]\nCount=";
    // The old file or a new one: every kept line, then the counter with one value.
    auto whole = [&](const std::string& text) {
        if (text == keep)
            return true;
        if (text.size() <= counter.size() + 1 || text.compare(0, counter.size(), counter) != 0 || text.back() != '\n')
            return false;
        return text.find_first_not_of("0123456789", counter.size()) == text.size() - 1;
    };
    auto inode = [&] {
        struct stat st {};
        return ::stat(ini().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    unsigned random = 12345;
    int scratchLeft = 0;
    for (int kill = 0; kill < 40; ++kill) {
        const ino_t before = inode();
        pid_t pid = start_probe({"KERNEL_PROBE_PROFILE=Counter", "KERNEL_PROBE_KEY=Count", "KERNEL_PROBE_WRITES=1000000000"});
        ASSERT_GT(pid, 0);
        // Once its first write is in (each is a new file), reading along as
        // another program would, let it write a little longer.
        for (int i = 0; i < 5000 && inode() == before; ++i) {
            ASSERT_TRUE(whole(read(ini())));
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        random = random * 1103515245u + 12345u;
        std::this_thread::sleep_for(std::chrono::microseconds((random >> 16) % 3000));
        ::kill(pid, SIGKILL);
        EXPECT_EQ(wait_probe(pid), -1);
        ASSERT_TRUE(whole(read(ini()))) << read(ini());
        ASSERT_EQ(entries(windir), (std::vector<std::string>{".tavik-run", "fractal.ini"}));
        std::vector<std::string> run = entries(runDir());
        if (run == std::vector<std::string>{"fractal.ini.lock", "fractal.ini.new"})
            ++scratchLeft;
        else
            ASSERT_EQ(run, std::vector<std::string>{"fractal.ini.lock"});
    }
    EXPECT_GT(scratchLeft, 0);  // the kills did come in the middle of writes
    // The next write takes the scratch name over and leaves nothing behind.
    EXPECT_TRUE(WritePrivateProfileString("Counter", "Count", "7", "FRACTAL.INI"));
    EXPECT_EQ(read(ini()), counter + "7\n");
    EXPECT_EQ(entries(runDir()), std::vector<std::string>{"fractal.ini.lock"});
}

}  // namespace
