// Where an installed game keeps its files: the current directory when it holds them, as in
// DOS, otherwise the player's XDG data folder, set up with the installed instructions.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"

// KK_SHARE_FROM_BIN, the installed share folder as seen from the program's folder
// ("../share/kultakuningas"), comes from the build's install directories.

namespace platform {
namespace {

constexpr char helpName[] = "POKER.HLP";
constexpr char helpTemp[] = "POKER.HLP.tmp";
constexpr char saveName[] = "POKER.DAT";

// True when something of that name exists here (a link counts, whatever it points to).
bool present(const char* name) {
    struct stat st {};
    return ::lstat(name, &st) == 0;
}

// True when the name is a regular file, or a link to one.
bool regularFile(const char* name) {
    struct stat st {};
    return ::stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

// The player's data folder for this game; empty when neither XDG_DATA_HOME nor HOME gives an
// absolute path. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string gameDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/kultakuningas";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share/kultakuningas";
    return {};
}

// Makes the folder and each missing one above it, new ones private to the player (0700, as
// the XDG rules ask); true when the folder is there afterwards.
bool makeFolders(const std::string& path) {
    for (std::size_t end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/') continue;
        if (::mkdir(path.substr(0, end).c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The installed POKER.HLP, found from the program's own place so that a staged or moved
// install works; empty when the program's path cannot be read.
std::string installedHelp() {
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe);
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof exe)) return {};
    std::string path(exe, static_cast<std::size_t>(n));
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return path.substr(0, slash + 1) + KK_SHARE_FROM_BIN + "/" + helpName;
}

// Writes all n bytes to fd; false on an error.
bool writeAll(int fd, const char* bytes, ssize_t n) {
    while (n > 0) {
        ssize_t done = ::write(fd, bytes, static_cast<std::size_t>(n));
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) return false;
        bytes += done;
        n -= done;
    }
    return true;
}

// Copies the regular file `from` into `to`, synced; false on any error.
bool copyInto(const std::string& from, int to) {
    int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[8192];
    while (ok) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAll(to, buffer, n);
    }
    ::close(in);
    return ok && ::fsync(to) == 0;
}

// Puts a copy of the installed POKER.HLP in the current directory: written beside it first
// and renamed into place whole, or not at all. Without an installed copy the game still
// runs and its instructions item says that the file is missing.
void copyInstalledHelp() {
    std::string from = installedHelp();
    if (from.empty() || !regularFile(from.c_str())) return;
    int to = ::open(helpTemp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (to < 0) return;
    bool ok = copyInto(from, to);
    ok = ::close(to) == 0 && ok;
    if (!ok || std::rename(helpTemp, helpName) != 0) ::unlink(helpTemp);
}

// The path as it may be shown on a terminal: control bytes become '?'.
std::string printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

}  // namespace

void enterDataFolder() {
    if (present(helpName) || present(saveName)) return;
    std::string folder = gameDataFolder();
    if (folder.empty() || !makeFolders(folder) || ::chdir(folder.c_str()) != 0) {
        std::string shown = folder.empty() ? "~/.local/share/kultakuningas" : printable(folder);
        std::fprintf(stderr,
                     "kultakuningas: kansiota %s ei voi luoda tai avata; pelataan nykyisessä kansiossa\n",
                     shown.c_str());
        return;
    }
    if (!present(helpName)) copyInstalledHelp();
}

}  // namespace platform
