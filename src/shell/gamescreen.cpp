// gamescreen.cpp -- the game screen: a frame of play in its fixed order, the deal, the end and the score
#include "gamescreen.h"

#include <algorithm>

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
#include "views/view.h"

// Plays one frame at a time: keys, table, a deal if no game is running, the turn of whoever is to
// move, then the test for a winner. Once there is one, finishGame works out the score from the
// time since startTime and switches to the result screen, which ends the calls to this one.
std::string startTime;

// The running game's start by the timer, and when its minutes are looked at again.
struct GameClock {
    double startSeconds = 0;
    int32_t lookIn = 0;                         // frames
};

static GameClock gameClock;
constexpr int32_t ClockLookFrames = 100;        // a second

void startGameClock() {
    startTime = timeString();
    gameClock = {secondsTimer(), 0};
}

void startNewGame() {
    abandonRunningGame();                       // STARTEN or NOCHMAL before the end
    loadSettingsAndScores();
    opponent.level = extras.computerLevel;
    game.rules = rulesInForce();                // before the first open card takes effect
    if (extras.fourColourDeck != 0) readFourColourDeck();
    opponent.seed = uint64_t(secondsTimer() * 1000000.0);   // MEISTER's samples; the deal's chance stays untouched
    emptyHands();
    resetMotion();                              // nothing of the last game is on its way
    buildDeck();
    shuffleStack();
    dealCards();
    loop.tableAction = NoAction;
    initTurnState();
    startGameClock();
    nameEntryPending = 0;
    scoreAwaitsName = false;                    // kept by the loop as the player left the result
    newEntry = HighscoreEntry();
    if (settings.logGames != 0) writeLogHeader();
    noteGameStarted(opponent.level, rulesMark(game.rules));
    sayDeal();
}

// Text that is too short or has no digits at that place counts as 0.
static int32_t twoDigits(const std::string& text, size_t at) {
    if (text.size() < at + 2) return 0;
    int32_t tens = text[at] - '0', ones = text[at + 1] - '0';
    return (tens < 0 || tens > 9 || ones < 0 || ones > 9) ? 0 : tens * 10 + ones;
}

// The seconds are counted on from those of the start: from 10:59:50, 15 seconds make a minute.
int32_t clockMinutes(const std::string& start, double secondsPlayed) {
    const double seconds = twoDigits(start, 6) + std::clamp(secondsPlayed, 0.0, double(INT32_MAX));
    return int32_t(seconds / 60);
}

int32_t minutesPlayed() { return clockMinutes(startTime, secondsTimer() - gameClock.startSeconds); }

int32_t scoreFor(int32_t points, int32_t minutes) {
    if (minutes <= 0 || points <= 0) return 0;
    int32_t whole = points / minutes, rest = points % minutes;
    // 25 points in 10 minutes stay at 2, 35 in 10 become 4.
    if (2 * rest > minutes || (2 * rest == minutes && whole % 2 == 1)) whole++;
    return whole;
}

void finishGame(int32_t winner) {
    const int32_t minutes = std::max(minutesPlayed(), 1);
    const int32_t points = handPoints(Computer);
    const int32_t won = winner == Human ? winPoints(points, stack[1], game.rules) : points;
    newEntry.points = scoreFor(won, minutes);
    newEntry.rules = rulesMark(game.rules);
    noteEnding(minutes, newEntry.points, won != points);
    playIfSoundOn(winner == Human ? SoundId::Tada : SoundId::Boo);
    if (settings.logGames != 0) writeLogEnd(minutes, winner, newEntry.points);
    sayResult();
    countGameEnd({opponent.level, winner == Human ? OutcomeWon : OutcomeLost, newEntry.points, minutes});
    loop.screenState = ScreenState::Result;
}

// Once a second the running game's minutes so far go into its marker, for a copy killed while it runs; at
// rest, where frames come a few a second, every frame looks.
void keepRunningMinutes() {
    if (!gameCounting() || (--gameClock.lookIn > 0 && !loop.resting)) return;
    gameClock.lookIn = ClockLookFrames;
    noteGameMinutes(minutesPlayed());
}

// A game left before its end counts abandoned: by a button of the menu bar, STARTEN or NOCHMAL, Escape or
// the close box.
void abandonRunningGame() {
    if (gameCounting()) countGameEnd({opponent.level, OutcomeAbandoned, 0, minutesPlayed()});
}

void runGameScreen() {
    runTableKeys();
    drawTable(loop.tableAction);
    beginTurns();
    if (game.gameInProgress == 0) startNewGame();
    if (game.currentPlayer == Human) {
        humanTurn(loop.tableAction);
        wishDialogActions(loop.tableAction);
    }
    if (game.currentPlayer == Computer) {
        if (loop.tableAction == DrawPressed) loop.tableAction = NoAction;   // ZIEHEN is not the computer's
        computerTurn();
    }
    view().drawTurns();                         // what the turns pointed at and showed
    int32_t winner = findWinner();
    if (winner != 0) finishGame(winner);
    else keepRunningMinutes();
}

bool gameScreenIsStill() {
    return game.gameInProgress != 0 && game.currentPlayer == Human && game.computerStep == 0 &&
           game.drawTwoPending == 0 && game.skipPending == 0 && view().tableStill();
}
