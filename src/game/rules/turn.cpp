// turn.cpp -- the turn engine: legality, what a laid card leaves waiting, and answering it, by the house rules
#include "turn.h"

// Works on the passed values alone and changes no game state; answerable and layable test the same
// two conditions, so a change to one belongs in the other too.
bool answerable(const Situation& s) {
    if (s.waiting.sevens > 0 && s.rules.sevensAdd != 0) return true;
    return s.waiting.skip > 0 && s.rules.eightsPassOn != 0 && s.open.value == Eight;
}

CardSet layable(const Situation& s) {
    if (s.waiting.sevens > 0 && s.rules.sevensAdd != 0) return valueSet(Seven);
    if (s.waiting.skip > 0 && s.rules.eightsPassOn != 0 && s.open.value == Eight) return valueSet(Eight);
    const CardSet plain = layableOn(s.open, s.wish);
    return s.rules.noBubeOnBube != 0 && s.open.value == Bube ? plain & ~bubenSet : plain;
}

bool answers(const Situation& s, CardSet own) { return answerable(s) && (own & layable(s)) != 0; }

Waiting leftByLay(const Situation& s, Card laid) {
    Waiting w;
    // With sevensAdd, two 7s waiting and a third laid make 3, a draw of six; without it the count
    // is 1.
    if (laid.value == Seven) w.sevens = (s.rules.sevensAdd != 0 ? s.waiting.sevens : 0) + 1;
    if (laid.value == Eight || (laid.value == As && s.rules.asSkips != 0)) w.skip = 1;
    return w;
}
