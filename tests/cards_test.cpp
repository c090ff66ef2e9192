// cards_test.cpp -- the deck, shuffling, dealing, drawing and laying cards, and the cards' names and points
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/moves.h"
#include "game/rules/cards.h"
#include "store/settings.h"
#include "store/sound.h"
#include "testkit.h"

namespace {

// Every card of the deck lies exactly once in the stack or in a hand's held slots, and nothing else does.
void expectEveryCardOnce(const char* when) {
    // The map counts sightings per (value, suit) pair. A lost card leaves it shorter than
    // DeckSize, a doubled one pushes a count above 1, and a damaged one fails the range check, so
    // the three checks together pin down the whole deck.
    std::map<std::pair<int, int>, int> seen;
    for (int k = 1; k <= DeckSize; k++)
        if (stack[k].value != 0) seen[{stack[k].value, stack[k].suit}]++;
    for (int p = Human; p <= Computer; p++) {
        for (int i = 1; i <= hands.count[p]; i++) {
            const Card& c = hands.cards[p][i];
            EXPECT_NE(c.value, 0) << when << ": empty card held by player " << p << " in slot " << i;
            seen[{c.value, c.suit}]++;
        }
        // Slots behind the count have to be cleared as well: a stale copy left there would not be
        // counted above, yet would come back as a second card once the count grows.
        for (int i = hands.count[p] + 1; i <= DeckSize; i++)
            EXPECT_EQ(hands.cards[p][i], Card()) << when << ": player " << p << " slot " << i << " behind the count";
    }
    EXPECT_EQ(seen.size(), size_t(DeckSize)) << when;
    for (const auto& [card, times] : seen) {
        EXPECT_EQ(times, 1) << when << ": card " << card.first << "/" << card.second;
        EXPECT_TRUE(card.first >= 1 && card.first <= 8 && card.second >= 1 && card.second <= 4) << when;
    }
}

// The occupied stack slots form one run from slot 1.
void expectStackRun(const char* when) {
    // Whatever stackCount() returns, exactly the slots 1 to n have to be occupied, so a gap in the
    // middle fails here even when the number of cards is right.
    const int n = stackCount();
    for (int k = 1; k <= DeckSize; k++) EXPECT_EQ(stack[k].value != 0, k <= n) << when << ": slot " << k;
}

// Deals without shuffling, so a test can work out each hand from the deck order. The setting has
// to be in place before dealCards(), which takes the number of cards from it.
void dealFromDeckOrder(int cardsAtStart) {
    resetAll();
    settings.cardsAtStart = cardsAtStart;
    buildDeck();
    dealCards();
}

// Open card plus a stock of `stock` cards in deck order, the rest of the deck in the human's hand.
void setStock(int stock) {
    resetAll();
    buildDeck();
    // With a stock of 5, i runs from 1 to 26 and copies stack slots 7 to 32. Slot 1 stays as the
    // open card and slots 2 to 6 as the stock.
    for (int i = 1; i <= DeckSize - 1 - stock; i++) hands.cards[Human][i] = stack[stock + 1 + i];
    hands.count[Human] = DeckSize - 1 - stock;
    // The cards just copied to the hand are removed from the stack, otherwise they would exist
    // twice and expectEveryCardOnce() would fail.
    for (int k = stock + 2; k <= DeckSize; k++) stack[k] = Card();
}

}  // namespace

TEST(Cards, DeckIsBuiltSuitBySuitFromSevenToAs) {
    resetAll();
    buildDeck();
    EXPECT_EQ(stack[1], (Card{Seven, Herz}));
    EXPECT_EQ(stack[8], (Card{As, Herz}));
    EXPECT_EQ(stack[9], (Card{Seven, Karo}));
    EXPECT_EQ(stack[32], (Card{As, Kreuz}));
    // The value cycles every 8 slots and the suit steps up every 8: slot 9 gives 8 % 8 + 1 = 1
    // (Seven) and 8 / 8 + 1 = 2 (Karo).
    for (int k = 1; k <= DeckSize; k++) {
        EXPECT_EQ(stack[k].value, (k - 1) % 8 + 1) << k;
        EXPECT_EQ(stack[k].suit, (k - 1) / 8 + 1) << k;
    }
    EXPECT_EQ(stackCount(), 32);
}

TEST(Cards, ShuffleMakesFiftyRandomSwapsOfOccupiedSlots) {
    resetAll();
    buildDeck();
    seedRandom(1234);
    // The expected order is made by replaying the swaps on a copy. The stack itself stays in deck
    // order until shuffleStack() runs from the same seed.
    CardStack expected = stack;
    for (int step = 0; step < 50; step++) {
        // The order of the two draws matters, because each pair of numbers feeds one swap. Both
        // may name the same slot, and that swap then changes nothing.
        int p1 = int(randomUnit() * 32) + 1;
        int p2 = int(randomUnit() * 32) + 1;
        std::swap(expected[p1], expected[p2]);
    }
    // The 101st number of the sequence. If the shuffle used one number more or fewer than a
    // hundred, the next draw after it would differ from this one.
    const double next = randomUnit();

    seedRandom(1234);
    shuffleStack();
    for (int k = 1; k <= DeckSize; k++) EXPECT_EQ(stack[k], expected[k]) << k;
    EXPECT_EQ(randomUnit(), next) << "the shuffle draws exactly a hundred random numbers";
    expectEveryCardOnce("after a shuffle of the full deck");
}

TEST(Cards, ShuffleNeverTouchesEmptySlots) {
    resetAll();
    buildDeck();
    // Leaves ten cards in slots 2 to 11, with empty slots on both sides of them, so a swap
    // reaching out of the run in either direction would show.
    stack[1] = Card();
    for (int k = 12; k <= DeckSize; k++) stack[k] = Card();
    const CardStack before = stack;
    for (int round = 0; round < 20; round++) {
        shuffleStack();
        EXPECT_EQ(stack[1], Card()) << "the empty open-card place stays empty";
        // Multisets, since the 22 empty slots all have the same key: a plain set would merge them
        // and miss a change in their number.
        std::multiset<std::pair<int, int>> was, is;
        for (int k = 1; k <= DeckSize; k++) {
            EXPECT_EQ(stack[k].value == 0, before[k].value == 0) << "slot " << k;
            was.insert({before[k].value, before[k].suit});
            is.insert({stack[k].value, stack[k].suit});
        }
        EXPECT_EQ(was, is);
    }
}

TEST(Cards, DealOfThreeFromDeckOrder) {
    dealFromDeckOrder(3);
    // The cards go out in turn, the human first: deck slots 1, 3 and 5 to one hand, 2, 4 and 6 to
    // the other. Slot 7 then becomes the open card.
    const Card human[] = {{Seven, Herz}, {Nine, Herz}, {Bube, Herz}};
    const Card computer[] = {{Eight, Herz}, {Ten, Herz}, {Dame, Herz}};
    for (int i = 1; i <= 3; i++) {
        EXPECT_EQ(hands.cards[Human][i], human[i - 1]) << i;
        EXPECT_EQ(hands.cards[Computer][i], computer[i - 1]) << i;
    }
    EXPECT_EQ(stack[1], (Card{Koenig, Herz}));
    EXPECT_EQ(stack[2], (Card{As, Herz}));
    // Six cards are gone, so stack slot k holds what was in deck slot k + 6. For k = 3 that is
    // slot 9: 8 % 8 + 1 = 1 and 8 / 8 + 1 = 2, the Seven of Karo.
    for (int k = 3; k <= 26; k++) EXPECT_EQ(stack[k], (Card{(k + 5) % 8 + 1, (k + 5) / 8 + 1})) << k;
    for (int k = 27; k <= 32; k++) EXPECT_EQ(stack[k], Card()) << k;
    EXPECT_EQ(stackCount(), 26);
    EXPECT_EQ(hands.count[Human], 3);
    EXPECT_EQ(hands.count[Computer], 3);
    expectEveryCardOnce("after dealing 3");
}

TEST(Cards, DealHonoursAtMostEightCardsAndCountsWhatItDealt) {
    struct Case { int cardsAtStart, dealt; const char* why; };
    // The extremes guard against arithmetic on the raw setting: doubling the largest number would
    // overflow an int. The smallest one is written as a subtraction because 2147483648 does not
    // fit an int literal.
    const Case cases[] = {
        {0, 0, "a missing settings file deals nothing"},
        {5, 5, "an ordinary game"},
        {8, 8, "the most the options allow"},
        {9, 8, "one more than fits is cut to 8"},
        {2147483647, 8, "the largest number"},
        {-1, 0, "a negative number deals nothing"},
        {-2147483647 - 1, 0, "the smallest number"},
    };
    for (const Case& k : cases) {
        resetAll();
        settings.cardsAtStart = k.cardsAtStart;
        buildDeck();
        seedRandom(k.cardsAtStart);
        shuffleStack();
        dealCards();
        EXPECT_EQ(hands.count[Human], k.dealt) << k.why;
        EXPECT_EQ(hands.count[Computer], k.dealt) << k.why;
        // Both hands take their cards from the stack: the limit of 8 leaves 32 - 16 = 16, the open
        // card among them.
        EXPECT_EQ(stackCount(), 32 - 2 * k.dealt) << k.why;
        EXPECT_EQ(settings.cardsAtStart, k.cardsAtStart) << k.why << ": the setting itself stays as it was";
        expectStackRun(k.why);
        expectEveryCardOnce(k.why);
    }
}

TEST(Cards, DrawTakesTheTopOfTheStockAndClosesTheGap) {
    setStock(5);
    settings.soundOn = 1;
    const CardStack before = stack;
    // The human already holds 32 - 1 - 5 = 26 cards, so the drawn card has to land in slot 27,
    // behind the ones already held.
    const int held = hands.count[Human];
    drawCards(Human, 1);
    EXPECT_EQ(hands.count[Human], held + 1);
    EXPECT_EQ(hands.cards[Human][held + 1], before[2]);
    EXPECT_EQ(stack[1], before[1]) << "the open card stays";
    // The stock moves up by one: slots 2 to 5 now hold what was in 3 to 6, and slot 6 is emptied
    // instead of keeping a second copy of the last card.
    for (int k = 2; k <= 5; k++) EXPECT_EQ(stack[k], before[k + 1]) << k;
    EXPECT_EQ(stack[6], Card());
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{int(SoundId::Swash)});
    expectEveryCardOnce("after drawing one");

    // The second draw goes on from the shifted stock, whose top is the old slot 3. The old slots 5
    // and 6 remain under the open card, which makes 3 cards in all.
    drawCards(Computer, 2);
    EXPECT_EQ(hands.count[Computer], 2);
    EXPECT_EQ(hands.cards[Computer][1], before[3]);
    EXPECT_EQ(hands.cards[Computer][2], before[4]);
    EXPECT_EQ(stack[2], before[5]);
    EXPECT_EQ(stackCount(), 3);
    // The list of sounds keeps growing within a test, so the swash of the first draw is still in
    // front.
    EXPECT_EQ(headless::soundsPlayed(), (std::vector<int>{int(SoundId::Swash), int(SoundId::Swash)}))
        << "one swash for a draw of two";
    expectEveryCardOnce("after drawing two");
}

TEST(Cards, DrawFromAShortStock) {
    struct Case { int stock, asked, received, sound; const char* why; };
    // A draw that gets at least one card counts as a success and sounds like one, even when fewer
    // cards come than were asked for. Only a draw that gets nothing is an error. The open card is
    // never drawn.
    const Case cases[] = {
        {1, 2, 1, int(SoundId::Swash), "two asked, one left: the one card is taken"},
        {1, 1, 1, int(SoundId::Swash), "the last card"},
        {0, 1, 0, int(SoundId::Error), "only the open card left: refused"},
        {0, 2, 0, int(SoundId::Error), "a 7 on an empty stock: refused"},
    };
    for (const Case& k : cases) {
        setStock(k.stock);
        settings.soundOn = 1;
        hands.count[Computer] = 0;
        const Card open = stack[1];
        drawCards(Computer, k.asked);
        EXPECT_EQ(hands.count[Computer], k.received) << k.why;
        EXPECT_EQ(stackCount(), 1 + k.stock - k.received) << k.why;
        EXPECT_EQ(stack[1], open) << k.why;
        EXPECT_EQ(headless::soundsPlayed(), std::vector<int>{k.sound}) << k.why;
        expectEveryCardOnce(k.why);
    }
}

TEST(Cards, SoundsOnlyWhenSoundIsOn) {
    setStock(0);
    drawCards(Human, 1);
    setStock(4);
    drawCards(Human, 2);
    EXPECT_TRUE(headless::soundsPlayed().empty());
}

TEST(Cards, LayMovesTheCardOnTopAndTheOldOpenCardIntoTheStock) {
    // The human gets deck slots 1, 3, 5, 7 and 9, and slot 11, the Nine of Karo, lies open. Laying
    // slot 2 therefore puts the Nine of Herz on top.
    dealFromDeckOrder(5);
    const Hand before = hands.cards[Human];
    const Card oldOpen = stack[1];
    const int stock = stackCount();
    layCard(Human, 2);
    EXPECT_EQ(stack[1], before[2]);
    EXPECT_EQ(hands.count[Human], 4);
    // The hand closes up behind the laid card: old slots 3 to 5 move to 2 to 4 and slot 5 becomes
    // empty.
    for (int i = 2; i <= 4; i++) EXPECT_EQ(hands.cards[Human][i], before[i + 1]) << i;
    EXPECT_EQ(hands.cards[Human][1], before[1]);
    EXPECT_EQ(hands.cards[Human][5], Card());
    EXPECT_EQ(stackCount(), stock + 1);
    bool found = false;
    // Where in the stock the covered card goes is left open here, so the search runs over every
    // stock slot from 2 on.
    for (int k = 2; k <= stackCount(); k++) found = found || stack[k] == oldOpen;
    EXPECT_TRUE(found) << "the covered card went back into the stock";
    expectStackRun("after laying");
    expectEveryCardOnce("after laying");

    const Card last = hands.cards[Human][4];
    layCard(Human, 4);
    EXPECT_EQ(stack[1], last) << "the last slot of a hand";
    EXPECT_EQ(hands.cards[Human][4], Card());
    // The hand now holds 3 cards, so slot 4 lies just behind the last one and slot 0 just before
    // the first. Neither call may change the count or lose a card.
    layCard(Human, 4);
    layCard(Human, 0);
    EXPECT_EQ(hands.count[Human], 3) << "a slot the hand does not hold lays nothing";
    expectEveryCardOnce("after laying slots that are not held");
}

TEST(Cards, ManyRandomMovesKeepEveryCardInOnePlace) {
    resetAll();
    seedRandom(99);
    settings.cardsAtStart = 8;
    buildDeck();
    shuffleStack();
    dealCards();
    for (int move = 0; move < 3000; move++) {
        const PlayerId p = randomUnit() < 0.5 ? Human : Computer;
        // About 30% of the moves draw one card, 15% draw two and the rest lay one. A hand of one
        // card does not lay, so laying never empties a hand.
        const double r = randomUnit();
        if (r < 0.3) drawCards(p, 1);
        else if (r < 0.45) drawCards(p, 2);
        else if (hands.count[p] > 1) layCard(p, int(randomUnit() * hands.count[p]) + 1);
        // Stops after a failure of an earlier round: one lost or doubled card would fail the
        // checks again in every later round and bury the first report.
        if (::testing::Test::HasFailure()) break;
        expectStackRun("random moves");
        expectEveryCardOnce("random moves");
    }
}

TEST(Cards, PointsOfAHand) {
    resetAll();
    hands.cards[Computer][1] = {Bube, Kreuz};
    hands.cards[Computer][2] = {As, Herz};
    hands.cards[Computer][3] = {Koenig, Pik};
    // The count is 2 although three slots are filled. Bube and As give 20 + 11 = 31, and counting
    // the Koenig too would give 41.
    hands.count[Computer] = 2;
    EXPECT_EQ(handPoints(Computer), 31) << "a card behind the count does not count";
    // Values run from Seven = 1 to As = 8, so v serves both as the slot and as the card's value,
    // and the sum below lists the points in that order.
    for (int v = Seven; v <= As; v++) hands.cards[Human][v] = {v, Karo};
    hands.count[Human] = 8;
    EXPECT_EQ(handPoints(Human), 7 + 8 + 9 + 10 + 20 + 10 + 10 + 11);
    hands.count[Human] = 0;
    EXPECT_EQ(handPoints(Human), 0);
    EXPECT_EQ(cardPoints(Card()), 0);
    // Value 9 is one past As, and a value outside the deck is worth nothing, just like an empty
    // card.
    EXPECT_EQ(cardPoints(Card{9, 1}), 0);
}

TEST(Cards, TheFirstEmptyHandWins) {
    struct Case { int human, computer, winner; };
    // A winner of 0 means that neither hand is empty. With both empty the human wins, so that hand
    // has to be looked at first.
    const Case cases[] = {{0, 0, Human}, {3, 0, Computer}, {0, 3, Human}, {2, 3, 0}, {1, 1, 0}};
    for (const Case& k : cases) {
        resetAll();
        hands.count[Human] = k.human;
        hands.count[Computer] = k.computer;
        EXPECT_EQ(findWinner(), k.winner) << k.human << " against " << k.computer;
    }
}

TEST(Cards, NamesOfSuitsAndCards) {
    struct Case { Card c; const char* name; };
    // An unknown value or suit drops out of the name together with the space between the two, so
    // {-1, Herz} gives "Herz" with nothing behind it. The escape \xF6 ends before the n, which is
    // no hex digit.
    const Case cases[] = {
        {{Seven, Herz}, "Herz 7"},     {{Ten, Kreuz}, "Kreuz 10"},        {{Bube, Karo}, "Karo Bube"},
        {{Koenig, Pik}, "Pik K\xF6nig"}, {{Koenig, Karo}, "Karo K\xF6nig"}, {{As, Kreuz}, "Kreuz As"},
        {{Dame, Pik}, "Pik Dame"},     {{Eight, Karo}, "Karo 8"},         {{Nine, Herz}, "Herz 9"},
        {{Bube, 0}, "Bube"},           {{0, Pik}, "Pik"},                 {{0, 0}, ""},
        {{9, 5}, ""},                  {{-1, Herz}, "Herz"},
    };
    for (const Case& k : cases) EXPECT_EQ(cardName(k.c), k.name) << k.c.value << "/" << k.c.suit;
    EXPECT_EQ(cardName({Koenig, Karo}), "Karo K\xF6nig");
    // "Karo " and the name take 5 bytes each. In UTF-8 the umlaut would need two bytes and the
    // size would be 11.
    EXPECT_EQ(cardName({Koenig, Karo}).size(), 10u) << "the o umlaut is one Latin-1 byte";
    const char* suits[] = {"", "Herz", "Karo", "Pik", "Kreuz", ""};
    // 0 and 5 lie just outside the four suits and give an empty name.
    for (int s = 0; s <= 5; s++) EXPECT_EQ(suitName(s), suits[s]) << s;
}
