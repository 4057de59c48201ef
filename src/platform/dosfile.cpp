// Buffered text files with DOS text-mode rules: LF goes out as CR LF, CR is dropped on the
// way in and byte 26 ends the file. Only plain names in the current directory open, and a
// file written replaces the named one whole, at a successful close, or not at all.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace platform {

struct DosFile {
    std::FILE* file;
    bool writing;
    bool ended;          // reading: byte 26 or the real end was met
    bool failed;         // writing: a write went wrong, so the close keeps the old file
    int lock;            // writing: a second handle of the temporary file, holding its lock
    std::string target;  // writing: the name the close replaces
    std::string temp;    // writing: the file written, renamed to target at the close
};

namespace {

// The writes not yet closed: their temporary files go if the program ends before the close.
std::vector<DosFile*> pendingWrites;

// A name is a plain file of the current directory: no path, no hidden or special names.
bool plainName(const char* name) {
    if (!name || !*name || name[0] == '.' || std::strlen(name) > 64) return false;
    for (const char* p = name; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                  c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Opens a regular file for reading; a directory, a pipe or a device is refused, so that a
// read can neither block nor go on for ever.
std::FILE* openForReading(const char* name) {
    int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    std::FILE* f = nullptr;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) f = ::fdopen(fd, "rb");
    if (!f) ::close(fd);
    return f;
}

// The existing target must be a regular file that may be written, as for an ordinary
// rewrite (a link is not followed, since the rename would replace the link itself); its
// permission bits go to the new file. No target is fine.
bool targetReplaceable(const char* name, mode_t& mode) {
    struct stat st {};
    if (::lstat(name, &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode) || ::access(name, W_OK) != 0) return false;
    mode = st.st_mode & 07777;
    return true;
}

// Opens (creating or emptying) the temporary file of a write, locked so that a second
// program saving at the same moment is refused rather than mixed in. A file left by a
// program that was killed is taken over: its lock went with that program.
int openTemp(const std::string& temp) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0) return -1;
        struct stat mine = {};
        struct stat named = {};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
            ::close(fd);
            return -1;
        }
        // Another program may have renamed the file away between our open and our lock.
        if (::stat(temp.c_str(), &named) == 0 && named.st_ino == mine.st_ino && named.st_dev == mine.st_dev) {
            if (::ftruncate(fd, 0) == 0) return fd;
            ::close(fd);
            return -1;
        }
        ::close(fd);
    }
    return -1;
}

// Removes the temporary files of the writes still open, as the program ends without them.
void discardPendingWrites() {
    for (DosFile* f : pendingWrites) ::unlink(f->temp.c_str());
}

// Opens the temporary file of a write to name, or nothing when name could not be replaced.
DosFile* openForWriting(const char* name) {
    mode_t mode = 0;
    if (!targetReplaceable(name, mode)) return nullptr;
    std::string temp = std::string(name) + ".tmp";
    int fd = openTemp(temp);
    if (fd < 0) return nullptr;
    if (mode) ::fchmod(fd, mode);  // best effort: the record matters more than its mode
    int lock = ::dup(fd);          // keeps the temporary file ours until after the rename
    std::FILE* f = lock >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        ::unlink(temp.c_str());
        ::close(fd);
        if (lock >= 0) ::close(lock);
        return nullptr;
    }
    static bool cleanupRegistered = false;
    if (!cleanupRegistered) cleanupRegistered = std::atexit(discardPendingWrites) == 0;
    auto* file = new DosFile{f, true, false, false, lock, name, std::move(temp)};
    pendingWrites.push_back(file);
    return file;
}

// Makes a rename durable. A failure here cannot be undone and leaves either the old or the
// new file, both whole, so it is not reported.
void syncDirectory() {
    int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Ends a write: on success the temporary file, flushed and synced, replaces the target;
// otherwise it is removed and the target stays as it was. True on success.
bool finishWrite(DosFile* file) {
    bool ok = !file->failed && std::fflush(file->file) == 0 && ::fsync(::fileno(file->file)) == 0;
    ok = std::fclose(file->file) == 0 && ok;
    if (ok) ok = std::rename(file->temp.c_str(), file->target.c_str()) == 0;
    if (ok) syncDirectory();
    else ::unlink(file->temp.c_str());
    if (ok) ok = host::filesWritten();
    ::close(file->lock);
    std::erase(pendingWrites, file);
    return ok;
}

}  // namespace

DosFile* dosOpen(const char* name, const char* mode) {
    if (!plainName(name) || !mode) return nullptr;
    auto is = [mode](const char* m) { return std::strcmp(mode, m) == 0; };
    if (is("w") || is("wt")) return openForWriting(name);
    if (!is("r") && !is("rt")) return nullptr;
    std::FILE* f = openForReading(name);
    if (!f) return nullptr;
    return new DosFile{f, false, false, false, -1, {}, {}};
}

char* dosGets(char* buffer, int n, DosFile* file) {
    if (!file || file->writing || !buffer || n < 1) return nullptr;
    int got = 0;
    while (got < n - 1 && !file->ended) {
        int c = std::fgetc(file->file);
        if (c == EOF || c == 26) {
            file->ended = true;
            break;
        }
        if (c == '\r') continue;
        buffer[got++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[got] = '\0';
    return got > 0 ? buffer : nullptr;
}

int dosPrintf(DosFile* file, const char* format, ...) {
    if (!file || !file->writing) return -1;
    va_list args;
    va_start(args, format);
    std::string text = formatArgs(format, args);
    va_end(args);
    for (char c : text) {
        bool ok = (c != '\n' || std::fputc('\r', file->file) != EOF) && std::fputc(c, file->file) != EOF;
        if (!ok) {
            file->failed = true;
            return -1;
        }
    }
    return static_cast<int>(text.size());
}

int dosClose(DosFile* file) {
    if (!file) return -1;
    bool ok = file->writing ? finishWrite(file) : std::fclose(file->file) == 0;
    delete file;
    return ok ? 0 : -1;
}

}  // namespace platform
