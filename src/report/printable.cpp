// Control bytes of a word made harmless for printing.
#include "report/printable.h"

std::string printable(const char* word) {
    std::string s = word;
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return s;
}
