// story.cpp -- the story line of the new view: whose turn it is and what just happened, in the log's words
#include "story.h"

#include <algorithm>
#include <cstring>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "store/readaloud.h"
#include "text/texts.h"

Story story;

void resetStory() { story = Story(); }

void tellStory(std::string_view sentence) {
    const size_t n = std::min(sentence.size(), size_t(StoryTextSize - 1));
    std::memcpy(story.event, sentence.data(), n);
    story.event[n] = 0;
}

// "eine 9", "eine Dame", "ein As": the open card's value as the sentence names it.
static Sentence valueWithArticle(int32_t value) {
    if (value == Koenig || value == As) return fill<TextId::ValueWithEin>(valueName(value));
    return fill<TextId::ValueWithEine>(valueName(value));
}

// What fits on an open Bube: the wished suit or the Bube's own, and a Bube unless Kein Bube auf Bube.
static Sentence whyNotOnBube(Card open) {
    const bool noBube = game.rules.noBubeOnBube != 0;
    if (wishInForce() != 0)
        return noBube ? fill<TextId::CardDoesNotFitWishNoBube>(suitName(game.wishedSuit))
                      : fill<TextId::CardDoesNotFitWish>(suitName(game.wishedSuit));
    return noBube ? fill<TextId::CardDoesNotFitNoBube>(suitName(open.suit))
                  : fill<TextId::CardDoesNotFitOnBube>(suitName(open.suit));
}

void tellWhyNot() {
    const Card open = stack[1];
    const Situation now = situationNow();
    Sentence why;
    if (answerable(now) && now.waiting.sevens > 0)
        why = fill<TextId::CardDoesNotAnswerSeven>(countWords(cardsServed(now.waiting)));
    else if (answerable(now)) why = fill<TextId::CardDoesNotAnswerEight>();
    else if (open.value == Bube) why = whyNotOnBube(open);
    else if (wishInForce() != 0) why = fill<TextId::CardDoesNotFitWish>(suitName(game.wishedSuit));
    else why = fill<TextId::CardDoesNotFit>(suitName(open.suit), valueWithArticle(open.value));
    tellStory(why);
    sayLine(why);
}

std::string_view turnSentence(int32_t player) {
    return player == Human ? text(TextId::StoryHumansTurn) : player == Computer ? text(TextId::StoryComputersTurn) : "";
}

std::string_view turnLabel(int32_t player) {
    return player == Human ? text(TextId::TurnLabelHuman) : player == Computer ? text(TextId::TurnLabelComputer) : "";
}

// The strip below the hands: a full column's last card ends at y 515, the felt at 562. While the wish box
// shows (305..454 across, down to 544) the upper line is the part right of it; the lower one passes under it.
constexpr int StoryLeft = 78, StoryRight = 697;   // the felt's green, less a margin
constexpr int UpperLine = 526, LowerLine = 545;
constexpr int WishBoxRight = 454;

struct StoryRegion { int left, y, width; };

static void storyRegions(bool wishShown, StoryRegion& upper, StoryRegion& lower) {
    const int upperLeft = wishShown ? WishBoxRight + 3 : StoryLeft;
    upper = {upperLeft, UpperLine, StoryRight - upperLeft};
    lower = {StoryLeft, LowerLine, StoryRight - StoryLeft};
}

static void place(StoryLayout& out, const StoryRegion& r, int start, int length) {
    out.pieces[out.count++] = {r.left - GlyphWidth, r.y, start, length};   // drawText starts 10 pixels in
}

// The words of paragraph[from, to) one after the other, each region filled as far as whole words go; false
// when words are left over.
static bool flowWords(StoryLayout& out, const StoryRegion* regions, int regionCount, int from, int to) {
    out.count = 0;
    int at = from;
    for (int r = 0; r < regionCount; r++) {
        while (at < to && out.paragraph[at] == ' ') at++;
        const int length = int(wordsThatFitWidth({out.paragraph + at, size_t(to - at)}, regions[r].width));
        if (length > 0) place(out, regions[r], at, length);
        at += length;
    }
    while (at < to && out.paragraph[at] == ' ') at++;
    return at >= to;
}

// The turn sentence on the upper line and the event on the lower one; what does not fit so flows over
// both lines, and if even that leaves words over, the event alone does: the lit marker's label still says
// whose turn it is.
StoryLayout layoutStory(std::string_view turn, std::string_view event, bool wishShown) {
    StoryLayout out;
    const int turnLength = int(std::min(turn.size(), size_t(StoryTextSize - 1)));
    const int eventLength = int(std::min(event.size(), size_t(StoryTextSize - 1)));
    std::memcpy(out.paragraph, turn.data(), size_t(turnLength));
    const int eventStart = turnLength + (turnLength > 0 ? 1 : 0);
    if (turnLength > 0) out.paragraph[turnLength] = ' ';
    std::memcpy(out.paragraph + eventStart, event.data(), size_t(eventLength));
    const int end = eventStart + eventLength;
    StoryRegion regions[2];
    storyRegions(wishShown, regions[0], regions[1]);
    if (textWidth(turn.substr(0, size_t(turnLength))) <= regions[0].width &&
        textWidth(event.substr(0, size_t(eventLength))) <= regions[1].width) {
        if (turnLength > 0) place(out, regions[0], 0, turnLength);
        if (eventLength > 0) place(out, regions[1], eventStart, eventLength);
        return out;
    }
    out.whole = flowWords(out, regions, 2, 0, end) || flowWords(out, regions, 2, eventStart, end);
    return out;
}

// The paper under a piece of the story, `chars` steps of the classic font wide and a little more, so that
// the text reads on the felt.
static void drawPlate(int left, int y, int chars) {
    constexpr int PlateOpacity = 215;
    drawImage(plateLeftImage, left - PlateEndWidth, y, DrawMode::Blended, PlateOpacity);
    int x = left;
    for (int k = PlateSizes; k >= 1; k--) {     // the fewest pieces: one of each size the count's bits ask for
        const int n = 1 << (k - 1);
        if ((chars & n) == 0) continue;
        drawImage(plateImages[k], x, y, DrawMode::Blended, PlateOpacity);
        x += GlyphWidth * n;
    }
    drawImage(plateRightImage, x, y, DrawMode::Blended, PlateOpacity);
}

// The lit marker's word beside it, above the felt: right of the human's marker, left of the computer's.
static void drawTurnLabel() {
    const std::string_view label = turnLabel(game.currentPlayer);
    if (label.empty()) return;
    const int width = textWidth(label);
    const int left = game.currentPlayer == Human ? 47 + 32 + 4 : 693 - 4 - width;
    drawShownText(left - GlyphWidth, 150, label, 255);
}

void drawStory() {
    const std::string_view event = story.event; // the reading font has the umlauts
    const bool wishShown = wishInForce() != 0 && game.wishDialogOpen == 0;
    const StoryLayout layout = layoutStory(turnSentence(game.currentPlayer), event, wishShown);
    for (int i = 0; i < layout.count; i++) {
        const StoryPiece& p = layout.pieces[i];
        drawPlate(p.x + GlyphWidth, p.y, (textWidth(layout.text(p)) + GlyphWidth - 1) / GlyphWidth);   // by its pixels
        drawShownText(p.x, p.y, layout.text(p), 255);
    }
    drawTurnLabel();
}
