// moves.cpp -- the rules' moves as the game plays them: with sound, log line and speech, seen by the computer
#include "moves.h"

#include "game/rules/rules.h"
#include "hint.h"
#include "motion.h"
#include "opponent.h"
#include "spoken.h"
#include "story.h"
#include "store/gamelog.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/focus.h"

int32_t cardsToDeal() { return cardsDealt(settings.cardsAtStart); }

// After every load and save of the settings: before a game is dealt, both card counts are cardsToDeal. A game that has been dealt keeps its own counts: the hands still hold their cards, also
// after the game was left for another screen.
void setCardCounts() {
    if (game.gameInProgress != 0) return;
    hands.count[Human] = cardsToDeal();
    hands.count[Computer] = cardsToDeal();
}

void loadSettingsAndCounts() {
    loadSettingsAndScores();
    setCardCounts();
}

void saveSettingsAndCounts() {
    saveSettingsAndScores();
    setCardCounts();
}

void dealCards() { dealHands(cardsToDeal()); }

static void drawSound(bool drew) {
    playIfSoundOn(drew ? SoundId::Swash : SoundId::Error);
}

void drawCards(PlayerId player, int32_t count) {
    const int32_t held = hands.count[player];
    drawSound(drawFromStock(player, count));
    noteDrawn(player, held);
}

int32_t playCard(PlayerId player, int32_t slot) {
    const int32_t laid = layIfLegal(player, slot);
    playIfSoundOn(laid ? SoundId::Swash : SoundId::Error);
    return laid;
}

static std::string_view whoMoves(PlayerId player) {
    return text(player == Human ? TextId::ThePlayer : TextId::TheComputer);
}

static std::string_view theOther(PlayerId player) {
    return text(player == Human ? TextId::TheComputerAfter : TextId::ThePlayerAfter);
}

// A 7 laid on a waiting 7 (7er addieren), an 8 on a waiting 8 (8er weitergeben): what it passes on.
static void logAnswer(PlayerId player, const Situation& before, Card laid) {
    const Waiting left = leftByLay(before, laid);
    if (laid.value == Seven)
        logMove(fill<TextId::SevenOnSeven>(whoMoves(player), theOther(player), countWords(cardsServed(left))));
    else logMove(fill<TextId::EightOnEight>(whoMoves(player), theOther(player)));
}

bool layFromHand(PlayerId player, int32_t slot) {
    const Card laid = slot >= 1 && slot <= DeckSize ? hands.cards[player][slot] : Card();
    const Situation before = situationNow();
    if (!playCard(player, slot)) return false;
    noteLaid(player, slot, laid);
    endWish();
    logMove(fill<TextId::LaysCard>(whoMoves(player), cardName(laid)));
    if (answerable(before)) logAnswer(player, before, laid);
    opponentSawLay(player, laid);
    game.drawnToLay = 0;
    if (mauDue(game.rules, hands.count[player])) {
        game.mauOwed = player;
        if (player == Computer) sayMau(Computer);   // the computer never forgets
    }
    return true;
}

void sayMau(PlayerId player) {
    if (game.mauOwed != player) return;
    game.mauOwed = 0;
    logMove(fill<TextId::SaysMau>(whoMoves(player)));
}

bool mauForgotten(PlayerId player) {
    if (game.mauOwed != player) return false;
    game.mauOwed = 0;
    logMove(fill<TextId::MauForgotten>(whoMoves(player)));
    drawCards(player, MauPenalty);
    opponentSawDraw(player, 0);
    return true;
}

void initTurnState() {
    startTurnState(settings.computerBegins != 0 ? Computer : Human);
    opponentNewGame();
    resetStory();
    tellStory(houseRulesTold());                // the first frames say which house rules are on
    resetHint();
}

void logMove(std::string_view line) {
    if (settings.logGames != 0) writeLogLine(line, AppendLine);
    sayLine(line);
    tellStory(line);
}

bool consumeWaitingEffects(PlayerId player) {
    if (answersWaiting(player)) return false;   // served only when the player draws instead of answering
    return serveWaiting(player);
}

bool serveWaiting(PlayerId player) {
    const std::string_view who = whoMoves(player);
    const int32_t held = hands.count[player];
    const Served served = serveWaitingEffects(player);
    if (served.drewTwo) {
        noteDrawn(player, held);
        logMove(served.sevens > 1 ? fill<TextId::DrawsForSevens>(who, countWords(served.sevens),
                                                             countWords(cardsServed(Waiting{served.sevens, 0})))
                                  : fill<TextId::DrawsTwoForSeven>(who));
        drawSound(!served.stockEmpty);
        opponentSawDraw(player, 0);
    }
    const bool forAs = stack[1].value == As;    // Ass setzt aus; else an 8 lies
    if (served.skipped) logMove(forAs ? fill<TextId::SkippedForAs>(who) : fill<TextId::SkippedForEight>(who));
    return served.skipped;
}

void applyLaidCard(PlayerId player, int32_t value, int32_t suit) {
    takeEffect(value, player, suit);
    if (value != Bube) return;
    if (player == Computer) {
        logMove(fill<TextId::WishesSuit>(whoMoves(Computer), suitName(game.wishedSuit)));
        return;
    }
    game.wishDialogOpen = 1;
    placeFocusAtStart();                        // on JA
    if (hands.count[Human] > 0) sayWishQuestion();   // a Bube laid last wins: no wish to ask for
}
