// story_line.h -- the new view's story line: the turn sentence and the last move's, on plates below the hands
#pragma once

#include <string_view>

#include "game/story.h"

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

void drawStory();                               // the story line and the lit marker's label
