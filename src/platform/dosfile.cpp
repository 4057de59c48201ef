// Buffered text files with DOS text-mode rules: LF goes out as CR LF, CR is dropped on the
// way in and byte 26 ends the file. Only plain names in the current directory open.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/format.h"
#include "platform/platform.h"

namespace platform {

struct DosFile {
    std::FILE* file;
    bool writing;
    bool ended;  // byte 26 or the real end was met
};

namespace {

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

}  // namespace

DosFile* dosOpen(const char* name, const char* mode) {
    if (!plainName(name) || !mode) return nullptr;
    bool writing;
    if (!std::strcmp(mode, "r") || !std::strcmp(mode, "rt")) writing = false;
    else if (!std::strcmp(mode, "w") || !std::strcmp(mode, "wt")) writing = true;
    else return nullptr;
    std::FILE* f = std::fopen(name, writing ? "wb" : "rb");
    if (!f) return nullptr;
    return new DosFile{f, writing, false};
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
        if (c == '\n' && std::fputc('\r', file->file) == EOF) return -1;
        if (std::fputc(c, file->file) == EOF) return -1;
    }
    return static_cast<int>(text.size());
}

int dosClose(DosFile* file) {
    if (!file) return -1;
    int r = std::fclose(file->file);
    delete file;
    return r == 0 ? 0 : -1;
}

}  // namespace platform
