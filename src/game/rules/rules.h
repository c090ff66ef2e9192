// rules.h -- the turn state of the running game, and the turn engine's rules played on it
#pragma once

#include <cstdint>

#include "cards.h"
#include "house_rules.h"
#include "platform/slots.h"
#include "turn.h"

struct GameState {
    int32_t gameInProgress = 0;                 // a game is running; 0 makes the next game frame deal anew
    int32_t currentPlayer = 0;                  // PlayerId whose turn it is
    int32_t drawTwoPending = 0;                 // 7s waiting: the next player first draws two for each
    int32_t skipPending = 0;                    // an 8 lies (an As by Ass setzt aus): the next player misses the turn
    int32_t humanWish = 0;                      // the human's wish is in force or being chosen
    int32_t computerWish = 0;                   // the computer's wish is in force
    int32_t wishDialogOpen = 0;                 // the human is choosing the wished suit
    int32_t wishedSuit = 0;                     // Suit wished, or shown in the open dialog
    int32_t drawBlocked = 0;                    // the human's draw button does nothing
    int32_t computerStep = 0;                   // frame of the computer's turn, 0 between turns

    Slots<int32_t, DeckSize> candidates;        // value of each playable card of the computer's hand, else 0
    int32_t candidateCount = 0;                 // playable cards found at the turn's first frame
    int32_t chosenSlot = 0;                     // hand slot the computer will lay
    int32_t chosenValue = 0;                    // the value of the card chosen, 0 for a Bube
    int32_t plannedSuit = 0;                    // the suit the computer wishes when it lays a Bube
    HouseRules rules;                           // the house rules this game is played by
    int32_t drawnToLay = 0;                     // the human's slot of a drawn card that may be laid now, else 0
    int32_t mauOwed = 0;                        // the PlayerId down to one card who has not yet said "Mau", else 0
};

// What a 7 or an 8 waiting did to the player whose turn begins.
struct Served {
    bool drewTwo = false;                       // a 7: the player drew two for each 7, or what the stock had
    int32_t sevens = 0;                         // the 7s served
    bool stockEmpty = false;                    // ... and the stock had none
    bool skipped = false;                       // an 8: the turn went to the other player
};

extern GameState game;

int32_t wishInForce();
int32_t suitInForce();                          // the wished suit while a wish is in force, else 0
Situation situationNow();                       // the game's table as the turn engine sees it
CardSet handSet(const Hands& held, PlayerId player);
// 1 when c may be laid on the open card now: layable(situationNow()); while the human may lay a card just
// drawn, that card alone.
int32_t canPlay(Card c);
int32_t layIfLegal(PlayerId player, int32_t slot);   // lays the card when held and legal; 1 if it was laid
// After the deal: the beginner's turn, and the first open card acting on it; a Bube lets the beginner wish,
// the human in the dialog from Herz on, its draw button waiting.
void startTurnState(PlayerId beginner);
// A card laid, or turned up first, takes effect: a 7 makes the next player draw two first, an 8 skips it, and
// a Bube puts wisher's wish for suit in force (the human's is being chosen until the dialog closes).
void takeEffect(int32_t value, PlayerId wisher, int32_t suit);
Served serveWaitingEffects(PlayerId player);    // the 7s and the 8 waiting for the player, then none waits
// True when the player holds a card that answers what waits (7er addieren, 8er weitergeben): then it is
// served only when the player draws instead.
bool answersWaiting(PlayerId player);
void endWish();                                 // any card laid serves the wish in force
void resetGameState();
