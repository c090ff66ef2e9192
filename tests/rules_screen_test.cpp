// rules_screen_test.cpp -- the REGELN pages: reached from INFOS and from F1 by mouse and keys, turned, read
// aloud, on the panel; the INFOS screen of KLASSISCH as it was; F1's panel naming every key of the table
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <fstream>

#include "game/moves.h"
#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "screens/rules.h"
#include "store/extras.h"
#include "text/texts.h"
#include "ui/focus.h"

namespace {

// The new view's INFOS, its files in a fresh folder; reading aloud as asked.
void newViewInfo(const std::string& name, bool readAloud = false) {
    startScreens(name, 1);
    std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << (readAloud ? "0,0,1,0\r\n" : "0,0,0,0\r\n");
    loadSettingsAndScores();
    settings.soundOn = 1;
    ASSERT_TRUE(newView());
    loop.screenState = ScreenState::Info;
    runFrames(1);
}

struct Turn { int32_t player, step; };

std::vector<std::string> saidSince(int32_t before) { return lastSaid(speech.saidCount - before); }

}  // namespace

// Made from the game before REGELN existed: the classic INFOS at rest, and with ZURUECK under the pointer.
TEST(RulesScreen, ClassicInfoScreenDrawsAsBefore) {
    startScreens("rules-info-classic", 0);
    loop.screenState = ScreenState::Info;
    loop.pulseStep = 0;
    runFrames(2);
    EXPECT_TRUE(pageAsBefore(headless::shownPage(), 0x836d71897b01e5d5ull, "classic-infos"));
    headless::setMouse(500, 505, 0);
    runFrames(1);
    EXPECT_TRUE(pageAsBefore(headless::shownPage(), 0xa3910783f2975524ull, "classic-infos-zurueck-lit"));
    clickAt(515, 462);                          // where the new view has REGELN
    EXPECT_EQ(loop.screenState, ScreenState::Info);
}

TEST(RulesScreen, ByMouseFromInfosThroughItsPagesAndBack) {
    newViewInfo("rules-mouse");
    clickAt(515, 462);                          // REGELN
    ASSERT_EQ(loop.screenState, ScreenState::Rules);
    EXPECT_EQ(loop.rulesPage, 1);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{1});
    struct Step { int x; int page; };
    // The buttons of the other pages in their order, at 275 and 395.
    for (const Step& s : {Step{300, 2}, Step{420, 3}, Step{300, 1}, Step{420, 3}, Step{420, 2}, Step{300, 1}}) {
        clickAt(s.x, 550);
        EXPECT_EQ(loop.rulesPage, s.page) << s.x;
        EXPECT_EQ(loop.screenState, ScreenState::Rules);
    }
    clickAt(560, 550);                          // ZURUECK
    EXPECT_EQ(loop.screenState, ScreenState::Info);
    clickAt(515, 462);
    EXPECT_EQ(loop.rulesPage, 1) << "REGELN opens on its first page again";
}

// The focus moves among the page buttons and ZURUECK; the page keys turn the pages and stop at either end;
// Escape goes back instead of quitting.
TEST(RulesScreen, ByKeysFromInfosAndBack) {
    newViewInfo("rules-keys");
    press(UpKey);
    press(UpKey);
    EXPECT_EQ(focusLabel(), "REGELN") << "above ZURUECK";
    press(ReturnKey);
    ASSERT_EQ(loop.screenState, ScreenState::Rules);
    runFrames(1);
    EXPECT_EQ(focusLabel(), "SEITE 2") << "the focus starts on the next page's button";
    press(ReturnKey);
    EXPECT_EQ(loop.rulesPage, 2);
    press(RightKey);
    EXPECT_EQ(focusLabel(), "SEITE 3");
    press(ReturnKey);
    EXPECT_EQ(loop.rulesPage, 3);
    struct Step { const char* key; int page; };
    for (const Step& s : {Step{PageDownKey, 3}, Step{PageUpKey, 2}, Step{PageUpKey, 1}, Step{PageUpKey, 1},
                          Step{PageDownKey, 2}, Step{EndKey, 3}, Step{HomeKey, 1}}) {
        press(s.key);
        EXPECT_EQ(loop.rulesPage, s.page);
    }
    EXPECT_EQ(focusLabel(), "SEITE 2") << "the focus kept its place, where page 3 has SEITE 2";
    press(TabKey);
    EXPECT_EQ(focusLabel(), text(TextId::ButtonZurueck));
    headless::pressKey(27);
    EXPECT_EQ(runFrames(1), 1) << "Escape on REGELN does not quit";
    EXPECT_EQ(loop.screenState, ScreenState::Info);
    headless::pressKey(27);
    EXPECT_EQ(runFrames(1), 0) << "Escape quits again";
}

// R opens REGELN over F1's panel and closes it, on the table in either view; Escape goes back to the game
// as it was, and the computer's turn goes on from the frame it had reached.
TEST(RulesScreen, ByKeysFromTheKeyHelpOnTheTableAndBack) {
    for (const bool classic : {true, false}) {
        startScreens(classic ? "rules-f1-classic" : "rules-f1-new", 0);
        if (!classic) chooseNewView();
        headless::setMouse(-1, -1, 0);
        setTable(card(Nine, Herz), {card(Ten, Herz), card(Dame, Pik)}, {card(As, Karo), card(Seven, Kreuz)});
        loop.screenState = ScreenState::Game;
        initTurnState();
        game.currentPlayer = Computer;
        runFrames(3);
        ASSERT_GT(game.computerStep, 0);
        const Turn turn{game.currentPlayer, game.computerStep};
        press(F1Key);
        ASSERT_TRUE(loop.keyHelpOpen);
        press(RKey);
        EXPECT_FALSE(loop.keyHelpOpen) << classic;
        ASSERT_EQ(loop.screenState, ScreenState::Rules) << classic;
        EXPECT_EQ(loop.rulesPage, 1);
        press(PageDownKey);
        press(F1Key);
        headless::pressKey(27);
        EXPECT_EQ(runFrames(1), 1);
        EXPECT_FALSE(loop.keyHelpOpen) << "Escape over the panel closes only the panel";
        EXPECT_EQ(loop.screenState, ScreenState::Rules);
        headless::pressKey(27);
        runFrames(1);
        EXPECT_EQ(loop.screenState, ScreenState::Game) << classic;
        EXPECT_EQ(hands.count[Human], 2) << "the same game goes on";
        EXPECT_EQ(hands.cards[Computer][1], card(As, Karo));
        EXPECT_EQ(game.currentPlayer, turn.player);
        EXPECT_EQ(game.computerStep, turn.step + 1) << "the one frame of the table under F1's panel";
    }
}

// R needs no panel, but a name being typed takes it as a letter.
TEST(RulesScreen, TheKeyRFromAnyScreenButTheNameEntry) {
    startScreens("rules-r", 0);
    headless::setMouse(-1, -1, 0);
    for (const ScreenState from : {ScreenState::MainMenu, ScreenState::Options, ScreenState::Highscore}) {
        loop.screenState = from;
        runFrames(1);
        press(RKey);
        EXPECT_EQ(loop.screenState, ScreenState::Rules) << int(from);
        press(RKey);
        EXPECT_EQ(loop.screenState, ScreenState::Rules) << "R on REGELN stays";
        clickAt(560, 550);
        EXPECT_EQ(loop.screenState, from) << "ZURUECK goes back where REGELN was reached from";
    }
    loop.screenState = ScreenState::Highscore;
    nameEntryPending = 1;
    runFrames(1);
    headless::pressKey('r');
    runFrames(1);
    EXPECT_EQ(loop.screenState, ScreenState::Highscore);
    EXPECT_EQ(newEntry.name, "r");
}

// Each page is said when it opens, its title without the dashes, a card's text after its value; a page
// turned stops the one before it, and going back stops the reading.
TEST(RulesScreen, EachPageIsReadAloudWhenItOpens) {
    newViewInfo("rules-speech", true);
    int32_t before = speech.saidCount;
    clickAt(515, 462);
    runFrames(2);
    EXPECT_EQ(saidSince(before), (std::vector<std::string>{"SO WIRD GESPIELT (SEITE 1/3)",
                                                           std::string(oneLine(text(TextId::RulesDeal))),
                                                           std::string(oneLine(text(TextId::RulesLay)))}));
    const int32_t cancels = speech.cancelCount;
    before = speech.saidCount;
    press(PageDownKey, 2);
    EXPECT_EQ(speech.cancelCount, cancels + 1) << "the first page's reading stopped";
    const std::vector<std::string> second = saidSince(before);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[0], "7, 8 UND BUBE (SEITE 2/3)");
    EXPECT_EQ(second[1], "7: Der n\xE4" "chste Spieler zieht zuerst zwei Karten, dann spielt er normal weiter. Wer mit "
                         "einer eigenen 7 antwortet, l\xE4sst den anderen zwei ziehen.");
    EXPECT_EQ(second[2].rfind("8: ", 0), 0u);
    EXPECT_EQ(second[3].rfind("Bube: Wer ihn legt", 0), 0u);
    before = speech.saidCount;
    press(EndKey, 2);
    const std::vector<std::string> third = saidSince(before);
    ASSERT_EQ(third.size(), 5u);
    EXPECT_EQ(third[2], text(TextId::RulesPointsSaid)) << "the row of cards, said as one sentence";
    for (const std::string& line : third) EXPECT_EQ(line.find('\n'), std::string::npos);
    before = speech.saidCount;
    runFrames(3);
    EXPECT_EQ(speech.saidCount, before) << "a page is said once";
    headless::pressKey(27);
    runFrames(1);
    EXPECT_EQ(speech.cancelCount, cancels + 3) << "back on INFOS nothing more of REGELN is said";
}

TEST(RulesScreen, NothingIsSaidWhileReadingAloudIsOff) {
    newViewInfo("rules-quiet");
    clickAt(515, 462);
    press(PageDownKey, 2);
    EXPECT_EQ(speech.saidCount, 0);
}

// Each page keeps its text on the panel, clear of its edge and of the buttons' row, and shows the small
// cards it speaks of. With BUBENWUNSCH_SHOTS set, the pages for the README: docs/rules_1.bmp ... rules_3.bmp.
TEST(RulesScreen, EveryPageStaysOnThePanelWithItsCards) {
    newViewInfo("rules-panel");
    loop.pulseStep = 0;
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/info_neu.bmp");
    clickAt(515, 462);
    headless::setMouse(700, 590, 0);
    const Image panelOnly = referencePage([] { drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent); });
    const char* out = std::getenv("BUBENWUNSCH_SHOTS");
    for (int page = 1; page <= RulesPages; page++) {
        loop.rulesPage = page;
        runFrames(1);
        const Image shown = headless::shownPage();
        if (out) headless::savePage(std::string(out) + "/rules_" + std::to_string(page) + ".bmp");
        EXPECT_FALSE(sameRegion(shown, panelOnly, 185, 230, 625, 520)) << page << ": the text is drawn";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 626, 175, 639, 577)) << page << ": nothing at the panel's right edge";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 170, 175, 184, 577)) << page << ": nor at its left";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 170, 175, 639, 199)) << page << ": nor above the title";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 170, 525, 274, 577)) << page << ": the text ends above the buttons";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 170, 525, 639, 534)) << page;
    }
    const CardFaces& small = deckSmallImages();
    loop.rulesPage = 2;
    runFrames(1);
    EXPECT_TRUE(pictureAt(headless::shownPage(), small[Seven][Herz], 192, 228));
    EXPECT_TRUE(pictureAt(headless::shownPage(), small[Eight][Pik], 192, 320));
    EXPECT_TRUE(pictureAt(headless::shownPage(), small[Bube][Kreuz], 192, 374));
    loop.rulesPage = 3;
    runFrames(1);
    for (int value = Seven; value <= As; value++)
        EXPECT_TRUE(pictureAt(headless::shownPage(), small[value][1 + (value - 1) % 4], 205 + 50 * (value - 1), 302)) << value;
    EXPECT_TRUE(textShownAt(headless::shownPage(), 205 + 50 * (Bube - 1) + (SmallCardWidth - textWidth("20")) / 2 - 10, 342, "20"))
        << "the Bube's points centred under it";
}

// F1's panel names the wish panel's keys, the hint, Mau, the options' page keys and the ways to REGELN and the
// statistics, keys and deeds line for line, and stays on its panel in either view.
TEST(RulesScreen, TheKeyHelpNamesTheWishKeysAndFitsItsPanel) {
    const std::string keys(text(TextId::KeyHelpKeys)), deeds(text(TextId::KeyHelpDeeds));
    EXPECT_EQ(std::count(keys.begin(), keys.end(), '\n'), std::count(deeds.begin(), deeds.end(), '\n'));
    EXPECT_LE(std::count(keys.begin(), keys.end(), '\n') + 1, 19) << "every line above the closing one";
    for (const char* named :
         {"Buben-Wunsch", "Pfeile, Klick", "\nT\n", "\nR; S im Highscore\n", "\nBild auf, Bild ab\n", "\nM\n"})
        EXPECT_NE(keys.find(named), std::string::npos) << named;
    for (const char* named : {"eine Farbe w\xE4hlen", "die Farbe best\xE4tigen", "Tipp - zeigt die Karte,\ndie STARK legen w\xFCrde", "Spielregeln; Statistik",
                             "\nOptionen umbl\xE4ttern\n", "\nMau sagen (Hausregel)\n"})
        EXPECT_NE(deeds.find(named), std::string::npos) << named;
    for (const bool classic : {true, false}) {
        startScreens("rules-help", 0);
        if (!classic) chooseNewView();
        headless::setMouse(-1, -1, 0);
        runFrames(1);
        const Image before = headless::shownPage();
        press(F1Key);
        const Image shown = headless::shownPage();
        if (const char* out = std::getenv("BUBENWUNSCH_SHOTS"))
            headless::savePage(std::string(out) + (classic ? "/keyhelp classic.bmp" : "/keyhelp.bmp"));
        const Image panelOnly = referencePage([] { drawImage(panelOptionsImage, 165, 145, DrawMode::Transparent); });
        EXPECT_FALSE(sameRegion(shown, panelOnly, 180, 160, 620, 540)) << "the keys are drawn";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 621, 145, 634, 547)) << classic << ": clear of the panel's right edge";
        EXPECT_TRUE(sameRegion(shown, panelOnly, 165, 541, 634, 547)) << classic << ": and of its bottom edge";
        EXPECT_TRUE(sameRegion(shown, before, 0, 549, 799, 599)) << classic << ": nothing below the panel";
    }
}

// Read aloud, F1's panel says each key with what it does, a deed of two lines as one; a key closing the
// panel stops the reading, and R there goes on to read the rules.
TEST(RulesScreen, TheKeyHelpIsReadAloudKeyByKey) {
    newViewInfo("rules-help-speech", true);
    int32_t before = speech.saidCount;
    press(F1Key);
    const std::vector<std::string> said = saidSince(before);
    ASSERT_EQ(said.size(), 20u);
    EXPECT_EQ(said.front(), "TASTEN");
    EXPECT_EQ(said[1], "Tab, Umschalt+Tab: zum n\xE4" "chsten, vorigen");
    EXPECT_EQ(said[7], "Bild auf, Bild ab: Optionen umbl\xE4ttern");
    EXPECT_EQ(said[8], "Am Tisch:");
    EXPECT_EQ(said[12], "T: Tipp - zeigt die Karte, die STARK legen w\xFCrde");
    EXPECT_EQ(said[14], "M: Mau sagen (Hausregel)");
    EXPECT_EQ(said[16], "Pfeile, Klick: eine Farbe w\xE4hlen");
    EXPECT_EQ(said[17], "Eingabe: die Farbe best\xE4tigen");
    EXPECT_EQ(said.back(), text(TextId::KeyHelpClose));
    const int32_t cancels = speech.cancelCount;
    press(TabKey);
    EXPECT_EQ(speech.cancelCount, cancels + 1);
    press(F1Key);
    before = speech.saidCount;
    press(RKey);
    EXPECT_EQ(speech.cancelCount, cancels + 2);
    ASSERT_GE(speech.saidCount, before + 1);
    EXPECT_EQ(speech.said[before % SaidTextsKept + 1].text, "SO WIRD GESPIELT (SEITE 1/3)");
}
