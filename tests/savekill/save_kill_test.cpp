// A save killed at any moment leaves POKER.DAT whole: a child process saves two records by
// turns without end, and is killed with SIGKILL at random moments, over and over; after every
// kill the file must hold one of the two records exactly, and the next save must work.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "game/state.h"
#include "platform/headless/headless.h"
#include "save/save.h"
#include "shell/shell.h"

namespace fs = std::filesystem;
namespace hl = platform::headless;

namespace {

constexpr int kills = 250;

struct Record {
    const char* typed;
    std::int16_t winnings, bet;
    const char* bytes;
};
constexpr Record oldRecord = {"old\r", 150, 3, "OLD\r\r\n150\r\n3\r\n"};
constexpr Record newRecord = {"new\r", 2000, 5, "NEW\r\r\n2000\r\n5\r\n"};

// Saves the record through the game's own save, the name typed; true when no failure was
// shown (a failure's message takes 1111 ms of the virtual clock).
bool saveRecord(const Record& r) {
    winnings = r.winnings;
    bet = r.bet;
    hl::start({}, hl::type(r.typed));
    auto outcome = hl::run([] {
        startGraphics();
        saveGame();
    });
    return outcome.kind == hl::Outcome::Returned && hl::nowMs() < 1111;
}

std::string bytesOf(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What lies in the directory besides POKER.DAT and the one temporary file, if anything.
std::string strayFiles() {
    std::string stray;
    for (const auto& e : fs::directory_iterator(".")) {
        std::string n = e.path().filename().string();
        if (n != "POKER.DAT" && n != "POKER.DAT.tmp") stray += n + " ";
    }
    return stray;
}

// Microseconds that one save takes here, the median of a few.
long measureSave() {
    std::vector<long> us;
    for (int i = 0; i < 9; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        saveRecord(i % 2 ? oldRecord : newRecord);
        us.push_back(
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    std::sort(us.begin(), us.end());
    return us[us.size() / 2];
}

[[noreturn]] void saveForEver() {
    for (;;) {
        saveRecord(newRecord);
        saveRecord(oldRecord);
    }
}

// One kill at a random moment; returns an error text, or empty when the file is whole.
std::string killOnce(std::mt19937& random, long windowUs, int& midSave, int& asNew) {
    pid_t child = fork();
    if (child < 0) return "fork failed";
    if (child == 0) saveForEver();
    std::this_thread::sleep_for(std::chrono::microseconds(random() % windowUs));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) return "the saving child ended by itself";
    std::string bytes = bytesOf("POKER.DAT");
    if (bytes != oldRecord.bytes && bytes != newRecord.bytes) return "POKER.DAT holds '" + bytes + "'";
    SaveRecord r{};
    platform::DosFile* f = platform::dosOpen("POKER.DAT", "r");
    bool isNew = bytes == newRecord.bytes;
    bool found = f && findSavedGame(f, isNew ? "NEW\n" : "OLD\n", r);
    if (f) platform::dosClose(f);
    if (!found || r.winnings != (isNew ? 2000 : 150)) return "the record does not read back";
    midSave += fs::exists("POKER.DAT.tmp");
    asNew += isNew;
    std::string stray = strayFiles();
    return stray.empty() ? "" : "stray files: " + stray;
}

}  // namespace

int main() {
    fs::path dir = fs::temp_directory_path() / ("kk-kill-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    long saveUs = measureSave();
    // Kills spread over a few whole saves, the fork's own start included.
    long windowUs = std::max(200L, 4 * saveUs + 500);
    int failures = 0, midSave = 0, asNew = 0;
    if (!saveRecord(oldRecord)) ++failures, std::printf("the first save failed\n");
    for (int i = 0; i < kills && failures < 5; ++i) {
        std::string error = killOnce(random, windowUs, midSave, asNew);
        if (!error.empty()) ++failures, std::printf("kill %d: %s\n", i + 1, error.c_str());
    }
    bool finalSave = saveRecord(newRecord);
    std::string left = strayFiles() + (fs::exists("POKER.DAT.tmp") ? "POKER.DAT.tmp" : "");
    if (!finalSave || !left.empty() || bytesOf("POKER.DAT") != newRecord.bytes)
        ++failures, std::printf("the save after the kills failed or left '%s'\n", left.c_str());
    std::printf(
        "seed %u: one save takes %ld us; %d kills within %ld us, %d with the new record, "
        "%d while a temporary file was open; %d failures\n",
        seed, saveUs, kills, windowUs, asNew, midSave, failures);
    fs::current_path(dir.parent_path());
    fs::remove_all(dir);
    return failures ? 1 : 0;
}
