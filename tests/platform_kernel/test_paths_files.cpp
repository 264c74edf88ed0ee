// The DOS path mapping, the Windows directory, file handles, OpenFile and memory.
#include <functional>
#include <vector>
#include "kernel_fixture.h"

namespace {

class Paths : public KernelTest {};

TEST_F(Paths, MapsDosPathsCaseInsensitively) {
    write(windir + "/Fractal.Ini", "");
    std::filesystem::create_directories(root + "/Data/Sub");
    write(root + "/Data/Sub/File.TXT", "");
    write(cwd + "/ReadMe.Txt", "");
    struct Case {
        const char* dos;
        std::string host;  // "" = refused
    } cases[] = {
        {"C:\\WINDOWS\\FRACTAL.INI", windir + "/Fractal.Ini"},
        {"c:/windows/fractal.ini", windir + "/Fractal.Ini"},
        {"C:\\Windows\\\\FRACTAL.INI", windir + "/Fractal.Ini"},
        {"C:\\WINDOWS\\NEW.DAT", windir + "/new.dat"},  // a new file
        {"C:\\WINDOWS", windir},
        {"C:\\DATA\\SUB\\FILE.TXT", root + "/Data/Sub/File.TXT"},
        {"\\data\\sub\\file.txt", root + "/Data/Sub/File.TXT"},
        {"C:\\WINDOWS\\..\\DATA\\.\\SUB", root + "/Data/Sub"},
        {"README.TXT", cwd + "/ReadMe.Txt"},
        {"C:readme.txt", cwd + "/ReadMe.Txt"},
        {"sub\\..\\readme.txt", cwd + "/ReadMe.Txt"},
        {"C:\\..", ""},
        {"C:\\WINDOWS\\..\\..\\etc\\passwd", ""},
        {"..\\x", ""},
        {"D:\\X", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavik::map_dos_path(c.dos), c.host) << c.dos;
}

TEST_F(Paths, WindowsDirectoryIsShortAndObeysTheBuffer) {
    tavik::settings().windir = root + "/a long name/with blanks/windows";
    char buf[144];
    memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), 10);
    EXPECT_STREQ(buf, "C:\\WINDOWS");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/a long name/with blanks/windows"));  // made on first use
    memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetWindowsDirectory(buf, 10), 11);  // too small: the size it needs
    EXPECT_EQ(buf[0], 'x');
}

class Files : public KernelTest {};

TEST_F(Files, ReadWriteSeek) {
    HFILE f = _lcreat("C:\\WINDOWS\\PARITY.DAT", 0);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "0123456789", 10), 10);
    EXPECT_EQ(_llseek(f, 0, 1), 10);
    EXPECT_EQ(_llseek(f, 4, 0), 4);
    EXPECT_EQ(_lwrite(f, "", 0), 0);  // cuts the file here
    EXPECT_EQ(_llseek(f, 0, 2), 4);
    EXPECT_EQ(_lclose(f), 0);
    EXPECT_EQ(read(windir + "/parity.dat"), "0123");

    f = _lopen("c:\\windows\\parity.dat", OF_READ);
    ASSERT_NE(f, HFILE_ERROR);
    char buf[16] = {};
    EXPECT_EQ(_lread(f, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "01");
    EXPECT_EQ(_lread(f, buf, 16), 2);  // only what is left
    EXPECT_EQ(_lread(f, buf, 16), 0);  // at the end
    EXPECT_EQ(_lwrite(f, "x", 1), (UINT)HFILE_ERROR);  // opened for reading
    EXPECT_EQ(_llseek(f, -1, 0), HFILE_ERROR);
    EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);
    EXPECT_EQ(_lclose(f), 0);
    // A closed handle fails and never reaches another file.
    EXPECT_EQ(_lread(f, buf, 1), (UINT)HFILE_ERROR);
    EXPECT_EQ(_lclose(f), HFILE_ERROR);
}

TEST_F(Files, OpenFailures) {
    EXPECT_EQ(_lopen("C:\\WINDOWS\\MISSING.DAT", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lopen("C:\\WINDOWS", OF_READ), HFILE_ERROR);  // a directory
    EXPECT_EQ(_lcreat("C:\\NOWHERE\\X.DAT", 0), HFILE_ERROR);
    write(windir + "/there.dat", "abc");
    tavik::fault_set(tavik::Fault::FileOpen, 1);
    EXPECT_EQ(_lopen("C:\\WINDOWS\\THERE.DAT", OF_READ), HFILE_ERROR);
    HFILE f = _lopen("C:\\WINDOWS\\THERE.DAT", OF_READ);
    EXPECT_NE(f, HFILE_ERROR);
    _lclose(f);
}

// A file without write permission in its mode is read-only for every
// program, root's too (the host lets root through): nothing that would write,
// replace or delete it is allowed, and it stays as it was. Reading it still works.
TEST_F(Files, ReadOnlyFileIsNeitherWrittenNorReplaced) {
    const std::string path = windir + "/chaos.scr";
    struct Case {
        const char* what;
        std::function<bool()> attempt;   // true when the layer let it through
    };
    OFSTRUCT of;
    auto opened = [](HFILE f) {
        if (f == HFILE_ERROR)
            return false;
        _lclose(f);
        return true;
    };
    const Case cases[] = {
        {"OF_CREATE", [&] { return opened(OpenFile("C:\\WINDOWS\\CHAOS.SCR", &of, OF_CREATE)); }},
        {"OF_WRITE", [&] { return opened(OpenFile("C:\\WINDOWS\\CHAOS.SCR", &of, OF_WRITE)); }},
        {"OF_READWRITE", [&] { return opened(OpenFile("C:\\WINDOWS\\CHAOS.SCR", &of, OF_READWRITE)); }},
        {"_lcreat", [&] { return opened(_lcreat("C:\\WINDOWS\\CHAOS.SCR", 0)); }},
        {"_lopen for writing", [&] { return opened(_lopen("C:\\WINDOWS\\CHAOS.SCR", OF_WRITE)); }},
        {"OF_DELETE", [&] { return OpenFile("C:\\WINDOWS\\CHAOS.SCR", &of, OF_DELETE) != HFILE_ERROR; }},
        {"profile write", [&] { return WritePrivateProfileString("Section", "Key", "1", "C:\\WINDOWS\\CHAOS.SCR") != 0; }},
        {"rename over it", [&] {
             write(windir + "/new.$$$", "new");
             return crt_rename("C:\\WINDOWS\\NEW.$$$", "C:\\WINDOWS\\CHAOS.SCR") == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, "old contents");
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
        EXPECT_FALSE(c.attempt());
        EXPECT_EQ(read(path), "old contents");
        // Writable again, the same call goes through.
        std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        EXPECT_TRUE(c.attempt());
        std::filesystem::remove(windir + "/new.$$$");
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(OpenFile("C:\\WINDOWS\\CHAOS.SCR", &of, OF_CREATE), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 5u);   // access denied
    EXPECT_TRUE(opened(_lopen("C:\\WINDOWS\\CHAOS.SCR", OF_READ)));
}

TEST_F(Files, ReadAndWriteBeyondSixteenBits) {
    std::vector<char> data(70000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = (char)(i * 7);
    HFILE f = _lcreat("BIG.DAT", 0);
    EXPECT_EQ(_hwrite(f, data.data(), (LONG)data.size()), 70000);
    EXPECT_EQ(_llseek(f, 0, 0), 0);
    std::vector<char> back(70000);
    EXPECT_EQ(_hread(f, back.data(), (LONG)back.size()), 70000);
    EXPECT_EQ(back, data);
    _lclose(f);
    EXPECT_TRUE(std::filesystem::exists(cwd + "/big.dat"));
}

TEST_F(Files, OpenFileExistDeleteCreate) {
    OFSTRUCT of;
    EXPECT_EQ(OpenFile("C:\\WINDOWS\\parity.dat", &of, OF_EXIST), HFILE_ERROR);
    EXPECT_EQ(of.nErrCode, 2);
    EXPECT_STREQ(of.szPathName, "C:\\WINDOWS\\PARITY.DAT");

    HFILE f = OpenFile("C:\\WINDOWS\\parity.dat", &of, OF_CREATE);
    ASSERT_NE(f, HFILE_ERROR);
    EXPECT_EQ(_lwrite(f, "ab", 2), 2);
    _lclose(f);
    EXPECT_GT(OpenFile("C:\\WINDOWS\\PARITY.DAT", &of, OF_EXIST), 0);
    f = OpenFile("C:\\WINDOWS\\PARITY.DAT", &of, OF_READ);
    char buf[4] = {};
    EXPECT_EQ(_lread(f, buf, 4), 2);
    _lclose(f);

    EXPECT_GT(OpenFile("C:\\WINDOWS\\PARITY.DAT", &of, OF_DELETE), 0);
    EXPECT_FALSE(std::filesystem::exists(windir + "/parity.dat"));
    EXPECT_EQ(OpenFile("C:\\WINDOWS\\PARITY.DAT", &of, OF_DELETE), HFILE_ERROR);  // gone already
    EXPECT_EQ(of.nErrCode, 2);
    std::filesystem::create_directories(windir + "/sub");
    EXPECT_EQ(OpenFile("C:\\WINDOWS\\SUB", &of, OF_DELETE), HFILE_ERROR);  // no directories
    EXPECT_TRUE(std::filesystem::exists(windir + "/sub"));
}

// A file is a program by its name, so the installed programs can be started:
// what the layer creates or renames to a program name can be run on the host.
TEST_F(Files, ProgramNamesGetTheExecuteBits) {
    auto executable = [&](const std::string& name) {
        return ::access((windir + "/" + name).c_str(), X_OK) == 0;
    };
    struct Case { const char* dosName; const char* hostName; bool program; };
    const Case cases[] = {
        {"C:\\WINDOWS\\TAVIK.EXE", "tavik.exe", true},
        {"C:\\WINDOWS\\VORN.SCR", "vorn.scr", true},
        {"C:\\WINDOWS\\KORUDLL.DLL", "korudll.dll", true},
        {"C:\\WINDOWS\\FRACTAL.INI", "fractal.ini", false},
        {"C:\\WINDOWS\\PARITY.DAT", "parity.dat", false},
    };
    for (const Case& c : cases) {
        HFILE f = _lcreat(c.dosName, 0);
        ASSERT_NE(f, HFILE_ERROR) << c.dosName;
        _lclose(f);
        EXPECT_EQ(executable(c.hostName), c.program) << c.dosName;
    }
    HFILE f = _lcreat("C:\\WINDOWS\\TAVIN.$$$", 0);
    ASSERT_NE(f, HFILE_ERROR);
    _lclose(f);
    EXPECT_FALSE(executable("tavin.$$$"));
    ASSERT_EQ(crt_rename("C:\\WINDOWS\\TAVIN.$$$", "C:\\WINDOWS\\TAVIN.EXE"), 0);
    EXPECT_TRUE(executable("tavin.exe"));
}

TEST(Memory, GlobalAndLocalBlocks) {
    HGLOBAL g = GlobalAlloc(GHND, 1000);
    ASSERT_NE(g, 0);
    EXPECT_EQ(GlobalSize(g), 1000u);
    unsigned char* p = (unsigned char*)GlobalLock(g);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(p[i], 0) << i;
    p[999] = 5;
    EXPECT_EQ(GlobalLock(g), p);
    EXPECT_TRUE(GlobalUnlock(g));   // still locked once
    EXPECT_FALSE(GlobalUnlock(g));
    EXPECT_EQ(GlobalFree(g), 0);
    EXPECT_EQ(GlobalFree(g), g);    // a stale handle fails
    EXPECT_EQ(GlobalLock(g), nullptr);
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFFFu), 0);

    HLOCAL l = LocalAlloc(LHND, 10);
    char* q = (char*)LocalLock(l);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q[9], 0);
    EXPECT_EQ(LocalFree(l), 0);
}

}  // namespace
