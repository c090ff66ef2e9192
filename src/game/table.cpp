// table.cpp -- the table's pieces every view shares: the hands' places, the open card, the markers, ZIEHEN
#include "table.h"

#include <algorithm>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "views/view.h"

// Places, hit-tests and draws both hands and the controls around them, asking the current view()
// wherever the views differ. A card has a slot, its index in the hand, and a place, its position
// as shown; shownPlace and shownSlot convert between them, and handCardBox turns a slot into the
// box used for outlines and focus. Turns record what they pointed at in turnsShown through
// notePointed, after beginTurns has emptied it, and drawPointed paints it later. Controls report a
// press by writing a code into the caller's tableAction.
int handX(PlayerId player, int32_t place) {
    return (player == Human ? HumanHandX : ComputerHandX) + view().columnStep(player) * ((place - 1) / cardsPerColumn);
}
// Place 1 lies at 210 and place 8 at 420; place 9 starts the next column at 210 again.
int handY(int32_t place) { return 210 + cardOverlap * ((place - 1) % cardsPerColumn); }

// A card's rank in the sorted hand: by suit, then value; the Buben after every other card, anything else last.
static int32_t sortRank(Card c) {
    // Must come first: the search below has no bound of its own and would run past the four suits
    // for a card without one of them.
    if (!realCard(c)) return 99;
    int32_t suitRank = 0;
    while (shownSuitOrder[suitRank] != c.suit) suitRank++;
    return c.value == Bube ? 40 + suitRank : 8 * suitRank + c.value;
}

// Counts the cards that sort before this one. Equal ranks are settled by slot, so no two slots
// share a place: ranks 12, 5, 12 give places 2, 1, 3.
int32_t placeInSortedHand(const Hand& hand, int32_t count, int32_t slot) {
    count = std::clamp(count, int32_t(0), DeckSize);
    if (slot < 1 || slot > count) return slot;
    const int32_t rank = sortRank(hand[slot]);
    int32_t place = 1;
    for (int32_t i = 1; i <= count; i++) {
        const int32_t other = sortRank(hand[i]);
        if (other < rank || (other == rank && i < slot)) place++;
    }
    return place;
}

// Inverts placeInSortedHand by trying each slot; a place outside 1..count matches none and comes
// back unchanged.
int32_t slotInSortedHand(const Hand& hand, int32_t count, int32_t place) {
    count = std::clamp(count, int32_t(0), DeckSize);
    for (int32_t i = 1; i <= count; i++)
        if (placeInSortedHand(hand, count, i) == place) return i;
    return place;
}

int32_t shownPlace(int32_t slot) { return view().shownPlace(slot); }
int32_t shownSlot(int32_t place) { return view().shownSlot(place); }
Point handPlace(PlayerId player, int32_t slot) { return view().handPlace(player, slot); }
bool marksPlayable() { return view().marksPlayable(); }

// Where the next column's cards lie over any of what shows of a card, the box ends at that column: it holds
// only what shows of the card, whose corner stands at its left.
CardBox handCardBox(int32_t slot) {
    const int32_t count = std::min(hands.count[Human], DeckSize), place = shownPlace(slot);
    const Point at = handPlace(Human, slot);
    const bool whole = place >= count || place % cardsPerColumn == 0;
    // The next card's drawn position ends the strip, so the box follows wherever the view puts
    // that card.
    const int bottom = whole ? at.y + CardHeight : handPlace(Human, shownSlot(place + 1)).y;
    // First place of the next column: 9 for places 1 to 8, 17 for places 9 to 16.
    const int32_t nextColumn = (place - 1) / cardsPerColumn * cardsPerColumn + cardsPerColumn + 1;
    const int32_t lastThere = std::min(count, nextColumn + cardsPerColumn - 1);
    int right = at.x + CardWidth;
    // The next column counts only if its lowest card reaches below this card's top. With ten cards
    // at handY's heights, place 10 ends at 335: it can narrow place 3 (top 270) but not place 8
    // (top 420).
    if (lastThere >= nextColumn && handPlace(Human, shownSlot(lastThere)).y + CardHeight > at.y)
        right = std::min(right, handX(Human, nextColumn));
    return {at.x, at.y, right, bottom};
}

int32_t handSlotUnderPointer() { return view().handSlotUnderPointer(); }

TurnsShown turnsShown;

void beginTurns() { turnsShown = TurnsShown(); }

void notePointed(int32_t slot) {
    // Slot 0 means no card, and pointed has room for two records, so further ones are dropped
    // until beginTurns.
    if (slot <= 0 || turnsShown.count >= 2) return;
    const Card c = hands.cards[Human][slot];
    // Box, turn and playability are stored now, because the turn may change the hand or the
    // current player before drawing.
    turnsShown.pointed[turnsShown.count++] = {handCardBox(slot), c, game.currentPlayer == Human, realCard(c) && canPlay(c)};
}

void drawPointed(const PointedCard& p) {
    drawBox(p.box.left - 1, p.box.top - 1, p.box.right, p.box.bottom, 0x0000FF);
    if (!p.humansTurn || !realCard(p.card) || (!view().previewsAnyCard && !p.playable)) return;
    drawBox(PreviewBox.left, PreviewBox.top, PreviewBox.right, PreviewBox.bottom, 0x0000FF);
    // One pixel in from the frame: PreviewBox is 72 by 97 inclusive, which leaves exactly 70 by 95
    // for the card.
    drawImage(deckImages()[p.card.value][p.card.suit], PreviewBox.left + 1, PreviewBox.top + 1, DrawMode::Blended,
              thisFrame.pulse + 100);
}

void highlightHandCard(int32_t slot) {
    const Card c = hands.cards[Human][slot];
    drawPointed({handCardBox(slot), c, game.currentPlayer == Human, realCard(c) && canPlay(c)});
}

const Image& hiddenBack(Card c) { return view().hiddenBack(c); }

void drawHands(bool (*leftOut)(Card)) {
    const bool marking = marksPlayable();
    // Goes by place, not slot, so that each card is painted over the one before it in the column,
    // as handCardBox assumes.
    for (int32_t place = 1; place <= hands.count[Human] && place <= DeckSize; place++) {
        const int32_t slot = shownSlot(place);
        Card c = hands.cards[Human][slot];
        if (!realCard(c) || (leftOut && leftOut(c))) continue;
        const Point at = handPlace(Human, slot);
        drawImage(deckImages()[c.value][c.suit], at.x, at.y, DrawMode::Transparent);
        if (marking && !canPlay(c)) drawImage(cardShadeImage, at.x, at.y, DrawMode::Blended, DimOpacity);
    }
    for (int32_t i = 1; i <= hands.count[Computer] && i <= DeckSize; i++) {
        Card c = hands.cards[Computer][i];
        if (!realCard(c) || (leftOut && leftOut(c))) continue;
        const Image& face = settings.showOpponentCards != 0 ? deckImages()[c.value][c.suit] : hiddenBack(c);
        drawImage(face, handX(Computer, i), handY(i), DrawMode::Transparent);
    }
}

void drawOpenCard() {
    if (stackCount() > 0 && realCard(stack[1]))
        drawImage(deckImages()[stack[1].value][stack[1].suit], 347, 325, DrawMode::Transparent);
}

void drawTurnMarker(int x, PlayerId player) {
    drawImage(turnMarkerImage, x, 155, DrawMode::Transparent);
    // The pulse is subtracted here but added in drawPointed, so the lit marker fades while the
    // preview brightens.
    if (game.currentPlayer == player) drawImage(turnMarkerLitImage, x, 155, DrawMode::Blended, 200 - thisFrame.pulse);
}

void pressTableCode(int32_t code, int32_t& tableAction, bool errorInComputersTurn) {
    // Written before the sound is considered, so a press counts with sound off and in either
    // player's turn.
    tableAction = code;
    if (settings.soundOn == 0) return;
    if (game.currentPlayer == Human) playSound(SoundId::Click);
    else if (errorInComputersTurn) playSound(SoundId::Error);
}

void tableButton(const Image& image, const Image& highlight, int x, int y, int right, int bottom, int32_t code,
                 int32_t& tableAction, bool errorInComputersTurn, std::string_view label, bool start) {
    if (runButton(image, highlight, x, y, x, y, right, bottom, label, start)) pressTableCode(code, tableAction, errorInComputersTurn);
}

// The hand's cards as controls, in the order shown: the focus starts on the first card, moves along the
// hand with the arrows, and shows as the pointer's outline (and, in the human's turn, the preview).
void offerHandCards() {
    const int32_t count = std::min(hands.count[Human], int32_t(DeckSize));
    // With five cards left, a focus on -6 moves to -5, the last card; an empty hand leaves the
    // focus alone.
    if (count > 0 && focus.id < 0 && -focus.id > count) focus.id = -count;   // its card was laid
    for (int32_t place = 1; place <= count; place++) {
        const int32_t slot = shownSlot(place);
        const CardBox b = handCardBox(slot);
        const Card c = hands.cards[Human][slot];
        const bool start = place == 1 && game.wishDialogOpen == 0;
        // focusControl stands first so that the cards are still offered while the wish dialog is
        // open; only the outline and preview are held back.
        if (focusControl(handCardId(place), b.left, b.top, b.right, b.bottom, realCard(c) ? cardName(c) : "", start) &&
            game.wishDialogOpen == 0) {
            highlightHandCard(slot);
            ringFocus(b.left, b.top, b.right - 1, b.bottom - 1, CardCorner);
        }
    }
}

// WEITER while a card just drawn may be laid: pressed, the human keeps it and the turn passes.
void drawZiehen(int32_t& tableAction) {
    tableButton(buttonImages[game.drawnToLay != 0 ? ButtonWeiter : ButtonZiehen], buttonHighlightImage, ZiehenBox.left, ZiehenBox.top, ZiehenBox.right,
                ZiehenBox.bottom, DrawPressed, tableAction, true);
}

void drawWishInForce() {
    // wishedSuit is used as a picture index below, so it is read only once a wish is in force.
    if (!wishInForce() || game.wishDialogOpen != 0) return;
    drawImage(wishBoxImage, 305, 500, DrawMode::Transparent);
    drawShownText(315, 515, text(TextId::WishInForce), 255);
    drawImage(deckSuitImages()[game.wishedSuit], 405, 507, DrawMode::Transparent);
}

void drawTable(int32_t& tableAction) { view().drawTable(tableAction); }
