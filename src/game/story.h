// story.h -- what the story line tells: whose turn it is and what just happened, in the log's words
#pragma once

#include <cstdint>
#include <string_view>

#include "game/rules/cards.h"

constexpr int StoryTextSize = 128;              // the longest sentence of a move is 67 bytes

// What the story line tells, as view state: the game's state holds none of it.
struct Story {
    char event[StoryTextSize] = {};             // the last move's sentence as logged and spoken (Latin-1)
};

extern Story story;

void resetStory();                              // a new deal: nothing has happened yet
void tellStory(std::string_view sentence);      // a move's sentence, as logMove logs and speaks it
// The human tried a card that may not be laid: what would fit, on the story line and read aloud, not logged.
void tellWhyNot();

std::string_view turnSentence(int32_t player);  // "Sie sind am Zug." ...; "" for no player
std::string_view turnLabel(int32_t player);     // the lit turn marker's word; "" for no player
