// view.h -- the seam between the game and how it is shown: each view one record of functions, the one shown
// chosen once a frame by the loop from the view option; nothing below the views' own folders asks which it is
#pragma once

#include <cstdint>
#include <string>

#include "game/rules/cards.h"

struct Image;
struct Point { int x = 0, y = 0; };               // a place on the page: a card's top-left corner

struct View {
    // The texts: the new view's reading font with real umlauts and its button words, or the classic font.
    bool readingFont;
    bool latin1Names;                           // a name takes any Latin-1 letter, not only ASCII and ß
    bool rulesInInfo;                           // INFOS leads to REGELN
    bool secondScorePage;                       // the highscores have a SEITE 2
    bool previewsAnyCard;                       // the pointed card glows above the pile even when it may not be laid

    // The hand as shown: the pixels from one column to the next, the place of a slot and the slot at a place,
    // where a card of it lies, whether the human's turn raises the cards that may be laid, the card under the pointer (pure), the
    // back of a hidden card.
    int (*columnStep)(PlayerId player);
    int32_t (*shownPlace)(int32_t slot);
    int32_t (*shownSlot)(int32_t place);
    Point (*handPlace)(PlayerId player, int32_t slot);   // where a hand's card is drawn now
    bool (*marksPlayable)();
    int32_t (*handSlotUnderPointer)();
    const Image& (*hiddenBack)(Card c);

    // The table: drawn before the turns, with its controls writing a TableCode; the view's own keys before it
    // (true when one took the frame's key); the hand card a press or its release lays (hovered, 0 for none);
    // a card refused; and after the turns, what they recorded in pointed and the computer's choice.
    void (*drawTable)(int32_t& tableAction);
    bool (*runTableKeys)();
    int32_t (*handSlotLaid)(int32_t hovered, bool handMayLay);
    void (*cardRefused)(Card tried);
    void (*drawTurns)();
    bool (*tableStill)();                       // nothing of the view moves: the table may rest

    // The pages: the result, and the highscores' places and the name being typed (in the order given).
    void (*runResult)(int32_t& code);
    bool nameBeforePlaces;
    void (*drawPlaces)(int pulse, bool typing);
    void (*drawNameEntry)();
};

extern const View* shownView;                   // set by the loop at the start of every frame
inline const View& view() { return *shownView; }
