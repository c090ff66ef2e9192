// house_rule_texts_test.cpp -- the house rules in words: their moves logged, told and spoken, the log's header,
// the first frames of a game, the rules pages, and what the story says would fit
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "game/hint.h"
#include "game/moves.h"
#include "game/rules/rules.h"
#include "game/spoken.h"
#include "game/story.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screens/rules.h"
#include "screen_check.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "views/neu/story_line.h"

namespace {

HouseRules only(int32_t HouseRules::*field) {
    HouseRules r;
    r.*field = 1;
    return r;
}

// A logged game read aloud in the new view, dealt as given, played by the rules; no frame run.
std::string rulesGame(const std::string& name, const HouseRules& rules, Card open, const std::vector<Card>& human,
                      const std::vector<Card>& computer) {
    startScreens(name, 0);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, "0,0,0,0,5,1,0\r\n");
    loadSettingsAndScores();
    chooseNewView();
    extras.readAloud = 1;
    writeLogLine("Protokoll Start", NewLogFile);
    setTable(open, human, computer);
    loop.screenState = ScreenState::Game;
    game.rules = rules;
    initTurnState();
    return folder;
}

// The log's lines after "Protokoll Start", without their CR LF.
std::vector<std::string> movesLogged(const std::string& folder) {
    std::vector<std::string> out;
    const std::string log = fileBytes(folder + "/Protokolle/Protokoll_1.txt");
    size_t at = log.find("\r\n") + 2;
    for (size_t end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(log.substr(at, end - at));
    return out;
}

}  // namespace

// A stacked 7, an 8 laid on an 8, an As that skips: each has its line in the log, and the same sentence is
// told on the story line and spoken; under STANDARD the same moves keep the lines they always had.
TEST(HouseRuleTexts, StackedSevensPassedEightsAndAsSkipsAreLoggedToldAndSpoken) {
    const auto lay = [](PlayerId who, int32_t slot) {
        return [=] {
            const Card laid = hands.cards[who][slot];
            ASSERT_TRUE(layFromHand(who, slot));
            applyLaidCard(who, laid.value, Herz);
        };
    };
    const auto serve = [](PlayerId who) { return [=] { consumeWaitingEffects(who); }; };
    struct Case {
        const char* why;
        HouseRules rules;
        Card open;
        int32_t sevens, skip;                   // waiting as the move begins
        std::function<void()> move;
        std::vector<std::string> lines;
        int32_t humanHolds;                     // the human's cards after it
    };
    const std::vector<Card> human = {card(Seven, Karo), card(Eight, Karo), card(As, Karo)};
    const std::vector<Card> computer = {card(Seven, Pik), card(Eight, Pik), card(As, Pik)};
    const Case cases[] = {
        {"a 7 answers a 7", only(&HouseRules::sevensAdd), card(Seven, Herz), 1, 0, lay(Computer, 1),
         {"Der Computer legt die Karte Pik 7.",
          "Der Computer legt eine 7 auf die 7: der Spieler muss vier Karten ziehen oder eine 7 legen."}, 3},
        {"a third 7 laid by the human", only(&HouseRules::sevensAdd), card(Seven, Herz), 2, 0, lay(Human, 1),
         {"Der Spieler legt die Karte Karo 7.",
          "Der Spieler legt eine 7 auf die 7: der Computer muss sechs Karten ziehen oder eine 7 legen."}, 2},
        {"two 7s served", presetRules(PresetKneipe), card(Seven, Herz), 2, 0, [] {
             hands.count[Human] = 2;            // Karo 8 and As: no 7 to answer with
             hands.cards[Human][1] = card(As, Karo);
             consumeWaitingEffects(Human);
         },
         {"Der Spieler muss aufgrund von zwei 7en vier Karten ziehen."}, 6},
        {"three 7s served", presetRules(PresetFamilie), card(Seven, Herz), 3, 0, [] {
             hands.count[Computer] = 2;
             hands.cards[Computer][1] = card(As, Pik);
             consumeWaitingEffects(Computer);
         },
         {"Der Computer muss aufgrund von drei 7en sechs Karten ziehen."}, 3},
        {"one 7 served under 7er addieren", only(&HouseRules::sevensAdd), card(Seven, Herz), 1, 0, [] {
             hands.count[Computer] = 2;
             hands.cards[Computer][1] = card(As, Pik);
             consumeWaitingEffects(Computer);
         },
         {"Der Computer muss aufgrund einer 7 zwei Karten ziehen."}, 3},
        {"an 8 passed back", only(&HouseRules::eightsPassOn), card(Eight, Herz), 0, 1, lay(Human, 2),
         {"Der Spieler legt die Karte Karo 8.", "Der Spieler legt eine 8 auf die 8: der Computer setzt aus."}, 2},
        {"an 8 passed back by the computer", only(&HouseRules::eightsPassOn), card(Eight, Herz), 0, 1, lay(Computer, 2),
         {"Der Computer legt die Karte Pik 8.", "Der Computer legt eine 8 auf die 8: der Spieler setzt aus."}, 3},
        {"an As laid skips", only(&HouseRules::asSkips), card(Nine, Karo), 0, 0,
         [&] { lay(Human, 3)(); serve(Computer)(); },
         {"Der Spieler legt die Karte Karo As.", "Der Computer wird aufgrund eines Asses \xFC" "bersprungen."}, 2},
        {"the first open card an As", presetRules(PresetKneipe), card(As, Herz), 0, 1, serve(Human),
         {"Der Spieler wird aufgrund eines Asses \xFC" "bersprungen."}, 3},
        {"STANDARD: an As skips nobody", HouseRules(), card(Nine, Karo), 0, 0,
         [&] { lay(Human, 3)(); serve(Computer)(); }, {"Der Spieler legt die Karte Karo As."}, 2},
        {"STANDARD: an 8 on an 8 served", HouseRules(), card(Eight, Herz), 0, 0, lay(Human, 2),
         {"Der Spieler legt die Karte Karo 8."}, 2},
        {"STANDARD: a 7 on a 7 served", HouseRules(), card(Seven, Herz), 0, 0,
         [&] { lay(Human, 1)(); serve(Computer)(); },
         {"Der Spieler legt die Karte Karo 7.", "Der Computer muss aufgrund einer 7 zwei Karten ziehen."}, 2},
    };
    for (const Case& k : cases) {
        const std::string folder = rulesGame("hr-moves", k.rules, k.open, human, computer);
        game.drawTwoPending = k.sevens;
        game.skipPending = k.skip;
        const int32_t before = speech.saidCount;
        k.move();
        EXPECT_EQ(movesLogged(folder), k.lines) << k.why;
        EXPECT_EQ(lastSaid(speech.saidCount - before), k.lines) << k.why << ": spoken as logged";
        EXPECT_EQ(std::string(story.event), k.lines.back()) << k.why << ": the story tells the last";
        EXPECT_EQ(hands.count[Human], k.humanHolds) << k.why;
        for (const std::string& line : k.lines)
            for (int32_t turn : {int32_t(Human), int32_t(Computer)})
                for (bool wish : {false, true})
                    EXPECT_TRUE(layoutStory(turnSentence(turn), line, wish).whole) << line << ": it fits the felt";
    }
}

// The header names the preset and its switches after the cards at the start; STANDARD, or EIGENE with every
// switch off, leaves it as it always was.
TEST(HouseRuleTexts, TheLogsHeaderNamesTheRulesInForce) {
    HouseRules own;
    own.eightsPassOn = own.bubeLastDouble = 1;
    struct Case { int32_t preset; HouseRules own; const char* line; };
    const Case cases[] = {
        {PresetStandard, HouseRules(), ""},
        {PresetEigene, HouseRules(), ""},
        {PresetKneipe, HouseRules(), " + Hausregeln: KNEIPE (7er addieren, Kein Bube auf Bube, Ass setzt aus)\r\n"},
        {PresetFamilie, own, " + Hausregeln: FAMILIE (7er addieren, Mau sagen)\r\n"},
        {PresetEigene, own, " + Hausregeln: EIGENE (8er weitergeben, Bube zum Schluss z\xE4hlt doppelt)\r\n"},
    };
    for (const Case& k : cases) {
        startScreens("hr-header", 0);
        const std::string folder = gameFolder();
        prepareGameFolder(folder, "0,1,0,0,5,1,0\r\n");
        loadSettingsAndScores();
        extras.rulePreset = k.preset;
        extras.ownRules = k.own;
        headless::setLocalTime(2008, 11, 5, 18, 5, 42);
        writeLogHeader();
        EXPECT_EQ(fileBytes(logFilePath()),
                  std::string("*** Bubenwunsch - das Kartenspiel mit dem Wunschbuben ***\r\n\r\n"
                              "Protokoll Nr. 1 vom 11-05-2008 um 18:05:42:\r\n\r\n"
                              "Die Einstellungen im \xDC" "berblick: \r\n + Computer beginnt: Nein\r\n"
                              " + Gegnerische Karten anzeigen: Ja\r\n + Karten zu Beginn: 5\r\n") +
                      k.line + "\r\nProtokoll Start\r\n\r\n")
            << k.preset;
    }
}

// A game under house rules begins by telling them on the story line and saying them after "Neues Spiel.";
// under STANDARD the deal tells and says what it always did.
TEST(HouseRuleTexts, TheFirstFramesSayWhichHouseRulesAreOn) {
    HouseRules own;
    own.drawUntilFits = 1;
    struct Case { HouseRules rules; const char* told; const char* said; };
    const Case cases[] = {
        {HouseRules(), "", "Neues Spiel. Offene Karte: Herz 9."},
        {presetRules(PresetFamilie), "Hausregeln: 7er addieren, Mau sagen.",
         "Neues Spiel. Hausregeln: 7er addieren, Mau sagen. Offene Karte: Herz 9."},
        {presetRules(PresetKneipe), "Hausregeln: 7er addieren, Kein Bube auf Bube, Ass setzt aus.",
         "Neues Spiel. Hausregeln: 7er addieren, Kein Bube auf Bube, Ass setzt aus. Offene Karte: Herz 9."},
        {own, "Hausregeln: Bis eine passt.", "Neues Spiel. Hausregeln: Bis eine passt. Offene Karte: Herz 9."},
    };
    for (const Case& k : cases) {
        rulesGame("hr-deal", k.rules, card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Pik)});
        const int32_t before = speech.saidCount;
        sayDeal();
        EXPECT_EQ(lastSaid(speech.saidCount - before), std::vector<std::string>{k.said});
        headless::setMouse(10, 590, 0);
        runFrames(1);
        EXPECT_EQ(std::string(story.event), k.told);
        const StoryLayout layout = layoutStory(turnSentence(Human), k.told, false);
        EXPECT_TRUE(layout.whole) << k.told;
        for (int i = 0; i < layout.count; i++)
            EXPECT_TRUE(textShownAt(headless::shownPage(), layout.pieces[i].x, layout.pieces[i].y,
                                    layout.text(layout.pieces[i])))
                << k.told;
    }
}

// A card tried in vain: the story line and the voice say what would fit under the rules in force, a 7 or an
// 8 to answer the one waiting, the wish or the Bube's suit but no Bube on a Bube; the hint lays what they allow.
TEST(HouseRuleTexts, TheIllegalCardSentenceAndTheHintFollowTheRules) {
    struct Case {
        const char* why;
        HouseRules rules;
        Card open;
        int32_t sevens, skip, wish;
        std::vector<Card> human;                // the first is tried; the hint lays the card in slot `hinted`
        int32_t hinted;
        const char* told;
    };
    const Case cases[] = {
        {"a 7 to answer", only(&HouseRules::sevensAdd), card(Seven, Herz), 1, 0, 0,
         {card(Nine, Herz), card(Seven, Karo)}, 2,
         "Diese Karte passt nicht: auf die 7 nur eine 7, sonst zwei Karten ziehen."},
        {"four 7s to answer", presetRules(PresetKneipe), card(Seven, Herz), 4, 0, 0,
         {card(Bube, Pik), card(Seven, Karo)}, 2,
         "Diese Karte passt nicht: auf die 7 nur eine 7, sonst acht Karten ziehen."},
        {"an 8 to answer", only(&HouseRules::eightsPassOn), card(Eight, Herz), 0, 1, 0,
         {card(Nine, Herz), card(Eight, Karo)}, 2,
         "Diese Karte passt nicht: auf die 8 nur eine 8, sonst setzen Sie aus."},
        {"no Bube on a Bube, a wish in force", presetRules(PresetKneipe), card(Bube, Herz), 0, 0, Pik,
         {card(Bube, Karo), card(Nine, Pik)}, 2,
         "Diese Karte passt nicht: gew\xFCnscht ist Pik, kein Bube auf einen Buben."},
        {"no Bube on a Bube, no wish", only(&HouseRules::noBubeOnBube), card(Bube, Herz), 0, 0, 0,
         {card(Bube, Karo), card(Nine, Herz)}, 2, "Diese Karte passt nicht: Herz, aber kein Bube auf einen Buben."},
        {"STANDARD: the wish", HouseRules(), card(Bube, Herz), 0, 0, Pik, {card(Nine, Karo), card(Bube, Karo)}, 2,
         "Diese Karte passt nicht: gew\xFCnscht ist Pik, sonst nur ein Bube."},
        {"STANDARD: the open card", HouseRules(), card(Nine, Herz), 0, 0, 0, {card(Ten, Karo), card(Bube, Karo)}, 2,
         "Diese Karte passt nicht: Herz oder eine 9 oder ein Bube."},
    };
    for (const Case& k : cases) {
        rulesGame("hr-whynot", k.rules, k.open, k.human, {card(Eight, Pik), card(Ten, Kreuz)});
        game.drawTwoPending = k.sevens;
        game.skipPending = k.skip;
        game.humanWish = game.wishDialogOpen = game.drawBlocked = 0;   // a first open Bube's wish chosen
        game.computerWish = k.wish != 0 ? 1 : 0;
        game.wishedSuit = k.wish;
        ASSERT_EQ(canPlay(hands.cards[Human][1]), 0) << k.why;
        const int32_t before = speech.saidCount;
        tellWhyNot();
        EXPECT_EQ(std::string(story.event), k.told) << k.why;
        EXPECT_EQ(lastSaid(speech.saidCount - before), std::vector<std::string>{k.told}) << k.why;
        EXPECT_TRUE(layoutStory(turnSentence(Human), k.told, k.wish != 0).whole) << k.why << ": it fits the felt";
        askHint();
        EXPECT_EQ(hint.slot, k.hinted) << k.why;
    }
}

// Under house rules REGELN has a fourth page: each switch in force with its example and how it is decided,
// reached by the REGELN button and the page keys, read aloud as it opens; under STANDARD there are three.
TEST(HouseRuleTexts, TheRulesPagesShowTheHouseRulesInForce) {
    struct Case { int32_t preset; int32_t pages; std::vector<std::string> lines; };
    const Case cases[] = {
        {PresetStandard, 3, {}},
        {PresetKneipe, 4,
         {"vier. Nur eine 7 antwortet, kein Bube.", "kein Bube, auch wenn ein Wunsch gilt.",
          "setzt aus. Das gibt man nicht weiter."}},
        {PresetFamilie, 4, {"vier. Nur eine 7 antwortet, kein Bube.", "sagt Mau (M), sonst zieht er zwei."}},
    };
    for (const Case& k : cases) {
        startScreens("hr-regeln", 1);
        std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << "0,0,1,0\r\n";   // reading aloud
        loadSettingsAndScores();
        extras.rulePreset = k.preset;
        loop.screenState = ScreenState::Info;
        runFrames(1);
        clickAt(515, 462);                      // REGELN
        ASSERT_EQ(loop.screenState, ScreenState::Rules);
        EXPECT_EQ(rulesPageCount(), k.pages);
        press(EndKey);
        EXPECT_EQ(loop.rulesPage, k.pages) << k.preset;
        if (k.pages == RulesPages) continue;
        headless::setMouse(700, 590, 0);
        runFrames(1);
        const Image& page = headless::shownPage();
        for (size_t i = 0; i < k.lines.size(); i++)
            EXPECT_TRUE(textShownAt(page, 185, 228 + 38 * int(i) + 20, k.lines[i])) << k.lines[i];
        EXPECT_TRUE(pictureAt(page, buttonImages[ButtonSeite1], 185, 535));
        EXPECT_TRUE(pictureAt(page, buttonImages[ButtonSeite3], 405, 535));
        EXPECT_TRUE(pictureAt(page, buttonImages[ButtonZurueck], 515, 535));
        clickAt(185, 540);                      // SEITE 1, then its REGELN button back to the house rules
        EXPECT_EQ(loop.rulesPage, 1);
        runFrames(1);
        EXPECT_TRUE(pictureAt(headless::shownPage(), buttonImages[ButtonRegeln], 405, 535));
        clickAt(405, 540);
        EXPECT_EQ(loop.rulesPage, 4);
        runFrames(1);
        const std::vector<std::string> heard = lastSaid(int32_t(k.lines.size()) + 1);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), "HAUSREGELN (SEITE 4/4)");
        EXPECT_EQ(heard.size(), k.lines.size() + 1);
        EXPECT_NE(heard.back().find(k.lines.back()), std::string::npos) << "each switch said as one sentence";
    }
}

// A stacked 7 played through the frames of the new view: the human lays a 7, the computer answers with its
// own, and the human, holding none, draws four. With BUBENWUNSCH_SHOTS set, that table for the README
// (docs/story_7er.png).
TEST(HouseRuleTexts, AStackedSevenPlayedOnTheTable) {
    const std::string folder = rulesGame("hr-stacked", only(&HouseRules::sevensAdd), card(Nine, Herz),
                                         {card(Seven, Herz), card(Ten, Karo), card(Nine, Pik)},
                                         {card(Seven, Pik), card(Eight, Kreuz)});
    headless::setMouse(10, 590, 0);
    runFrames(1);
    int x = 0, y = 0;
    aimAtHandCard(1, x, y);
    clickAt(x, y);
    runFrames(143);                             // the computer's turn, and the human's meeting its 7
    headless::setMouse(10, 591, 0);
    runFrames(300);                             // the drawn cards come to rest in the hand
    const std::vector<std::string> lines = {
        "Der Spieler legt die Karte Herz 7.", "Der Computer legt die Karte Pik 7.",
        "Der Computer legt eine 7 auf die 7: der Spieler muss vier Karten ziehen oder eine 7 legen.",
        "Der Spieler muss aufgrund von zwei 7en vier Karten ziehen."};
    EXPECT_EQ(movesLogged(folder), lines);
    EXPECT_EQ(std::string(story.event), lines.back());
    EXPECT_EQ(hands.count[Human], 6);
    EXPECT_EQ(game.currentPlayer, Human);
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/story_7er.bmp");
}
