// A fresh Windows directory and current directory for each kernel test, below
// one temporary root that stands for the drive C:.
#pragma once
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include "platform/internal/layer.h"

extern char** environ;

class KernelTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tavik-kernel-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        windir = root + "/windows";
        cwd = root + "/work";
        std::filesystem::create_directories(windir);
        std::filesystem::create_directories(cwd);
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        tavik::settings().windir = windir;
        tavik::records().execCalls.clear();
        tavik::records().winExec = nullptr;
        const char* inherited = std::getenv("TAVIK_WINDIR");
        savedWindirVariable = inherited ? std::optional<std::string>(inherited) : std::nullopt;
    }
    void TearDown() override {
        // Cases that start programs set these for them; the next case starts clean.
        unsetenv("KERNEL_PROBE_OUT");
        if (savedWindirVariable)
            setenv("TAVIK_WINDIR", savedWindirVariable->c_str(), 1);
        else
            unsetenv("TAVIK_WINDIR");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Starts the probe program (probe.cpp) in a process of its own, with this
    // process's environment, the Windows directory of the case and `vars`
    // ("NAME=value") over it. Returns its process id, or -1.
    pid_t start_probe(const std::vector<std::string>& vars) const {
        std::vector<std::string> set = vars;
        set.push_back("TAVIK_WINDIR=" + windir);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            bool replaced = false;
            for (const std::string& v : set)
                replaced = replaced || entry.compare(0, v.find('=') + 1, v, 0, v.find('=') + 1) == 0;
            if (!replaced)
                env.push_back(entry);
        }
        env.insert(env.end(), set.begin(), set.end());
        std::vector<char*> envp;
        for (std::string& s : env)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        char* argv[] = {(char*)KERNEL_PROBE, nullptr};
        pid_t pid;
        return posix_spawn(&pid, KERNEL_PROBE, nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
    }
    // The probe's exit status; -1 when it did not exit by itself.
    static int wait_probe(pid_t pid) {
        int status = 0;
        if (pid < 0 || waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static void write(const std::string& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static std::vector<std::string> entries(const std::string& dir) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root, windir, cwd;
    std::optional<std::string> savedWindirVariable;
};
