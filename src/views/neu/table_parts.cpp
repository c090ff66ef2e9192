// table_parts.cpp -- the new view's parts of the table: the stock, the last cards laid, and the cards that move
#include "table_parts.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "hand_motion.h"
#include "store/settings.h"
#include "game/table.h"
#include "ui/frame.h"

constexpr int StockLayers = 4;                  // backs shown for a full stock
constexpr int StockCardsPerLayer = 6;
constexpr int StockLayerStep = 2;               // pixels down and right from one back to the one below it

static const Image& faceOf(Card c) { return deckImages()[c.value][c.suit]; }

static int stockLayers(int32_t cards) { return cards <= 0 ? 0 : std::min(StockLayers, 1 + (cards - 1) / StockCardsPerLayer); }

// The stock's hit box: the top back and the backs under it.
static void stockBox(int& right, int& bottom) {
    const int below = (stockLayers(stackCount() - 1) - 1) * StockLayerStep;
    right = StockPlace.x + CardWidth + std::max(below, 0);
    bottom = StockPlace.y + CardHeight + std::max(below, 0);
}

void drawStock(int32_t& tableAction) {
    const int32_t cards = std::max(stackCount() - 1, int32_t(0));
    const int layers = stockLayers(cards);
    for (int k = layers - 1; k >= 0; k--)       // the stock's own back, whatever its top card: it tells nothing
        drawImage(cardBackImages[1], StockPlace.x + k * StockLayerStep, StockPlace.y + k * StockLayerStep, DrawMode::Transparent);
    char digits[4];
    const auto end = std::to_chars(digits, digits + sizeof digits, cards).ptr;
    const int length = int(end - digits);
    const int middle = StockPlace.x + CardWidth / 2, top = StockPlace.y + CardHeight + 8;
    drawImage(iconFrameImage, middle - iconFrameImage.width / 2, top, DrawMode::Transparent);
    const std::string_view count(digits, size_t(length));
    drawCentredText(middle - iconFrameImage.width / 2, iconFrameImage.width, top + (iconFrameImage.height - 18) / 2, count);
    int right = 0, bottom = 0;
    stockBox(right, bottom);
    if (layers == 0 || motion.held.dragging || !pointInRect(StockPlace.x, StockPlace.y, right, bottom)) return;
    if (handSlotUnderPointer() > 0) return;      // a hand card drawn over the stock's edge, shaking, is the one hit
    drawBox(StockPlace.x - 1, StockPlace.y - 1, right, bottom, 0x0000FF);
    if (thisFrame.input.click == 1) pressTableCode(DrawPressed, tableAction, true);   // as ZIEHEN
}

void drawLaidCards() {
    for (int k = LaidShown; k >= 1; k--) {
        const Card c = motion.laid[k];
        if (!realCard(c) || movingCard(c) || (k > 1 && inSomeHand(c))) continue;
        const Point at = laidPlace(k);
        drawImage(faceOf(c), at.x, at.y, DrawMode::Transparent);
    }
}

// A card at its place on the way, turned as far as it is, from its face or its back.
static void drawCard(Card c, Point at, Turn turn, DrawMode mode = DrawMode::Transparent, int opacity = 255) {
    if (turn.width <= 0) return;
    const Image& picture = turn.face ? faceOf(c) : hiddenBack(c);
    drawImageNarrowed(picture, at.x + (CardWidth - turn.width) / 2, at.y, turn.width, mode, opacity);
}

void drawMovingCards() {
    for (int i = 1; i <= MaxMotions; i++) {
        const Motion& m = motion.motions[i];
        if (inFlight(m) && realCard(m.card)) drawCard(m.card, placeAt(m, motion.frame), turnAt(m, motion.frame));
    }
}

// Up, turned over, the chosen card fades from whole to the pulse of the card shown above the pile.
static void drawRisen(const Motion& m) {
    const Turn turn = turnAt(m, motion.frame);
    const int32_t shownFor = motion.frame - turnedBy(m);
    if (shownFor < 0) return drawCard(m.card, placeAt(m, motion.frame), turn);
    drawBox(346, 199, 418, 296, 0x0000FF);
    const int opacity = std::max(thisFrame.pulse + 100, 255 - 12 * shownFor);
    drawCard(m.card, AbovePilePlace, turn, DrawMode::Blended, opacity);
}

void drawRisenAndHeldCards() {
    for (int i = 1; i <= MaxMotions; i++) {
        const Motion& m = motion.motions[i];
        if (m.path == Path::Rise && realCard(m.card) && motion.frame >= m.startFrame) drawRisen(m);
    }
    const Held& h = motion.held;
    if (!h.dragging || !realCard(h.card)) return;
    drawImage(faceOf(h.card), h.at.x, h.at.y, DrawMode::Transparent);
}
