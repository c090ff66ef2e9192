// house_play_test.cpp -- the human's turn under the house rules, in both views: a drawn card laid or kept,
// drawing until one fits, "Mau" said by MAU or M or forgotten, the computer's Mau, a 7 answered by a 7, and a
// win on a Bube counted double
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/computer.h"
#include "game/ending.h"
#include "game/moves.h"
#include "game/rules/rules.h"
#include "game/story.h"
#include "game/table.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screen_check.h"
#include "screens/highscore.h"
#include "store/gamelog.h"
#include "views/neu/hand_motion.h"
#include "views/neu/neu.h"

namespace {

constexpr int ZiehenX = 380, ZiehenY = 460;
constexpr int MauX = MauBoxLeft + 50, MauY = 466;

// A logged game read aloud in the view given under these house rules, dealt as given, the stock's top
// cards as given; one frame of it shown.
std::string houseGame(int32_t view, HouseRules rules, Card open, const std::vector<Card>& human,
                      const std::vector<Card>& computer, PlayerId beginner, const std::vector<Card>& stockTop = {}) {
    startScreens("house", 1);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, "0,0,0,0,5,1,0\r\n");
    loadSettingsAndScores();
    if (view == ViewNeu) chooseNewView();
    extras.readAloud = 1;
    writeLogLine("Protokoll Start", NewLogFile);
    setTable(open, human, computer);
    for (size_t i = 0; i < stockTop.size(); i++) {
        Card* at = std::find(&stack[2], &stack[DeckSize] + 1, stockTop[i]);
        std::swap(*at, stack[int(i) + 2]);
    }
    settings.computerBegins = beginner == Computer ? 1 : 0;
    loop.screenState = ScreenState::Game;
    game.rules = rules;
    initTurnState();
    headless::setMouse(10, 590, 0);
    runFrames(1);
    return folder;
}

std::string viewName(int32_t view) { return view == ViewNeu ? "NEU" : "KLASSISCH"; }

// A click as both views take it: the classic lays on the press, the new view on the release a frame later.
void click(int x, int y) {
    clickAt(x, y);
    runFrames(1);
    headless::setMouse(10, 590, 0);
}

void clickHandCard(Card c) {
    for (int32_t slot = 1; slot <= hands.count[Human]; slot++) {
        if (!(hands.cards[Human][slot] == c)) continue;
        int x = 0, y = 0;
        aimAtHandCard(slot, x, y);
        return click(x, y);
    }
    ADD_FAILURE() << "the human holds no " << cardName(c);
}

bool holds(PlayerId player, Card c) {
    for (int32_t slot = 1; slot <= hands.count[player]; slot++)
        if (hands.cards[player][slot] == c) return true;
    return false;
}

std::vector<std::string> logLines(const std::string& folder) {
    std::vector<std::string> lines;
    std::istringstream in(fileBytes(folder + "/Protokolle/Protokoll_1.txt"));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

int linesSaying(const std::string& folder, const std::string& sentence) {
    const std::vector<std::string> lines = logLines(folder);
    return int(std::count(lines.begin(), lines.end(), sentence));
}

// The move's sentence is the log's last line, the voice's last sentence and the story's event.
::testing::AssertionResult toldEverywhere(const std::string& folder, const std::string& sentence) {
    if (lastLineOf(fileBytes(folder + "/Protokolle/Protokoll_1.txt")) != sentence)
        return ::testing::AssertionFailure() << "the log ends with " << lastLineOf(fileBytes(folder + "/Protokolle/Protokoll_1.txt"));
    const std::vector<std::string> said = lastSaid(1);
    if (said != std::vector<std::string>{sentence}) return ::testing::AssertionFailure() << "not the last sentence said";
    if (std::string(story.event) != sentence) return ::testing::AssertionFailure() << "the story tells " << story.event;
    return ::testing::AssertionSuccess();
}

// The button's picture stands at (x, y) on the shown page.
bool buttonShownAt(const Image& img, int x, int y) {
    const Image& page = headless::shownPage();
    for (int j = 0; j < img.height; j++)
        for (int i = 0; i < img.width; i++) {
            const uint32_t p = img.pixels[size_t(j) * img.width + i];
            if (p != MaskColour && page.pixels[size_t(y + j) * PageWidth + x + i] != p) return false;
        }
    return true;
}

HouseRules with(int32_t HouseRules::*rule) {
    HouseRules r;
    r.*rule = 1;
    return r;
}

const std::string KeepsDrawn = "Der Spieler beh\xE4lt die gezogene Karte.";
const std::string HumanDraws = "Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.";

}  // namespace

// Gezogene Karte legen: the card drawn that fits waits for the human, alone playable, ZIEHEN showing WEITER;
// laid, or kept by WEITER (click or Z), the turn goes on to the computer.
TEST(HouseRulesPlay, ADrawnCardThatFitsIsLaidOrKept) {
    enum Way { Lay, PassByClick, PassByZ };
    for (int32_t view : {ViewNeu, ViewKlassisch})
        for (Way way : {Lay, PassByClick, PassByZ}) {
            const std::string why = viewName(view) + " way " + std::to_string(way);
            const std::string folder = houseGame(view, with(&HouseRules::layDrawnCard), card(Nine, Herz),
                                                 {card(Dame, Herz), card(Ten, Kreuz)},
                                                 {card(Eight, Pik), card(Seven, Kreuz), card(Dame, Karo)}, Human,
                                                 {card(Koenig, Herz)});
            click(ZiehenX, ZiehenY);
            ASSERT_EQ(hands.count[Human], 3) << why;
            EXPECT_EQ(hands.cards[Human][3], card(Koenig, Herz)) << why;
            EXPECT_EQ(game.currentPlayer, Human) << why << ": the drawn card waits";
            EXPECT_EQ(game.drawnToLay, 3) << why;
            EXPECT_EQ(lastLineOf(fileBytes(folder + "/Protokolle/Protokoll_1.txt")), HumanDraws) << why;
            EXPECT_TRUE(canPlay(card(Koenig, Herz))) << why;
            EXPECT_EQ(turnSentence(Human), "Sie sind am Zug: die gezogene Karte legen oder WEITER.") << why;
            EXPECT_FALSE(canPlay(card(Dame, Herz))) << why << ": only the card drawn";
            runFrames(1);
            EXPECT_TRUE(buttonShownAt(buttonImages[ButtonWeiter], ZiehenBox.left, ZiehenBox.top)) << why;
            if (view == ViewNeu) {
                EXPECT_EQ(handLift(3), PlayableLift) << why << ": the drawn card raised";
                EXPECT_EQ(handLift(1), 0) << why << ": the Dame not";
            }
            clickHandCard(card(Dame, Herz));
            EXPECT_TRUE(holds(Human, card(Dame, Herz))) << why << ": another card is refused";
            EXPECT_EQ(game.currentPlayer, Human) << why;
            if (way == Lay) {
                clickHandCard(card(Koenig, Herz));
                EXPECT_EQ(stack[1], card(Koenig, Herz)) << why;
                EXPECT_EQ(hands.count[Human], 2) << why;
                EXPECT_EQ(game.currentPlayer, Computer) << why;
                EXPECT_EQ(lastLineOf(fileBytes(folder + "/Protokolle/Protokoll_1.txt")),
                          "Der Spieler legt die Karte Herz K\xF6nig.") << why;
            } else {
                if (way == PassByClick) click(ZiehenX, ZiehenY);
                else press(ZKey, 2);
                EXPECT_EQ(stack[1], card(Nine, Herz)) << why;
                EXPECT_EQ(hands.count[Human], 3) << why << ": kept, nothing more drawn";
                EXPECT_EQ(game.currentPlayer, Computer) << why;
                EXPECT_TRUE(toldEverywhere(folder, KeepsDrawn)) << why;
            }
            EXPECT_EQ(game.drawnToLay, 0) << why;
            EXPECT_EQ(turnSentence(Human), "Sie sind am Zug.") << why;
            runFrames(1);
            EXPECT_TRUE(buttonShownAt(buttonImages[ButtonZiehen], ZiehenBox.left, ZiehenBox.top)) << why;
            EXPECT_TRUE(cardsHold()) << why;
        }
}

// A card drawn that does not fit ends the turn as ever; under STANDARD a fitting one does too.
TEST(HouseRulesPlay, ADrawnCardWaitsOnlyWhenItFitsAndTheRuleIsOn) {
    struct Case { const char* why; HouseRules rules; Card drawn; };
    const Case cases[] = {
        {"standard, it fits", HouseRules(), card(Koenig, Herz)},
        {"the rule on, it does not fit", with(&HouseRules::layDrawnCard), card(Koenig, Pik)},
    };
    for (const Case& k : cases) {
        houseGame(ViewNeu, k.rules, card(Nine, Herz), {card(Ten, Kreuz)}, {card(Eight, Pik), card(Seven, Kreuz)}, Human,
                  {k.drawn});
        click(ZiehenX, ZiehenY);
        EXPECT_EQ(hands.count[Human], 2) << k.why;
        EXPECT_EQ(game.drawnToLay, 0) << k.why;
        EXPECT_EQ(game.currentPlayer, Computer) << k.why;
    }
}

// Bis eine passt: ZIEHEN draws on until a card fits, which may then be laid; or until the stock is out.
TEST(HouseRulesPlay, DrawingGoesOnUntilACardFitsOrTheStockIsOut) {
    for (int32_t view : {ViewNeu, ViewKlassisch}) {
        const std::string why = viewName(view);
        const std::string folder = houseGame(view, with(&HouseRules::drawUntilFits), card(Nine, Herz), {card(Ten, Kreuz)},
                                             {card(Eight, Pik), card(Seven, Kreuz)}, Human,
                                             {card(Seven, Karo), card(Eight, Karo), card(Koenig, Herz), card(As, Herz)});
        click(ZiehenX, ZiehenY);
        ASSERT_EQ(hands.count[Human], 4) << why;
        EXPECT_EQ(hands.cards[Human][4], card(Koenig, Herz)) << why;
        EXPECT_EQ(game.drawnToLay, 4) << why;
        EXPECT_EQ(game.currentPlayer, Human) << why;
        EXPECT_EQ(linesSaying(folder, HumanDraws), 3) << why << ": a line for each card drawn";
        clickHandCard(card(Koenig, Herz));
        EXPECT_EQ(stack[1], card(Koenig, Herz)) << why;
        EXPECT_EQ(game.currentPlayer, Computer) << why;
    }
    // Two cards left in the stock, neither fits: both drawn, and the turn passes.
    std::vector<Card> rest;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++)
            if (card(v, s) != card(Nine, Herz) && card(v, s) != card(Ten, Kreuz) && card(v, s) != card(Seven, Karo) &&
                card(v, s) != card(Eight, Karo))
                rest.push_back(card(v, s));
    houseGame(ViewNeu, with(&HouseRules::drawUntilFits), card(Nine, Herz), {card(Ten, Kreuz)}, rest, Human);
    ASSERT_EQ(stackCount(), 3);
    click(ZiehenX, ZiehenY);
    EXPECT_EQ(hands.count[Human], 3);
    EXPECT_EQ(stackCount(), 1);
    EXPECT_EQ(game.drawnToLay, 0);
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_TRUE(cardsHold());
}

// Mau sagen: laying down to one card, the human says "Mau" by MAU (new view) or M (both) while the computer
// has not yet moved; else the computer's move comes with two cards for the human.
TEST(HouseRulesPlay, MauSaidInTimeOrTwoCardsForgotten) {
    enum Say { ByButton, ByKey, ByKeyAtTheLastMoment, Forgotten, TooLate };
    struct Case { int32_t view; Say say; };
    const Case cases[] = {{ViewNeu, ByButton},      {ViewNeu, ByKey},      {ViewKlassisch, ByKey},
                          {ViewNeu, ByKeyAtTheLastMoment}, {ViewNeu, Forgotten}, {ViewKlassisch, Forgotten},
                          {ViewKlassisch, TooLate}};
    const std::string Said = "Der Spieler sagt Mau.", Penalty = "Der Spieler hat nicht Mau gesagt und muss zwei Karten ziehen.";
    for (const Case& k : cases) {
        const std::string why = viewName(k.view) + " way " + std::to_string(k.say);
        const std::string folder = houseGame(k.view, with(&HouseRules::sayMau), card(Nine, Herz),
                                             {card(Koenig, Herz), card(Ten, Kreuz)},
                                             {card(Eight, Pik), card(Seven, Kreuz), card(Dame, Karo)}, Human);
        clickHandCard(card(Koenig, Herz));
        ASSERT_EQ(hands.count[Human], 1) << why;
        EXPECT_EQ(game.mauOwed, Human) << why;
        ASSERT_EQ(game.currentPlayer, Computer) << why;
        const int32_t step = game.computerStep;
        if (k.say == ByButton) click(MauX, MauY);
        if (k.say == ByKey) press(MKey);
        if (k.say == ByKeyAtTheLastMoment) {
            runFrames(LayFrame - 1 - step - 1);
            press(MKey);                        // its frame is the one before the computer's move
        }
        if (k.say != Forgotten && k.say != TooLate) {
            EXPECT_EQ(game.mauOwed, 0) << why;
            EXPECT_TRUE(toldEverywhere(folder, Said)) << why;
        }
        runFrames(LayFrame - game.computerStep);
        EXPECT_EQ(game.computerStep, LayFrame) << why;
        if (k.say == TooLate) press(MKey);
        const bool penalised = k.say == Forgotten || k.say == TooLate;
        EXPECT_EQ(hands.count[Human], penalised ? 3 : 1) << why;
        EXPECT_EQ(linesSaying(folder, Penalty), penalised ? 1 : 0) << why;
        EXPECT_EQ(linesSaying(folder, Said), penalised ? 0 : 1) << why;
        if (penalised) {
            const std::vector<std::string> said = lastSaid(3);
            EXPECT_NE(std::find(said.begin(), said.end(), Penalty), said.end()) << why << ": spoken";
        }
        EXPECT_EQ(game.mauOwed, 0) << why;
        EXPECT_TRUE(cardsHold()) << why;
    }
}

// The computer down to one card says "Mau" at once: logged, spoken, on the story line; no penalty.
TEST(HouseRulesPlay, TheComputerSaysMau) {
    for (int32_t view : {ViewNeu, ViewKlassisch}) {
        const std::string why = viewName(view);
        const std::string folder = houseGame(view, with(&HouseRules::sayMau), card(Nine, Herz),
                                             {card(Ten, Kreuz), card(Seven, Karo)}, {card(Koenig, Herz), card(Eight, Pik)},
                                             Computer);
        runFrames(LayFrame);
        ASSERT_EQ(hands.count[Computer], 1) << why;
        EXPECT_EQ(stack[1], card(Koenig, Herz)) << why;
        EXPECT_TRUE(toldEverywhere(folder, "Der Computer sagt Mau.")) << why;
        runFrames(ComputerTurnFrames);
        EXPECT_EQ(hands.count[Computer], 1) << why;
        EXPECT_EQ(game.mauOwed, 0) << why;
    }
    // Under STANDARD nobody says it.
    const std::string folder = houseGame(ViewNeu, HouseRules(), card(Nine, Herz), {card(Ten, Kreuz)},
                                         {card(Koenig, Herz), card(Eight, Pik)}, Computer);
    runFrames(LayFrame);
    EXPECT_EQ(linesSaying(folder, "Der Computer sagt Mau."), 0);
    EXPECT_EQ(game.mauOwed, 0);
}

// 7er addieren from the human's side: a 7 waiting may be answered by a 7, the only cards raised; ZIEHEN
// takes the two instead and the human plays on.
TEST(HouseRulesPlay, AWaitingSevenIsAnsweredOrDrawn) {
    for (int32_t view : {ViewNeu, ViewKlassisch})
        for (bool answer : {true, false}) {
            const std::string why = viewName(view) + (answer ? " answered" : " drawn");
            houseGame(view, with(&HouseRules::sevensAdd), card(Nine, Herz), {card(Ten, Herz), card(Seven, Kreuz)},
                      {card(Seven, Herz), card(Eight, Pik), card(Dame, Karo)}, Computer);
            runFrames(ComputerTurnFrames + 1);
            ASSERT_EQ(stack[1], card(Seven, Herz)) << why;
            ASSERT_EQ(game.currentPlayer, Human) << why;
            EXPECT_EQ(game.drawTwoPending, 1) << why << ": waits, as the human may answer";
            EXPECT_EQ(hands.count[Human], 2) << why;
            if (view == ViewNeu) {
                EXPECT_EQ(handLift(2), PlayableLift) << why << ": the 7 raised";
                EXPECT_EQ(handLift(1), 0) << why << ": the Herz 10 not";
            }
            if (answer) {
                clickHandCard(card(Seven, Kreuz));
                EXPECT_EQ(stack[1], card(Seven, Kreuz)) << why;
                EXPECT_EQ(hands.count[Computer], 2 + 4) << why << ": the computer draws the sum";
                EXPECT_EQ(game.currentPlayer, Computer) << why;
            } else {
                click(ZiehenX, ZiehenY);
                EXPECT_EQ(hands.count[Human], 4) << why;
                EXPECT_EQ(game.drawTwoPending, 0) << why;
                EXPECT_EQ(game.currentPlayer, Human) << why << ": the two drawn, the human plays on";
            }
        }
}

// Bube zum Schluss zählt doppelt: a win on a Bube scores twice the points, and the result says why.
TEST(HouseRulesPlay, AWinOnABubeScoresDouble) {
    struct Case { const char* why; HouseRules rules; Card last; int32_t points; };
    const Case cases[] = {
        {"a Bube, the rule on", with(&HouseRules::bubeLastDouble), card(Bube, Kreuz), 40},
        {"a Bube, standard", HouseRules(), card(Bube, Kreuz), 20},
        {"an As, the rule on", with(&HouseRules::bubeLastDouble), card(As, Herz), 20},
    };
    for (const Case& k : cases) {
        endingGame(ViewNeu, {k.last}, {card(Dame, Pik), card(Koenig, Karo)});
        game.rules = k.rules;
        winByLaying();
        ASSERT_EQ(loop.screenState, ScreenState::Result) << k.why;
        EXPECT_EQ(newEntry.points, k.points) << k.why;
        const Image& page = headless::shownPage();
        const bool doubled = k.points == 40;
        EXPECT_EQ(rowOfText(page, 64, 186, 560, "Bube zum Schluss: doppelt") > 0, doubled) << k.why;
        EXPECT_GT(rowOfText(page, 64, 186, 560, "Ergebnis: " + std::to_string(k.points) + " : 1 = " + std::to_string(k.points)), 0)
            << k.why;
    }
}

// With BUBENWUNSCH_SHOTS set, the table with MAU and a drawn card waiting under WEITER, for the README.
TEST(HouseRulesPlay, Pictures) {
    const char* out = std::getenv("BUBENWUNSCH_SHOTS");
    if (!out) GTEST_SKIP() << "BUBENWUNSCH_SHOTS names no folder";
    HouseRules rules = presetRules(PresetFamilie);
    rules.layDrawnCard = 1;
    houseGame(ViewNeu, rules, card(Nine, Herz), {card(Dame, Pik), card(Ten, Kreuz), card(Seven, Karo)},
              {card(Eight, Pik), card(Seven, Kreuz), card(Dame, Karo)}, Human, {card(Koenig, Herz)});
    click(ZiehenX, ZiehenY);
    runFrames(40);
    headless::savePage(std::string(out) + "/table_house_rules.bmp");
}

// Every new game is played by the rules in force as extras.dat keeps them: a preset, or EIGENE's switches.
TEST(HouseRulesPlay, EachNewGameTakesTheRulesInForce) {
    HouseRules own;
    own.sayMau = own.layDrawnCard = 1;
    struct Case { const char* extras; HouseRules rules; };
    const Case cases[] = {
        {"", HouseRules()},
        {"0,0,0,1,1\r\n", presetRules(PresetKneipe)},
        {"0,0,0,0,2\r\n", presetRules(PresetFamilie)},
        {"0,0,0,1,3,0,0,0,0,1,0,1,0\r\n", own},
    };
    for (const Case& k : cases) {
        startScreens("house-deal", 0);
        const std::string folder = gameFolder();
        prepareGameFolder(folder, "0,0,0,0,5,1,0\r\n");
        if (*k.extras) std::ofstream(folder + "/data/extras.dat", std::ios::binary) << k.extras;
        else std::filesystem::remove(folder + "/data/extras.dat");
        game.rules.bubeLastDouble = 1;          // a last game's rules are not kept
        loop.screenState = ScreenState::Game;
        game.gameInProgress = 0;
        runFrames(3);
        ASSERT_EQ(game.gameInProgress, 1) << k.extras;
        EXPECT_EQ(game.rules, k.rules) << k.extras;
    }
}
