// The hand history's append: each line whole in one write, so that runs writing at once or a
// crash never mix two lines. No fsync: a hand costs the game only the write itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "history/history.h"

namespace {

// What must come before the text in a file of this size: the header in a new or emptied
// file, a line feed after a line that a crash cut short, else nothing.
std::string_view lead(int fd, off_t size) {
    if (size == 0) return historyHeader;
    char last = '\n';
    if (::pread(fd, &last, 1, size - 1) == 1 && last != '\n') return "\n";
    return {};
}

}  // namespace

int appendHistory(const char* path, std::string_view text) {
    // Read and write: the last byte is read back to see whether a cut line ends the file.
    int fd = ::open(path, O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    struct stat st {};
    int error = ::fstat(fd, &st) == 0 ? 0 : errno;
    if (error == 0) {
        std::string bytes(lead(fd, st.st_size));
        bytes += text;
        ssize_t done = ::write(fd, bytes.data(), bytes.size());
        // A short write was cut by a full disk or a size limit; the next line starts anew.
        if (done < 0) error = errno;
        else if (static_cast<std::size_t>(done) != bytes.size()) error = EIO;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
}
