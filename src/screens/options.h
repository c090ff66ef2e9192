// options.h -- the options screen: on its first page five on/off switches and the cards dealt at the start,
// on its second the computer's strength, the four-colour deck, reading aloud and the view, on its third (REGELN)
// the house rules: a preset and the switches; back or save from any
#pragma once

#include <cstdint>

#include "store/extras.h"
#include "store/settings.h"
#include "text/texts.h"

// How a row's button changes its value: a switch flips JA and NEIN, a cycle steps through its words and
// starts again, a counter has an arrow up and an arrow down and stops at its bounds. A choice has an arrow
// left and an arrow right with the value's name between them, and goes round; a rule is a house rule's
// switch, AN or AUS, its example under its name.
enum class OptionKind : int32_t { Switch, Cycle, Counter, Choice, Rule };

// One option of the screen: where it stands, what it says, the value it shows and changes. The value is a
// field of settings.dat or of extras.dat; a new option is a row here, its name in the texts
// (text/german.inc) and an item in its file.
struct OptionRow {
    int32_t page, y;                            // page 1 to 3; the top of the row's button, x 450..550
    TextId name;                                // what the focus says it is
    TextId pageName;                            // the page's, at x 200 with a colon or a counter's value; mostly name
    int32_t Settings::*setting;                 // the value, in settings ...
    int32_t Extras::*extra;                     // ... or in extras
    OptionKind kind;
    int32_t lowest, highest;                    // a counter's bounds; a cycle's last value
    int32_t firstWord;                          // a cycle's ButtonWord for the value 0
    void (*change)(int32_t value);              // sets the new value where storing it is not all
    int32_t HouseRules::*rule = nullptr;        // a rule's switch: the one in force, set one by one in extras
    TextId example{};                           // a rule's example, under its name
};

extern const OptionRow optionRows[];
extern const int32_t optionRowCount;

// What a click on the options screen asks the loop to do: leave, store or turn to a page (OptionFirstPage for
// page 1 and on), or change a row's value (a counter's lower arrow, a choice's left one, one code above its row's).
constexpr int32_t OptionPages = 3;
enum OptionsCode : int32_t { OptionBack = 1, OptionSave, OptionFirstPage, OptionFirstRow = OptionFirstPage + OptionPages };

// Shows page 1, 2 or 3; writes an OptionsCode on a click or Page Up and Page Down, else leaves it. The new view's
// page button leads round the three pages; the classic view's between the first two, as it always did, and
// from the third back to the first.
void runOptionsScreen(int32_t& optionsCode, int32_t page);
// A row's code changes the value in memory only: true then, false for any other code.
bool changeOption(int32_t optionsCode);
