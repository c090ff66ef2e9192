// classic_table.cpp -- the classic view's table: the hands in slot order, the wish dialog with its arrows and
// JA, a card laid on its press, the pointed card previewed above the open card
#include "classic.h"

#include <algorithm>

#include "game/human.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "platform/keys.h"
#include "text/texts.h"
#include "ui/focus.h"
#include "ui/frame.h"

static int stepOfColumns(PlayerId) { return ColumnStep; }
static int32_t slotAsPlace(int32_t slot) { return slot; }
static bool marksNothing() { return false; }
static Point placeOfSlot(PlayerId player, int32_t slot) { return {handX(player, slot), handY(slot)}; }

// The first box in slot order that holds the pointer: where two boxes share an edge the lower slot wins.
static int32_t cardUnderPointer() {
    const int32_t count = std::min(hands.count[Human], DeckSize);
    for (int32_t slot = 1; slot <= count; slot++)
        if (const CardBox b = handCardBox(slot); pointInRect(b.left, b.top, b.right, b.bottom)) return slot;
    return 0;
}

// The computer's chosen card above the pile, in a frame a pixel larger than the preview's, as ever.
constexpr TableRect ChosenBox = {346, 199, 418, 296};

static void drawChosenCard() {
    const Card c = hands.cards[Computer][game.chosenSlot];
    drawBox(ChosenBox.left, ChosenBox.top, ChosenBox.right, ChosenBox.bottom, 0x0000FF);
    if (c.value >= 1 && c.suit >= 1)
        drawImage(deckImages()[c.value][c.suit], ChosenBox.left + 1, ChosenBox.top + 1, DrawMode::Blended, thisFrame.pulse + 100);
}

// Two backs: the blue for Pik and Kreuz, the red for Herz and Karo.
static const Image& backOf(Card c) { return cardBackImages[c.suit >= Pik ? 1 : 2]; }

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

static void drawWholeTable(int32_t& tableAction) {
    drawImage(tableImage, 60, 170, DrawMode::Transparent);
    drawHands();
    offerHandCards();
    drawOpenCard();
    drawTurnMarker(47, Human);
    drawTurnMarker(693, Computer);
    drawZiehen(tableAction);
    if (game.humanWish != 0 && game.wishDialogOpen != 0) drawWishDialog(tableAction);
    drawWishInForce();
}

static bool keyIs(const char* key) { return thisFrame.input.key == key; }

// In the wish dialog Left and Right change the suit and Return presses JA.
static bool runViewKeys() {
    if (game.wishDialogOpen == 0 || game.humanWish == 0) return false;
    if (keyIs(LeftKey)) pressControl(NextSuitId);
    else if (keyIs(RightKey)) pressControl(PreviousSuitId);
    else if (keyIs(ReturnKey) && focus.id != NextSuitId && focus.id != PreviousSuitId) pressControl(JaId);
    else return true;
    if (!keyIs(ReturnKey)) moveFocusTo(JaId);
    focus.pressed = false;
    thisFrame.input.key.clear();
    return true;
}

static int32_t laidOnPress(int32_t hovered, bool) { return thisFrame.input.click == 1 ? hovered : 0; }
static void refusedQuietly(Card) {}
static bool alwaysStill() { return true; }

// The card the pointer is on, and while the computer shows its choice, that card above the open card.
static void drawWhatTurnsShowed() {
    for (int32_t i = 0; i < turnsShown.count; i++) drawPointed(turnsShown.pointed[i]);
    if (turnsShown.chosenShown) drawChosenCard();
}

const View classicView = {
    .readingFont = false,
    .latin1Names = false,
    .rulesInInfo = false,
    .secondScorePage = false,
    .previewsAnyCard = true,
    .columnStep = stepOfColumns,
    .shownPlace = slotAsPlace,
    .shownSlot = slotAsPlace,
    .handPlace = placeOfSlot,
    .marksPlayable = marksNothing,
    .handSlotUnderPointer = cardUnderPointer,
    .hiddenBack = backOf,
    .drawTable = drawWholeTable,
    .runTableKeys = runViewKeys,
    .handSlotLaid = laidOnPress,
    .cardRefused = refusedQuietly,
    .drawTurns = drawWhatTurnsShowed,
    .tableStill = alwaysStill,
    .runResult = runClassicResult,
    .nameBeforePlaces = false,
    .drawPlaces = drawClassicPlaces,
    .drawNameEntry = drawClassicNameEntry,
};
