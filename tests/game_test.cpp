// game_test.cpp -- the game screen: turns in their frame order, the computer's choices, the end and the score
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/cards.h"
#include "game/computer.h"
#include "game/human.h"
#include "game/rules.h"
#include "game/table.h"
#include "screens/highscore.h"
#include "shell/gamescreen.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

Card card(int value, int suit) { return Card{value, suit}; }

// A running game with the given open card and hands; the rest of the deck forms the stock.
void setTable(Card open, std::vector<Card> human, std::vector<Card> computer) {
    resetCards();
    stack[1] = open;
    int n = 2;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++) {
            Card c = card(v, s);
            bool used = c == open;
            for (Card h : human) used |= h == c;
            for (Card h : computer) used |= h == c;
            if (!used) stack[n++] = c;
        }
    for (size_t i = 0; i < human.size(); i++) hands.cards[Human][int(i) + 1] = human[i];
    for (size_t i = 0; i < computer.size(); i++) hands.cards[Computer][int(i) + 1] = computer[i];
    hands.count[Human] = int32_t(human.size());
    hands.count[Computer] = int32_t(computer.size());
}

// The game screen shown, a game running as set up, with the given turn.
void startTurn(int32_t player) {
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    game.currentPlayer = player;
}

void startGameScreen(const std::string& folder) {
    resetAll();
    headless::setGameFolder(folder);
    startUp();
    settings.soundOn = 1;
}

// One frame hovering, one pressing: the press is the second frame's click.
void frameWithClick(int x, int y) {
    headless::setMouse(x, y, 0);
    runFrames(1);
    headless::setMouse(x, y, LeftButton);
    runFrames(1);
    headless::setMouse(x, y, 0);
}

std::string fixtureFolder(const std::string& name, const std::string& settingsLine) {
    std::string folder = tempFolder(name);
    std::filesystem::create_directories(folder + "/data");
    std::filesystem::create_directories(folder + "/Protokolle");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << settingsLine;
    return folder;
}

}  // namespace

TEST(Score, PointsPerMinuteRoundHalvesToEven) {
    struct Case { int points, minutes, score; };
    const Case cases[] = {{27, 2, 14}, {25, 2, 12}, {45, 10, 4}, {31, 1, 31}, {0, 3, 0}, {5, 10, 0}, {15, 10, 2}, {3, 2, 2}};
    for (const Case& k : cases) EXPECT_EQ(scoreFor(k.points, k.minutes), k.score) << k.points << "/" << k.minutes;
}

TEST(Score, MinutesCountClockMinutesAlsoOverMidnight) {
    struct Case { const char* start; const char* end; int minutes; };
    const Case cases[] = {{"10:59:50", "11:00:05", 1}, {"10:00:00", "10:00:59", 0}, {"09:05:07", "09:47:00", 42},
                          {"23:58:30", "00:02:10", 4}, {"00:00:00", "23:59:59", 1439}};
    for (const Case& k : cases) EXPECT_EQ(minutesBetween(k.start, k.end), k.minutes) << k.start << " " << k.end;
}

TEST(HumanTurn, HoverBoxesFollowTheFannedColumns) {
    std::vector<Card> twelve;
    for (int v = 1; v <= 8; v++) twelve.push_back(card(v, 1));
    for (int v = 1; v <= 4; v++) twelve.push_back(card(v, 2));
    struct Case { int cards, x, y, slot; const char* why; };
    const Case cases[] = {
        {9, 165, 210, 9, "slot 9 starts the second column"},
        {9, 235, 305, 9, "the last card's whole box"},
        {9, 236, 305, 0, "right of it"},
        {12, 90, 515, 8, "a full column's bottom card has its whole box"},
        {12, 160, 391, 7, "slot 7's strip, below slot 6's"},
        {12, 100, 240, 1, "a shared edge belongs to the lower slot"},
        {12, 100, 241, 2, "just below it"},
        {12, 89, 300, 0, "left of the hand"},
    };
    for (const Case& k : cases) {
        resetAll();
        std::vector<Card> hand(twelve.begin(), twelve.begin() + k.cards);
        setTable(card(3, 3), hand, {card(8, 4)});
        startTurn(Human);
        loop.input.mouseX = k.x;
        loop.input.mouseY = k.y;
        EXPECT_EQ(hoverHand(), k.slot) << k.why;
    }
}

TEST(HumanTurn, OutlineAndPreviewOnlyWhenTheyBelong) {
    std::string folder = fixtureFolder("hover", "0,0,0,0,5,0,0\r\n");
    for (int variant = 0; variant < 3; variant++) {       // human's turn, computer's turn, wish dialog open
        startGameScreen(SOURCE_DIR);
        headless::setGameFolder(folder);
        setTable(card(3, 1), {card(1, 1), card(4, 2)}, {card(8, 4), card(2, 3)});
        startTurn(variant == 1 ? Computer : Human);
        if (variant == 2) game.humanWish = game.wishDialogOpen = 1, game.wishedSuit = 1;
        headless::setMouse(120, 220, 0);
        runFrames(1);
        bool outline = headless::shownPixel(89, 225) == 0x0000FF;
        bool preview = headless::shownPixel(346, 250) == 0x0000FF;
        EXPECT_EQ(outline, variant != 2) << variant;
        EXPECT_EQ(preview, variant == 0) << variant << ": a preview only in the human's own turn";
    }
}

TEST(HumanTurn, LayingAnEightSkipsTheComputerInTheSameFrame) {
    startGameScreen(fixtureFolder("eight", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(2, 1), card(4, 2)}, {card(8, 4), card(2, 3)});
    startTurn(Human);
    headless::setMouse(120, 220, 0);
    runFrames(1);
    frameWithClick(120, 220);
    EXPECT_EQ(stack[1], card(2, 1));
    EXPECT_EQ(game.currentPlayer, Human) << "the computer's turn was skipped back at once";
    EXPECT_EQ(game.skipPending, 0);
    EXPECT_EQ(game.computerStep, 0);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{2});
}

TEST(HumanTurn, LayingASevenMakesTheComputerDrawTwoAndChoose) {
    startGameScreen(fixtureFolder("seven", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(1, 1), card(4, 2)}, {card(8, 4), card(2, 3)});
    startTurn(Human);
    frameWithClick(120, 220);
    EXPECT_EQ(hands.count[Computer], 4);
    EXPECT_EQ(game.computerStep, 1);
    EXPECT_EQ(game.currentPlayer, Computer);
}

TEST(HumanTurn, ABubeOpensTheWishAndJaHandsOver) {
    startGameScreen(fixtureFolder("bube", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(5, 2), card(4, 2)}, {card(8, 4), card(2, 3)});
    startTurn(Human);
    frameWithClick(120, 220);
    EXPECT_EQ(game.wishDialogOpen, 1);
    EXPECT_EQ(game.wishedSuit, Herz);
    EXPECT_EQ(game.currentPlayer, Human);
    frameWithClick(120, 260);                   // the other card: the hand rests while choosing
    frameWithClick(380, 460);                   // and so does ZIEHEN
    EXPECT_EQ(hands.count[Human], 1);
    EXPECT_EQ(game.currentPlayer, Human);
    frameWithClick(550, 394);                   // JA, its bottom-right corner
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(game.wishDialogOpen, 0);
    EXPECT_EQ(game.humanWish, 1) << "the wish stays in force after the dialog";
}

TEST(HumanTurn, WishArrowsStepThroughTheSuits) {
    struct Case { int start, x, expected; };
    const Case cases[] = {{Herz, 256, Karo}, {Kreuz, 256, Herz}, {Herz, 323, Kreuz}, {Pik, 323, Karo}};
    for (const Case& k : cases) {
        startGameScreen(fixtureFolder("arrows", "1,0,0,0,5,0,0\r\n"));
        setTable(card(5, 2), {card(3, 3)}, {card(8, 4)});
        startTurn(Human);
        game.humanWish = game.wishDialogOpen = 1;
        game.wishedSuit = k.start;
        frameWithClick(k.x, 350);
        EXPECT_EQ(game.wishedSuit, k.expected) << k.start << " " << k.x;
        EXPECT_EQ(loop.tableAction, 0);
    }
}

TEST(HumanTurn, ZiehenOutsideTheHumansDrawIsDroppedNotKept) {
    startGameScreen(fixtureFolder("drop", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(4, 2), card(6, 3)}, {card(8, 4), card(2, 3)});
    startTurn(Computer);
    frameWithClick(380, 460);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{6}) << "the error sound in the computer's turn";
    EXPECT_EQ(loop.tableAction, 0);
    runFrames(ComputerTurnFrames);
    EXPECT_EQ(game.currentPlayer, Human);
    int held = hands.count[Human];
    runFrames(3);
    EXPECT_EQ(hands.count[Human], held) << "no draw waiting for the human's turn";
    EXPECT_EQ(game.currentPlayer, Human);
}

TEST(ComputerTurn, ChoosesTheHighestPlayableCardAndABubeOnlyWhenAlone) {
    struct Case { Card open; int wish; std::vector<Card> hand; int slot; int suit; const char* why; };
    const Case cases[] = {
        {card(1, 1), 0, {card(3, 1), card(1, 3), card(8, 2)}, 1, 0, "Herz 9 over Pik 7; Karo As not playable"},
        {card(2, 4), 0, {card(6, 4), card(7, 4)}, 2, 0, "Koenig above Dame"},
        {card(4, 3), 0, {card(1, 2), card(4, 1), card(3, 2), card(4, 4)}, 2, 0, "the first of equals"},
        {card(4, 4), 0, {card(2, 3), card(3, 3), card(5, 2), card(5, 1), card(7, 1)}, 3, Pik, "only Buben: the first, wish Pik"},
        {card(4, 4), 0, {card(5, 3), card(3, 1), card(3, 4)}, 3, 0, "Bube and Kreuz 9: the 9"},
        {card(2, 2), 0, {card(5, 3), card(3, 1), card(3, 3)}, 1, Herz, "only a Bube: wish the lower suit among equals"},
        {card(1, 2), 0, {card(5, 4), card(1, 3)}, 2, 0, "a 7 before a Bube"},
        {card(2, 2), 0, {card(5, 4), card(5, 1)}, 1, Kreuz, "nothing but Buben: wish the laid one's suit"},
        {card(5, 2), Pik, {card(3, 2), card(1, 3)}, 2, 0, "under a wish of Pik only Pik"},
        {card(3, 1), 0, {card(4, 2), card(6, 3)}, 0, 0, "nothing playable"},
    };
    for (const Case& k : cases) {
        resetAll();
        setTable(k.open, {card(8, 3)}, k.hand);
        if (k.wish) game.humanWish = 1, game.wishedSuit = k.wish;
        chooseCard();
        EXPECT_EQ(game.chosenSlot, k.slot) << k.why;
        EXPECT_EQ(game.candidateCount > 0, k.slot > 0) << k.why;
        if (k.suit) {
            EXPECT_EQ(game.plannedSuit, k.suit) << k.why;
        }
    }
}

TEST(ComputerTurn, ShowsItsCardThenLaysOnFrame141AndHandsBackOn142) {
    startGameScreen(fixtureFolder("computer", "1,0,0,0,5,0,0\r\n"));
    setTable(card(4, 4), {card(8, 3)}, {card(2, 3), card(3, 3), card(5, 2), card(5, 1), card(7, 1)});
    startTurn(Computer);
    headless::setMouse(600, 560, 0);
    runFrames(1);
    EXPECT_EQ(game.computerStep, 1);
    EXPECT_EQ(headless::shownPixel(346, 250), 0x0000FF) << "the chosen card is shown";
    EXPECT_EQ(headless::shownPixel(418, 250), 0x0000FF) << "its outline is a pixel wider than the human's";
    runFrames(138);
    EXPECT_EQ(game.computerStep, 139);
    EXPECT_EQ(headless::shownPixel(346, 250), 0x0000FF);
    runFrames(1);
    EXPECT_NE(headless::shownPixel(346, 250), 0x0000FF) << "frame 140 shows nothing";
    runFrames(1);
    EXPECT_EQ(stack[1], card(5, 2)) << "Karo Bube laid on frame 141";
    EXPECT_EQ(game.computerWish, 0) << "its wish comes one frame later";
    runFrames(1);
    EXPECT_EQ(game.computerWish, 1);
    EXPECT_EQ(game.wishedSuit, Pik);
    EXPECT_EQ(game.currentPlayer, Human);
    EXPECT_EQ(game.computerStep, 0);
}

TEST(GameEnd, TheLastSevenStillMakesTheComputerDraw) {
    startGameScreen(fixtureFolder("last-seven", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(1, 1)}, {card(8, 4)});
    startTurn(Human);
    headless::setLocalTime(2026, 12, 15, 10, 0, 0);
    startTime = "10:00:00";
    headless::setLocalTime(2026, 12, 15, 10, 2, 0);
    frameWithClick(120, 220);
    EXPECT_EQ(hands.count[Computer], 3) << "drew two before the end";
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(newEntry.points, scoreFor(handPoints(Computer), 2));
    EXPECT_EQ(headless::soundsPlayed().back(), 3) << "tada";
}

TEST(GameEnd, ALostGameScoresNothingAndBoos) {
    startGameScreen(fixtureFolder("lost", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(1, 3), card(2, 2)}, {card(8, 1)});
    startTurn(Computer);
    runFrames(ComputerTurnFrames);
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(newEntry.points, 0);
    EXPECT_EQ(headless::soundsPlayed().back(), 4) << "boo";
}

TEST(GameStart, NoCardsToDealEndsTheGameInItsFirstFrame) {
    startGameScreen(fixtureFolder("no-cards", "0,0,0,0,0,0,0\r\n"));
    frameWithClick(60, 120);
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{1}) << "STARTEN's click; then sound is off as stored";
}

TEST(GameStart, ABubeFaceUpBlocksZiehenUntilTheComputerHasPlayed) {
    startGameScreen(fixtureFolder("bube-start", "1,0,0,0,5,0,0\r\n"));
    buildDeck();
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    setTable(card(5, 3), {card(3, 3), card(4, 4)}, {card(8, 4), card(2, 3)});
    settings.computerBegins = 0;
    initTurnState();
    EXPECT_EQ(game.wishDialogOpen, 1);
    EXPECT_EQ(game.drawBlocked, 1);
    frameWithClick(380, 460);                   // ZIEHEN: blocked
    EXPECT_EQ(hands.count[Human], 2);
    frameWithClick(500, 370);                   // JA
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(game.drawBlocked, 1);
    runFrames(ComputerTurnFrames);
    EXPECT_EQ(game.drawBlocked, 0);
    EXPECT_EQ(game.currentPlayer, Human);
}
