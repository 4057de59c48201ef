// A test's own empty folder as the current directory, removed with everything in it at the
// end: the game reads and writes its files in the current directory.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag)
        : old_(std::filesystem::current_path()),
          dir_(std::filesystem::temp_directory_path() / ("kk-" + tag + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(old_);
        // A test may have made it read-only.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }
    // The folder the test was in before: pictures for people to look at go there.
    const std::filesystem::path& origin() const { return old_; }

private:
    std::filesystem::path old_, dir_;
};
