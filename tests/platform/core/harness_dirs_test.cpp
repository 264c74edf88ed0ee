// The harness's temporary Windows and current directories: made fresh for each
// session and removed with it, unless the run asks to keep them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

struct Made {
    std::string windir, cwd;
};

Made RunASession(harness::Config config = {}) {
    harness::Session s(config);
    s.writeFile("FRACTAL.INI", "[x]\r\n");
    EXPECT_TRUE(fs::is_directory(s.windir()));
    EXPECT_TRUE(fs::is_directory(s.cwd()));
    return Made{s.windir(), s.cwd()};
}

TEST(HarnessDirs, TemporaryDirectoriesGoWithTheSession) {
    unsetenv("TAVIK_KEEP_TEST_DIRS");
    Made m = RunASession();
    EXPECT_FALSE(fs::exists(m.windir));
    EXPECT_FALSE(fs::exists(m.cwd));
    // The process is back where it was, not in a directory that is gone.
    EXPECT_TRUE(fs::exists(fs::current_path()));
}

TEST(HarnessDirs, KeptWhenTheRunAsksAndGivenDirectoriesAlwaysStay) {
    setenv("TAVIK_KEEP_TEST_DIRS", "1", 1);
    Made kept = RunASession();
    EXPECT_TRUE(fs::exists(fs::path(kept.windir) / "fractal.ini") || fs::exists(fs::path(kept.windir) / "FRACTAL.INI"));
    EXPECT_TRUE(fs::is_directory(kept.cwd));

    unsetenv("TAVIK_KEEP_TEST_DIRS");
    harness::Config given;
    given.windir = kept.windir;
    given.cwd = kept.cwd;
    RunASession(given);
    EXPECT_TRUE(fs::is_directory(kept.windir));
    EXPECT_TRUE(fs::is_directory(kept.cwd));
    fs::remove_all(kept.windir);
    fs::remove_all(kept.cwd);
}

}  // namespace
