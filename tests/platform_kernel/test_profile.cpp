// Profile files: reading hand-edited files, the integer and string rules,
// listing, and writes that keep the rest of the file and replace it atomically.
#include <signal.h>
#include <sys/resource.h>
#include "kernel_fixture.h"

namespace {

class Profile : public KernelTest {
protected:
    std::string ini() const { return windir + "/fractal.ini"; }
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
    EXPECT_EQ(entries(windir), std::vector<std::string>{"fractal.ini"});  // no temporary file left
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
    // The file-size limit makes the write of the new contents fail part way.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    std::string big(10000, 'v');
    EXPECT_FALSE(WritePrivateProfileString("S", "K", big.c_str(), "FRACTAL.INI"));
    EXPECT_EQ(read(ini()), old);
    EXPECT_EQ(entries(windir), std::vector<std::string>{"fractal.ini"});
    // A directory that does not exist.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", "C:\\NOWHERE\\X.INI"));
}

TEST_F(Profile, PathNamesAFileElsewhere) {
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "1", "LOCAL.INI"));  // no path: the Windows directory
    EXPECT_TRUE(WritePrivateProfileString("S", "K", "2", ".\\LOCAL.INI"));  // the current directory
    EXPECT_EQ(read(windir + "/local.ini"), "[S]\nK=1\n");
    EXPECT_EQ(read(cwd + "/local.ini"), "[S]\nK=2\n");
}

}  // namespace
