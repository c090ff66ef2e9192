// turn_test.cpp -- the turn engine under the house rules: what may be laid, what a card leaves waiting, when it
// may be answered; and whole seeded games under every switch and preset, each move checked
#include <gtest/gtest.h>

#include <bit>

#include "game/rules/rules.h"
#include "game/rules/turn.h"
#include "game/strategies/strategy.h"
#include "platform/chance.h"
#include "testkit.h"

namespace {

// Tests the turn rules from two sides: tables of single situations put to the rule functions, and
// whole games played through the engine on the global table. The rule sets are the defaults with
// one switch turned on through a pointer to member, or a preset, and the tables share them as
// constants. In a whole game each turn first asks whether the player may answer what waits and
// otherwise serves it; then a strategy chooses, a card is laid or drawn, and the turn passes on.
// Each game is seeded with its own number, so its shuffle comes out the same on every run.
HouseRules only(int32_t HouseRules::*f) {
    HouseRules r;
    r.*f = 1;
    return r;
}

// standard needs no initializer because HouseRules gives its fields default values. The presets
// are made before main runs, so presetRules must not rely on another file's global that is itself
// set up at run time.
const HouseRules standard, kneipe = presetRules(PresetKneipe), familie = presetRules(PresetFamilie);
const HouseRules sevensAdd = only(&HouseRules::sevensAdd), eightsPassOn = only(&HouseRules::eightsPassOn);
const HouseRules noBubeOnBube = only(&HouseRules::noBubeOnBube), asSkips = only(&HouseRules::asSkips);

}  // namespace

TEST(Turn, WhatMayBeLaidUnderEachRule) {
    // A wish of 0 is none. In Waiting the first number counts the 7s not yet served, the second is
    // a skip: {2, 0} stands for four cards to draw.
    struct Case { HouseRules rules; Card open; int32_t wish; Waiting waiting; Card c; bool legal; const char* why; };
    // Neighbouring cases differ in one thing. Under sevensAdd the Koenig Herz is refused with {1,
    // 0} and allowed with {}, so the limit hangs on what waits, not on the open 7. The Bube Pik is
    // refused although Pik is wished: the ban outranks the wish.
    const Case cases[] = {
        {standard, {Nine, Herz}, 0, {}, {Koenig, Herz}, true, "same suit"},
        {standard, {Nine, Herz}, 0, {}, {Ten, Karo}, false, "neither suit nor value"},
        {standard, {Bube, Herz}, 0, {}, {Bube, Pik}, true, "a Bube on a Bube"},
        {standard, {Seven, Herz}, 0, {1, 0}, {Seven, Pik}, true, "a 7 waits, served before laying: any fitting card"},
        {standard, {Seven, Herz}, 0, {1, 0}, {Koenig, Herz}, true, "... as ever"},
        {sevensAdd, {Seven, Herz}, 0, {1, 0}, {Seven, Pik}, true, "7er addieren: a 7 answers a 7"},
        {sevensAdd, {Seven, Herz}, 0, {1, 0}, {Koenig, Herz}, false, "... and nothing else does"},
        {sevensAdd, {Seven, Herz}, 0, {2, 0}, {Bube, Herz}, false, "... not even a Bube"},
        {sevensAdd, {Seven, Herz}, 0, {}, {Koenig, Herz}, true, "a 7 served: any fitting card again"},
        {kneipe, {Seven, Herz}, 0, {1, 0}, {Seven, Kreuz}, true, "KNEIPE adds 7s"},
        {familie, {Seven, Herz}, 0, {1, 0}, {Nine, Herz}, false, "FAMILIE adds 7s"},
        {eightsPassOn, {Eight, Herz}, 0, {0, 1}, {Eight, Karo}, true, "8er weitergeben: an 8 answers an 8"},
        {eightsPassOn, {Eight, Herz}, 0, {0, 1}, {Nine, Herz}, false, "... and nothing else does"},
        {eightsPassOn, {Eight, Herz}, 0, {}, {Nine, Herz}, true, "an 8 served: any fitting card again"},
        {sevensAdd, {Eight, Herz}, 0, {0, 1}, {Nine, Herz}, true, "7er addieren leaves an 8 as it was"},
        {noBubeOnBube, {Bube, Herz}, Pik, {}, {Bube, Pik}, false, "Kein Bube auf Bube"},
        {noBubeOnBube, {Bube, Herz}, Pik, {}, {Seven, Pik}, true, "... the wished suit still lies"},
        {noBubeOnBube, {Nine, Herz}, 0, {}, {Bube, Pik}, true, "... a Bube on anything else"},
        {kneipe, {Bube, Herz}, Karo, {}, {Bube, Karo}, false, "KNEIPE keeps Buben off Buben"},
        {familie, {Bube, Herz}, Karo, {}, {Bube, Karo}, true, "FAMILIE does not"},
        {asSkips, {As, Herz}, 0, {0, 1}, {As, Pik}, true, "an As skips, but is not passed on: it was served"},
    };
    for (const Case& k : cases) {
        const Situation s{k.open, k.wish, k.waiting, k.rules};
        // layable returns a set of cards with one bit each; the comparison with 0 makes a bool of
        // the masked bit, which would otherwise not equal true.
        EXPECT_EQ((layable(s) & cardBit(k.c)) != 0, k.legal) << k.why;
    }
}

TEST(Turn, WhatALaidCardLeavesAndWhoIsServedIt) {
    struct Case { HouseRules rules; Waiting before; Card laid; Waiting left; int32_t drawn; bool answerable;
                  const char* why; };
    // Each 7 adds two cards, so a third one on {2, 0} leaves {3, 0} and six to draw. A skip does
    // not add up: an 8 laid on {0, 1} leaves {0, 1} again.
    const Case cases[] = {
        {standard, {}, {Seven, Herz}, {1, 0}, 2, false, "a 7: the next player draws two"},
        {standard, {}, {Eight, Herz}, {0, 1}, 0, false, "an 8: the next player is skipped"},
        {standard, {}, {As, Herz}, {}, 0, false, "an As does nothing"},
        {standard, {}, {Bube, Herz}, {}, 0, false, "a Bube only wishes"},
        {sevensAdd, {}, {Seven, Herz}, {1, 0}, 2, true, "7er addieren: the first 7, two cards"},
        {sevensAdd, {1, 0}, {Seven, Pik}, {2, 0}, 4, true, "... answered: four"},
        {sevensAdd, {2, 0}, {Seven, Karo}, {3, 0}, 6, true, "... six"},
        {sevensAdd, {3, 0}, {Seven, Kreuz}, {4, 0}, 8, true, "... eight"},
        {eightsPassOn, {0, 1}, {Eight, Pik}, {0, 1}, 0, true, "8er weitergeben: the skip goes back"},
        {asSkips, {}, {As, Herz}, {0, 1}, 0, false, "Ass setzt aus"},
        {kneipe, {}, {As, Herz}, {0, 1}, 0, false, "KNEIPE: an As skips"},
        {kneipe, {1, 0}, {Seven, Herz}, {2, 0}, 4, true, "KNEIPE: 7s add"},
        {familie, {}, {As, Herz}, {}, 0, false, "FAMILIE: an As does nothing"},
    };
    for (const Case& k : cases) {
        // The open card is the same in every case, even where the laid card would not fit it:
        // leftByLay is asked only what the card leaves, not whether it may be laid.
        const Situation before{{Seven, Kreuz}, 0, k.before, k.rules};
        const Waiting left = leftByLay(before, k.laid);
        EXPECT_EQ(left, k.left) << k.why;
        EXPECT_EQ(cardsServed(left), k.drawn) << k.why;
        // For the next player the laid card is the open one, so the second situation is built from
        // it and from what it left.
        EXPECT_EQ(answerable(Situation{k.laid, 0, left, k.rules}), k.answerable) << k.why;
    }
}

TEST(Turn, DrawnCardsAndScoresByTheRules) {
    // Either of two switches gives this right; drawUntilFits does so with layDrawnCard off.
    EXPECT_FALSE(drawnMayBeLaid(standard));
    EXPECT_TRUE(drawnMayBeLaid(only(&HouseRules::layDrawnCard)));
    EXPECT_TRUE(drawnMayBeLaid(only(&HouseRules::drawUntilFits)));
    EXPECT_EQ(winPoints(10, {Bube, Herz}, standard), 10);
    // The switch and the last card must both agree: with it on, a Bube makes 20 of 10, while an As
    // leaves 10.
    EXPECT_EQ(winPoints(10, {Bube, Herz}, only(&HouseRules::bubeLastDouble)), 20);
    EXPECT_EQ(winPoints(10, {As, Herz}, only(&HouseRules::bubeLastDouble)), 10);
    EXPECT_FALSE(mauDue(standard, 1));
    EXPECT_TRUE(mauDue(familie, 1));
    EXPECT_FALSE(mauDue(familie, 2));
}

// Whole seeded games of two computer players on the game's own table, through the engine, under every rule
// set: every card kept, every card laid legal when laid, what waits served in full, each game ending.
TEST(Turn, WholeGamesUnderEveryRuleSetKeepTheRules) {
    for (const HouseRules& rules : everyRuleSet())
        for (int32_t level : {LevelNormal, LevelStark}) {
            int32_t ended = 0;
            for (int64_t seed = 1; seed <= 40; seed++) {
                resetAll();
                // Before shuffleStack, which takes its order from the seeded numbers, and after
                // resetAll, so that nothing of the game before carries over.
                seedRandom(seed);
                buildDeck();
                shuffleStack();
                dealHands(5);
                game.rules = rules;
                startTurnState(Computer);
                game.wishDialogOpen = 0;
                // The limit of 400 stops a game that would go on for ever; a skipped turn counts
                // towards it as well.
                for (int32_t turn = 0; turn < 400 && findWinner() == 0; turn++) {
                    const PlayerId p = PlayerId(game.currentPlayer), o = p == Human ? Computer : Human;
                    ASSERT_EQ(stackCount() + hands.count[Human] + hands.count[Computer], DeckSize);
                    // Asked before anything is served: once the cards for a 7 were drawn, there
                    // would be nothing left to answer.
                    const bool answering = answersWaiting(p);
                    if (!answering) {
                        // Taken before serving, which moves cards from the stock to the hand. The
                        // open card lies in the stack too but cannot be drawn, hence the 1 less.
                        // With two 7s waiting and three cards in the stock, the hand must grow by
                        // three, not four.
                        const int32_t held = hands.count[p], stock = stackCount() - 1;
                        const int32_t owed = cardsServed(Waiting{game.drawTwoPending, 0});
                        const bool skipped = serveWaitingEffects(p).skipped;
                        ASSERT_EQ(hands.count[p], held + std::min(owed, stock)) << "the whole sum is drawn";
                        // Goes past the hand-over at the end of the loop, so who moves next is
                        // left to serveWaitingEffects.
                        if (skipped) continue;
                    }
                    // Made after serving, so the strategy also sees the cards just drawn.
                    const StrategyView v = seatView(p, hands, stack, situationNow(), Knowledge());
                    const Choice ch = level == LevelNormal ? chooseNormal(v) : chooseStark(v, Tuning());
                    // Only NORMAL is held to this; STARK may decline, and the branch without a
                    // card then serves what waits.
                    if (answering && level == LevelNormal) {
                        ASSERT_GT(ch.slot, 0) << "NORMAL answers what it can answer";
                    }
                    if (ch.slot > 0) {
                        // A copy, because the slot no longer holds this card once it is laid, and
                        // takeEffect still needs it.
                        const Card c = hands.cards[p][ch.slot];
                        ASSERT_TRUE(layable(situationNow()) & cardBit(c)) << cardName(c) << " laid illegally";
                        ASSERT_TRUE(layIfLegal(p, ch.slot));
                        // The old wish ends before the new card takes effect; the other way round,
                        // a Bube's new wish would be ended at once.
                        endWish();
                        // Without a wished suit the card's own is passed, so the argument always
                        // names a suit.
                        takeEffect(c.value, p, ch.suit >= 1 ? ch.suit : c.suit);
                    } else {
                        // Declining an answer means being served now. If that does not skip the
                        // player, the turn's own card is still drawn on top.
                        if (answering && serveWaitingEffects(p).skipped) continue;
                        drawFromStock(p, 1);
                    }
                    game.currentPlayer = o;
                }
                ended += findWinner() != 0;
            }
            // Not all 40, since the turn limit may cut a game short; 31 are enough.
            EXPECT_GT(ended, 30) << "most games end";
        }
}
