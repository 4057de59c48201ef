// Money amounts as the screen writes them: plain decimal digits, no leading zeros, 0 as "0".
#pragma once

#include <cstdio>

struct AmountText {
    char digits[12];
};

inline AmountText amountText(int amount) {
    AmountText t;
    std::snprintf(t.digits, sizeof t.digits, "%d", amount);
    return t;
}
