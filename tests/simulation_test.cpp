// simulation_test.cpp -- thousands of whole games through the real mouse path, checked after every frame
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "store/extras.h"
#include "testkit.h"

namespace {

// A player who mostly plays a legal card, sometimes draws or tries anything, and fiddles with the wish.
struct ScriptedPlayer {
    std::mt19937 rng;
    bool pressed = false;

    void aimAt(int x, int y) {
        headless::setMouse(x, y, LeftButton);
        pressed = true;
    }

    void act() {
        if (pressed) {                           // every press is released in the next frame
            headless::setMouse(thisFrame.input.mouseX, thisFrame.input.mouseY, 0);
            pressed = false;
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
        std::vector<int> legal;
        for (int i = 1; i <= hands.count[Human]; i++)
            if (canPlay(hands.cards[Human][i])) legal.push_back(i);
        int roll = int(rng() % 10);
        if (legal.empty() || roll == 0) {
            aimAt(382, 466);                     // ZIEHEN
        } else {
            int slot = roll == 1 ? 1 + int(rng() % uint32_t(hands.count[Human])) : legal[rng() % legal.size()];
            aimAt(handX(Human, slot) + 35, handY(slot) + 12);
        }
    }
};

void writeSettings(const std::string& folder, std::mt19937& rng, bool logging) {
    std::ofstream(folder + "/data/settings.dat", std::ios::binary)
        << "1," << rng() % 2 << "," << rng() % 2 << ",0," << 3 + rng() % 6 << "," << (logging ? 1 : 0) << ",0\r\n";
}

void playGames(uint32_t seed, int gamesToPlay) {
    std::string folder = tempFolder("simulation-" + std::to_string(seed));
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_directories(folder + "/Protokolle");
    resetAll();
    headless::setGameFolder(folder);
    startUp();
    seedRandom(seed);
    ScriptedPlayer player{std::mt19937(seed)};
    long frames = 0;
    for (int played = 0; played < gamesToPlay; played++) {
        writeSettings(folder, player.rng, played % 10 == 0);
        headless::setMouse(60, 120, 0);
        runFrames(1);
        headless::setMouse(60, 120, LeftButton);   // STARTEN
        runFrames(1);
        player.pressed = true;
        int gameFrames = 0;
        while (loop.screenState == ScreenState::Game) {
            player.act();
            ASSERT_EQ(runFrames(1), 1);
            ASSERT_TRUE(cardsHold()) << "game " << played << ", frame " << gameFrames;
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

class Simulation : public ::testing::TestWithParam<uint32_t> {};

TEST_P(Simulation, WholeGamesKeepEveryCardAndEnd) { playGames(GetParam(), GamesPerShard); }

INSTANTIATE_TEST_SUITE_P(Shards, Simulation, ::testing::Values(11u, 22u, 33u, 44u));
