// Words from the command line as a terminal may show them.
#pragma once

#include <string>

// The word with its control bytes made '?', so that a stray escape cannot act on the terminal.
std::string printable(const char* word);
