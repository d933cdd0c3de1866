// SPDX-License-Identifier: MIT
// Runs skyvorden-headless as a user would, each test in a folder of its own, and reads back what
// it wrote.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace runner_test {

namespace fs = std::filesystem;

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::current_path() / (std::string("runner-") + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        work = dir / "work";
    }

    // The runner's exit code. It works (and keeps its save file) in `work`.
    int Run(const std::string& args) {
        std::string command = std::string(SKYVORDEN_HEADLESS) + " --dir " + work.string() + " " +
                              args + " 2>" + (dir / "stderr.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Script(const char* name, const char* text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    fs::path dir;
    fs::path work;
};

}  // namespace runner_test
