// strategy.h -- the computer players: what a seat may know, and how NORMAL, STARK and MEISTER choose
#pragma once

#include <cstdint>

#include "game/rules/cards.h"
#include "game/rules/turn.h"
#include "platform/slots.h"

// What the other hand was seen to lack. Its cards form groups by when they arrived; a draw made instead of
// laying marks every card held then as none of the cards that would have fitted. Masks only grow towards
// the older groups, so group 1 is the most constrained.
struct Knowledge {
    Slots<int32_t, DeckSize> groupCount;        // cards of the other hand in each group
    Slots<CardSet, DeckSize> groupLacks;        // cards that no card of that group can be
    int32_t groups = 0;                         // groups 1..groups are in use, oldest first
    int32_t misled = 0;                         // times a laid card proved a draw was made by choice
    Card faced;                                 // the open card the other side last had to answer, empty if unknown
    int32_t facedWish = 0;                      // the wish it had to answer then, 0 for none
};

struct StrategyView {
    Hand own;                                   // the seat's own cards, in its hand order
    int32_t ownCount = 0;
    Card open;                                  // the open card
    int32_t wishedSuit = 0;                     // the suit in force by a wish, 0 when no wish is in force
    Waiting waiting;                            // the 7s or the 8 waiting for the seat, while they may be answered
    HouseRules rules;                           // the house rules in force
    int32_t otherCount = 0;                     // cards in the other hand
    int32_t stockCount = 0;                     // face-down cards left to draw
    Knowledge known;                            // what the seat saw the other side do
};

struct Choice {
    int32_t slot = 0;                           // hand slot to lay, 0 to draw
    int32_t suit = 0;                           // the wish when the card is a Bube
};

// The ideas STARK plays by; each may be left out to measure what it is worth.
enum StarkIdea : int32_t {
    HoldBuben = 1,                              // a Bube only when nothing else fits
    Pressure = 2,                               // 8 as an extra move, 7 when the other side is close to out
    LeadLacked = 4,                             // lay what the other side is least likely to answer
    WishLacked = 8,                             // wish a held suit the other side is unlikely to hold
    UseDraws = 16,                              // believe what the other side's draws tell
    FollowUp = 32,                              // keep a card for whatever the other side answers
    ReadLays = 64,                              // believe a lay means no higher card fitted, as NORMAL lays
    AllIdeas = 127,
};

// STARK's weights, in cards the other side is set back; found by a hill-climb in duels against NORMAL.
struct Weights {
    float lastDanger = 16.6f;                   // how much worse an answer is when it is the other side's last card
    float twoDanger = 2.5f;                     // ... when it leaves the other side one card
    float seven = 1.2f;                         // a 7: two cards more for the other side
    float eightFollow = 1.9f;                   // an 8 with a card to lay after it
    float eightDanger = 1.27f;                  // ... plus this much of the danger the other side is in
    float eightAlone = -2.25f;                  // an 8 with nothing to follow it
    float bube = 4.5f;                          // the cost of a Bube laid while another card fits
    float follow = 1.23f;                       // the chance to lay again after the other side's turn
    float wishHeld = 0.94f;                     // each card held of the wished suit
    // Under the house rules only; with every switch off they are never read.
    float sevenBack = 1.0f;                     // 7er addieren: a 7 answered by a 7 when none is kept to answer it
    float eightBack = 4.0f;                     // 8er weitergeben: an 8 passed back when none is kept to pass it on
    float bubeLast = 0.5f;                      // Bube zum Schluss zählt doppelt: what is left to lay is a Bube
    float drawnLaid = 0.75f;                    // a drawn card may be laid: how much of the cost of drawing is left
};

struct Tuning {
    int32_t ideas = AllIdeas;                   // StarkIdea bits in use
    Weights weights;
    int32_t trustPercent = 100;                 // how far what the draws and lays told is believed
    int32_t playouts = 10000;                   // MEISTER's most play-outs per decision
    int32_t plies = 70000;                      // MEISTER's play-out plies per decision, the measure of its time
};

enum ComputerLevel : int32_t { LevelNormal = 0, LevelStark = 1, LevelMeister = 2 };   // as extras.dat keeps it

void knowNewGame(Knowledge& k, int32_t otherCount);
void knowOtherLaid(Knowledge& k, Card c);
// The other side laid c on k.faced. With readLays, and until a reading proved wrong, the cards still held
// are taken to be none of the cards a greedy player would have laid instead: a fitting card of higher
// value than c, or any fitting card other than a Bube when c is a Bube.
void knowOtherLaidOn(Knowledge& k, Card c, bool readLays);
// The other hand now holds otherCount cards after a draw; lacking is what would have fitted had the draw
// been made instead of laying, or 0 when the draw was forced by a 7.
void knowOtherDrew(Knowledge& k, int32_t otherCount, CardSet lacking);
void fitKnowledge(Knowledge& k, int32_t otherCount);   // groups add up to the count the table shows

// What seat sees of a table: its own hand, the open card, the wish in force and what waits (as the situation
// says), the other hand's count and the stock, and what it saw of the other side fitted to that count.
StrategyView seatView(PlayerId seat, const Hands& held, const CardStack& pile, const Situation& now,
                      const Knowledge& known);
Situation situationOf(const StrategyView& v);
CardSet ownSet(const StrategyView& v);
CardSet unseenSet(const StrategyView& v);       // neither in the own hand nor the open card

// The chance that the other hand holds each card, from the unseen cards and what the draws told.
void holdChances(const StrategyView& v, const Tuning& t, float chance[32]);

Choice chooseNormal(const StrategyView& v);     // the fixed greedy rule of the NORMAL computer
int32_t mostHeldSuit(CardSet rest, int32_t fallback);   // NORMAL's wish: the suit held most besides Buben
Choice chooseStark(const StrategyView& v, const Tuning& t);
Choice chooseMeister(const StrategyView& v, const Tuning& t, uint64_t seed);
uint64_t decisionSeed(uint64_t seed, int32_t decision);   // MEISTER's seed for one decision of a game

// STARK's choice on bare masks, also used inside MEISTER's play-outs: the card index to lay or -1 to draw.
int32_t starkPick(CardSet own, const Situation& s, int32_t otherCount, const float chance[32], const Tuning& t,
                  int32_t& wish);
// The same when every card in unseen is as likely to be held as any other, counted quickly for play-outs.
int32_t starkPickEven(CardSet own, const Situation& s, int32_t otherCount, CardSet unseen, const Tuning& t,
                      int32_t& wish);
