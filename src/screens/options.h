// options.h -- the options screen: on its first page five on/off switches and the cards dealt at the start,
// on its second the computer's strength, the four-colour deck and reading aloud; back or save from either
#pragma once

#include <cstdint>

// What a click on the options screen asks the loop to do.
enum OptionsCode : int32_t {
    OptionSound = 1, OptionOpponentCards, OptionComputerBegins, OptionFullScreen, OptionLogGames,
    OptionMoreCards, OptionFewerCards, OptionBack, OptionSave,
    OptionOtherPage, OptionComputerLevel, OptionFourColourDeck, OptionReadAloud
};

void runOptionsScreen(int32_t& optionsCode);    // writes an OptionsCode on a click, else leaves it
