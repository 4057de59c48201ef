// How fast a polling wait runs, the same on both hosts: the deal button's blink counts
// polls, so 2001 polls must take 0.25 to 0.5 s, and a polling loop must leave the CPU idle.
#pragma once

namespace platform {

// Each kbhit or readMouse call is due this long after the one before.
constexpr long long pollPeriodNs = 187'500;
// A poll that finds itself this far ahead of its schedule sleeps until the schedule; input
// that comes meanwhile wakes it. The longer the sleeps, the fewer wake-ups a waiting program
// costs: each costs more than the picture's blink does. The blink's phases, 2000 and 4000
// polls (375 and 750 ms), are whole multiples of it, so that the blink stays even; signals
// cut a sleep short like input.
constexpr long long pollSleepNs = 375'000'000;
// A poll this far behind its schedule comes back from other work: its schedule starts again.
constexpr long long pollBehindNs = 64'000'000;
// Input older than this that the program did not look for is stale, on both hosts: a mouse
// press that no read saw yet no longer counts, and keys typed while the program reads only
// the mouse are dropped. It bridges two polls of a wait, and no wait that reads the other
// device or nothing at all.
constexpr long long staleInputNs = 16'000'000;

}  // namespace platform
