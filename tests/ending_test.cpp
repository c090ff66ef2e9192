// ending_test.cpp -- the new view's result: the final table under the panel, how the points came, NOCHMAL
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/ending.h"
#include "views/neu/neu.h"
#include "game/moves.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "gfx/view_assets.h"
#include "platform/display_state.h"
#include "platform/keys.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "screens/result.h"
#include "shell/gamescreen.h"
#include "store/gamelog.h"
#include "ui/focus.h"

namespace {

// The human draws and the computer lays its last card.
void loseByDrawing() {
    clickAt(380, 460);
    runFrames(141);
    headless::setMouse(10, 591, 0);
    runFrames(1);
}

// Every picture pixel of img stands on the page at (x, y), blended towards black by the given opacity (0 for
// none), within the rows top..bottom of the page.
bool pictureShownAt(const Image& img, int x, int y, int shade, int top = 0, int bottom = PageHeight - 1) {
    const Image& page = headless::shownPage();
    for (int j = 0; j < img.height; j++)
        for (int i = 0; i < img.width; i++) {
            const uint32_t p = img.pixels[size_t(j) * img.width + i];
            if (p == MaskColour || y + j < top || y + j > bottom) continue;
            const uint32_t want = shade > 0 ? blendColour(p, 0, uint32_t(shade + 1)) : p;
            if (page.pixels[size_t(y + j) * PageWidth + x + i] != want) return false;
        }
    return true;
}

const FocusBox* controlNamed(std::string_view label) {
    for (int32_t i = 1; i <= focus.count; i++)
        if (label == focus.boxes[i].label) return &focus.boxes[i];
    return nullptr;
}

}  // namespace

// The breakdown of a won game from the cards left in the computer's hand, as the panel shows it: each card
// small with its points, their sum, the minutes and the score the game was given.
TEST(ResultBreakdown, TheComputersCardsTheirSumTheMinutesAndTheScore) {
    struct Case { std::vector<Card> computer; int minutes; std::vector<int32_t> points; int32_t sum; };
    const Case cases[] = {
        {{card(Seven, Herz), card(Eight, Karo), card(Nine, Pik), card(Ten, Kreuz)}, 1, {7, 8, 9, 10}, 34},
        {{card(Dame, Herz), card(Koenig, Pik), card(As, Karo)}, 2, {10, 10, 11}, 31},
        {{card(Bube, Kreuz)}, 3, {20}, 20},
        {{card(Bube, Herz), card(Bube, Karo), card(Bube, Pik), card(Bube, Kreuz)}, 10, {20, 20, 20, 20}, 80},
        {{card(Seven, Karo), card(Eight, Karo), card(Nine, Karo), card(Ten, Karo), card(Dame, Karo), card(Koenig, Karo),
          card(As, Karo), card(Seven, Pik), card(As, Pik)},
         4, {7, 8, 9, 10, 10, 10, 11, 7, 11}, 83},
    };
    for (const Case& k : cases) {
        const std::string why = std::to_string(k.computer.size()) + " cards";
        endingGame(ViewNeu, {card(As, Herz)}, k.computer, k.minutes);
        winByLaying();
        ASSERT_EQ(loop.screenState, ScreenState::Result) << why;
        EXPECT_EQ(ending.minutes, k.minutes) << why;
        EXPECT_EQ(ending.score, newEntry.points) << why;
        EXPECT_EQ(newEntry.points, scoreFor(k.sum, k.minutes)) << why;
        const PointsBreakdown b = pointsBreakdown(hands.cards[Computer], hands.count[Computer], ending);
        ASSERT_EQ(b.count, int32_t(k.computer.size())) << why;
        for (int32_t i = 1; i <= b.count; i++) {
            EXPECT_EQ(b.cards[i].card, k.computer[size_t(i - 1)]) << why << ", card " << i;
            EXPECT_EQ(b.cards[i].points, k.points[size_t(i - 1)]) << why << ", card " << i;
        }
        EXPECT_EQ(b.sum, k.sum) << why;
        EXPECT_EQ(b.sum, handPoints(Computer)) << why;
        EXPECT_EQ(b.minutes, k.minutes) << why;
        EXPECT_EQ(b.score, newEntry.points) << why;

        const Image& page = headless::shownPage();
        const std::string minutes = std::to_string(k.minutes) + (k.minutes == 1 ? " Minute" : " Minuten");
        const int sumRow = rowOfText(page, 64, 186, 560, "Summe: " + std::to_string(k.sum) + " Punkte");
        EXPECT_GT(sumRow, 0) << why;
        EXPECT_EQ(rowOfText(page, 64, 186, 560, "Gespielt: " + minutes), sumRow + 20) << why;
        EXPECT_EQ(rowOfText(page, 64, 186, 560,
                            "Ergebnis: " + std::to_string(k.sum) + " : " + std::to_string(k.minutes) + " = " +
                                std::to_string(newEntry.points)),
                  sumRow + 40)
            << why;
        for (int32_t i = 1; i <= b.count; i++) {
            const Card c = b.cards[i].card;
            const SmallCardPlace at = smallCardPlace(i, b.count, 74, rowOfText(page, 64, 186, 560, "Die Karten des Computers:") + 22);
            EXPECT_TRUE(pictureShownAt(smallCardImages[c.value][c.suit], at.x, at.y, 0)) << why << ", small card " << i;
            const std::string points = std::to_string(b.cards[i].points);
            EXPECT_TRUE(textShownAt(page, at.x + (SmallCardWidth - textWidth(points)) / 2 - 10, at.y + SmallCardHeight + 2,
                                    points))
                << why << ", the points under card " << i;
        }
    }
}

TEST(ResultBreakdown, SmallCardsSevenToARowTwoRowsThenCloser) {
    struct Case { int32_t count, rows; bool valuesShown; };
    const Case cases[] = {{1, 1, true}, {7, 1, true}, {8, 2, true}, {14, 2, true}, {15, 2, true},
                          {22, 2, true}, {23, 2, false}, {31, 2, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(smallCardRows(k.count), k.rows) << k.count;
        for (int32_t i = 1; i <= k.count; i++) {
            const SmallCardPlace at = smallCardPlace(i, k.count, 74, 300);
            EXPECT_EQ(at.valueShown, k.valuesShown) << k.count << " cards, card " << i;
            EXPECT_GE(at.x, 74) << k.count;
            EXPECT_LE(at.x + SmallCardWidth, 74 + 260) << k.count << " cards, card " << i << ": within the panel";
            EXPECT_GE(at.y, 300);
            EXPECT_LT(at.y, 300 + k.rows * (SmallCardHeight + 22)) << k.count << " cards, card " << i;
            if (i == 1) continue;
            const SmallCardPlace before = smallCardPlace(i - 1, k.count, 74, 300);
            if (at.y == before.y) {
                EXPECT_GT(at.x, before.x) << k.count << ": along the row";
                if (k.valuesShown) { EXPECT_GE(at.x - before.x, 22) << k.count << ": room for two digits"; }
            } else {
                EXPECT_GT(at.y, before.y) << k.count << ": the next row below";
            }
        }
    }
    EXPECT_EQ(smallCardPlace(8, 8, 74, 300).y, smallCardPlace(1, 8, 74, 300).y + SmallCardHeight + 22)
        << "the eighth card begins the second row";
}

// Under the panel the table stays as the game ended, dimmed: the card that won on the pile, the loser's
// cards face up (the computer's too, though its cards are hidden in play).
TEST(ResultOnTheTable, TheLastCardAndTheLosersHandUnderTheShade) {
    struct Case { const char* why; bool humanWins; };
    for (const Case& k : {Case{"a win", true}, Case{"a loss", false}}) {
        if (k.humanWins) {
            endingGame(ViewNeu, {card(As, Herz)}, {card(Dame, Pik), card(Ten, Kreuz)});
            winByLaying();
        } else {
            endingGame(ViewNeu, {card(Dame, Pik), card(Ten, Kreuz)}, {card(As, Herz)});
            loseByDrawing();
        }
        ASSERT_EQ(loop.screenState, ScreenState::Result) << k.why;
        ASSERT_EQ(settings.showOpponentCards, 0);
        const PlayerId loser = k.humanWins ? Computer : Human;
        EXPECT_EQ(findWinner(), k.humanWins ? Human : Computer) << k.why;
        EXPECT_TRUE(pictureShownAt(cardImages[As][Herz], 347, 325, FinalTableShade)) << k.why << ": the winning card";
        const int32_t held = hands.count[loser];
        ASSERT_EQ(held, k.humanWins ? 2 : 3) << k.why << ": the loser's hand as the game ended";
        for (int32_t i = 1; i <= held; i++) {   // the human's hand in the order the table showed it
            const Card c = hands.cards[loser][loser == Human ? shownSlot(i) : i];
            const int bottom = i == held ? handY(i) + CardHeight - 1 : handY(i) + cardOverlap - 1;
            EXPECT_TRUE(pictureShownAt(cardImages[c.value][c.suit], handX(loser, i), handY(i), FinalTableShade, handY(i), bottom))
                << k.why << ": card " << i << " face up under the shade";
        }
        EXPECT_FALSE(pictureShownAt(cardImages[As][Herz], 347, 325, 0)) << k.why << ": not without it";
    }
}

// NOCHMAL deals a new game as STARTEN does: the same deal from the same moment, a new log, the table; by a
// click and by Return, where the focus starts after a loss. The classic result keeps its own buttons.
TEST(ResultOnTheTable, NochmalDealsANewGameByMouseAndByReturn) {
    const auto lastFile = [](const std::string& folder) { return namesIn(folder + "/Protokolle").back(); };
    struct Dealt { CardStack stack; Hands hands; int32_t player; std::string logs, log; };
    const auto dealt = [&](const std::string& folder) {
        return Dealt{stack, hands, game.currentPlayer, lastFile(folder), fileBytes(folder + "/Protokolle/" + lastFile(folder))};
    };
    for (bool humanWins : {true, false}) {
        const std::string why = humanWins ? "after a win" : "after a loss";
        const auto finish = [&](int32_t view) {
            const std::string folder = humanWins ? endingGame(view, {card(As, Herz)}, {card(Dame, Pik), card(Ten, Kreuz)})
                                                 : endingGame(view, {card(Dame, Pik), card(Ten, Kreuz)}, {card(As, Herz)});
            humanWins ? winByLaying() : loseByDrawing();
            settings.soundOn = 1;
            return folder;
        };
        std::string folder = finish(ViewKlassisch);
        EXPECT_EQ(controlNamed("NOCHMAL"), nullptr) << why << ": the classic result has no NOCHMAL";
        EXPECT_EQ(focusLabel(), humanWins ? "HIGHSCORE" : "ZUR\xDC" "CK") << why;
        clickAt(60, 120);                       // STARTEN, for the deal to compare with
        ASSERT_EQ(loop.screenState, ScreenState::Game);
        const Dealt started = dealt(folder);

        for (bool byKey : {false, true}) {
            const std::string how = why + (byKey ? ", by Return" : ", by a click");
            folder = finish(ViewNeu);
            // the win reached the empty table: the keys start on the way to the name entry
            EXPECT_EQ(focusLabel(), humanWins ? "HIGHSCORE" : "NOCHMAL") << how << ": where the keys start";
            const FocusBox* nochmal = controlNamed("NOCHMAL");
            ASSERT_NE(nochmal, nullptr) << how;
            const std::vector<int> soundsBefore = headless::soundsPlayed();
            if (byKey && humanWins) {
                press(ShiftTabKey);             // the first only shows the focus
                press(ShiftTabKey);
                ASSERT_EQ(focusLabel(), "NOCHMAL") << how;
            }
            if (byKey) {
                for (int press = 0; press < 2 && loop.screenState == ScreenState::Result; press++) {
                    headless::pressKey(ReturnKey);   // the first only shows the focus
                    runFrames(1);
                }
            } else {
                clickAt((nochmal->left + nochmal->right) / 2, (nochmal->top + nochmal->bottom) / 2);
            }
            EXPECT_EQ(loop.screenState, ScreenState::Game) << how;
            EXPECT_EQ(headless::soundsPlayed().size(), soundsBefore.size() + 1) << how << ": its click";
            runFrames(1);                       // the table's next frame deals
            EXPECT_EQ(game.gameInProgress, 1) << how;
            EXPECT_TRUE(cardsHold()) << how;
            EXPECT_EQ(nameEntryPending, 0) << how;
            const Dealt again = dealt(folder);
            EXPECT_EQ(again.logs, started.logs) << how << ": a new log, as after STARTEN";
            EXPECT_EQ(again.log, started.log) << how;
            EXPECT_EQ(again.player, started.player) << how;
            for (int i = 1; i <= DeckSize; i++) EXPECT_EQ(again.stack[i], started.stack[i]) << how << ": the same deal";
            for (int p = 1; p <= 2; p++) {
                EXPECT_EQ(again.hands.count[p], started.hands.count[p]) << how;
                for (int i = 1; i <= DeckSize; i++) EXPECT_EQ(again.hands.cards[p][i], started.hands.cards[p][i]) << how;
            }
        }
    }
}

// The new view draws, it changes nothing: the same game played in both views ends in the same frame, with the
// same log and the same files.
TEST(ResultOnTheTable, BothViewsEndInTheSameFrameWithTheSameFiles) {
    struct Ended { int frames; std::string log, settingsFile, scoreFile; };
    const auto play = [](int32_t view) {
        const std::string folder = endingGame(view, {card(Dame, Pik), card(Ten, Kreuz)}, {card(As, Herz)});
        clickAt(380, 460);                      // ZIEHEN; the computer lays its last card on frame 141
        int frames = 0;
        while (loop.screenState == ScreenState::Game && frames < 300) frames += runFrames(1);
        return Ended{frames, fileBytes(folder + "/Protokolle/Protokoll_1.txt"), fileBytes(folder + "/data/settings.dat"),
                     fileBytes(folder + "/data/score.dat")};
    };
    const Ended classic = play(ViewKlassisch), neu = play(ViewNeu);
    EXPECT_EQ(neu.frames, classic.frames);
    EXPECT_EQ(classic.frames, 140) << "the click's frame was the computer's first, the end comes on its 141st";
    EXPECT_EQ(neu.log, classic.log);
    EXPECT_NE(neu.log.find("Leider hat der Spieler das Spiel verloren."), std::string::npos);
    EXPECT_EQ(neu.settingsFile, classic.settingsFile);
    EXPECT_EQ(neu.scoreFile, classic.scoreFile);
}
