// keys_test.cpp -- playing without the mouse: focus order, the keys of each screen, F1's panel
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/rules/rules.h"
#include "game/table.h"
#include "platform/keys.h"
#include "screens/highscore.h"
#include "screen_check.h"
#include "store/gamelog.h"
#include "store/sound.h"
#include "ui/focus.h"

namespace {

// The game from the repository's pictures, its files in a fresh folder, the pointer away from it all.
void startKeys(const std::string& name, const std::string& settingsLine = "1,0,0,0,5,0,0\r\n") {
    // The order matters: startUp must find the pictures in the source folder, and only then does
    // the game folder move to the fixture, so that settings and scores are loaded from there. A
    // pointer left over a control would take the focus with it and upset the tests that count key
    // presses.
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    headless::setGameFolder(fixtureFolder(name, settingsLine));
    loadSettingsAndScores();
    headless::setMouse(-1, -1, 0);
}

// The table in the human's turn with these cards, shown and focused on the first card by one frame.
void tableWith(Card open, const std::vector<Card>& human, const std::vector<Card>& computer) {
    // The turn is set after the cards and before the frame, so the frame that puts the focus on
    // the first card already sees the human's turn. The focus is still hidden afterwards: the
    // first arrow, Tab or Return of a test only shows it.
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    setTable(open, human, computer);
    game.currentPlayer = Human;
    runFrames(1);
}

// Gives steps + 1 labels, the present one first. The focus must be shown already, or the first Tab
// would only reveal it and the first label would come twice.
std::vector<std::string> labelsOnTab(int steps) {
    std::vector<std::string> seen{std::string(focusLabel())};
    for (int i = 0; i < steps; i++) {
        press(TabKey);
        seen.emplace_back(focusLabel());
    }
    return seen;
}

// The order is the one Tab follows, left to right. The arrow tests also use the list the other way
// about, as the labels an arrow must not reach from the options panel.
const std::vector<std::string> menuBar = {"STARTEN", "HIGHSCORE", "BEENDEN", "OPTIONEN", "INFOS"};

// The bar goes in front because Tab counts it before the screen's own controls, although the focus
// of such a screen starts on one of its own.
std::vector<std::string> withMenuBar(std::vector<std::string> screen) {
    std::vector<std::string> all = menuBar;
    all.insert(all.end(), screen.begin(), screen.end());
    return all;
}

}  // namespace

TEST(KeyPlay, TabVisitsEveryControlInReadingOrderMenuBarFirst) {
    struct Case { ScreenState screen; int page; std::vector<std::string> order; std::string start; };
    // Labels are spelled in the game's single-byte characters. "ZUR\xDC" "CK" is split in two
    // because C is a hex digit and would otherwise be taken into the escape; in "ST\xC4RKE" the R
    // ends it by itself.
    const Case cases[] = {
        {ScreenState::MainMenu, 1, menuBar, "STARTEN"},
        {ScreenState::Options, 1,
         withMenuBar({"SOUND: JA", "GEGNERISCHE KARTEN ANZEIGEN: NEIN", "COMPUTER BEGINNT: NEIN", "VOLLBILD: NEIN",
                      "SPIELE PROTOKOLLIEREN: NEIN", "MEHR KARTEN", "WENIGER KARTEN", "SEITE 2", "SPEICHERN", "ZUR\xDC" "CK"}),
         "SOUND: JA"},
        {ScreenState::Options, 2,
         withMenuBar({"COMPUTER-ST\xC4RKE: NORMAL", "VIERFARBIGES BLATT: NEIN", "VORLESEN: NEIN", "ANSICHT: KLASSISCH", "SEITE 1",
                      "SPEICHERN", "ZUR\xDC" "CK"}),
         "COMPUTER-ST\xC4RKE: NORMAL"},
        {ScreenState::Info, 1, withMenuBar({"ZUR\xDC" "CK"}), "ZUR\xDC" "CK"},
        {ScreenState::Highscore, 1, withMenuBar({"ZUR\xDC" "CK"}), "ZUR\xDC" "CK"},
    };
    for (const Case& k : cases) {
        startKeys("tab");
        loop.screenState = k.screen;
        loop.optionsPage = k.page;
        runFrames(2);
        EXPECT_EQ(focusLabel(), k.start) << int(k.screen);
        EXPECT_FALSE(focus.shown) << "no focus drawn before a key";
        press(TabKey);
        EXPECT_TRUE(focus.shown);
        EXPECT_EQ(focusLabel(), k.start) << "the first key only shows where the focus is";
        // Once round from the menu bar's first button, and back to it.
        while (focusLabel() != "STARTEN") press(TabKey);
        // As many Tabs as there are controls come back to the start, so the list needs STARTEN
        // twice. Page 1 of the options has 5 + 10 controls: 15 Tabs, 16 labels. A control missing,
        // doubled or out of order shifts the list and fails the comparison.
        std::vector<std::string> expected = k.order;
        expected.push_back("STARTEN");
        EXPECT_EQ(labelsOnTab(int(k.order.size())), expected) << int(k.screen) << " page " << k.page;
        press(ShiftTabKey);
        EXPECT_EQ(focusLabel(), k.order.back()) << "Shift+Tab goes back round";
    }
}

TEST(KeyPlay, ArrowsMoveAlongTheMenuBarAndBetweenOptionRows) {
    startKeys("arrows");
    loop.screenState = ScreenState::Options;
    runFrames(2);
    struct Step { const char* key; const char* label; };
    // The steps form one walk, each starting where the one before ended, so a step put in or taken
    // out changes what the later ones must expect.
    const Step steps[] = {
        {DownKey, "SOUND: JA"},                        // shows the focus where it starts
        {DownKey, "GEGNERISCHE KARTEN ANZEIGEN: NEIN"},
        {DownKey, "COMPUTER BEGINNT: NEIN"},
        {UpKey, "GEGNERISCHE KARTEN ANZEIGEN: NEIN"},
        {UpKey, "SOUND: JA"},
        {UpKey, "SOUND: JA"},                          // the arrows keep to the page's panel
        {ShiftTabKey, "INFOS"},                        // Tab and Shift+Tab reach the menu bar
        {LeftKey, "OPTIONEN"},
        {LeftKey, "BEENDEN"},
        {RightKey, "OPTIONEN"},
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(std::string(focusLabel()), s.label);
    }
}

// From every control of both pages, any run of arrows stays on the page: Up from SEITE 1 once reached
// BEENDEN, where Return quits.
TEST(KeyPlay, ArrowsNeverLeaveTheOptionsPanel) {
    for (int32_t page : {1, 2}) {
        startKeys("arrows-panel");
        loop.screenState = ScreenState::Options;
        loop.optionsPage = page;
        runFrames(2);
        press(DownKey);                                // shows the focus on the page's first row
        std::vector<std::string> controls;            // the page's own, Tab going round once
        const std::string first(focusLabel());
        // Collects the page's controls by going round with Tab until the first label comes again,
        // leaving out the menu bar's. This needs labels that differ from each other on a page, or
        // the round would end early.
        do {
            if (std::find(menuBar.begin(), menuBar.end(), std::string(focusLabel())) == menuBar.end())
                controls.emplace_back(focusLabel());
            press(TabKey);
        } while (std::string(focusLabel()) != first);
        // Page 2 has the fewest, four rows and three buttons; page 1 has ten controls. The check
        // keeps the loops below from passing on an almost empty list.
        ASSERT_GE(controls.size(), 7u) << "the page's rows and its three buttons";
        for (const std::string& from : controls) {
            // Each key starts afresh from the same control, reached again by Tab, since the run
            // before may have ended elsewhere. Eight presses in a row also find a way out that
            // opens only after several steps: on page 1 that makes 10 x 4 x 8 = 320 presses.
            for (const char* key : {UpKey, LeftKey, RightKey, DownKey}) {
                while (std::string(focusLabel()) != from) press(TabKey);
                for (int i = 0; i < 8; i++) {
                    press(key);
                    const std::string at(focusLabel());
                    EXPECT_EQ(std::find(menuBar.begin(), menuBar.end(), at), menuBar.end())
                        << "page " << page << ": from " << from << " key " << int(static_cast<unsigned char>(key[1]))
                        << " reached " << at;
                    // Ends the run once the focus stands on something that is not one of the
                    // page's own controls, so that one escape is not reported again for each press
                    // left.
                    if (at != from && std::find(controls.begin(), controls.end(), at) == controls.end()) break;
                }
            }
        }
        EXPECT_EQ(loop.screenState, ScreenState::Options);
        while (std::string(focusLabel()) != (page == 1 ? "SEITE 2" : "SEITE 1")) press(TabKey);
        // Whatever control Up reaches, pressing it must leave the options open; BEENDEN, SPEICHERN
        // or ZURÜCK would not be a harmless place to land.
        press(UpKey);
        press(ReturnKey);
        EXPECT_EQ(loop.screenState, ScreenState::Options) << "Up from the page button and Return do not quit";
    }
}

TEST(KeyPlay, ReturnAndSpacePressTheFocusedControlAsAClickWould) {
    startKeys("press");
    loop.screenState = ScreenState::Options;
    runFrames(2);
    press(ReturnKey);
    EXPECT_EQ(settings.soundOn, 1) << "a hidden focus is shown by the first press, not pressed";
    press(SpaceKey);
    EXPECT_EQ(settings.soundOn, 0) << "SOUND switched off";
    // The list holds exactly one sound, so the first Return, which only showed the focus, made
    // none. The click is there even though this very press switches the sound off.
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{int(SoundId::Click)}) << "the click a click on it makes";
    press(ReturnKey, 2);
    EXPECT_EQ(settings.soundOn, 1);
    EXPECT_EQ(std::string(focusLabel()), "SOUND: JA") << "the label follows the switch";
    // Eight Tabs from SOUND pass the four other switches, MEHR KARTEN, WENIGER KARTEN and SEITE 2
    // and end on SPEICHERN; Shift+Tab then takes one step back, which tests that direction inside
    // the panel too.
    for (int i = 0; i < 8; i++) press(TabKey);   // MEHR KARTEN, WENIGER, SEITE 2, then SPEICHERN
    press(ShiftTabKey);
    EXPECT_EQ(std::string(focusLabel()), "SEITE 2");
    press(ReturnKey, 2);
    EXPECT_EQ(loop.optionsPage, 2);
    // SEITE 2 is the eighth control of its panel and SEITE 1 only the fifth, so keeping the place
    // means staying on the page button, not on the same number in the order.
    EXPECT_EQ(std::string(focusLabel()), "SEITE 1") << "the focus keeps its place when the page turns";
}

TEST(KeyPlay, F2AndCtrlNStartAGameFromEveryScreenButTheNameEntry) {
    for (const char* key : {F2Key, CtrlNKey}) {
        for (ScreenState from : {ScreenState::MainMenu, ScreenState::Options, ScreenState::Info, ScreenState::Highscore,
                                 ScreenState::Game}) {
            startKeys("newgame");
            loop.screenState = from;
            game.gameInProgress = 1;
            runFrames(1);
            // Taken after the first frame and just before the key, so only the sounds that the key
            // brings are counted. One press is enough here: unlike Return, F2 and Ctrl+N work
            // while the focus is hidden.
            const std::vector<int> before = headless::soundsPlayed();
            press(key);
            EXPECT_EQ(loop.screenState, ScreenState::Game) << int(from);
            EXPECT_EQ(game.gameInProgress, 1) << "a new game was dealt";
            // The test lays out no hands itself, so five cards, the number in the settings line,
            // can only come from a deal.
            EXPECT_EQ(hands.count[Human], 5);
            EXPECT_EQ(headless::soundsPlayed().size(), before.size() + 1) << "STARTEN's click";
        }
        startKeys("newgame-name");
        loop.screenState = ScreenState::Highscore;
        // A pending entry is what makes the difference: with it at 0 the same keys left the
        // highscore screen in the loop above.
        nameEntryPending = 1;
        runFrames(1);
        press(key);
        EXPECT_EQ(loop.screenState, ScreenState::Highscore) << "the name entry is not left";
        EXPECT_EQ(nameEntryPending, 1);
    }
}

TEST(KeyPlay, HandKeysSelectLayAndDraw) {
    // Twelve cards: a first column of eight and a second of four.
    std::vector<Card> twelve;
    for (int v = 1; v <= 8; v++) twelve.push_back(card(v, v <= 4 ? Pik : Kreuz));
    for (int v = 1; v <= 4; v++) twelve.push_back(card(v, Karo));
    struct Step { const char* key; int slot; };
    // Up and Down move by a whole column of eight: slot 1 goes to 1 + 8 = 9, and 12 goes back to
    // 12 - 8 = 4. From slot 6 the sum is 14, past the twelve cards, so the last one is taken. Left
    // and Right run through the slots in order and wrap at the ends.
    const Step steps[] = {
        {RightKey, 1},   // shows the selection on the first card
        {RightKey, 2}, {LeftKey, 1}, {LeftKey, 12},   // wraps both ways
        {RightKey, 1}, {EndKey, 12}, {HomeKey, 1},
        {DownKey, 9},    // the same row of the next column
        {UpKey, 1},      {UpKey, 1},     // no column before the first
        {EndKey, 12},    {UpKey, 4},     {DownKey, 12},
        {HomeKey, 1},    {RightKey, 2}, {RightKey, 3}, {RightKey, 4}, {RightKey, 5}, {RightKey, 6},
        {DownKey, 12},   // the next column is shorter: its last card
    };
    startKeys("hand");
    tableWith(card(3, Herz), twelve, {card(8, 4), card(2, 3)});
    EXPECT_EQ(focus.id, handCardId(1)) << "the table starts on the first card";
    for (const Step& s : steps) {
        press(s.key);
        // An arrow, Home or End is a two-byte text beginning with 255, so the message prints the
        // second byte, the one that tells these keys apart.
        EXPECT_EQ(focus.id, handCardId(s.slot)) << "after key " << int(static_cast<unsigned char>(s.key[1]));
    }
    press(EndKey);
    press(TabKey);
    EXPECT_EQ(focus.id, ZiehenId) << "Tab goes on from the hand's last card to ZIEHEN";
    press(ShiftTabKey);
    EXPECT_EQ(focus.id, handCardId(12));
}

TEST(KeyPlay, ReturnLaysTheSelectedCardAnIllegalOneAnswersAsAClick) {
    startKeys("lay");
    // Values count from the lowest card: 3 is the 9, 4 the 10, 5 the Bube and 6 the Dame. Pik 10
    // matches the open Herz 9 in neither suit nor value, while Herz Dame matches its suit.
    tableWith(card(3, Herz), {card(4, Pik), card(6, Herz), card(7, Kreuz)}, {card(8, 4), card(2, 3)});
    press(RightKey);
    press(ReturnKey);                                     // Pik 10 on Herz 9
    EXPECT_EQ(hands.count[Human], 3);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{int(SoundId::Error)}) << "the error sound";
    EXPECT_EQ(game.currentPlayer, Human);
    press(RightKey);
    press(SpaceKey);                                      // Herz Dame
    EXPECT_EQ(stack[1], card(6, Herz));
    EXPECT_EQ(hands.count[Human], 2);
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(focus.id, handCardId(2)) << "the selection stays in place";
    // Slot 2 still holds one of the two cards left, and the computer has not moved yet, so this
    // Return meets a real card at the wrong time.
    press(ReturnKey);
    EXPECT_EQ(hands.count[Human], 2) << "not laid in the computer's turn";
    EXPECT_EQ(headless::soundsPlayed().back(), int(SoundId::Error)) << "but answered with the error sound, as a click";
}

TEST(KeyPlay, ZDrawsAsZiehenDoes) {
    startKeys("draw");
    tableWith(card(3, Herz), {card(4, Pik)}, {card(8, 4), card(2, 3)});
    // Z draws at once although no key has shown the focus before. Only the first sound is
    // compared, as others may follow the click.
    press(ZKey);
    EXPECT_EQ(hands.count[Human], 2);
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(headless::soundsPlayed().front(), int(SoundId::Click)) << "ZIEHEN's click";
}

TEST(KeyPlay, TheWishDialogTakesTheArrowsAndReturn) {
    startKeys("wish", "1,0,0,0,5,1,0\r\n");
    tableWith(card(3, Herz), {card(5, Pik), card(4, Pik)}, {card(8, 4), card(2, 3)});
    press(RightKey);
    press(ReturnKey);                                     // the Bube
    ASSERT_EQ(game.wishDialogOpen, 1);
    // The dialog needs a frame of its own before its controls can hold the focus.
    runFrames(1);
    EXPECT_EQ(focus.id, JaId) << "the dialog's focus starts on JA";
    struct Step { const char* key; int suit; };
    // The suits stand in the row Pik, Karo, Herz, Kreuz, and the steps walk it to its left end and
    // then to its right. The focus stays on JA meanwhile, so the Return below confirms the suit
    // last reached; the hand count shows that no second card was laid.
    for (const Step& s : {Step{LeftKey, Karo}, Step{LeftKey, Pik}, Step{RightKey, Karo}, Step{RightKey, Herz},
                          Step{RightKey, Kreuz}}) {
        press(s.key);
        EXPECT_EQ(game.wishedSuit, s.suit);
        EXPECT_EQ(hands.count[Human], 1) << "the arrows do not move over the hand";
    }
    press(ReturnKey);
    EXPECT_EQ(game.wishDialogOpen, 0);
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(game.wishedSuit, Kreuz);
}

TEST(KeyPlay, F1ShowsThePanelAnyKeyClosesItEscapeThereDoesNotQuit) {
    startKeys("help");
    runFrames(1);
    const Image before = headless::shownPage();
    press(F1Key);
    EXPECT_TRUE(loop.keyHelpOpen);
    EXPECT_FALSE(sameRegion(before, headless::shownPage(), 180, 165, 600, 500)) << "the panel is drawn";
    // The key is pressed without the helper because the return value of runFrames matters: 1 while
    // the game goes on, and 0 at the end of the test, where the same Escape with no panel open
    // quits.
    headless::pressKey(27);
    EXPECT_EQ(runFrames(1), 1) << "Escape closed the panel and did not quit";
    EXPECT_FALSE(loop.keyHelpOpen);
    EXPECT_TRUE(sameRegion(before, headless::shownPage(), 0, 140, 799, 599));
    // On the main menu Return would press the focused button and F2 would start a game, so a
    // closing key that was also passed on would show as a changed screen.
    for (const char* key : {TabKey, ReturnKey, F2Key, ZKey}) {
        press(F1Key);
        press(key);
        EXPECT_FALSE(loop.keyHelpOpen);
        EXPECT_EQ(loop.screenState, ScreenState::MainMenu) << "the closing key did nothing else";
    }
    press(F1Key);
    clickAt(90, 110);                                    // STARTEN under the panel
    EXPECT_FALSE(loop.keyHelpOpen);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu) << "the click only closed the panel";
    headless::pressKey(27);
    EXPECT_EQ(runFrames(1), 0) << "Escape quits again";
}

TEST(KeyPlay, ResultAndNameEntryByKeys) {
    startKeys("name", "1,0,0,0,5,0,0\r\n");
    // Showing the focus here saves the reveal later: the single Return on the result screen
    // presses HIGHSCORE at once.
    press(TabKey);                                        // a keyboard player: the focus is shown
    loop.screenState = ScreenState::Result;
    setTable(card(3, Herz), {}, {card(8, 4), card(2, 3)});
    newEntry.points = 30;
    runFrames(2);
    EXPECT_EQ(std::string(focusLabel()), "HIGHSCORE") << "the result screen starts on its first button";
    press(ReturnKey);
    EXPECT_EQ(loop.screenState, ScreenState::Highscore);
    ASSERT_EQ(nameEntryPending, 1);
    headless::typeText("Zo");
    // Letters enter the name as typed characters, so Z and H pressed as keys add nothing to it,
    // and the arrows and Home do not move within it.
    for (const char* key : {LeftKey, HomeKey, UpKey, ZKey, HKey}) press(key);   // no effect on the name
    runFrames(2);
    EXPECT_EQ(newEntry.name, "Zo");
    // Two Returns are needed, each doing one thing: this one stores the name, in place 1 with its
    // 30 points, and the next presses ZURÜCK.
    press(ReturnKey);
    EXPECT_EQ(nameEntryPending, 0);
    EXPECT_EQ(highscores[1].name, "Zo");
    EXPECT_EQ(loop.screenState, ScreenState::Highscore) << "Return stored the name, nothing more";
    press(ReturnKey);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu) << "then Return presses ZURUECK";
}

TEST(KeyPlay, ThePointerHidesTheFocusAndCarriesItAlong) {
    startKeys("pointer");
    press(TabKey);
    press(TabKey);
    runFrames(1);
    EXPECT_EQ(std::string(focusLabel()), "HIGHSCORE");
    const Image focused = headless::shownPage();
    headless::setMouse(680, 120, 0);                      // over INFOS
    runFrames(1);
    EXPECT_FALSE(focus.shown);
    EXPECT_EQ(std::string(focusLabel()), "INFOS");
    // The pointer goes on to an empty spot, so no glow on the page comes from hovering. The focus
    // stays on INFOS, where the pointer last left it, which the second Return below proves by
    // opening that screen.
    headless::setMouse(400, 590, 0);
    runFrames(1);
    EXPECT_FALSE(sameRegion(focused, headless::shownPage(), 170, 103, 268, 136)) << "HIGHSCORE no longer glows";
    press(ReturnKey);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu) << "the first key only shows the focus again";
    press(ReturnKey);
    EXPECT_EQ(loop.screenState, ScreenState::Info);
}
