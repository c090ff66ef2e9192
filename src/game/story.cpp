// story.cpp -- what the story line tells: whose turn it is and what just happened, in the log's words
#include "story.h"

#include <algorithm>
#include <cstring>

#include "game/rules/rules.h"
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

// While a card just drawn may be laid, the human's turn says how it goes on.
std::string_view turnSentence(int32_t player) {
    if (player == Human && game.drawnToLay != 0) return text(TextId::StoryLayOrPass);
    return player == Human ? text(TextId::StoryHumansTurn) : player == Computer ? text(TextId::StoryComputersTurn) : "";
}

std::string_view turnLabel(int32_t player) {
    return player == Human ? text(TextId::TurnLabelHuman) : player == Computer ? text(TextId::TurnLabelComputer) : "";
}
