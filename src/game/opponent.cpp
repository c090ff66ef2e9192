// opponent.cpp -- which computer plays, what it saw the human do, and the choice its level makes
#include "opponent.h"

#include "game/rules/rules.h"

Opponent opponent;

void resetOpponent() { opponent = Opponent(); }

void opponentNewGame() {
    opponent.decisions = 0;
    knowNewGame(opponent.known, hands.count[Human]);
    if (game.currentPlayer == Human && wishInForce() == 0) opponent.known.faced = stack[1];
}

void opponentSawLay(PlayerId player, Card laid) {
    if (player == Human) knowOtherLaidOn(opponent.known, laid, (opponent.tuning.ideas & ReadLays) != 0);
}

void opponentSawDraw(PlayerId player, int32_t insteadOfLaying) {
    if (player != Human) return;
    const CardSet lacking = insteadOfLaying != 0 ? layable(situationNow()) : 0;
    knowOtherDrew(opponent.known, hands.count[Human], lacking);
}

// NORMAL reads nothing of what the human does: only the stronger levels note what the human faces.
void opponentLeaves(Card open, int32_t wish) {
    if (opponent.level == LevelNormal) return;
    opponent.known.faced = open;
    opponent.known.facedWish = wish;
}

StrategyView viewFor(PlayerId seat, const Knowledge& known) {
    return seatView(seat, hands, stack, situationNow(), known);
}

Choice opponentChoice() {
    const StrategyView view = viewFor(Computer, opponent.known);
    if (opponent.level == LevelNormal) return chooseNormal(view);
    if (opponent.level != LevelMeister) return chooseStark(view, opponent.tuning);
    return chooseMeister(view, opponent.tuning, decisionSeed(opponent.seed, ++opponent.decisions));
}
