// table.cpp -- the game table drawn every frame: field, hands, open card, markers, ZIEHEN and the wish
#include "table.h"

#include <algorithm>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "hint.h"
#include "motion.h"
#include "story.h"
#include "store/extras.h"
#include "store/settings.h"
#include "store/sound.h"
#include "table_new.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "wish_panel.h"

// The new view closes up a long hand's columns so that the human's stays left of the stock, which a click
// draws from, and the computer's on the felt: the last column goes no further right than these.
constexpr int ColumnStep = 75;
constexpr int HumanHandX = 90, ComputerHandX = 480;
constexpr int HumanLastColumnX = StockPlace.x - 1 - CardWidth, ComputerLastColumnX = ComputerHandX + 2 * ColumnStep;

static int columnStep(PlayerId player) {
    const int32_t columns = (std::clamp(hands.count[player], int32_t(0), DeckSize) + cardsPerColumn - 1) / cardsPerColumn;
    if (!newView() || columns <= 1) return ColumnStep;
    const int room = player == Human ? HumanLastColumnX - HumanHandX : ComputerLastColumnX - ComputerHandX;
    return std::min(ColumnStep, room / (columns - 1));
}

int handX(PlayerId player, int32_t place) {
    return (player == Human ? HumanHandX : ComputerHandX) + columnStep(player) * ((place - 1) / cardsPerColumn);
}
int handY(int32_t place) { return 210 + cardOverlap * ((place - 1) % cardsPerColumn); }

// A card's rank in the sorted hand: by suit, then value; the Buben after every other card, anything else last.
static int32_t sortRank(Card c) {
    if (!realCard(c)) return 99;
    int32_t suitRank = 0;
    while (shownSuitOrder[suitRank] != c.suit) suitRank++;
    return c.value == Bube ? 40 + suitRank : 8 * suitRank + c.value;
}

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

int32_t slotInSortedHand(const Hand& hand, int32_t count, int32_t place) {
    count = std::clamp(count, int32_t(0), DeckSize);
    for (int32_t i = 1; i <= count; i++)
        if (placeInSortedHand(hand, count, i) == place) return i;
    return place;
}

int32_t shownPlace(int32_t slot) { return newView() ? placeInSortedHand(hands.cards[Human], hands.count[Human], slot) : slot; }
int32_t shownSlot(int32_t place) { return newView() ? slotInSortedHand(hands.cards[Human], hands.count[Human], place) : place; }

bool marksPlayable() {
    return newView() && game.gameInProgress != 0 && game.currentPlayer == Human && game.wishDialogOpen == 0 &&
           game.skipPending == 0;
}

int handLift(int32_t slot) {
    if (slot < 1 || slot > std::min(hands.count[Human], DeckSize) || !marksPlayable()) return 0;
    const Card c = hands.cards[Human][slot];
    return realCard(c) && canPlay(c) ? PlayableLift : 0;
}

// Where the next column's cards lie over most of what shows of a card, it shows only up to that column.
CardBox handCardBox(int32_t slot) {
    const int32_t count = std::min(hands.count[Human], DeckSize), place = shownPlace(slot);
    const Point at = handPlace(Human, slot);
    const bool whole = place >= count || place % cardsPerColumn == 0;
    const int bottom = whole ? at.y + CardHeight : handPlace(Human, shownSlot(place + 1)).y;
    const int32_t nextColumn = (place - 1) / cardsPerColumn * cardsPerColumn + cardsPerColumn + 1;
    const int32_t lastThere = std::min(count, nextColumn + cardsPerColumn - 1);
    int right = at.x + CardWidth;
    if (lastThere >= nextColumn && handPlace(Human, shownSlot(lastThere)).y + CardHeight > (at.y + bottom) / 2)
        right = std::min(right, handX(Human, nextColumn));
    return {at.x, at.y, right, bottom};
}

int32_t handSlotUnderPointer() {
    const int32_t count = std::min(hands.count[Human], DeckSize);
    if (!newView()) {
        for (int32_t slot = 1; slot <= count; slot++)
            if (const CardBox b = handCardBox(slot); pointInRect(b.left, b.top, b.right, b.bottom)) return slot;
        return 0;
    }
    int32_t found = 0, foundPlace = 0;          // the card drawn last, at the highest place, lies on top
    for (int32_t slot = 1; slot <= count; slot++) {
        const Point at = handPlace(Human, slot);
        if (!pointInRect(at.x, at.y, at.x + CardWidth - 1, at.y + CardHeight - 1)) continue;
        if (const int32_t place = shownPlace(slot); place > foundPlace) found = slot, foundPlace = place;
    }
    return found;
}

void highlightHandCard(int32_t slot) {
    const CardBox box = handCardBox(slot);
    drawBox(box.left - 1, box.top - 1, box.right, box.bottom, 0x0000FF);
    const Card c = hands.cards[Human][slot];
    if (game.currentPlayer != Human || !realCard(c) || (newView() && !canPlay(c))) return;
    drawBox(346, 199, 417, 295, 0x0000FF);
    drawImage(deckImages()[c.value][c.suit], 347, 200, DrawMode::Blended, thisFrame.pulse + 100);
}

// The new view shows one back for every hidden card: two would tell the computer's colours.
const Image& hiddenBack(Card c) { return newView() ? cardBackImages[1] : cardBackImages[c.suit >= Pik ? 1 : 2]; }

void drawHands(bool leaveOutMoving) {
    const bool marking = marksPlayable();
    for (int32_t place = 1; place <= hands.count[Human] && place <= DeckSize; place++) {
        const int32_t slot = shownSlot(place);
        Card c = hands.cards[Human][slot];
        if (!realCard(c) || (leaveOutMoving && leftOutOfHand(c))) continue;
        const Point at = handPlace(Human, slot);
        drawImage(deckImages()[c.value][c.suit], at.x, at.y, DrawMode::Transparent);
        if (marking && !canPlay(c)) drawImage(cardShadeImage, at.x, at.y, DrawMode::Blended, DimOpacity);
    }
    for (int32_t i = 1; i <= hands.count[Computer] && i <= DeckSize; i++) {
        Card c = hands.cards[Computer][i];
        if (!realCard(c) || (leaveOutMoving && leftOutOfHand(c))) continue;
        const Image& face = settings.showOpponentCards != 0 ? deckImages()[c.value][c.suit] : hiddenBack(c);
        drawImage(face, handX(Computer, i), handY(i), DrawMode::Transparent);
    }
}

void drawOpenCard() {
    if (stackCount() > 0 && realCard(stack[1]))
        drawImage(deckImages()[stack[1].value][stack[1].suit], 347, 325, DrawMode::Transparent);
}

static void drawTurnMarker(int x, PlayerId player) {
    drawImage(turnMarkerImage, x, 155, DrawMode::Transparent);
    if (game.currentPlayer == player) drawImage(turnMarkerLitImage, x, 155, DrawMode::Blended, 200 - thisFrame.pulse);
}

void pressTableCode(int32_t code, int32_t& tableAction, bool errorInComputersTurn) {
    tableAction = code;
    if (settings.soundOn == 0) return;
    if (game.currentPlayer == Human) playSound(SoundId::Click);
    else if (errorInComputersTurn) playSound(SoundId::Error);
}

// A table button: its code on a click, with the click sound in the human's turn.
static void tableButton(const Image& image, const Image& highlight, int x, int y, int right, int bottom, int32_t code,
                        int32_t& tableAction, bool errorInComputersTurn, std::string_view label = {}, bool start = false) {
    if (runButton(image, highlight, x, y, x, y, right, bottom, label, start)) pressTableCode(code, tableAction, errorInComputersTurn);
}

// The hand's cards as controls, in the order shown: the focus starts on the first card, moves along the
// hand with the arrows, and shows as the pointer's outline (and, in the human's turn, the preview).
static void offerHandCards() {
    const int32_t count = std::min(hands.count[Human], int32_t(DeckSize));
    if (count > 0 && focus.id < 0 && -focus.id > count) focus.id = -count;   // its card was laid
    for (int32_t place = 1; place <= count; place++) {
        const int32_t slot = shownSlot(place);
        const CardBox b = handCardBox(slot);
        const Card c = hands.cards[Human][slot];
        const bool start = place == 1 && game.wishDialogOpen == 0;
        if (focusControl(handCardId(place), b.left, b.top, b.right, b.bottom, realCard(c) ? cardName(c) : "", start) &&
            game.wishDialogOpen == 0) {
            highlightHandCard(slot);
            ringFocus(b.left, b.top, b.right - 1, b.bottom - 1, CardCorner);
        }
    }
}

static void drawWishDialog(int32_t& tableAction) {
    drawImage(panelWideImage, 170, 260, DrawMode::Transparent);
    drawShownText(180, 270, text(TextId::WishTitle), 255);
    drawShownText(180, 300, text(TextId::WishQuestion), 255);
    drawImage(iconFrameImage, 270, 335, DrawMode::Transparent);
    drawImage(deckSuitImages()[game.wishedSuit], 274, 338, DrawMode::Blended, thisFrame.pulse + 75);
    tableButton(arrowLeftImage, arrowLeftHighlightImage, 248, 339, 264, 371, NextSuit, tableAction, false,
                text(TextId::NextSuit));
    tableButton(arrowRightImage, arrowRightHighlightImage, 315, 339, 331, 371, PreviousSuit, tableAction, false,
                text(TextId::PreviousSuit));
    tableButton(buttonImages[ButtonJa], buttonHighlightImage, 450, 360, 550, 394, ConfirmWish, tableAction, false, {}, true);
}

// The new view draws the same table with the stock, the last cards laid and the cards on their way.
void drawTable(int32_t& tableAction) {
    const bool play = newView();
    if (play) {
        advanceMotion();
        followHeldCard();
    }
    drawImage(tableImage, 60, 170, DrawMode::Transparent);
    if (play) drawStock(tableAction);
    drawHands(play);
    offerHandCards();
    if (play) drawLaidCards();
    else drawOpenCard();
    drawTurnMarker(47, Human);
    drawTurnMarker(693, Computer);
    tableButton(buttonImages[ButtonZiehen], buttonHighlightImage, 332, 450, 432, 483, DrawPressed, tableAction, true);
    if (play) runHintButton();
    if (play) drawHint();
    if (play) drawStory();
    if (play) drawMovingCards();
    if (game.humanWish != 0 && game.wishDialogOpen != 0) {
        if (play) drawWishPanel(tableAction);
        else drawWishDialog(tableAction);
    }
    if (wishInForce() && game.wishDialogOpen == 0) {
        drawImage(wishBoxImage, 305, 500, DrawMode::Transparent);
        drawShownText(315, 515, text(TextId::WishInForce), 255);
        drawImage(deckSuitImages()[game.wishedSuit], 405, 507, DrawMode::Transparent);
    }
    if (play) drawRisenAndHeldCards();
}
