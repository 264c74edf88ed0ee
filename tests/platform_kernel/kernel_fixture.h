// A fresh Windows directory and current directory for each kernel test, below
// one temporary root that stands for the drive C:.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "platform/internal/layer.h"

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
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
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
};
