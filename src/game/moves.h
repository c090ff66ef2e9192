// moves.h -- the rules' moves as the game plays them: with sound, log line and speech, seen by the computer
#pragma once

#include <cstdint>
#include <string_view>

#include "game/rules/cards.h"

int32_t cardsToDeal();                          // cardsAtStart as the deal can honour it: 0..8
void dealCards();                               // cardsToDeal to each hand
// Before a game is dealt both card counts are cardsToDeal: set after every load and save of the settings.
void setCardCounts();
void loadSettingsAndCounts();                   // loadSettingsAndScores, and the counts follow
void saveSettingsAndCounts();                   // saveSettingsAndScores, and the counts follow
void drawCards(PlayerId player, int32_t count);   // the swash, or the error sound when the stock is empty
int32_t playCard(PlayerId player, int32_t slot);   // lays the card when legal; 1 if it was laid
// Lays the card from the player's hand when legal, as playCard, and writes its log line; the wish it served
// ends, and the computer notes the human's card. True when laid.
bool layFromHand(PlayerId player, int32_t slot);
// Mau sagen: the player down to one card says "Mau" (the computer at once); forgotten until the other side's
// next move, it costs MauPenalty cards. True when the penalty was drawn.
void sayMau(PlayerId player);
bool mauForgotten(PlayerId player);
void initTurnState();                           // after the deal: who begins, the first open card, a fresh computer
void logMove(std::string_view line);            // a move's sentence: logged when games are, spoken when read aloud
// A 7 waiting makes the player draw two first; an 8 waiting skips the player. True when the turn ends. What
// the player may answer (by the house rules) waits until the player draws instead.
bool consumeWaitingEffects(PlayerId player);
bool serveWaiting(PlayerId player);             // the same, answerable or not
// The laid card takes effect: in the frame the human lays it, in the frame after the computer's lay. With a
// Bube the computer says the suit it wishes; the human's dialog opens showing suit, and asks unless the hand is
// empty.
void applyLaidCard(PlayerId player, int32_t value, int32_t suit);
