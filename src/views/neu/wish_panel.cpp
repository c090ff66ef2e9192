// wish_panel.cpp -- the new view's wish panel: four named suit buttons above the pile
#include "wish_panel.h"

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "game/table.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

// One suit's button: the icon frame with the suit's sign, its name under it. True when clicked or pressed.
static bool suitButton(int32_t suit) {
    const int x = suitButtonX(suit), y = SuitButtonY, right = x + SuitButtonSize - 1, bottom = y + SuitButtonSize - 1;
    drawImage(iconFrameImage, x, y, DrawMode::Transparent);
    if (suit == Karo && &deckSuitImages() == &fourColourSuitImages && !karoEdgeImage.pixels.empty())
        for (const int d : {-1, 1})             // the gold sign edged in brown on the cream frame
            for (const int e : {0, 1}) drawImage(karoEdgeImage, x + 4 + d * (1 - e), y + 3 + d * e, DrawMode::Transparent);
    drawImage(deckSuitImages()[suit], x + 4, y + 3, DrawMode::Transparent);
    const std::string name = suitName(suit);
    drawCentredText(x, SuitButtonSize, bottom + 6, name);
    return runDrawnControl(wishSuitId(suit), x, y, right, bottom, name, suit == game.wishedSuit);
}

void drawWishPanel(int32_t& tableAction) {
    drawResultPanel(WishPanelX, WishPanelY, WishPanelHeight);
    drawCentredText(WishPanelX, ResultPanelWidth, WishPanelY + 12, text(TextId::WishPanelQuestion));
    for (int32_t suit = Herz; suit <= Kreuz; suit++) {
        if (!suitButton(suit)) continue;
        game.wishedSuit = suit;                 // the suit JA would confirm after the arrows had stepped to it
        pressTableCode(ConfirmWish, tableAction, false);
    }
    if (focusPressed(NextSuitId)) pressTableCode(NextSuit, tableAction, false);
    if (focusPressed(PreviousSuitId)) pressTableCode(PreviousSuit, tableAction, false);
}

static bool keyIs(const char* key) { return thisFrame.input.key == key; }

static int32_t focusedSuit() {
    for (int32_t suit = Herz; suit <= Kreuz; suit++)
        if (focus.id == wishSuitId(suit)) return suit;
    return 0;
}

bool runWishPanelKeys() {
    if (keyIs(RightKey) || keyIs(LeftKey)) {
        const bool right = keyIs(RightKey);
        pressControl(right ? NextSuitId : PreviousSuitId);   // the suits run Herz, Karo, Pik, Kreuz from the left
        moveFocusTo(wishSuitId(right ? game.wishedSuit % 4 + 1 : (game.wishedSuit + 2) % 4 + 1));
        focus.moved = false;                    // the step says the new suit itself
    } else if (keyIs(ReturnKey)) {
        const int32_t suit = focusedSuit();
        pressControl(wishSuitId(suit != 0 ? suit : game.wishedSuit));
    } else {
        return false;
    }
    focus.pressed = false;
    thisFrame.input.key.clear();
    return true;
}
