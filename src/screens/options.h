// options.h -- the options screen: five on/off switches, the cards dealt at the start, back or save
#pragma once

#include <cstdint>

// What a click on the options screen asks the loop to do.
enum OptionsCode : int32_t {
    OptionSound = 1, OptionOpponentCards, OptionComputerBegins, OptionFullScreen, OptionLogGames,
    OptionMoreCards, OptionFewerCards, OptionBack, OptionSave
};

void runOptionsScreen(int32_t& optionsCode);    // writes an OptionsCode on a click, else leaves it
