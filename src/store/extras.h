// extras.h -- the options added since the first release, kept in data/extras.dat beside settings.dat
#pragma once

#include <cstdint>
#include <string>

#include "game/rules/house_rules.h"
#include "game/strategies/strategy.h"

struct Extras {
    int32_t computerLevel = LevelNormal;        // a ComputerLevel (game/strategies/strategy.h)
    int32_t fourColourDeck = 0;                 // Kreuz black, Pik green, Herz red, Karo orange-yellow
    int32_t readAloud = 0;                      // moves, cards and choices are spoken
    int32_t view = 0;                           // 0 NEU: the table shows the play; 1 KLASSISCH: as it always was
    int32_t rulePreset = PresetStandard;        // a RulePreset (game/rules/house_rules.h)
    HouseRules ownRules{};                      // the switches set one by one, in force under EIGENE
    bool operator==(const Extras&) const = default;
};

enum TableView : int32_t { ViewNeu = 0, ViewKlassisch = 1 };

extern Extras extras;

std::string extrasPath();                       // in the player's folder: data/extras.dat
// One line of numbers in the order above, each new option appended at the end. A missing file or item
// reads as 0, and so does a value the option does not have. Items after the second are written only up to
// the last one that is not 0, so a file of the first two options stays as they wrote it.
void readExtras(const std::string& text);
std::string extrasFileText();
void loadExtras();
// Written under the folder's lock (see saveSettingsAndScores), and only when this copy of the game changed an
// option in it: a game that never leaves the defaults never makes the file. Only the items changed since the
// last read or write replace the file's; returns the items now stored.
Extras storeExtras(const Extras& wanted);
// The house rules in force: the preset's switches, or under EIGENE the ones set one by one.
HouseRules rulesOf(const Extras& e);
inline HouseRules rulesInForce() { return rulesOf(extras); }
// How a game under these rules is marked in the highscores and counted in the statistics: 0 for none on
// (STANDARD), else the preset whose switches they are, or EIGENE.
int32_t rulesMark(const HouseRules& rules);
const Extras& storedExtras();                   // as this copy last read or wrote the file
void resetExtras();
inline bool newView() { return extras.view == ViewNeu; }
