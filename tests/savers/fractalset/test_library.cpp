// koru.scr and its engine: the program runs with korudll.dll beside it, and
// refuses to start, saying why, when the library or one of its exports is missing.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include "tests/savers/fractalset/koru_test.h"

using namespace korutest;

TEST(Library, BoundAtStartAndFreedAtTheEnd) {
    harness::Session s(Screen(160, 120));
    s.start(DynamicProgram, "s");
    ASSERT_TRUE(s.running());
    for (int ordinal = OrdinalCOSZ; ordinal <= OrdinalCELLS; ordinal++)
        EXPECT_NE(Dynamic.Engine.Routines[ordinal], nullptr) << ordinal;
    EXPECT_TRUE(s.messageBoxes().empty());
    s.idle(5);
    s.key(VK_SPACE);
    ASSERT_TRUE(s.runUntilExit());
    EXPECT_EQ(s.exitCode(), 0);
    EXPECT_EQ(Dynamic.Engine.Module, 0);
}

struct RefusalCase {
    const char* tail;
    bool partial;       // a library without SETUP_FRACTAL instead of none
    const char* words;  // in the message
};

// Each case points the program at a library tree of its own and puts the
// installed tree back afterwards, so the cases that follow in the same
// process find korudll.dll again.
class Refusal : public ::testing::TestWithParam<RefusalCase> {
protected:
    void SetUp() override {
        const char* tree = std::getenv("TAVIK_WINDOWS_TREE");
        if (tree != nullptr)
            installedTree_ = tree;
    }
    void TearDown() override {
        if (installedTree_)
            setenv("TAVIK_WINDOWS_TREE", installedTree_->c_str(), 1);
        else
            unsetenv("TAVIK_WINDOWS_TREE");
    }
    void UseLibraryTree(const std::string& dir) { setenv("TAVIK_WINDOWS_TREE", dir.c_str(), 1); }

private:
    std::optional<std::string> installedTree_;
};

TEST_P(Refusal, ProgramDoesNotStartAndSaysWhy) {
    const RefusalCase& c = GetParam();
    harness::Session s(Screen(160, 120));
    std::string tree = c.partial ? std::string(KORU_PARTIAL_TREE) : s.cwd() + "/empty";
    std::filesystem::create_directories(tree);
    UseLibraryTree(tree);
    s.start(DynamicProgram, c.tail);
    ASSERT_TRUE(s.runUntilExit(10));
    EXPECT_EQ(s.exitCode(), 1);
    ASSERT_EQ(s.messageBoxes().size(), 1u);
    EXPECT_NE(s.messageBoxes()[0].text.find(c.words), std::string::npos) << s.messageBoxes()[0].text;
    EXPECT_EQ(s.messageBoxes()[0].caption, "Dynamic Screen Saver");
    EXPECT_FALSE(s.findWindow("Quorvane Screen Saver.Korua").has_value());
    EXPECT_FALSE(s.findWindow("Tavik Dynamic").has_value());
}

INSTANTIATE_TEST_SUITE_P(Missing, Refusal,
                         ::testing::Values(RefusalCase{"s", false, "KORUDLL.DLL is missing"},
                                           RefusalCase{"", false, "KORUDLL.DLL is missing"},
                                           RefusalCase{"s", true, "no export 14"},
                                           RefusalCase{"", true, "no export 14"}));
