// A fresh temporary folder per test (templates, settings files), removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace crumble::testing {

// Gives a test its own directory under the system's temporary folder and deletes it with its
// contents on destruction. The path joins the running test's name, the process id and a counter,
// so several folders in one test, or tests in parallel processes, do not collide.
class TempFolder {
public:
    TempFolder() {
        static int made = 0;
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / ("crumble-" + std::string(info ? info->name() : "test") + "-" +
                                                          std::to_string(::getpid()) + "-" + std::to_string(++made));
        // Process ids are reused, so an old run may have left a folder with this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

    // Writes `text` to `relative` below the folder, creating folders on the way.
    void Write(const std::string& relative, const std::string& text) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

}  // namespace crumble::testing
