// testkit.h -- a clean game for each test and a way to run its frames
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/rules/cards.h"
#include "game/rules/house_rules.h"
#include "game/strategies/strategy.h"
#include "platform/display.h"
#include "platform/headless/headless.h"
#include "shell/loop.h"

// The house rules a rule test tries: the standard game, every switch alone, and every preset.
std::vector<HouseRules> everyRuleSet();
void resetAll();                                // every subsystem back to its start, in the classic view
// The table as drawn before the new view, for the tests made for it: useClassicView until the options are
// read again; writeClassicView also at every game start in folder, its data/extras.dat saying KLASSISCH.
void useClassicView();
void writeClassicView(const std::string& folder);
constexpr const char* ClassicExtrasLine = "0,0,0,1\r\n";
int runFrames(int count);                       // frames run before the game quit
// Where the human's card in this slot is shown, a little into the strip of it that shows: sorted, and raised
// when it may be laid, in the new view.
void aimAtHandCard(int32_t slot, int& x, int& y);
void clickAt(int x, int y);
void press(const char* key, int frames = 1);    // a key pressed, then the frames run

// A player who answers each turn at once and the same way whatever the view: JA for a wish, else the first
// card that fits, else ZIEHEN; every press let go in the next frame. act() sets the mouse for the next frame.
struct PromptPlayer {
    bool pressed = false;
    int x = 10, y = 590;
    void act();
};
uint64_t stateHash();                           // the cards, the turn state and the screen, as one number                     // a frame hovering (x, y), then one pressing there, let go
// A fresh, empty folder for one test; the test process's folders are all removed when it ends.
std::string tempFolder(const std::string& name);
std::string memoryFolder(const std::string& name);   // the same in memory, where there is a /dev/shm
// data/ and Protokolle/ made in folder, data/settings.dat holding the settings line, and the classic view.
void prepareGameFolder(const std::string& folder, const std::string& settingsLine);
std::string fixtureFolder(const std::string& name, const std::string& settingsLine);   // the same, fresh
std::vector<std::string> namesIn(const std::string& folder);   // its entries' names, sorted; none if missing
std::string fileBytes(const std::string& path);   // the file's bytes; none if it cannot be read
std::string lastLineOf(std::string_view text);  // its last line that is not empty, without its CR LF
std::string lastLogLine(const std::string& path);   // the same of a log file

// A bottom-up BMP with a 40-byte info header; pixels top row first, as 0x00RRGGBB (1, 8, 24 or 32 bits).
std::vector<unsigned char> makeBmp(int w, int h, int bits, const std::vector<uint32_t>& pixels,
                                   const std::vector<uint32_t>& palette = {});
void put32(std::vector<unsigned char>& bytes, size_t at, uint32_t value);   // little-endian
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes);

Card card(int value, int suit);
// A running game's cards: the given open card and hands, the rest of the deck in the stock.
// A seat's view of a table: its own cards, the open card and the wish; the other side holds otherCount cards
// and drew on each open card given; the rest is stock.
StrategyView position(Card open, int wish, std::vector<Card> own, int otherCount, std::vector<Card> drewOn = {});
void setTable(Card open, const std::vector<Card>& human, const std::vector<Card>& computer);

// Where a click wishes the suit the open wish dialog shows (or, given a suit, that one): in the classic view
// JA, which confirms the suit shown, in the new view the suit's own button.
struct Spot { int x, y; };
Spot wishSpot(int32_t suit = 0);

// All 32 cards once, hands without holes, counts that match, a wish always naming a suit.
::testing::AssertionResult cardsHold();

// While it lives, files may grow to limit bytes only, as on a full disk or over a quota (the game ignores the
// signal a write past the limit sends once startUp has run).
struct SizeLimit {
    rlimit old{};
    explicit SizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~SizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

// Runs body with the rights of an ordinary user, so that file modes hold even when the tests run as root.
void asOrdinaryUser(const std::function<void()>& body);
