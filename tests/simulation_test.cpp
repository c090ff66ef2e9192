// simulation_test.cpp -- thousands of whole games in each view through the real mouse path, checked after
// every frame; each card clicked is found where that view shows it
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "platform/keys.h"
#include "store/extras.h"
#include "testkit.h"
#include "views/neu/hand_motion.h"

namespace {

// A point of what shows of the human's card in this slot, as the view shown hits it: anywhere in its box but
// on its edges, which it shares with the cards beside and below it.
void pointInHandCard(int32_t slot, std::mt19937& rng, int& x, int& y) {
    const CardBox box = handCardBox(slot);
    x = box.left + 1 + int(rng() % uint32_t(box.right - box.left - 1));
    y = box.top + 1 + int(rng() % uint32_t(box.bottom - box.top - 1));
}

// A player who mostly plays a legal card, sometimes draws or tries anything, and fiddles with the wish.
// Every card it clicks is the one it meant: once the click is let go, a card that could be laid lies on the
// pile, and one that could not is still in the hand.
struct ScriptedPlayer {
    std::mt19937 rng;
    bool pressed = false;
    Card meant;                                 // the card of the last click, while its outcome is to be seen
    bool meantLegal = false;

    void aimAt(int x, int y) {
        headless::setMouse(x, y, LeftButton);
        pressed = true;
    }

    // Whether the card of the click just let go went where a click on it sends it.
    ::testing::AssertionResult clickLanded() {
        if (pressed || meant.value == 0) return ::testing::AssertionSuccess();
        const Card c = meant;
        meant = Card();
        bool held = false;
        for (int i = 1; i <= hands.count[Human]; i++) held = held || hands.cards[Human][i] == c;
        if (meantLegal && !(stack[1] == c))
            return ::testing::AssertionFailure() << "card " << c.value << "/" << c.suit << " was clicked, not laid (open "
                   << stack[1].value << "/" << stack[1].suit << ", player " << game.currentPlayer << ", step "
                   << game.computerStep << ", drawn to lay " << game.drawnToLay << ", Mau owed " << game.mauOwed
                   << ", wish " << suitInForce() << ", held " << held << ")";
        if (!meantLegal && !held)
            return ::testing::AssertionFailure() << "card " << c.value << "/" << c.suit << " may not be laid, and left the hand";
        return ::testing::AssertionSuccess();
    }

    void act() {
        if (pressed) {                           // every press is released in the next frame
            headless::setMouse(thisFrame.input.mouseX, thisFrame.input.mouseY, 0);
            pressed = false;
            return;
        }
        if (loop.screenState == ScreenState::Game && game.mauOwed == Human && rng() % 3 != 0) {
            headless::pressKey(std::string_view(MKey));   // Mau, mostly in time
            headless::setMouse(thisFrame.input.mouseX, thisFrame.input.mouseY, 0);
            return;
        }
        if (loop.screenState != ScreenState::Game || game.currentPlayer != Human) {
            if (rng() % 50 == 0) aimAt(int(rng() % 800), 150 + int(rng() % 450));   // a stray click now and then
            else headless::setMouse(int(rng() % 800), 150 + int(rng() % 450), 0);
            return;
        }
        if (game.wishDialogOpen) {
            int pick = int(rng() % 4);
            if (newView()) aimAt(wishSpot(1 + pick).x, wishSpot(1 + pick).y);   // a suit, wished at once
            else if (pick == 0) aimAt(256, 350);
            else if (pick == 1) aimAt(323, 350);
            else aimAt(500, 377);
            return;
        }
        // The boxes are the cards' places at rest: a hand still closing up after a card laid (under the house
        // rules the human may lay twice in a row) is waited for, as a player waits to see where a card lies.
        if (newView() && !nothingMoves()) {
            headless::setMouse(thisFrame.input.mouseX, thisFrame.input.mouseY, 0);
            return;
        }
        std::vector<int> legal;
        for (int i = 1; i <= hands.count[Human]; i++)
            if (canPlay(hands.cards[Human][i])) legal.push_back(i);
        int roll = int(rng() % 10);
        if (legal.empty() || roll == 0) {
            aimAt(382, 466);                     // ZIEHEN
        } else {
            int slot = roll == 1 ? 1 + int(rng() % uint32_t(hands.count[Human])) : legal[rng() % legal.size()];
            int x = 0, y = 0;
            pointInHandCard(slot, rng, x, y);
            aimAt(x, y);
            // A 7 or an 8 still to be served changes the hand before the click is seen.
            if (game.drawTwoPending == 0 && game.skipPending == 0) {
                meant = hands.cards[Human][slot];
                meantLegal = canPlay(meant) != 0;
            }
        }
    }
};

// The settings and the view for the next game, which STARTEN reads.
// The house rules follow the view in extras.dat: "" for STANDARD, else the preset and switches as stored.
void writeSettings(const std::string& folder, std::mt19937& rng, bool logging, int32_t view, const std::string& rules) {
    std::ofstream(folder + "/data/settings.dat", std::ios::binary)
        << "1," << rng() % 2 << "," << rng() % 2 << ",0," << 3 + rng() % 6 << "," << (logging ? 1 : 0) << ",0\r\n";
    std::ofstream(folder + "/data/extras.dat", std::ios::binary) << "0,0,0," << view << rules << "\r\n";
}

void playGames(int32_t view, uint32_t seed, int gamesToPlay, const std::string& rules = "") {
    std::string folder = tempFolder("simulation-" + std::to_string(seed));
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_directories(folder + "/Protokolle");
    resetAll();
    headless::setGameFolder(folder);
    startUp();
    seedRandom(seed);
    ScriptedPlayer player{std::mt19937(seed), false, Card(), false};
    long frames = 0;
    for (int played = 0; played < gamesToPlay; played++) {
        writeSettings(folder, player.rng, played % 10 == 0, view, rules);
        headless::setMouse(60, 120, 0);
        runFrames(1);
        headless::setMouse(60, 120, LeftButton);   // STARTEN
        runFrames(1);
        ASSERT_EQ(extras.view, view) << "game " << played << " is played in the view meant";
        ASSERT_EQ(game.rules, rulesInForce()) << "game " << played << " is played by the rules meant";
        player.pressed = true;
        player.meant = Card();                  // the last click of the game before led to its result
        int gameFrames = 0;
        while (loop.screenState == ScreenState::Game) {
            player.act();
            ASSERT_EQ(runFrames(1), 1);
            ASSERT_TRUE(cardsHold()) << "game " << played << ", frame " << gameFrames;
            ASSERT_TRUE(player.clickLanded()) << "game " << played << ", frame " << gameFrames;
            ASSERT_LT(++gameFrames, 200000) << "game " << played << " never ends";
        }
        ASSERT_EQ(loop.screenState, ScreenState::Result);
        ASSERT_NE(findWinner(), 0);
        frames += gameFrames;
    }
    ::testing::Test::RecordProperty("frames", std::to_string(frames));
}

#ifdef BUBENWUNSCH_SANITIZED
constexpr int GamesPerShard = 100;
#else
constexpr int GamesPerShard = 1000;
#endif

}  // namespace

struct Shard { int32_t view; uint32_t seed; };

void PrintTo(const Shard& s, std::ostream* out) { *out << (s.view == ViewNeu ? "NEU" : "KLASSISCH") << ", seed " << s.seed; }

class Simulation : public ::testing::TestWithParam<Shard> {};

TEST_P(Simulation, WholeGamesKeepEveryCardAndEnd) { playGames(GetParam().view, GetParam().seed, GamesPerShard); }

// Whole games under each preset, and under EIGENE with every switch on, in both views.
struct RuleShard { int32_t view; uint32_t seed; const char* rules; const char* name; };

void PrintTo(const RuleShard& s, std::ostream* out) { *out << s.name << (s.view == ViewNeu ? ", NEU" : ", KLASSISCH"); }

class HouseRuleSimulation : public ::testing::TestWithParam<RuleShard> {};

TEST_P(HouseRuleSimulation, WholeGamesKeepEveryCardAndEnd) {
    playGames(GetParam().view, GetParam().seed, GamesPerShard / 5, GetParam().rules);
}

INSTANTIATE_TEST_SUITE_P(Presets, HouseRuleSimulation,
                         ::testing::Values(RuleShard{ViewNeu, 55u, ",1", "Kneipe"}, RuleShard{ViewKlassisch, 66u, ",2", "Familie"},
                                           RuleShard{ViewNeu, 77u, ",3,1,1,1,1,1,1,1,1", "EverySwitch"},
                                           RuleShard{ViewKlassisch, 88u, ",3,1,1,1,1,1,1,1,1", "EveryClassic"}),
                         [](const ::testing::TestParamInfo<RuleShard>& shard) { return std::string(shard.param.name); });

INSTANTIATE_TEST_SUITE_P(Shards, Simulation,
                         ::testing::Values(Shard{ViewKlassisch, 11u}, Shard{ViewKlassisch, 22u}, Shard{ViewNeu, 33u},
                                           Shard{ViewNeu, 44u}),
                         [](const ::testing::TestParamInfo<Shard>& shard) {
                             return (shard.param.view == ViewNeu ? "NewView" : "ClassicView") + std::to_string(shard.param.seed);
                         });
