// story.h -- the story line of the new view: whose turn it is and what just happened, in the log's words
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

// Where the story's text goes on the felt: up to two lines below the hands, the upper one split by the
// wish box while it shows. A piece is a run of the paragraph (turn sentence, blank, event) at a place.
constexpr int MaxStoryPieces = 2;
constexpr int StoryParagraphSize = 2 * StoryTextSize;

struct StoryPiece { int x, y, start, length; };   // x, y as drawText takes them

struct StoryLayout {
    char paragraph[StoryParagraphSize] = {};
    StoryPiece pieces[MaxStoryPieces] = {};
    int count = 0;
    bool whole = true;                          // every word found a place
    std::string_view text(const StoryPiece& p) const { return {paragraph + p.start, size_t(p.length)}; }
};

// Each sentence on a line of its own where it fits whole, else the words flowed line by line. Both texts
// as the font shows them.
StoryLayout layoutStory(std::string_view turn, std::string_view event, bool wishShown);

void drawStory();                               // the new view's story line and the lit marker's label
