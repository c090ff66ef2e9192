// options.h -- the options screen: on its first page five on/off switches and the cards dealt at the start,
// on its second the computer's strength, the four-colour deck, reading aloud and the view; back or save from either
#pragma once

#include <cstdint>

#include "store/extras.h"
#include "store/settings.h"
#include "text/texts.h"

// How a row's button changes its value: a switch flips JA and NEIN, a cycle steps through its words and
// starts again, a counter has an arrow up and an arrow down and stops at its bounds.
enum class OptionKind : int32_t { Switch, Cycle, Counter };

// One option of the screen: where it stands, what it says, the value it shows and changes. The value is a
// field of settings.dat or of extras.dat; a new option is a row here, its name in the texts
// (text/german.inc) and an item in its file.
struct OptionRow {
    int32_t page, y;                            // page 1 or 2; the top of the row's button, x 450..550
    TextId name;                                // what the focus says it is
    TextId pageName;                            // the page's, at x 200 with a colon or a counter's value; mostly name
    int32_t Settings::*setting;                 // the value, in settings ...
    int32_t Extras::*extra;                     // ... or in extras
    OptionKind kind;
    int32_t lowest, highest;                    // a counter's bounds; a cycle's last value
    int32_t firstWord;                          // a cycle's ButtonWord for the value 0
    void (*change)(int32_t value);              // sets the new value where storing it is not all
};

extern const OptionRow optionRows[];
extern const int32_t optionRowCount;

// What a click on the options screen asks the loop to do: leave, store or turn the page, or change a row's
// value (a counter's lower arrow one code above its row's).
enum OptionsCode : int32_t { OptionBack = 1, OptionSave, OptionOtherPage, OptionFirstRow };

// Shows page 1 or 2; writes an OptionsCode on a click, else leaves it.
void runOptionsScreen(int32_t& optionsCode, int32_t page);
// A row's code changes the value in memory only: true then, false for any other code.
bool changeOption(int32_t optionsCode);
