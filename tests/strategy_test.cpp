// strategy_test.cpp -- STARK and MEISTER: clear positions, what the computer may know, and NORMAL untouched
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/moves.h"
#include "game/rules/cards.h"
#include "game/computer.h"
#include "game/opponent.h"
#include "game/rules/rules.h"
#include "game/strategies/strategy.h"
#include "game/table.h"
#include "shell/gamescreen.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

// The card game's own state alone: the choosing tests need no page, sound or files.
void resetTheCardGame() {
    // These resets leave opponent.level at its starting value, so a test that wants STARK or
    // MEISTER sets the level after the call.
    resetCards();
    resetGameState();
    resetOpponent();
}

// The two files must lie in the folder before startUp runs. The screen, the running game and the
// level are set last, because resetAll clears the opponent along with everything else and would
// undo an earlier choice of level.
void startGame(const std::string& name, int32_t level) {
    std::string folder = tempFolder(name);
    std::filesystem::create_directories(folder + "/data");
    // The stream is a temporary, so the line is flushed and the file closed by the end of this
    // statement, before the game is started on the folder.
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,0,0\r\n";
    writeClassicView(folder);
    resetAll();
    headless::setGameFolder(folder);
    startUp();
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    opponent.level = level;
}

// STARK's game with these cards, the human to play.
void humansTurnWith(const std::string& name, Card open, const std::vector<Card>& human, const std::vector<Card>& computer) {
    // The order matters: startGame resets the cards, so the table is laid after it, and
    // initTurnState comes last because the computer's knowledge begins with the number of cards
    // the human holds at that moment. With a human hand of three, known.groupCount[1] is 3
    // afterwards.
    startGame(name, LevelStark);
    setTable(open, human, computer);
    game.currentPlayer = Human;
    settings.computerBegins = 0;
    initTurnState();
}

// The bound of 400 frames turns a game that stands still into a failed test instead of an endless
// loop. The ASSERT ends this helper, not the test that called it, which runs on with the failure
// recorded.
void waitForHumansTurn() {
    for (int i = 0; i < 400 && game.currentPlayer != Human; i++) runFrames(1);
    ASSERT_EQ(game.currentPlayer, Human);
}

// Until the human may move: a skip that waits for the human (an 8, an As by Ass setzt aus) and cannot be
// answered is served first, and the computer moves again.
bool humanMayMove() {
    // The turn alone is not enough: with skipPending set, the human may act just when
    // answersWaiting finds something to answer it with. Otherwise more frames must run.
    return game.currentPlayer == Human && (game.skipPending == 0 || answersWaiting(Human));
}

// Stopping at the human's turn, as waitForHumansTurn does, could hand back a position where a
// click is not yet a move, so this waits for the stricter condition.
void waitUntilHumanMayMove() {
    for (int i = 0; i < 400 && !humanMayMove(); i++) runFrames(1);
    ASSERT_TRUE(humanMayMove());
}

// A random position for the quick count: the hand held, the open card, the other side's count.
struct Dealt { CardSet own; Card open; int otherCount; };
// One shuffled deck supplies everything, so the open card, order[0], can't also be in the hand,
// order[1] to order[held]. Both counts run from 1 to 9, which leaves at least 32 - 1 - 9 = 22
// unseen cards, enough for the largest other hand.
Dealt dealtPosition(std::mt19937& rng) {
    std::vector<int> order(32);
    for (int i = 0; i < 32; i++) order[size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), rng);
    const int held = 1 + int(rng() % 9), otherCount = 1 + int(rng() % 9);
    CardSet own = 0;
    for (int i = 1; i <= held; i++) own |= CardSet(1) << order[size_t(i)];
    return {own, cardAt(order[0]), otherCount};
}

// Every unseen card as likely as another to be in the other hand.
void evenChances(CardSet unseen, int otherCount, float chance[32]) {
    // The unseen set must not be empty, or this divides by zero. With four own cards and the open
    // one known, 27 are unseen, and another hand of five gives each of them 5/27, about 0.19.
    // Summed over the unseen cards the chances give the other hand's size again.
    const float even = float(otherCount) / float(std::popcount(unseen));
    for (int c = 0; c < 32; c++) chance[c] = (unseen >> c & 1) ? even : 0.0f;
}

}  // namespace

// Follows one other hand through draws and lays. Groups are numbered from 1, the oldest first, and
// each has a count and a mask of cards it can't contain. The counts must add up to the hand: 3,
// then 4, 6, 5, 4 and at last 3.
TEST(Knowledge, DrawsMarkTheCardsHeldThenAndLaysTakeFromTheOldest) {
    Knowledge k;
    knowNewGame(k, 3);
    ASSERT_EQ(k.groups, 1);
    const CardSet onHerz9 = layableOn(card(3, 1), 0);
    // The second argument is the hand's size after the draw, so going from 3 to 4 makes one new
    // card. The mask describes the cards held before it.
    knowOtherDrew(k, 4, onHerz9);
    ASSERT_EQ(k.groups, 2) << "the three held lack what fitted; the drawn card may be anything";
    EXPECT_EQ(k.groupCount[1], 3);
    EXPECT_EQ(k.groupLacks[1], onHerz9);
    EXPECT_EQ(k.groupCount[2], 1);
    EXPECT_EQ(k.groupLacks[2], 0u);
    knowOtherDrew(k, 6, 0);                     // two for a 7: nothing told
    EXPECT_EQ(k.groups, 2) << "merged into the newest group, whose mask is the same";
    EXPECT_EQ(k.groupCount[2], 3);
    // Karo Dame shares neither suit nor value with Herz 9, so the mask of group 1 does not rule it
    // out, and the count comes off there: 3 becomes 2.
    knowOtherLaid(k, card(6, 2));               // Karo Dame: it may come from the oldest group
    EXPECT_EQ(k.groupCount[1], 2);
    knowOtherLaid(k, card(8, 1));               // Herz As fitted Herz 9, so it came in later
    EXPECT_EQ(k.groupCount[1], 2);
    EXPECT_EQ(k.groupCount[2], 2);
    EXPECT_EQ(k.misled, 0);
    // The size given equals the four already held, so no card is added and the mask falls on both
    // groups. After that no group can account for a Pik 10, and its arrival contradicts what is
    // believed.
    knowOtherDrew(k, 4, layableOn(card(2, 3), 0));   // a draw on Pik 8 that no card answers: all four marked
    knowOtherLaid(k, card(4, 3));               // yet Pik 10 comes: a draw made by choice, the marks go
    EXPECT_EQ(k.misled, 1);
    // The contradiction folds the groups into one without a mask: four cards less the Pik 10 leave
    // three about which nothing is assumed.
    ASSERT_EQ(k.groups, 1);
    EXPECT_EQ(k.groupCount[1], 3);
    EXPECT_EQ(k.groupLacks[1], 0u);
}

// Each case starts from four unmarked cards and one lay, so three remain and the mask shows just
// what that lay told. No expected mask contains a Bube, even where one would have fitted: laying
// another card does not show that a Bube is missing.
TEST(Knowledge, ALayIsReadAsTheHighestCardThatFitted) {
    auto cards = [](std::vector<Card> list) {
        CardSet s = 0;
        for (Card c : list) s |= cardBit(c);
        return s;
    };
    struct Case { Card open; int wish; Card laid; bool read; CardSet lacks; const char* why; };
    const Case cases[] = {
        {card(3, 1), 0, card(4, 1), true, cards({card(6, 1), card(7, 1), card(8, 1)}),
         "Herz 10 on Herz 9: no higher Herz; the lower ones and the other 9s may still be held"},
        {card(3, 1), 0, card(3, 3), true, cards({card(4, 1), card(6, 1), card(7, 1), card(8, 1)}),
         "Pik 9 on Herz 9: no Herz above a 9"},
        {card(8, 2), 0, card(5, 4), true, (suitSet(Karo) | valueSet(As)) & ~bubenSet,
         "a Bube on Karo As: nothing else fitted, neither Karo nor an As"},
        {card(5, 1), Pik, card(2, 3), true, cards({card(3, 3), card(4, 3), card(6, 3), card(7, 3), card(8, 3)}),
         "Pik 8 under a wish of Pik: no higher Pik"},
        {card(3, 1), 0, card(4, 1), false, 0u, "lays are not read unless asked"},
        {Card(), 0, card(4, 1), true, 0u, "nothing is read when the open card faced is unknown"},
    };
    for (const Case& k : cases) {
        Knowledge known;
        knowNewGame(known, 4);
        // The reading needs the card and the wish the other side had to answer, so both are set
        // before the lay. An empty card stands for not knowing, as the last case shows.
        known.faced = k.open;
        known.facedWish = k.wish;
        knowOtherLaidOn(known, k.laid, k.read);
        ASSERT_EQ(known.groups, 1) << k.why;
        EXPECT_EQ(known.groupCount[1], 3) << k.why;
        EXPECT_EQ(known.groupLacks[1], k.lacks) << k.why;
        EXPECT_EQ(known.faced, Card()) << "the next lay needs the next open card: " << k.why;
    }
}

// The marks are guesses about how the other side plays, and a single contradiction has to switch
// them off for the lays that follow. The count must stay right throughout, contradiction or not:
// 4, 3, then 2.
TEST(Knowledge, OnceALayProvesAReadingWrongLaysAreNoLongerRead) {
    Knowledge k;
    knowNewGame(k, 4);
    k.faced = card(3, 1);
    knowOtherLaidOn(k, card(4, 1), true);       // Herz 10 on Herz 9: no Herz As, it seems
    ASSERT_NE(k.groupLacks[1] & cardBit(card(8, 1)), 0u);
    k.faced = card(4, 1);
    knowOtherLaidOn(k, card(8, 1), true);       // yet the Herz As comes: no greedy player
    EXPECT_EQ(k.misled, 1);
    EXPECT_EQ(k.groupCount[1], 2);
    EXPECT_EQ(k.groupLacks[1], 0u);
    k.faced = card(8, 1);
    // The faced card is set again because a lay clears it. Without that the mask would stay empty
    // for lack of an open card, and the check would say nothing about misled.
    knowOtherLaidOn(k, card(3, 1), true);       // Herz 9 on Herz As would have told of no Herz above 9
    EXPECT_EQ(k.groupLacks[1], 0u) << "a player who lays as it likes tells nothing by its lays";
}

TEST(Knowledge, ChancesFollowTheUnseenCardsAndTheTrustInDraws) {
    // The view has one open card and two own ones, so 29 of 32 are unseen and an even share for
    // two cards is 2/29, about 0.069. The draw on Pik 8 rules some of them out, and their share
    // moves to the rest.
    StrategyView v = position(card(3, 1), 0, {card(4, 2), card(6, 4)}, 2, {card(2, 3)});
    float chance[32];
    Tuning t;
    holdChances(v, t, chance);
    EXPECT_EQ(chance[cardIndex(card(4, 2))], 0.0f) << "an own card";
    EXPECT_EQ(chance[cardIndex(card(3, 1))], 0.0f) << "the open card";
    EXPECT_EQ(chance[cardIndex(card(7, 3))], 0.0f) << "a Pik after a draw on Pik 8";
    EXPECT_EQ(chance[cardIndex(card(5, 1))], 0.0f) << "a Bube after that draw";
    EXPECT_GT(chance[cardIndex(card(7, 1))], 2.0f / 29.0f) << "the rest is likelier than an even share";
    float sum = 0.0f;
    for (float c : chance) sum += c;
    EXPECT_NEAR(sum, 2.0f, 1e-4f) << "the chances add up to the cards held";
    // With no trust the mask of the draw counts for nothing, so the Pik that had no chance above
    // returns to the even share of 2/29.
    t.trustPercent = 0;
    holdChances(v, t, chance);
    EXPECT_NEAR(chance[cardIndex(card(7, 3))], 2.0f / 29.0f, 1e-6f) << "no trust: every unseen card alike";
}

// Slots count from 1, and a suit of 0 means that the wish is not checked. Where meisterToo is
// false, STARK alone is asked.
TEST(Strategy, ClearPositionsGetTheClearAnswer) {
    struct Case { StrategyView view; int slot; int suit; bool meisterToo; const char* why; };
    // In the first case the other side's last card can't answer Pik 9, since it drew when Pik 9
    // lay open. After the Herz König it might be a Herz and end the game, so slot 2 is right
    // although both cards fit Herz 9.
    const Case cases[] = {
        {position(card(3, 1), 0, {card(7, 1), card(3, 3)}, 1, {card(3, 3)}), 2, 0, true,
         "the only safe card: Pik 9 against a last card that drew on Pik 9"},
        {position(card(4, 2), 0, {card(6, 2), card(5, 1), card(1, 3)}, 5), 1, 0, true,
         "the Bube is held back while the Karo Dame fits"},
        {position(card(3, 1), 0, {card(8, 1), card(1, 1), card(6, 4)}, 1), 2, 0, true,
         "the 7 against a player with one card, not the As"},
        {position(card(4, 3), 0, {card(8, 3), card(2, 3), card(2, 4)}, 4), 2, 0, false,
         "an 8 when the other 8 can follow it"},
        {position(card(4, 4), 0, {card(5, 2), card(3, 1), card(6, 1), card(1, 3), card(7, 3)}, 4, {card(2, 3)}), 1, Pik,
         true, "only the Bube fits: wish Pik, held as much as Herz but lacked by the other side"},
        {position(card(4, 4), 0, {card(5, 2), card(3, 1), card(6, 1), card(1, 3), card(7, 3)}, 4, {card(2, 1)}), 1, Herz,
         true, "the same hand against a lack of Herz wishes Herz"},
        {position(card(3, 2), Pik, {card(3, 3), card(5, 4)}, 3), 1, 0, true, "under a wish of Pik the Pik 9, not the Bube"},
        {position(card(3, 1), 0, {card(5, 1)}, 6), 1, 0, true, "the last card goes"},
    };
    const Tuning t;
    for (const Case& k : cases) {
        const Choice stark = chooseStark(k.view, t);
        EXPECT_EQ(stark.slot, k.slot) << "STARK: " << k.why;
        if (k.suit) {
            EXPECT_EQ(stark.suit, k.suit) << "STARK: " << k.why;
        }
        if (!k.meisterToo) continue;
        // The last argument is the seed of the search. A fixed one makes a failure here
        // repeatable.
        const Choice meister = chooseMeister(k.view, t, 5);
        EXPECT_EQ(meister.slot, k.slot) << "MEISTER: " << k.why;
        if (k.suit) {
            EXPECT_EQ(meister.suit, k.suit) << "MEISTER: " << k.why;
        }
    }
}

// The house rules change what is clearly best: STARK weighs them, MEISTER meets them in its imagined games.
TEST(Strategy, HouseRulesChangeTheClearAnswer) {
    // Each set turns on a single switch, so a changed answer can be put down to that rule and not
    // to a mixture.
    HouseRules asSkips, eightsPassOn, sevensAdd;
    asSkips.asSkips = 1;
    eightsPassOn.eightsPassOn = 1;
    sevensAdd.sevensAdd = 1;
    // The slot both lay under the plain rules, and STARK's (0: not asked) and MEISTER's under the house rule.
    struct Case { HouseRules rules; StrategyView view; int plain, stark, meister; const char* why; };
    // In the first case the Pik As and the Kreuz 10 both fit Pik 10. The plain rules choose slot
    // 1, the As; once an As skips, both levels must turn to slot 2, and the Herz 8 fits in neither
    // case.
    const Case cases[] = {
        {asSkips, position(card(4, 3), 0, {card(8, 3), card(4, 4), card(2, 1)}, 2), 1, 2, 2,
         "Ass setzt aus: an As with nothing to follow it is an 8 alone, the Kreuz 10 goes instead"},
        {eightsPassOn, position(card(3, 1), 0, {card(2, 1), card(3, 3), card(6, 1)}, 8), 1, 3, 2,
         "8er weitergeben: eight cards are likely to hold an 8 that passes the skip back"},
        {eightsPassOn, position(card(3, 1), 0, {card(2, 1), card(3, 3), card(6, 1)}, 5), 1, 0, 2,
         "8er weitergeben: the search sees the skip passed back"},
        {sevensAdd, position(card(3, 1), 0, {card(1, 1), card(3, 3), card(6, 4)}, 2), 1, 0, 2,
         "7er addieren: the search sees the 7 answered and four cards to draw"},
    };
    const Tuning t;
    for (const Case& k : cases) {
        // The view is copied so that its rules can be replaced. position leaves them at their
        // defaults, so the plain answer is checked first; without it, a position that gives the
        // new answer under any rules would pass as well.
        StrategyView v = k.view;
        if (k.stark != 0) {
            EXPECT_EQ(chooseStark(v, t).slot, k.plain) << "STARK, plain rules: " << k.why;
        }
        EXPECT_EQ(chooseMeister(v, t, 5).slot, k.plain) << "MEISTER, plain rules: " << k.why;
        v.rules = k.rules;
        if (k.stark != 0) {
            EXPECT_EQ(chooseStark(v, t).slot, k.stark) << "STARK: " << k.why;
        }
        EXPECT_EQ(chooseMeister(v, t, 5).slot, k.meister) << "MEISTER: " << k.why;
    }
}

// The play-outs' quick count must choose as STARK does when every unseen card is as likely as another.
TEST(Strategy, TheQuickCountChoosesAsTheChancesDo) {
    // The fixed seed deals the same 2000 positions on every run with the same standard library, so
    // the number in a failure message leads back to its position.
    std::mt19937 rng(31);
    int32_t bubenLaid = 0, sevensLaid = 0, draws = 0;
    for (int n = 0; n < 2000; n++) {
        const auto [own, open, otherCount] = dealtPosition(rng);
        // About one position in five has a wish, for a suit from 1 to 4. It is set whatever the
        // open card is, which covers more than a wish on a Bube.
        const int32_t wished = rng() % 5 == 0 ? 1 + int32_t(rng() % 4) : 0;
        const CardSet unseen = ~own & ~cardBit(open);
        float chance[32];
        evenChances(unseen, otherCount, chance);
        // Both wishes start at 0 so that they still compare equal when the pick is no Bube and
        // neither function names a suit.
        int32_t wishA = 0, wishB = 0;
        const Tuning t;
        // The result is a card index, or a negative number for a draw. starkPick reads the 32
        // chances, while starkPickEven gets the unseen set and must reach the same card and wish
        // without them.
        const int32_t a = starkPick(own, Situation{open, wished, {}, {}}, otherCount, chance, t, wishA);
        const int32_t b = starkPickEven(own, Situation{open, wished, {}, {}}, otherCount, unseen, t, wishB);
        ASSERT_EQ(a, b) << "position " << n;
        ASSERT_EQ(wishA, wishB) << "position " << n;
        if (a < 0) draws++;
        else if (cardAt(a).value == Bube) bubenLaid++;
        else if (cardAt(a).value == Seven) sevensLaid++;
    }
    // Agreement proves little if the positions are all alike, so these counts make sure that
    // draws, wishes and 7s took part in the comparison.
    EXPECT_GT(draws, 0) << "the positions include draws";
    EXPECT_GT(bubenLaid, 0) << "and Buben laid";
    EXPECT_GT(sevensLaid, 0) << "and 7s laid";
}

// The same under every house rule, now and then with 7s or an 8 waiting that may be answered.
TEST(Strategy, TheQuickCountChoosesAsTheChancesDoUnderEveryRule) {
    std::mt19937 rng(32);
    // everyRuleSet gives eleven sets: the plain rules, eight single switches and two presets. With
    // all eight switches on at once there are twelve, so 6000 positions are compared.
    std::vector<HouseRules> ruleSets = everyRuleSet();
    ruleSets.push_back(HouseRules{1, 1, 1, 1, 1, 1, 1, 1});
    for (const HouseRules& rules : ruleSets)
        for (int n = 0; n < 500; n++) {
            const auto [own, open, otherCount] = dealtPosition(rng);
            Waiting waiting;
            // Something can wait only on a card that causes it, so the open card decides: one to
            // three 7s on a 7, or a skip on an 8, each in about half of the cases. The other
            // positions have nothing waiting.
            if (open.value == Seven && rng() % 2 == 0) waiting.sevens = 1 + int32_t(rng() % 3);
            if (open.value == Eight && rng() % 2 == 0) waiting.skip = 1;
            const Situation now{open, 0, waiting, rules};
            const CardSet unseen = ~own & ~cardBit(open);
            float chance[32];
            evenChances(unseen, otherCount, chance);
            int32_t wishA = 0, wishB = 0;
            const Tuning t;
            const int32_t a = starkPick(own, now, otherCount, chance, t, wishA);
            ASSERT_EQ(a, starkPickEven(own, now, otherCount, unseen, t, wishB)) << "position " << n;
            ASSERT_EQ(wishA, wishB) << "position " << n;
            // A draw has no card to look up, so the sign is tested before cardAt. layable sees the
            // whole situation, so a card that would fit the open one but not answer what is
            // waiting fails here.
            if (a >= 0) {
                ASSERT_NE(layable(now) & cardBit(cardAt(a)), 0u) << "position " << n << ": a card that may be laid";
            }
        }
}

// Karo 10 and Pik Dame share neither suit nor value with Herz 9, and neither is a Bube. Slot 0 is
// how all three levels say that they draw.
TEST(Strategy, NothingToLayMeansDrawing) {
    const StrategyView v = position(card(3, 1), 0, {card(4, 2), card(6, 3)}, 4);
    EXPECT_EQ(chooseNormal(v).slot, 0);
    EXPECT_EQ(chooseStark(v, Tuning()).slot, 0);
    EXPECT_EQ(chooseMeister(v, Tuning(), 1).slot, 0);
}

// The search draws its random numbers from the seed it is given, so two calls with equal view,
// tuning and seed must agree in slot and wish. State kept from one call to the next would break
// this.
TEST(Strategy, MeisterRepeatsItselfForTheSameSeed) {
    std::mt19937 rng(77);
    for (int n = 0; n < 40; n++) {
        std::vector<int> order(32);
        for (int i = 0; i < 32; i++) order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        std::vector<Card> own;
        for (int i = 1; i <= 6; i++) own.push_back(cardAt(order[size_t(i)]));
        const StrategyView v = position(cardAt(order[0]), 0, own, 5);
        Tuning t;
        t.playouts = 300;
        const Choice a = chooseMeister(v, t, uint64_t(n)), b = chooseMeister(v, t, uint64_t(n));
        EXPECT_EQ(a.slot, b.slot);
        EXPECT_EQ(a.suit, b.suit);
    }
}

// The same history before two different human hands: the computer must not tell them apart.
TEST(NoCheating, TwoHumanHandsWithTheSameHistoryGetTheSameAnswers) {
    // Both worlds share the open card, the computer's hand, the human's card count and the Karo 10
    // in slot 1. The other three human cards differ, and so does the stock, which setTable builds
    // from the cards that nobody holds.
    const std::vector<Card> computer = {card(7, 2), card(8, 2), card(3, 3), card(5, 1), card(4, 4)};
    const std::vector<Card> humanHands[2] = {{card(4, 2), card(1, 1), card(6, 3), card(2, 4)},
                                             {card(4, 2), card(1, 4), card(6, 1), card(8, 3)}};
    std::vector<HouseRules> ruleSets = everyRuleSet();
    ruleSets.push_back(HouseRules{1, 1, 1, 1, 1, 1, 1, 1});   // every switch at once
    for (size_t r = 0; r < ruleSets.size(); r++)
    for (int32_t level : {LevelStark, LevelMeister}) {
        SCOPED_TRACE(testing::Message() << "rule set " << r);
        const HouseRules& rules = ruleSets[r];
        struct Seen { int32_t slot, suit, candidates; Card laid; };
        std::vector<Seen> seen[2];
        for (int world = 0; world < 2; world++) {
            // Each world begins with a full reset, so nothing learned in the first can reach the
            // second. The rules and the seed are set afterwards because the reset would clear
            // them.
            startGame("no-cheating", level);
            game.rules = rules;
            opponent.seed = 99;
            setTable(card(3, 2), humanHands[world], computer);
            game.currentPlayer = Human;
            // This comes after setTable, since what is known of the human starts from the size of
            // the hand on the table.
            opponentNewGame();
            for (int move = 0; move < 2; move++) {
                if (move == 0) clickAt(handX(Human, 1) + 35, handY(1) + 12);   // Karo 10, held in both
                else clickAt(382, 466);                                       // ZIEHEN, though a card may fit
                if (game.drawnToLay != 0) clickAt(382, 466);   // a drawn card that may be laid is kept: WEITER
                ASSERT_EQ(game.computerStep, 1) << "the computer chose in the same frame";
                // The plan is noted before more frames run, because a later move of the computer
                // in the same wait would overwrite it. The card laid is added after the wait, when
                // it lies on the stack.
                seen[world].push_back({game.chosenSlot, game.plannedSuit, game.candidateCount, Card()});
                waitUntilHumanMayMove();
                seen[world].back().laid = stack[1];
            }
        }
        // A failed ASSERT in the loop above would have left the test, so both worlds have two
        // moves here and can be compared index by index.
        for (size_t m = 0; m < seen[0].size(); m++) {
            EXPECT_EQ(seen[0][m].candidates, seen[1][m].candidates) << "level " << level << ", move " << m;
            EXPECT_EQ(seen[0][m].slot, seen[1][m].slot) << "level " << level << ", move " << m;
            EXPECT_EQ(seen[0][m].suit, seen[1][m].suit) << "level " << level << ", move " << m;
            EXPECT_EQ(seen[0][m].laid, seen[1][m].laid) << "level " << level << ", move " << m;
        }
    }
}

// What the test above guards against is real: a player told the other hand chooses by it here.
TEST(NoCheating, KnowingTheOtherHandWouldChangeTheChoice) {
    // Both Dames fit by value, so the choice rests on what the other side could answer with its
    // last card.
    const std::vector<Card> own = {card(6, 1), card(6, 3)};          // Herz Dame, Pik Dame on Karo Dame
    Choice told[2];
    const Card theirs[2] = {card(3, 1), card(3, 3)};                 // their last card: Herz 9 or Pik 9
    for (int world = 0; world < 2; world++) {
        StrategyView v = position(card(6, 2), 0, own, 1);
        // Marking everything except one card as lacking is the same as telling the player that
        // card. If it is the Herz 9, laying Herz Dame lets it go at once and ends the game, while
        // Pik Dame does not.
        v.known.groupLacks[1] = ~cardBit(theirs[world]);
        told[world] = chooseMeister(v, Tuning(), 3);
    }
    EXPECT_NE(told[0].slot, told[1].slot) << "each lays the suit the other side does not hold";
}

// Compares the game's own choosing with chooseNormal over 3000 random tables. The level is not
// set, so the test also depends on resetOpponent leaving the opponent at NORMAL.
TEST(Opponent, LevelZeroChoosesExactlyAsTheGreedyRule) {
    std::mt19937 rng(2024);
    for (int n = 0; n < 3000; n++) {
        resetTheCardGame();
        std::vector<int> order(32);
        for (int i = 0; i < 32; i++) order[size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        const int held = 1 + int(rng() % 12);
        std::vector<Card> computer;
        for (int i = 1; i <= held; i++) computer.push_back(cardAt(order[size_t(i)]));
        // The hand takes at most order[1] to order[12], so order[31] is free to be the human's
        // single card.
        setTable(cardAt(order[0]), {cardAt(order[31])}, computer);
        if (rng() % 4 == 0) game.computerWish = 1, game.wishedSuit = 1 + int32_t(rng() % 4);
        // The expected answer is worked out first, because chooseCard writes into the turn fields.
        // Empty knowledge is enough: NORMAL's answer may not depend on what the human has shown.
        const Choice expected = chooseNormal(viewFor(Computer, Knowledge()));
        chooseCard();
        ASSERT_EQ(game.chosenSlot, expected.slot) << n;
        // Slots count from 1 and the vector from 0, so slot 3 is computer[2]. Testing the slot
        // first keeps a draw, slot 0, from reading before the start of the vector.
        if (expected.slot && computer[size_t(expected.slot - 1)].value == Bube) {
            ASSERT_EQ(game.plannedSuit, expected.suit) << n;
        }
        ASSERT_EQ(opponent.decisions, 0) << "NORMAL never asks the strategies";
    }
}

// The rest of the turn reads the same fields at every level, so STARK and MEISTER must fill the
// candidates, their count, the chosen slot and the value or suit as NORMAL would. Their choice of
// card may differ, the form may not.
TEST(Opponent, StrongerLevelsFillTheTurnFieldsAsNormalDoes) {
    std::mt19937 rng(99);
    for (int32_t level : {LevelStark, LevelMeister}) {
        for (int n = 0; n < 150; n++) {
            resetTheCardGame();
            opponent.level = level;
            opponent.tuning.playouts = 200;
            std::vector<int> order(32);
            for (int i = 0; i < 32; i++) order[size_t(i)] = i;
            std::shuffle(order.begin(), order.end(), rng);
            const int held = 1 + int(rng() % 8);
            std::vector<Card> computer, human;
            for (int i = 1; i <= held; i++) computer.push_back(cardAt(order[size_t(i)]));
            // Indexes 20 to 24 lie beyond the computer's longest hand, which ends at order[8], so
            // no card is dealt twice.
            for (int i = 20; i < 25; i++) human.push_back(cardAt(order[size_t(i)]));
            setTable(cardAt(order[0]), human, computer);
            if (rng() % 4 == 0) game.humanWish = 1, game.wishedSuit = 1 + int32_t(rng() % 4);
            opponentNewGame();
            chooseCard();
            int32_t count = 0;
            for (int i = 1; i <= held; i++) {
                const Card c = hands.cards[Computer][i];
                // An entry holds the card's value if it may be laid and 0 if not. Values begin at
                // 1, so 0 can't be mistaken for a card.
                ASSERT_EQ(game.candidates[i], canPlay(c) ? c.value : 0);
                count += canPlay(c);
            }
            ASSERT_EQ(game.candidateCount, count);
            // Without a candidate the computer draws, and there is no chosen card to check.
            if (count == 0) continue;
            ASSERT_GT(game.candidates[game.chosenSlot], 0) << "the chosen card may be laid";
            const Card chosen = hands.cards[Computer][game.chosenSlot];
            if (chosen.value == Bube) {
                EXPECT_GE(game.plannedSuit, 1);
                EXPECT_LE(game.plannedSuit, 4);
            } else {
                EXPECT_EQ(game.chosenValue, chosen.value);
            }
            if (level == LevelStark) {
                // chooseStark takes no seed, so asking again with the same knowledge must name the
                // same slot. chooseMeister depends on a seed and is not asked twice here.
                const Choice ch = chooseStark(viewFor(Computer, opponent.known), opponent.tuning);
                EXPECT_EQ(game.chosenSlot, ch.slot);
            }
        }
    }
}

// Pins the timing of a turn. The choice falls in the first frame; after ComputerTurnFrames - 2
// frames the old card still lies open; the next frame lays the 7, the one after passes the turn,
// and one more makes the human draw.
TEST(Opponent, StarkPlaysItsSevenThroughTheWholeTurn) {
    startGame("stark-turn", LevelStark);
    setTable(card(3, 1), {card(8, 3)}, {card(8, 1), card(1, 1), card(6, 4)});
    game.currentPlayer = Computer;
    runFrames(1);
    EXPECT_EQ(game.chosenSlot, 2) << "NORMAL would lay the Herz As";
    runFrames(ComputerTurnFrames - 3);
    EXPECT_EQ(stack[1], card(3, 1)) << "nothing laid before frame 141";
    runFrames(1);
    EXPECT_EQ(stack[1], card(1, 1));
    runFrames(1);
    EXPECT_EQ(game.currentPlayer, Human);
    EXPECT_EQ(game.drawTwoPending, 1);
    runFrames(1);
    EXPECT_EQ(hands.count[Human], 3) << "the human drew two";
}

// Checks that real clicks and frames reach the computer's knowledge, where the Knowledge tests
// call the functions directly. None of the human's three cards fits Herz 9, so the draw is a
// forced one.
TEST(Opponent, TheHumansMovesAreSeenWhereTheyHappen) {
    humansTurnWith("hooks", card(3, 1), {card(4, 2), card(6, 3), card(7, 4)}, {card(8, 1), card(1, 1), card(6, 4), card(2, 2)});
    EXPECT_EQ(opponent.known.groups, 1) << "a new game starts knowing nothing";
    EXPECT_EQ(opponent.known.groupCount[1], 3);
    clickAt(382, 466);                          // ZIEHEN with nothing that fits Herz 9
    ASSERT_EQ(opponent.known.groups, 2);
    EXPECT_EQ(opponent.known.groupLacks[1], layableOn(card(3, 1), 0));
    EXPECT_EQ(opponent.known.groupCount[1], 3);
    EXPECT_EQ(opponent.known.groupCount[2], 1);
    waitForHumansTurn();                        // the computer lays its Herz 7: two for the human
    // The two cards are taken in the human's first frame, not when the 7 is laid. The hand is then
    // 3 + 1 + 2 = 6, and the newest group has grown from 1 to 3.
    runFrames(1);
    EXPECT_EQ(hands.count[Human], 6);
    EXPECT_EQ(opponent.known.groupCount[1], 3);
    EXPECT_EQ(opponent.known.groupCount[2], 3) << "the two drawn for the 7 are unmarked";
}

// The human holds the Herz As and lays the Herz 10 all the same, so what the computer concludes is
// wrong. That is intended: it shows that the mark comes from the lay and not from a look into the
// hand.
TEST(Opponent, TheComputerReadsTheHumansLayOnTheCardItLeft) {
    humansTurnWith("lay-reading", card(3, 1), {card(4, 1), card(8, 1), card(6, 3)},
                   {card(2, 1), card(7, 2), card(6, 4), card(2, 2)});
    clickAt(handX(Human, 1) + 35, handY(1) + 12);   // Herz 10 on Herz 9, though the Herz As fits too
    ASSERT_EQ(stack[1], card(4, 1));
    ASSERT_EQ(opponent.known.groups, 1);
    EXPECT_NE(opponent.known.groupLacks[1] & cardBit(card(8, 1)), 0u) << "read as: no Herz above the 10";
    waitForHumansTurn();                        // the computer lays, again after each of its 8s
    EXPECT_EQ(opponent.known.faced, stack[1]) << "the computer remembers what the human must answer";
}
