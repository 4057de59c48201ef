// printf-style formatting into a string, for the console and the text files.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform {

// The formatted text of format with the given arguments (args is consumed).
inline std::string formatArgs(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace platform
