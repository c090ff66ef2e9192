// gamescreen.cpp -- the game screen: a frame of play in its fixed order, the deal, the end and the score
#include "gamescreen.h"

#include "game/computer.h"
#include "game/ending.h"
#include "game/human.h"
#include "game/motion.h"
#include "game/moves.h"
#include "game/opponent.h"
#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "game/spoken.h"
#include "game/table.h"
#include "gfx/assets.h"
#include "loop.h"
#include "platform/display.h"
#include "screens/highscore.h"
#include "screens/result.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "store/sound.h"
#include "store/stats.h"

std::string startTime;
static int32_t clockLookIn = 0;                 // frames until the running game's minutes are looked at again
constexpr int32_t ClockLookFrames = 100;        // a second

void resetGameScreen() {
    startTime.clear();
    clockLookIn = 0;
}

void startNewGame() {
    abandonRunningGame();                       // STARTEN or NOCHMAL before the end
    clockLookIn = 0;
    loadSettingsAndScores();
    opponent.level = extras.computerLevel;
    if (extras.fourColourDeck != 0) readFourColourDeck();
    opponent.seed = uint64_t(secondsTimer() * 1000000.0);   // MEISTER's samples; the deal's chance stays untouched
    emptyHands();
    resetMotion();                              // nothing of the last game is on its way
    buildDeck();
    shuffleStack();
    dealCards();
    loop.tableAction = NoAction;
    initTurnState();
    startTime = timeString();
    nameEntryPending = 0;
    newEntry = HighscoreEntry();
    if (settings.logGames != 0) writeLogHeader();
    noteGameStarted(opponent.level);
    sayDeal();
}

static int32_t twoDigits(const std::string& text, size_t at) {
    if (text.size() < at + 2) return 0;
    int32_t tens = text[at] - '0', ones = text[at + 1] - '0';
    return (tens < 0 || tens > 9 || ones < 0 || ones > 9) ? 0 : tens * 10 + ones;
}

int32_t minutesBetween(const std::string& start, const std::string& end) {
    int32_t minutes = (twoDigits(end, 0) - twoDigits(start, 0)) * 60 + (twoDigits(end, 3) - twoDigits(start, 3));
    if (minutes < 0) minutes += 24 * 60;        // the game went on past midnight
    return minutes;
}

int32_t scoreFor(int32_t points, int32_t minutes) {
    if (minutes <= 0 || points <= 0) return 0;
    int32_t whole = points / minutes, rest = points % minutes;
    if (2 * rest > minutes || (2 * rest == minutes && whole % 2 == 1)) whole++;
    return whole;
}

void finishGame(int32_t winner) {
    int32_t minutes = minutesBetween(startTime, timeString());
    if (minutes == 0) minutes = 1;
    newEntry.points = scoreFor(handPoints(Computer), minutes);
    noteEnding(minutes, newEntry.points);
    playIfSoundOn(winner == Human ? SoundId::Tada : SoundId::Boo);
    if (settings.logGames != 0) writeLogEnd(minutes, winner, newEntry.points);
    sayResult();
    countGameEnd({opponent.level, winner == Human ? OutcomeWon : OutcomeLost, newEntry.points, minutes});
    loop.screenState = ScreenState::Result;
}

// Once a second the running game's minutes so far go into its marker, for a copy killed while it runs; at
// rest, where frames come a few a second, every frame looks.
static void keepRunningMinutes() {
    if (!gameCounting() || (--clockLookIn > 0 && !loop.resting)) return;
    clockLookIn = ClockLookFrames;
    noteGameMinutes(minutesBetween(startTime, timeString()));
}

// A game left before its end counts abandoned: by a button of the menu bar, STARTEN or NOCHMAL, Escape or
// the close box.
void abandonRunningGame() {
    if (gameCounting()) countGameEnd({opponent.level, OutcomeAbandoned, 0, minutesBetween(startTime, timeString())});
}

void runGameScreen() {
    runTableKeys();
    drawTable(loop.tableAction);
    if (game.gameInProgress == 0) startNewGame();
    if (game.currentPlayer == Human) {
        humanTurn(loop.tableAction);
        wishDialogActions(loop.tableAction);
    }
    if (game.currentPlayer == Computer) {
        if (loop.tableAction == DrawPressed) loop.tableAction = NoAction;   // ZIEHEN is not the computer's
        computerTurn();
    }
    int32_t winner = findWinner();
    if (winner != 0) finishGame(winner);
    else keepRunningMinutes();
}

bool gameScreenIsStill() {
    return game.gameInProgress != 0 && game.currentPlayer == Human && game.computerStep == 0 &&
           game.drawTwoPending == 0 && game.skipPending == 0 && (!newView() || nothingMoves());
}
