// frame_trace.cpp -- plays scripted games on every screen in both views and writes one line a frame: the
// page's hash, the sounds asked for, the texts said; then the game logs. Two builds that show and sound the
// same write the same lines: a refactoring is checked by comparing their traces.
// Usage: frame_trace OUT-FILE [FRAMES-PER-GAME [SEED...]] (the seeds 7 and 2026 unless given)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/rules/cards.h"
#include "game/table.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screens/highscore.h"
#include "store/extras.h"
#include "testkit.h"

namespace {

uint64_t pageHash() {                           // FNV-1a over the page's pixels
    const Image& page = headless::shownPage();
    uint64_t h = 1469598103934665603ull;
    for (int i = 0; i < page.width * page.height; i++) {
        h ^= uint32_t(page.pixels[i]);
        h *= 1099511628211ull;
    }
    return h;
}

// Random hands, now and then straight at what matters: the hand, ZIEHEN, the wish's buttons and suits, the
// result's and highscore's buttons; keys of the table, the name entry and the loop (never Escape).
struct Player {
    std::mt19937 rng;
    int x = 400, y = 300, buttons = 0;
    int pick(int n) { return int(rng() % uint32_t(n)); }

    void aim() {
        const bool playing = loop.screenState == ScreenState::Game;
        const int roll = pick(10);
        if (playing ? pick(300) == 0 : roll < 3) {
            static constexpr int bar[] = {60, 180, 520, 640};
            x = bar[pick(4)] + pick(80);
            y = 104 + pick(32);
        } else if (roll < 6 && playing && hands.count[Human] > 0) {
            int slot = 1 + pick(hands.count[Human]);
            aimAtHandCard(slot, x, y);
            x += pick(20) - 10;
        } else if (roll < 8) {
            static constexpr int spots[][2] = {{382, 466}, {256, 355}, {323, 355}, {500, 377}, {286, 247},
                                               {350, 247}, {414, 247}, {478, 247}, {270, 372}, {538, 357},
                                               {454, 462}, {535, 521}, {515, 463}, {260, 372}, {382, 300}};
            const int* s = spots[pick(15)];
            x = s[0] + pick(9) - 4;
            y = s[1] + pick(9) - 4;
        } else {
            x = pick(PageWidth);
            y = pick(PageHeight);
        }
    }

    void act() {
        const int roll = pick(100);
        if (roll < 30) aim();
        else if (roll < 58) buttons = buttons ? 0 : LeftButton;
        else if (roll < 62) headless::tapLeft();
        else if (roll < 66) {
            static const char* const typed[] = {"a", "Z", "7", " ", "\xC3\x9F", "\xC3\xBC", "\xC3\xA9", "~", "Anna"};
            headless::typeText(typed[pick(9)]);
        } else if (roll < 72) {
            static const char* const keys[] = {LeftKey, RightKey, UpKey, DownKey, ReturnKey, HomeKey, EndKey, ZKey,
                                               TKey, HKey, OKey, RKey, TabKey, F1Key, SpaceKey, BackspaceKey, F4Key,
                                               PageDownKey, ShiftTabKey, SKey};
            headless::pressKey(keys[pick(20)]);
        }
        headless::setMouse(x, y, buttons);
    }
};

void traceFrames(std::FILE* out, const std::string& folder, long frames, uint32_t seed) {
    resetAll();
    headless::setGameFolder(folder);
    headless::passTime(1000 + seed);
    startUp();
    Player player{std::mt19937(seed)};
    for (long frame = 0; frame < frames; frame++) {
        player.act();
        const size_t soundsBefore = headless::soundsPlayed().size();
        const int32_t saidBefore = speech.saidCount;
        if (runFrames(1) == 0) {
            std::fprintf(out, "quit\n");
            shutDown();
            resetAll();
            headless::setGameFolder(folder);
            startUp();
            continue;
        }
        std::fprintf(out, "%d %ld %016llx s%d", int(extras.view), frame, (unsigned long long)pageHash(), int(loop.screenState));
        const std::vector<int> sounds = headless::soundsPlayed();
        for (size_t i = soundsBefore; i < sounds.size(); i++) std::fprintf(out, " +%d", sounds[i]);
        const int32_t said = speech.saidCount - saidBefore;
        for (const std::string& t : lastSaid(std::min(said, SaidTextsKept))) std::fprintf(out, " [%s]", t.c_str());
        std::fprintf(out, "\n");
    }
    shutDown();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return std::fprintf(stderr, "usage: frame_trace OUT-FILE [FRAMES-PER-GAME [SEED...]]\n"), 2;
    const long frames = argc > 2 ? std::atol(argv[2]) : 20000;
    std::vector<uint32_t> seeds;
    for (int i = 3; i < argc; i++) seeds.push_back(uint32_t(std::strtoul(argv[i], nullptr, 10)));
    if (seeds.empty()) seeds = {7u, 2026u};
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    int runs = 0;
    for (int view : {ViewKlassisch, ViewNeu})
        for (uint32_t seed : seeds) {
            const std::string folder = tempFolder("trace" + std::to_string(++runs));
            prepareGameFolder(folder, "1,1,0,0,4,1,0");   // KLASSISCH in its extras.dat; the options may change it
            if (view == ViewNeu) std::filesystem::remove(folder + "/data/extras.dat");
            std::filesystem::create_directory_symlink(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
            traceFrames(out, folder, frames, seed);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/Protokolle"))
                if (entry.is_regular_file()) std::fprintf(out, "log %s\n%s", entry.path().filename().c_str(),
                                                          fileBytes(entry.path().string()).c_str());
            std::fprintf(out, "scores\n%s", fileBytes(folder + "/data/settings.dat").c_str());
        }
    std::fclose(out);
    return 0;
}
