// Test-only: preloaded into the game so that time() answers the second in KK_FIXED_TIME.
// Every deal and double-up card is seeded from time(), so a window test can choose its cards.
#include <cstdlib>
#include <ctime>

extern "C" time_t time(time_t* out) {  // NOLINT(readability-inconsistent-declaration-parameter-name)
    static const time_t fixed = [] {
        const char* s = std::getenv("KK_FIXED_TIME");
        return static_cast<time_t>(s ? std::atoll(s) : 0);
    }();
    if (out) *out = fixed;
    return fixed;
}
