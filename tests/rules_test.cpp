// rules_test.cpp -- the legality rule, laying a checked card, and the turn state a game starts with
#include <gtest/gtest.h>

#include "game/moves.h"
#include "game/rules/rules.h"
#include "store/settings.h"
#include "store/sound.h"
#include "testkit.h"

// Tables of cases and one dealt deck drive canPlay, playCard and initTurnState through the shared
// globals stack, hands, game and settings. Each round begins with resetAll(), then writes the
// state it needs, then makes the call, so no round depends on the one before. stack[1] is the open
// card in all three tests. The first test only asks the legality rule, the second lays real cards
// and watches piles, counts and sounds, and the third checks which flags the first open card
// leaves behind.
TEST(Rules, WhichCardMayBeLaid) {
    enum Wish { NoWish, HumanWish, ComputerWish };
    // wishedSuit is separate from wish so that a row can hold a suit with no wish in force: with
    // NoWish and Pik set, Herz 9 on Karo Bube must still give 0.
    struct Case { Card open; Wish wish; int wishedSuit; Card c; int legal; const char* why; };
    const Case cases[] = {
        {{Nine, Herz}, NoWish, 0, {Koenig, Herz}, 1, "same suit"},
        {{Nine, Herz}, NoWish, 0, {Nine, Pik}, 1, "same value"},
        {{Nine, Herz}, NoWish, 0, {Bube, Kreuz}, 1, "a Bube on anything"},
        {{Nine, Herz}, NoWish, 0, {Ten, Karo}, 0, "neither suit nor value"},
        {{Seven, Karo}, NoWish, 0, {Seven, Kreuz}, 1, "a 7 on any 7"},
        {{Bube, Karo}, NoWish, Pik, {Nine, Herz}, 0, "a wished suit counts only while a wish is in force"},
        {{Bube, Karo}, HumanWish, Pik, {Seven, Pik}, 1, "the wished suit"},
        {{Bube, Karo}, HumanWish, Pik, {Bube, Herz}, 1, "a Bube under a wish"},
        {{Bube, Karo}, HumanWish, Pik, {Eight, Karo}, 0, "the open card's suit does not count under a wish"},
        {{Bube, Karo}, HumanWish, Pik, {Nine, Herz}, 0, "neither wished suit nor Bube"},
        {{Bube, Karo}, ComputerWish, Pik, {Seven, Pik}, 1, "the computer's wish acts alike"},
        {{Bube, Karo}, ComputerWish, Pik, {Eight, Karo}, 0, "the computer's wish acts alike"},
        {{Nine, Karo}, ComputerWish, Herz, {Nine, Pik}, 0, "the open card's value does not count under a wish"},
        {{Nine, Herz}, NoWish, 0, Card(), 0, "an empty slot is no card"},
    };
    for (const Case& k : cases) {
        resetAll();
        stack[1] = k.open;
        // At most one of the two wish flags is set per row; with NoWish both are false and the
        // suit set below must have no effect.
        game.humanWish = k.wish == HumanWish;
        game.computerWish = k.wish == ComputerWish;
        game.wishedSuit = k.wishedSuit;
        EXPECT_EQ(canPlay(k.c), k.legal) << k.why;
    }
}

TEST(Rules, PlayCardLaysOnlyALegalCard) {
    for (int soundOn = 0; soundOn <= 1; soundOn++) {
        resetAll();
        settings.soundOn = soundOn;
        settings.cardsAtStart = 3;
        buildDeck();
        dealCards();                            // open Herz Koenig; human Herz 7, 9, Bube; computer Herz 8, 10, Dame
        // The deck is not shuffled, so the deal is the same each time. Bringing Pik Koenig to slot
        // 1 makes the human's Herz 7 illegal, as it shares neither suit nor value; a swap leaves
        // the number of cards alone.
        for (int k = 2; k <= stackCount(); k++)
            if (stack[k] == Card{Koenig, Pik}) std::swap(stack[1], stack[k]);
        // The copies must be taken after the swap, as they are what the refused moves are compared
        // with.
        const CardStack stackCards = stack;
        const Hands handsBefore = hands;
        const int stackBefore = stackCount();

        EXPECT_EQ(playCard(Human, 1), 0) << "Herz 7 on Pik Koenig";
        EXPECT_EQ(playCard(Human, 0), 0) << "no slot 0";
        EXPECT_EQ(playCard(Human, 4), 0) << "a slot behind the count";
        // Runs over all DeckSize slots and not just the filled ones, so a stray write behind the
        // count would show as well.
        for (int k = 1; k <= DeckSize; k++) EXPECT_EQ(stack[k], stackCards[k]) << k;
        for (int i = 1; i <= DeckSize; i++) EXPECT_EQ(hands.cards[Human][i], handsBefore.cards[Human][i]) << i;
        EXPECT_EQ(hands.count[Human], 3);

        EXPECT_EQ(playCard(Human, 3), 1) << "Herz Bube on anything";
        EXPECT_EQ(stack[1], (Card{Bube, Herz}));
        EXPECT_EQ(hands.count[Human], 2);
        // The laid card takes slot 1 and the former open card stays in the stack, so the count
        // grows by one while the hand shrinks from 3 to 2.
        EXPECT_EQ(stackCount(), stackBefore + 1) << "Pik Koenig went back into the stock";
        EXPECT_EQ(playCard(Computer, 2), 1) << "Herz 10 on Herz Bube";
        EXPECT_EQ(hands.count[Computer], 2);

        const int error = int(SoundId::Error), swash = int(SoundId::Swash);
        // One Error for each of the three refused calls, then one Swash for each of the two laid
        // cards, in that order; with sound off the list must stay empty.
        const std::vector<int> expected = soundOn ? std::vector<int>{error, error, error, swash, swash} : std::vector<int>{};
        EXPECT_EQ(headless::soundsPlayed(), expected) << "sound " << soundOn;
    }
}

TEST(Rules, TheFirstOpenCardActsOnTheBeginner) {
    struct Case {
        Card open; int computerBegins;
        // The expected state after the call. A wishedSuit of 0 means the row makes no demand on
        // that field.
        int player, drawTwo, skip, humanWish, computerWish, dialog, wishedSuit, drawBlocked;
        const char* why;
    };
    const Case cases[] = {
        {{Seven, Pik}, 0, Human, 1, 0, 0, 0, 0, 0, 0, "a 7: the human draws two first"},
        {{Seven, Pik}, 1, Computer, 1, 0, 0, 0, 0, 0, 0, "a 7: the computer draws two first"},
        {{Eight, Karo}, 0, Human, 0, 1, 0, 0, 0, 0, 0, "an 8: the human is skipped"},
        {{Eight, Karo}, 5, Computer, 0, 1, 0, 0, 0, 0, 0, "an 8: the computer is skipped; any non-zero begins"},
        {{Bube, Kreuz}, 0, Human, 0, 0, 1, 0, 1, Herz, 1, "a Bube: the human chooses, the draw button waits"},
        {{Bube, Kreuz}, 1, Computer, 0, 0, 0, 1, 0, Herz, 0, "a Bube: the computer begins under a wish of Herz"},
        {{Nine, Herz}, 0, Human, 0, 0, 0, 0, 0, 0, 0, "any other card does nothing"},
        {{As, Kreuz}, -1, Computer, 0, 0, 0, 0, 0, 0, 0, "any other card does nothing"},
    };
    for (const Case& k : cases) {
        resetAll();
        // Each flag starts at the opposite of its resting value, so one that initTurnState()
        // failed to clear would show up in the rows that expect 0.
        game.currentPlayer = 2;                 // the leftovers of an earlier game
        game.drawTwoPending = game.skipPending = game.humanWish = game.computerWish = 1;
        game.wishDialogOpen = game.drawBlocked = 1;
        game.computerStep = 77;
        settings.computerBegins = k.computerBegins;
        // The open card and computerBegins have to be in place before initTurnState(), since the
        // result depends on both: Karo 8 with computerBegins 5 gives Computer and skipPending 1.
        stack[1] = k.open;
        initTurnState();
        EXPECT_EQ(game.gameInProgress, 1) << k.why;
        EXPECT_EQ(game.currentPlayer, k.player) << k.why;
        EXPECT_EQ(game.drawTwoPending, k.drawTwo) << k.why;
        EXPECT_EQ(game.skipPending, k.skip) << k.why;
        EXPECT_EQ(game.humanWish, k.humanWish) << k.why;
        EXPECT_EQ(game.computerWish, k.computerWish) << k.why;
        EXPECT_EQ(game.wishDialogOpen, k.dialog) << k.why;
        if (k.wishedSuit != 0) {
            EXPECT_EQ(game.wishedSuit, k.wishedSuit) << k.why;
        }
        EXPECT_EQ(game.drawBlocked, k.drawBlocked) << k.why;
        EXPECT_EQ(game.computerStep, 0) << k.why;
        // Either flag alone puts a wish in force: for Kreuz Bube with the computer beginning, 0 |
        // 1 gives 1.
        EXPECT_EQ(wishInForce(), k.humanWish | k.computerWish) << k.why;
    }
}
