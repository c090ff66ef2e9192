// rules.h -- the REGELN pages: how the game is played, what a 7, an 8 and a Bube do, how a win scores
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t RulesPages = 3;              // and a fourth while house rules are in force
int32_t rulesPageCount();

// What the REGELN screen asks the loop to do: go back where it was reached from, or show page n as the
// code RulesFirstPage + n - 1.
enum RulesCode : int32_t { RulesBack = 1, RulesFirstPage };

// Shows page 1 .. rulesPageCount() with the buttons of the other pages and ZURUECK; writes a RulesCode on a
// click, a button's key, or a page key (Bild auf, Bild ab, Pos1, Ende), else leaves it.
void runRulesScreen(int32_t& code, int32_t page, const std::string& key);
// Says the page, its title first, while reading aloud is on: a sentence for each paragraph and card.
void sayRulesPage(int32_t page);
