// WinExec (the split of the command line, the records, the harness hook and a
// real start of a program) and the single-instance rule across processes.
#include <chrono>
#include <thread>
#include "kernel_fixture.h"

namespace {

class Exec : public KernelTest {
protected:
    // Copies the probe program into the Windows directory under that name.
    void install_probe(const std::string& name) {
        std::filesystem::copy_file(KERNEL_PROBE, windir + "/" + name);
    }
    // Waits for a file the started program writes; a started process needs a moment.
    std::string wait_for(const std::string& path) {
        for (int i = 0; i < 1000; ++i) {
            std::string s = read(path);
            if (!s.empty() && s.back() == '\n' && std::count(s.begin(), s.end(), '\n') == 3)
                return s;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "";
    }
};

TEST_F(Exec, HarnessHookGetsTheCallAndEveryCallIsRecorded) {
    std::vector<std::string> seen;
    tavik::records().winExec = [&](const std::string& line, UINT) {
        seen.push_back(line);
        return (UINT)33;
    };
    EXPECT_EQ(WinExec("C:\\WINDOWS\\TWIST.SCR s", SW_SHOW), 33);
    EXPECT_EQ(WinExec("C:\\WINDOWS\\TWIST.SCR", SW_SHOW), 33);
    EXPECT_EQ(seen, (std::vector<std::string>{"C:\\WINDOWS\\TWIST.SCR s", "C:\\WINDOWS\\TWIST.SCR"}));
    const auto& calls = tavik::records().execCalls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].commandLine, "C:\\WINDOWS\\TWIST.SCR s");
    EXPECT_EQ(calls[0].show, SW_SHOW);
    EXPECT_EQ(calls[0].result, 33);
}

TEST_F(Exec, StartsTheProgramWithTheTailAsItsOneArgument) {
    install_probe("Twist.Scr");
    std::string out = root + "/probe-out.txt";
    setenv("KERNEL_PROBE_OUT", out.c_str(), 1);
    setenv("TAVIK_WINDIR", "/somewhere/else", 1);
    // Everything after the first blank, blanks included, is the tail.
    EXPECT_EQ(WinExec("C:\\WINDOWS\\TWIST.SCR s  two   words ", SW_SHOW), 33);
    EXPECT_EQ(wait_for(out), "2\ns  two   words \n" + windir + "\n");
    ASSERT_EQ(tavik::records().execCalls.size(), 1u);
    EXPECT_EQ(tavik::records().execCalls[0].result, 33);

    std::filesystem::remove(out);
    EXPECT_EQ(WinExec("c:\\windows\\twist.scr", SW_SHOW), 33);  // no tail: no argument
    EXPECT_EQ(wait_for(out), "1\n\n" + windir + "\n");
}

TEST_F(Exec, Failures) {
    EXPECT_EQ(WinExec("C:\\WINDOWS\\MISSING.SCR s", SW_SHOW), 2);
    EXPECT_EQ(WinExec("\\VORN.SCR s", SW_SHOW), 2);  // the root of the drive
    write(windir + "/box.scr", "not a program");
    EXPECT_EQ(WinExec("C:\\WINDOWS\\BOX.SCR s", SW_SHOW), 11);
    std::filesystem::permissions(windir + "/box.scr", std::filesystem::perms::owner_all);
    EXPECT_EQ(WinExec("C:\\WINDOWS\\BOX.SCR s", SW_SHOW), 11);  // executable, but no program
    EXPECT_EQ(WinExec("C:\\WINDOWS", SW_SHOW), 11);
    EXPECT_LT(WinExec("C:\\..\\X.EXE", SW_SHOW), 32);
    EXPECT_EQ(WinExec("", SW_SHOW), 2);
    EXPECT_EQ(tavik::records().execCalls.size(), 7u);
}

// The processes whose parent is this one, zombies included.
int children_of_this_process() {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(e.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state;
        int ppid = 0;
        rest >> state >> ppid;
        count += ppid == getpid();
    }
    return count;
}

TEST_F(Exec, StartedProgramsAreReaped) {
    install_probe("quick.exe");
    unsetenv("KERNEL_PROBE_OUT");
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(WinExec("C:\\WINDOWS\\QUICK.EXE", SW_SHOW), 33);
    // Each child ends at once; once reaped, none is left, not even as a zombie.
    int left = -1;
    for (int i = 0; i < 500 && left != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        left = children_of_this_process();
    }
    EXPECT_EQ(left, 0);
}

class SingleInstance : public KernelTest {
protected:
    // Asks the rule from another process: 1 when it sees the program running.
    int ask_from_another_process(const char* fileName) {
        return wait_probe(start_probe({std::string("KERNEL_PROBE_LOCK=") + fileName}));
    }
};

TEST_F(SingleInstance, LockFileKeyedByTheProgramFile) {
    EXPECT_EQ(ask_from_another_process("vorn.scr"), 0);  // nobody runs it; the probe's lock ended with it
    EXPECT_FALSE(tavik::instance_previous_running("VORN.SCR"));
    EXPECT_FALSE(tavik::instance_previous_running("vorn.scr"));  // this process is the one that runs
    EXPECT_EQ(ask_from_another_process("Vorn.Scr"), 1);
    EXPECT_EQ(ask_from_another_process("twist.scr"), 0);
    EXPECT_TRUE(std::filesystem::exists(windir + "/.tavik-run/vorn.scr.lock"));
}

TEST_F(SingleInstance, HarnessHolds) {
    tavik::instance_hold("TWIST.SCR");
    EXPECT_TRUE(tavik::instance_previous_running("twist.scr"));
    EXPECT_FALSE(tavik::instance_previous_running("chaos.scr"));
    tavik::instance_reset();
    EXPECT_FALSE(tavik::instance_previous_running("twist.scr"));
}

}  // namespace
