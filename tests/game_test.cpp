// game_test.cpp -- the game screen: turns in their frame order, the computer's choices, the end and the score
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/moves.h"
#include "game/rules/cards.h"
#include "game/computer.h"
#include "game/human.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "screens/highscore.h"
#include "shell/gamescreen.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

// The game screen shown, a game running as set up, with the given turn.
void startTurn(int32_t player) {
    // The state is set directly, without a deal, so the cards a test has just placed with setTable
    // stay where they are.
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    game.currentPlayer = player;
}

void startGameScreen(const std::string& folder) {
    // The folder has to be in place before startUp, and sound is switched on last, in memory only.
    // A fixture that stores sound as off therefore still records the first click, until a new game
    // takes the stored settings again.
    resetAll();
    headless::setGameFolder(folder);
    startUp();
    useClassicView();
    settings.soundOn = 1;
}

}  // namespace

TEST(Score, PointsPerMinuteRoundHalvesToEven) {
    struct Case { int points, minutes, score; };
    // The quotient goes to the nearest whole number, and an exact half to the even neighbour: 27/2
    // = 13.5 gives 14, but 25/2 = 12.5 gives 12 and 5/10 = 0.5 gives 0. Rounding halves up would
    // fail on 25/2, 45/10 and 5/10.
    const Case cases[] = {{27, 2, 14}, {25, 2, 12}, {45, 10, 4}, {31, 1, 31}, {0, 3, 0}, {5, 10, 0}, {15, 10, 2}, {3, 2, 2}};
    for (const Case& k : cases) EXPECT_EQ(scoreFor(k.points, k.minutes), k.score) << k.points << "/" << k.minutes;
}

// From 10:59:50 to 11:00:05 and so on: the clock minutes passed in the seconds played.
TEST(Score, MinutesCountClockMinutesAlsoOverMidnight) {
    struct Case { const char* start; double seconds; int minutes; };
    // What counts is how often the clock's minute changes, not seconds divided by 60. 41 min 53 s
    // after 09:05:07 it is 09:47:00, so 42; 59.9 s after 10:00:00 it is still 10:00, so 0. Time
    // running backwards gives 0, not a negative count.
    const Case cases[] = {{"10:59:50", 15, 1}, {"10:00:00", 59.9, 0}, {"09:05:07", 41 * 60 + 53, 42},
                          {"23:58:30", 220, 4}, {"00:00:00", 86399, 1439}, {"12:00:30", 2 * 86400, 2880},
                          {"12:00:30", -120, 0}};
    for (const Case& k : cases) EXPECT_EQ(clockMinutes(k.start, k.seconds), k.minutes) << k.start << " + " << k.seconds;
}

TEST(HumanTurn, HoverBoxesFollowTheFannedColumns) {
    std::vector<Card> twelve;
    // card takes the value first, then the suit. Values 1 to 8 are 7, 8, 9, 10, Bube, Dame, König
    // and As; suits 1 to 4 are Herz, Karo, Pik and Kreuz.
    for (int v = 1; v <= 8; v++) twelve.push_back(card(v, 1));
    for (int v = 1; v <= 4; v++) twelve.push_back(card(v, 2));
    struct Case { int cards, x, y, slot; const char* why; };
    // The points sit on the edges of the boxes. Slots in a column start 30 apart from y 210, so
    // slot 7 starts at 390 and slot 8 at 420. A covered card answers only in its strip, while the
    // last of a column has its whole box: 420 + 95 = 515 for slot 8, 210 + 95 = 305 for slot 9.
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
        // The first eight cards fill the first column, so a hand of nine has just one card in the
        // second.
        std::vector<Card> hand(twelve.begin(), twelve.begin() + k.cards);
        setTable(card(3, 3), hand, {card(8, 4)});
        startTurn(Human);
        // hoverHand is called without running a frame, so the pointer goes straight into this
        // frame's input.
        thisFrame.input.mouseX = k.x;
        thisFrame.input.mouseY = k.y;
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
        // x 89 is one pixel left of the hand, which starts at 90, so blue there comes from the
        // outline around the card and not from the card's own picture.
        bool outline = headless::shownPixel(89, 225) == 0x0000FF;
        bool preview = headless::shownPixel(346, 250) == 0x0000FF;
        // The outline follows the pointer in the computer's turn too and vanishes only under the
        // open wish dialog. The preview needs the human's turn as well, so variant 1 shows the one
        // without the other.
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
    clickAt(120, 220);
    EXPECT_EQ(stack[1], card(2, 1));
    EXPECT_EQ(game.currentPlayer, Human) << "the computer's turn was skipped back at once";
    EXPECT_EQ(game.skipPending, 0);
    EXPECT_EQ(game.computerStep, 0);
    // Sound 2 is the card being laid. A 6, the error sound, would mean that the computer's turn,
    // run in the same frame, had taken the same press as a click of its own.
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{2});
}

TEST(HumanTurn, LayingASevenMakesTheComputerDrawTwoAndChoose) {
    startGameScreen(fixtureFolder("seven", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(1, 1), card(4, 2)}, {card(8, 4), card(2, 3)});
    startTurn(Human);
    clickAt(120, 220);
    // Two cards held and two drawn. The draw is already done when the computer's step count
    // reaches 1, so it chooses among all four cards.
    EXPECT_EQ(hands.count[Computer], 4);
    EXPECT_EQ(game.computerStep, 1);
    EXPECT_EQ(game.currentPlayer, Computer);
}

TEST(HumanTurn, ABubeOpensTheWishAndJaHandsOver) {
    startGameScreen(fixtureFolder("bube", "1,0,0,0,5,0,0\r\n"));
    setTable(card(3, 1), {card(5, 2), card(4, 2)}, {card(8, 4), card(2, 3)});
    startTurn(Human);
    clickAt(120, 220);
    EXPECT_EQ(game.wishDialogOpen, 1);
    EXPECT_EQ(game.wishedSuit, Herz);
    EXPECT_EQ(game.currentPlayer, Human);
    clickAt(120, 260);                          // the other card: the hand rests while choosing
    clickAt(380, 460);                          // and so does ZIEHEN
    // One card was left after the Bube. Had the click on the hand counted, there would be none,
    // and had ZIEHEN counted, two.
    EXPECT_EQ(hands.count[Human], 1);
    EXPECT_EQ(game.currentPlayer, Human);
    clickAt(550, 394);                          // JA, its bottom-right corner
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(game.wishDialogOpen, 0);
    EXPECT_EQ(game.humanWish, 1) << "the wish stays in force after the dialog";
}

TEST(HumanTurn, WishArrowsStepThroughTheSuits) {
    struct Case { int start, x, expected; };
    // x 256 steps forward through Herz, Karo, Pik, Kreuz and x 323 steps back. The second and
    // third cases check the wrap at either end: Kreuz forward to Herz, Herz back to Kreuz.
    const Case cases[] = {{Herz, 256, Karo}, {Kreuz, 256, Herz}, {Herz, 323, Kreuz}, {Pik, 323, Karo}};
    for (const Case& k : cases) {
        startGameScreen(fixtureFolder("arrows", "1,0,0,0,5,0,0\r\n"));
        setTable(card(5, 2), {card(3, 3)}, {card(8, 4)});
        startTurn(Human);
        game.humanWish = game.wishDialogOpen = 1;
        game.wishedSuit = k.start;
        clickAt(k.x, 350);
        EXPECT_EQ(game.wishedSuit, k.expected) << k.start << " " << k.x;
        // A press on an arrow must be used up by the dialog, with no action left over for the
        // table.
        EXPECT_EQ(loop.tableAction, 0);
    }
}

// With 29 cards in hand, the drawn card lands under ZIEHEN: the computer's turn, in the same frame, must not
// take the press for a click on that card.
TEST(HumanTurn, ZiehenOverTheHandsLastCardDrawsWithoutAnErrorSound) {
    startGameScreen(fixtureFolder("long-hand", "1,0,0,0,5,0,0\r\n"));
    std::vector<Card> human;
    // Of the 32 cards three are held back: Herz 9 lies open, Kreuz As goes to the computer and
    // Kreuz König is the single card left to draw. That leaves 29 for the human.
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++)
            if (card(v, s) != card(3, 1) && card(v, s) != card(8, 4) && card(v, s) != card(7, 4)) human.push_back(card(v, s));
    setTable(card(3, 1), human, {card(8, 4)});
    ASSERT_EQ(hands.count[Human], 29);
    ASSERT_EQ(stackCount(), 2) << "the open card and one card to draw";
    startTurn(Human);
    // Slot 30 is the sixth of the fourth column. With columns 75 and slots 30 apart, its box runs
    // from (315, 360) to (385, 455), and this point is inside both it and the button. Moving
    // either one means choosing a new point.
    clickAt(380, 452);                          // ZIEHEN, where the 30th card will lie
    EXPECT_EQ(hands.count[Human], 30);
    EXPECT_EQ(hoverHand(), 30) << "the drawn card lies under the pointer";
    EXPECT_EQ(game.currentPlayer, Computer);
    EXPECT_EQ(headless::soundsPlayed(), (std::vector<int>{1, 2})) << "the click and the card's swash, no error";
}

TEST(HumanTurn, ZiehenOutsideTheHumansDrawIsDroppedNotKept) {
    startGameScreen(fixtureFolder("drop", "1,0,0,0,5,0,0\r\n"));
    // Neither Kreuz As nor Pik 8 fits on Herz 9, so the computer's starting hand cannot bring a
    // skip or a forced draw that would blur the counts below.
    setTable(card(3, 1), {card(4, 2), card(6, 3)}, {card(8, 4), card(2, 3)});
    startTurn(Computer);
    clickAt(380, 460);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{6}) << "the error sound in the computer's turn";
    EXPECT_EQ(loop.tableAction, 0);
    runFrames(ComputerTurnFrames);
    EXPECT_EQ(game.currentPlayer, Human);
    // Read only after the computer's turn, so the comparison covers just the frames in which a
    // remembered ZIEHEN would take effect.
    int held = hands.count[Human];
    runFrames(3);
    EXPECT_EQ(hands.count[Human], held) << "no draw waiting for the human's turn";
    EXPECT_EQ(game.currentPlayer, Human);
}

TEST(ComputerTurn, ChoosesTheHighestPlayableCardAndABubeOnlyWhenAlone) {
    // Slots count from 1, and slot 0 stands for nothing to lay. Suit 0 means that the planned wish
    // is not checked in that case.
    struct Case { Card open; int wish; std::vector<Card> hand; int slot; int suit; const char* why; };
    // Among the cards that fit, the highest value wins and the lowest slot breaks a tie; a Bube is
    // taken only if nothing else fits. The wish goes to the suit held most often, Buben left out.
    // In the fourth case Pik has two such cards (8 and 9) and Herz one (König), so Pik is wished;
    // counting Herz Bube would make it a tie that Herz wins.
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
        // A wish already in force, as after a Bube laid by the human: the suit asked for then
        // decides what fits, not the Bube's own.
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
    // Only the two Buben fit on Kreuz 10, so slot 3, Karo Bube, is laid. Of the other cards two
    // are Pik and one Herz, which makes the wish Pik.
    setTable(card(4, 4), {card(8, 3)}, {card(2, 3), card(3, 3), card(5, 2), card(5, 1), card(7, 1)});
    startTurn(Computer);
    headless::setMouse(600, 560, 0);
    runFrames(1);
    EXPECT_EQ(game.computerStep, 1);
    EXPECT_EQ(headless::shownPixel(346, 250), 0x0000FF) << "the chosen card is shown";
    EXPECT_EQ(headless::shownPixel(418, 250), 0x0000FF) << "its outline is a pixel wider than the human's";
    // One frame has run, so these 138 end on frame 139, the last that shows the card. The single
    // frames after it are 140 (blank), 141 (the card is laid) and 142 (the wish is set and the
    // turn handed back). Checking the wish one frame sooner would find none.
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
    // The local time has to be set before the game clock starts, and time may pass only
    // afterwards. From 10:00:00, 120 seconds reach 10:02:00, the 2 minutes used for the score
    // below.
    headless::setLocalTime(2026, 12, 15, 10, 0, 0);
    startGameClock();
    headless::passTime(120);
    clickAt(120, 220);
    EXPECT_EQ(hands.count[Computer], 3) << "drew two before the end";
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    // The two drawn cards count towards the points, so the expected score is worked out from the
    // hand as it stands at the end, not from Kreuz As alone.
    EXPECT_EQ(newEntry.points, scoreFor(handPoints(Computer), 2));
    EXPECT_EQ(headless::soundsPlayed().back(), 3) << "tada";
}

TEST(GameEnd, ALostGameScoresNothingAndBoos) {
    startGameScreen(fixtureFolder("lost", "1,0,0,0,5,0,0\r\n"));
    // Herz As fits on Herz 9 and is the computer's only card, so this one turn ends the game.
    setTable(card(3, 1), {card(1, 3), card(2, 2)}, {card(8, 1)});
    startTurn(Computer);
    runFrames(ComputerTurnFrames);
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(newEntry.points, 0);
    EXPECT_EQ(headless::soundsPlayed().back(), 4) << "boo";
}

TEST(GameStart, NoCardsToDealEndsTheGameInItsFirstFrame) {
    // The fifth field is the number of cards to deal. With 0 both hands start empty, and the game
    // is over before anyone can move.
    startGameScreen(fixtureFolder("no-cards", "0,0,0,0,0,0,0\r\n"));
    clickAt(60, 120);
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{1}) << "STARTEN's click; then sound is off as stored";
}

TEST(GameStart, ABubeFaceUpBlocksZiehenUntilTheComputerHasPlayed) {
    startGameScreen(fixtureFolder("bube-start", "1,0,0,0,5,0,0\r\n"));
    buildDeck();
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    setTable(card(5, 3), {card(3, 3), card(4, 4)}, {card(8, 4), card(2, 3)});
    // The human has to be the one to begin, since the Bube lying open gives its wish to the player
    // whose turn comes first. This and the table must be set before initTurnState, which works out
    // the first turn from them.
    settings.computerBegins = 0;
    initTurnState();
    EXPECT_EQ(game.wishDialogOpen, 1);
    EXPECT_EQ(game.drawBlocked, 1);
    clickAt(380, 460);                          // ZIEHEN: blocked
    EXPECT_EQ(hands.count[Human], 2);
    clickAt(500, 370);                          // JA
    EXPECT_EQ(game.currentPlayer, Computer);
    // JA closes the dialog but does not lift the block; that takes the computer's whole turn.
    EXPECT_EQ(game.drawBlocked, 1);
    runFrames(ComputerTurnFrames);
    EXPECT_EQ(game.drawBlocked, 0);
    EXPECT_EQ(game.currentPlayer, Human);
}

namespace {

// A deal whose open card acts on nobody, so the first frame of the game writes no move line.
void seedForAQuietDeal() {
    for (int seed = 1;; seed++) {
        seedRandom(seed);
        // Each try starts from empty hands and takes the same steps as a real start. They must use
        // up random numbers in the same order as the game does, or the seed found here would give
        // a different deal there.
        emptyHands();
        buildDeck();
        shuffleStack();
        dealCards();
        int open = stack[1].value;
        if (open != Seven && open != Eight && open != Bube) {
            // The trial deal has moved the generator on, so it is seeded again; the next STARTEN
            // then repeats exactly the deal just checked.
            seedRandom(seed);
            return;
        }
    }
}

void clickCard(Card c) {
    for (int i = 1; i <= hands.count[Human]; i++)
        if (hands.cards[Human][i] == c) {
            // 35 to the right and 12 down lies inside the 30-pixel strip that stays visible when
            // other cards cover this one, so any slot can be hit. The position is looked up anew
            // each time, because slots shift as cards leave the hand.
            clickAt(handX(Human, i) + 35, handY(i) + 12);
            return;
        }
    // FAIL leaves only this helper, which must return void for it; the calling test is marked as
    // failed but runs on.
    FAIL() << "the human does not hold " << cardName(c);
}

void waitForHumansTurn() {
    // A computer's turn takes 142 frames, so 400 leave ample room, while a turn that never comes
    // back ends in a failed check and not in an endless loop.
    for (int i = 0; i < 400 && game.currentPlayer != Human; i++) runFrames(1);
    ASSERT_EQ(game.currentPlayer, Human);
}

std::vector<std::string> logLines(const std::string& path) {
    // Binary mode keeps the CR bytes that the split looks for. A file that cannot be opened gives
    // no lines and passes the check on line ends; the caller's comparison then fails.
    std::ifstream in(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    size_t at = 0;
    // For "a\r\nb\r\n" this gives "a" and "b", and at ends on 6, the size of the text. A last line
    // without CR LF would leave at short of the size.
    for (size_t end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2) lines.push_back(all.substr(at, end - at));
    EXPECT_EQ(at, all.size()) << "every line ends in CR LF";
    return lines;
}

std::vector<std::string> header(int number, const std::string& time) {
    // The log is Latin-1, one byte for each umlaut. The literals are split after such an escape
    // because a hex escape takes in every hex digit that follows, and the b of "berblick" is one.
    // The date has the month first: 11-05 is 5 November.
    return {"*** Bubenwunsch - das Kartenspiel mit dem Wunschbuben ***", "",
            "Protokoll Nr. " + std::to_string(number) + " vom 11-05-2008 um " + time + ":", "",
            "Die Einstellungen im \xDC" "berblick: ", " + Computer beginnt: Nein", " + Gegnerische Karten anzeigen: Ja",
            " + Karten zu Beginn: 3", "", "Protokoll Start", ""};
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(GameLog, TwoScriptedGamesAreWrittenLineForLine) {
    // The fifth field asks for three cards, as the header repeats. The last one is the log
    // counter: it starts at 0, so the two games become Protokoll 1 and 2.
    std::string folder = fixtureFolder("log", "0,1,0,0,3,1,0\r\n");
    startGameScreen(folder);

    // Game one: every card but the open one in the hands, so no draw depends on a shuffle.
    headless::setLocalTime(2008, 11, 5, 18, 5, 42);
    seedForAQuietDeal();
    clickAt(60, 120);                           // STARTEN
    ASSERT_EQ(loop.screenState, ScreenState::Game);
    std::vector<Card> computer;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++) {
            Card c = card(v, s);
            if (!(c == card(3, 1) || c == card(1, 1) || c == card(2, 1) || c == card(5, 2) || c == card(8, 4))) computer.push_back(c);
        }
    // The game begins through STARTEN so that the log gets its number and time the usual way; only
    // then are the dealt cards swapped for known ones.
    setTable(card(3, 1), {card(1, 1), card(2, 1), card(5, 2), card(8, 4)}, computer);
    // With nothing below the open card, Herz 9 is the one card to draw once Herz 7 lies on it. The
    // log still speaks of two cards, and Herz 9 stays with the computer and counts in the final
    // points.
    ASSERT_EQ(stackCount(), 1);
    clickCard(card(1, 1));                      // Herz 7: the computer draws what there is, then lays Herz As
    waitForHumansTurn();
    clickCard(card(2, 1));                      // Herz 8: the computer is skipped
    clickCard(card(5, 2));                      // Karo Bube, then Herz -> Karo -> Pik and JA
    clickAt(256, 350);
    clickAt(256, 350);
    clickAt(500, 377);
    waitForHumansTurn();                        // the computer answers with Pik As
    headless::passTime(78);                     // 18:07:00 and the seconds of the turns: two clock minutes
    clickCard(card(8, 4));                      // Kreuz As on Pik As, the last card
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    // Left with the computer: all 340 points but Kreuz As, Pik As, Karo Bube, Herz 8, 7 and As (68): 272 in 2 minutes.
    EXPECT_EQ(newEntry.points, 136);
    EXPECT_EQ(logLines(folder + "/Protokolle/Protokoll_1.txt"),
              joined(header(1, "18:05:42"), {
                  "Der Spieler legt die Karte Herz 7.",
                  "Der Computer muss aufgrund einer 7 zwei Karten ziehen.",
                  "Der Computer legt die Karte Herz As.",
                  "Der Spieler legt die Karte Herz 8.",
                  "Der Computer wird aufgrund einer 8 \xFC" "bersprungen.",
                  "Der Spieler legt die Karte Karo Bube.",
                  "Der Spieler w\xFCnscht sich die Farbe Pik.",
                  "Der Computer legt die Karte Pik As.",
                  "Der Spieler legt die Karte Kreuz As.",
                  "Nach 2 Minuten ist das Spiel zu Ende.",
                  "Der Spieler hat mit 136 Punkten das Spiel gewonnen.",
                  "Der Spieler konnte sich sogar in den Highscore eintragen.",
                  "", "Protokoll Ende", ""}));

    // Game two: a draw, a 7 and an 8 against the human, the computer's wish, and its win within a minute.
    headless::setLocalTime(2008, 11, 5, 18, 10, 5);
    seedForAQuietDeal();
    clickAt(60, 120);
    std::vector<Card> human;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++) {
            // Kreuz 9 lies open and the computer holds Kreuz 7, Karo Bube and Pik König. Herz 10
            // is the one card given to nobody, so it must be the next to draw.
            Card c = card(v, s);
            if (!(c == card(3, 4) || c == card(4, 1) || c == card(1, 4) || c == card(5, 2) || c == card(7, 3))) human.push_back(c);
        }
    // These three cards leave the computer no choice. Kreuz 7 goes first because a Bube waits
    // while anything else fits, and Pik König, left alone at the end, decides the wish for Pik.
    setTable(card(3, 4), human, {card(1, 4), card(5, 2), card(7, 3)});
    // stack[1] is the open card, so stack[2] is the next one drawn.
    ASSERT_EQ(stack[2], card(4, 1));
    clickAt(382, 466);                          // ZIEHEN: Herz 10; the computer lays Kreuz 7
    waitForHumansTurn();
    clickCard(card(2, 4));                      // after drawing the last card, Kreuz 8: the computer is skipped
    clickCard(card(4, 4));                      // Kreuz 10: only the Bube fits, and the computer wishes Pik
    waitForHumansTurn();
    clickCard(card(3, 3));                      // Pik 9; the computer lays its last card
    headless::passTime(30);                     // still the first clock minute since 18:10:05
    // The last card is laid on frame 141 of the turn, so 200 are enough, and a game that does not
    // end fails at the next check.
    for (int i = 0; i < 200 && loop.screenState == ScreenState::Game; i++) runFrames(1);
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    EXPECT_EQ(newEntry.points, 0);
    EXPECT_EQ(logLines(folder + "/Protokolle/Protokoll_2.txt"),
              joined(header(2, "18:10:05"), {
                  "Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.",
                  "Der Computer legt die Karte Kreuz 7.",
                  "Der Spieler muss aufgrund einer 7 zwei Karten ziehen.",
                  "Der Spieler legt die Karte Kreuz 8.",
                  "Der Computer wird aufgrund einer 8 \xFC" "bersprungen.",
                  "Der Spieler legt die Karte Kreuz 10.",
                  "Der Computer legt die Karte Karo Bube.",
                  "Der Computer w\xFCnscht sich die Farbe Pik.",
                  "Der Spieler legt die Karte Pik 9.",
                  "Der Computer legt die Karte Pik K\xF6nig.",
                  "Nach 1 Minute ist das Spiel zu Ende.",
                  "Leider hat der Spieler das Spiel verloren.",
                  "", "Protokoll Ende", ""}));
    // Opened as binary, since getline removes only the line feed and the CR before it belongs to
    // the expected text.
    std::ifstream stored(folder + "/data/settings.dat", std::ios::binary);
    std::string line;
    std::getline(stored, line);
    EXPECT_EQ(line, "0,1,0,0,3,1,2\r") << "the counter rose once per logged game";
}

TEST(GameStart, LeavingAGameForTheOptionsKeepsItsHandsWhole) {
    startGameScreen(fixtureFolder("options-mid-game", "1,0,0,0,5,0,0\r\n"));
    clickAt(60, 120);                           // STARTEN: five cards each
    clickAt(382, 466);                          // the human draws one more
    // This deal is not a chosen one, so the count is read back and not taken to be six.
    int32_t held = hands.count[Human];
    ASSERT_GT(held, 5);
    clickAt(520, 120);                          // OPTIONEN reloads the settings
    EXPECT_EQ(loop.screenState, ScreenState::Options);
    // Loading settings normally sets both counts to the number of cards to deal. Done to a hand
    // still on the table, that would cut six cards to a count of five and lose track of one.
    EXPECT_EQ(hands.count[Human], held) << "the abandoned hand keeps its count";
    EXPECT_TRUE(cardsHold());
    clickAt(60, 120);                           // the next game is dealt from the settings again
    EXPECT_EQ(hands.count[Computer], 5);
    EXPECT_TRUE(cardsHold());
}
