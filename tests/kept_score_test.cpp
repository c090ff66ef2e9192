// kept_score_test.cpp -- a win that reaches the highscore table in the new view is never lost by the way the
// player goes on: the keys start on the way to the name entry, and every other way stores the score
#include <gtest/gtest.h>

#include <functional>

#include "platform/keys.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "ui/focus.h"

namespace {

const std::string TableBefore = "\"P1\",50\r\n\"P2\",45\r\n\"P3\",41\r\n\"P4\",41\r\n\"P5\",30\r\n\"P6\",20\r\n\"P7\",10\r\n"
                                "\"P8\",5\r\n";

// The table once the win's 20 points stand in place 7, below the 20 that was there first, under name.
std::string tableWith(const std::string& name) {
    return "\"P1\",50\r\n\"P2\",45\r\n\"P3\",41\r\n\"P4\",41\r\n\"P5\",30\r\n\"P6\",20\r\n\"" + name + "\",20\r\n\"P7\",10\r\n";
}

std::string scoreFile() { return fileBytes(gameFolder() + "/data/score.dat"); }

// The human lays Herz As, its last card, while the computer holds Dame and 10: 20 points in the first minute.
void layTheLastCard() {
    setTable(card(Nine, Herz), {card(As, Herz)}, {card(Dame, Pik), card(Ten, Kreuz)});
    loop.screenState = ScreenState::Game;
    initTurnState();
    startTime = "12:00:00";
    runFrames(1);
    winByLaying();
}

// A win of 20 points on the result panel, with the table above in score.dat.
void winIntoTheTable(int32_t view) {
    endingGame(view, {card(As, Herz)}, {card(Dame, Pik), card(Ten, Kreuz)}, 1, TableBefore);
    winByLaying();
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    ASSERT_EQ(newEntry.points, 20);
    ASSERT_EQ(nameEntryPending, 1);
}

const FocusBox* controlNamed(std::string_view label) {
    for (int32_t i = 1; i <= focus.count; i++)
        if (label == focus.boxes[i].label) return &focus.boxes[i];
    return nullptr;
}

void clickControl(std::string_view label) {
    const FocusBox* b = controlNamed(label);
    ASSERT_NE(b, nullptr) << label;
    clickAt((b->left + b->right) / 2, (b->top + b->bottom) / 2);
}

// Return or Space, the first press of a hidden focus only showing it.
void pressFocused() {
    for (int press = 0; press < 2 && !focus.shown; press++) {
        headless::pressKey(ReturnKey);
        runFrames(1);
    }
    headless::pressKey(ReturnKey);
    runFrames(1);
}

struct Way { const char* why; std::function<void()> go; };

// Every way from the result panel or the name entry that is not the name's Return.
const Way waysOn[] = {
    {"NOCHMAL clicked", [] { clickControl("NOCHMAL"); }},
    {"NOCHMAL by keys", [] {
         press(ShiftTabKey, 1);                 // shows the focus where it is
         press(ShiftTabKey, 1);
         ASSERT_EQ(focusLabel(), "NOCHMAL");
         press(ReturnKey, 1);
     }},
    {"STARTEN", [] { clickAt(60, 120); }},
    {"F2", [] { press(F2Key, 1); }},
    {"Ctrl+N", [] { press(CtrlNKey, 1); }},
    {"OPTIONEN", [] { clickAt(555, 120); }},
    {"INFOS", [] { clickAt(675, 120); }},
    {"BEENDEN", [] { clickAt(340, 120); }},
    {"Escape", [] { press(EscapeKey, 1); }},
    {"the close box", [] {
         headless::clickCloseBox();
         runFrames(1);
     }},
};

// After the way on: the entry in the table and in score.dat once, the name entry over, a game dealt anew
// keeping it.
void expectKept(const std::string& how, const std::string& name) {
    EXPECT_EQ(scoreFile(), tableWith(name)) << how;
    EXPECT_EQ(highscores[7].name, name) << how;
    EXPECT_EQ(nameEntryPending, 0) << how;
    if (loop.screenState == ScreenState::Quit) return;
    runFrames(2);                               // a new game is dealt where the way led there
    EXPECT_EQ(scoreFile(), tableWith(name)) << how << ": stored once";
    EXPECT_EQ(highscores[8].name, "P7") << how;
}

}  // namespace

// The keys start on HIGHSCORE, the way to the name entry: Return there leads to it, and the name typed
// and confirmed stands in the table and in score.dat.
TEST(KeptScore, TheKeysStartOnTheWayToTheNameEntry) {
    winIntoTheTable(ViewNeu);
    EXPECT_EQ(focusLabel(), "HIGHSCORE");
    pressFocused();
    ASSERT_EQ(loop.screenState, ScreenState::Highscore);
    EXPECT_EQ(nameEntryPending, 1);
    EXPECT_EQ(scoreFile(), TableBefore) << "nothing stored before the name";
    headless::typeText("Anna");
    runFrames(5);
    press(ReturnKey, 1);
    EXPECT_EQ(scoreFile(), tableWith("Anna"));
    EXPECT_EQ(nameEntryPending, 0);
}

// Every other way on from the result panel stores the score at once under the default name; the menu
// bar's HIGHSCORE opens the name entry instead.
TEST(KeptScore, EveryWayOnFromTheResultKeepsTheScore) {
    for (const Way& w : waysOn) {
        winIntoTheTable(ViewNeu);
        EXPECT_EQ(scoreFile(), TableBefore) << w.why;
        w.go();
        expectKept(w.why, "Spieler");
    }
    winIntoTheTable(ViewNeu);
    clickAt(200, 120);                          // the menu bar's HIGHSCORE
    EXPECT_EQ(loop.screenState, ScreenState::Highscore);
    EXPECT_EQ(nameEntryPending, 1) << "the menu bar's HIGHSCORE leads to the name entry too";
    EXPECT_EQ(scoreFile(), TableBefore);
}

// Leaving the name entry by any way but Return stores the score under the name as typed so far, or when
// none was typed under the default name.
TEST(KeptScore, LeavingTheNameEntryKeepsTheNameTyped) {
    struct Case { const char* why; const char* typed; std::function<void()> go; const char* stored; };
    const Case cases[] = {
        {"ZURUECK", "Bo", [] { clickAt(530, 520); }, "Bo"},
        {"STARTEN", "Bo", [] { clickAt(60, 120); }, "Bo"},
        {"OPTIONEN", "Bo", [] { clickAt(555, 120); }, "Bo"},
        {"BEENDEN", "Bo", [] { clickAt(340, 120); }, "Bo"},
        {"Escape", "Bo", [] { press(EscapeKey, 1); }, "Bo"},
        {"the close box", "Bo", [] { headless::clickCloseBox(); runFrames(1); }, "Bo"},
        {"STARTEN, nothing typed", "", [] { clickAt(60, 120); }, "Spieler"},
    };
    for (const Case& k : cases) {
        winIntoTheTable(ViewNeu);
        clickControl("HIGHSCORE");
        ASSERT_EQ(loop.screenState, ScreenState::Highscore) << k.why;
        headless::typeText(k.typed);
        runFrames(3);
        ASSERT_EQ(newEntry.name, k.typed) << k.why;
        k.go();
        expectKept(k.why, k.stored);
    }
}

// The name last entered stands for the next score kept without one.
TEST(KeptScore, TheLastNameEnteredNamesTheNextScoreKept) {
    winIntoTheTable(ViewNeu);
    clickControl("HIGHSCORE");
    headless::typeText("J\xC3\xB6rg");
    runFrames(5);
    press(ReturnKey, 1);
    ASSERT_EQ(scoreFile(), tableWith("J\xF6rg"));
    clickAt(60, 120);                           // STARTEN
    runFrames(1);
    layTheLastCard();
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    clickControl("NOCHMAL");
    runFrames(1);
    EXPECT_EQ(scoreFile(), "\"P1\",50\r\n\"P2\",45\r\n\"P3\",41\r\n\"P4\",41\r\n\"P5\",30\r\n\"P6\",20\r\n\"J\xF6rg\",20\r\n"
                           "\"J\xF6rg\",20\r\n");
}

// The classic view keeps its flow: the result leads on by HIGHSCORE alone, and a way on before the name
// is typed drops the entry.
TEST(KeptScore, TheClassicViewKeepsItsWay) {
    for (const Way& w : {waysOn[2], waysOn[3], waysOn[8]}) {
        winIntoTheTable(ViewKlassisch);
        EXPECT_EQ(focusLabel(), "HIGHSCORE") << w.why;
        w.go();
        runFrames(1);
        EXPECT_EQ(scoreFile(), TableBefore) << w.why;
    }
}
