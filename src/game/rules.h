// rules.h -- the turn state of the running game, the one legality rule, and laying a checked card
#pragma once

#include <cstdint>
#include <string>

#include "cards.h"
#include "platform/slots.h"

struct GameState {
    int32_t gameInProgress = 0;                 // a game is running; 0 makes the next game frame deal anew
    int32_t currentPlayer = 0;                  // PlayerId whose turn it is
    int32_t drawTwoPending = 0;                 // a 7 lies: the next player first draws two
    int32_t skipPending = 0;                    // an 8 lies: the next player misses the turn
    int32_t humanWish = 0;                      // the human's wish is in force or being chosen
    int32_t computerWish = 0;                   // the computer's wish is in force
    int32_t wishDialogOpen = 0;                 // the human is choosing the wished suit
    int32_t wishedSuit = 0;                     // Suit wished, or shown in the open dialog
    int32_t drawBlocked = 0;                    // the human's draw button does nothing
    int32_t computerStep = 0;                   // frame of the computer's turn, 0 between turns

    Slots<int32_t, DeckSize> candidates;        // value of each playable card of the computer's hand, else 0
    int32_t candidateCount = 0;                 // playable cards found at the turn's first frame
    int32_t chosenSlot = 0;                     // hand slot the computer will lay
    int32_t chosenValue = 0;                    // best value other than a Bube seen while choosing
    Slots<int32_t, 4> suitCounts;               // the computer's cards other than Buben, by suit
    int32_t plannedSuit = 0;                    // the suit the computer wishes when it lays a Bube
};

extern GameState game;

int32_t wishInForce();
int32_t canPlay(Card c);                        // 1 when c may be laid on the open card now
int32_t playCard(PlayerId player, int32_t slot);   // lays the card when legal; 1 if it was laid
void initTurnState();                           // after the deal: who begins, and what the first open card does
void logMove(const std::string& text);          // a move's sentence: logged when games are, spoken when read aloud
// A 7 waiting makes the player draw two first; an 8 waiting skips the player. True when the turn ends.
bool consumeWaitingEffects(PlayerId player);
void resetGameState();
