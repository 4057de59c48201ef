// The fuzz targets' file: the input is written to a file of a scratch directory of their own,
// in memory where the machine has such a file system, and read back through the game's reader.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace scratch {

// The scratch directory, made at the first call and removed when the program ends.
inline const std::filesystem::path& directory() {
    static std::filesystem::path dir;
    if (dir.empty()) {
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        dir = base / ("kk-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::atexit([] { std::filesystem::remove_all(dir); });
    }
    return dir;
}

// While it lives, the current directory is the scratch directory, holding the input as the
// named file; the fuzzer's own relative paths work again afterwards.
class Input {
public:
    Input(const char* name, const std::uint8_t* data, std::size_t size)
        : back(::open(".", O_RDONLY | O_DIRECTORY)) {
        if (back < 0 || ::chdir(directory().c_str()) != 0) std::abort();
        std::FILE* f = std::fopen(name, "wb");
        if (!f || (size && std::fwrite(data, 1, size, f) != size)) std::abort();
        std::fclose(f);
    }
    ~Input() {
        if (::fchdir(back) != 0) std::abort();
        ::close(back);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

private:
    int back;
};

}  // namespace scratch
