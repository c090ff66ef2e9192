// neu_table.cpp -- the new view's table: the hand sorted and closed up, the playable cards raised, a card laid
// on its release or dropped on the pile, the stock, the fanned pile, the cards in motion, the story line and
// the hint; the record of the view
#include "neu.h"

#include <algorithm>

#include "game/hint.h"
#include "game/motion.h"
#include "game/human.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "hand_motion.h"
#include "platform/keys.h"
#include "store/sound.h"
#include "story_line.h"
#include "table_parts.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"
#include "wish_panel.h"

// A long hand's columns close up so that the human's stays left of the stock, which a click draws from, and
// the computer's on the felt: the last column goes no further right than these.
constexpr int HumanLastColumnX = StockPlace.x - 1 - CardWidth, ComputerLastColumnX = ComputerHandX + 2 * ColumnStep;

static int stepOfColumns(PlayerId player) {
    const int32_t columns = (std::clamp(hands.count[player], int32_t(0), DeckSize) + cardsPerColumn - 1) / cardsPerColumn;
    if (columns <= 1) return ColumnStep;
    const int room = player == Human ? HumanLastColumnX - HumanHandX : ComputerLastColumnX - ComputerHandX;
    return std::min(ColumnStep, room / (columns - 1));
}

static int32_t sortedPlace(int32_t slot) { return placeInSortedHand(hands.cards[Human], hands.count[Human], slot); }
static int32_t sortedSlot(int32_t place) { return slotInSortedHand(hands.cards[Human], hands.count[Human], place); }

static bool raisesPlayable() {
    return game.gameInProgress != 0 && game.currentPlayer == Human && game.wishDialogOpen == 0 && game.skipPending == 0;
}

// The card drawn on top there, wherever the pointer is on it: the one drawn last, at the highest place.
static int32_t cardUnderPointer() {
    const int32_t count = std::min(hands.count[Human], DeckSize);
    int32_t found = 0, foundPlace = 0;
    for (int32_t slot = 1; slot <= count; slot++) {
        const Point at = placeInHand(Human, slot);
        if (!pointInRect(at.x, at.y, at.x + CardWidth - 1, at.y + CardHeight - 1)) continue;
        if (const int32_t place = sortedPlace(slot); place > foundPlace) found = slot, foundPlace = place;
    }
    return found;
}

// One back for every hidden card: two would tell the computer's colours.
static const Image& backOf(Card) { return cardBackImages[1]; }

// Drawn as the stock's count is, a "?" in the small frame; outlined by the pointer and ringed by the focus.
void runHintButton() {
    const int right = HintButtonX + iconFrameImage.width - 1, bottom = HintButtonY + iconFrameImage.height - 1;
    drawImage(iconFrameImage, HintButtonX, HintButtonY, DrawMode::Transparent);
    drawCentredText(HintButtonX, iconFrameImage.width, HintButtonY + (iconFrameImage.height - 18) / 2, "?");
    if (!runDrawnControl(controlId(HintButtonX, HintButtonY), HintButtonX, HintButtonY, right, bottom,
                         text(TextId::HintButton)))
        return;
    playIfSoundOn(mayAskHint() ? SoundId::Click : SoundId::Error);   // the human's alone
    askHint();
}

// By Mau sagen, MAU right of the "?": pressed while the human is down to one card, the human says "Mau" (as M
// does); else only the error sound.
static void runMauButton() {
    if (game.rules.sayMau == 0) return;
    const TableRect box = {MauBoxLeft, ZiehenBox.top, MauBoxLeft + 100, ZiehenBox.bottom};
    if (!runButton(buttonImages[ButtonMau], buttonHighlightImage, box.left, box.top, box.left, box.top, box.right, box.bottom))
        return;
    humanSaysMau();
}

constexpr int HintLine = 3;                     // pixels of the outline

static void outline(int left, int top, int right, int bottom) {
    for (int k = 1; k <= HintLine; k++) drawBox(left - k, top - k, right + k, bottom + k, HintColour);
}

void drawHint() {
    if (hint.shown && (game.currentPlayer != Human || game.wishDialogOpen != 0 || !hintHoldsHand())) hint.shown = false;
    if (!hint.shown) return;
    if (hint.slot == 0) return outline(ZiehenBox.left, ZiehenBox.top, ZiehenBox.right, ZiehenBox.bottom);
    const CardBox b = handCardBox(hint.slot);
    outline(b.left, b.top, b.right - 1, b.bottom - 1);
}

// The same table with the stock, the last cards laid and the cards on their way.
static void drawWholeTable(int32_t& tableAction) {
    advanceMotion();
    followHeldCard();
    drawImage(tableImage, 60, 170, DrawMode::Transparent);
    drawStock(tableAction);
    drawHands(leftOutOfHand);
    offerHandCards();
    drawLaidCards();
    drawTurnMarker(47, Human);
    drawTurnMarker(693, Computer);
    drawZiehen(tableAction);
    runMauButton();
    runHintButton();
    drawHint();
    drawStory();
    drawMovingCards();
    if (game.humanWish != 0 && game.wishDialogOpen != 0) drawWishPanel(tableAction);
    drawWishInForce();
    drawRisenAndHeldCards();
}

static bool keyIs(const char* key) { return thisFrame.input.key == key; }

// T asks the hint; while the wish panel is open, its keys.
static bool runViewKeys() {
    if (keyIs(TKey)) {
        askHint();
        thisFrame.input.key.clear();
        return true;
    }
    if (game.wishDialogOpen == 0 || game.humanWish == 0) return false;
    runWishPanelKeys();
    return true;
}

// A click is a press and its release there: the card held on the press is laid as it is let go.
static int32_t laidOnRelease(int32_t hovered, bool handMayLay) { return letGoOfHandCard(hovered, handMayLay); }

// A card that may not be laid shakes, and the story line says why.
static void shakeAndSay(Card tried) {
    noteShake(tried);
    tellWhyNot();
}

// The card the pointer is on; the computer's choice shows risen, drawn with the table.
static void drawWhatTurnsShowed() {
    for (int32_t i = 0; i < turnsShown.count; i++) drawPointed(turnsShown.pointed[i]);
}

const View neuView = {
    .readingFont = true,
    .latin1Names = true,
    .rulesInInfo = true,
    .secondScorePage = true,
    .previewsAnyCard = false,
    .columnStep = stepOfColumns,
    .shownPlace = sortedPlace,
    .shownSlot = sortedSlot,
    .handPlace = placeInHand,
    .marksPlayable = raisesPlayable,
    .handSlotUnderPointer = cardUnderPointer,
    .hiddenBack = backOf,
    .drawTable = drawWholeTable,
    .runTableKeys = runViewKeys,
    .handSlotLaid = laidOnRelease,
    .cardRefused = shakeAndSay,
    .drawTurns = drawWhatTurnsShowed,
    .tableStill = nothingMoves,
    .runResult = runNewResult,
    .nameBeforePlaces = true,
    .drawPlaces = drawNewPlaces,
    .drawNameEntry = drawNewNameEntry,
};
