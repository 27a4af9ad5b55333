// A fresh temporary folder per test process (parallel runs never share files), removed after use.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& stem)
        : mPath(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(mPath);
        std::filesystem::create_directories(mPath);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
