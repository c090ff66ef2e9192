// hint.cpp -- the new view's hint: the card STARK would lay from the human's seat, or ZIEHEN, outlined
#include "hint.h"

#include <algorithm>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "store/extras.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "table.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"

Hint hint;

constexpr int HintLine = 3;                     // pixels of the outline

void resetHint() { hint = Hint(); }

// A fresh Knowledge: the human is told nothing the computer saw, only the count of its cards.
Choice hintChoice() {
    const StrategyView view = seatView(Human, hands, stack, suitInForce(), Knowledge());
    const Choice choice = chooseStark(view, Tuning());
    if (choice.slot < 1 || choice.slot > view.ownCount || canPlay(view.own[choice.slot]) == 0) return Choice();
    return choice;
}

static bool mayAsk() {
    return newView() && game.gameInProgress != 0 && game.currentPlayer == Human && game.wishDialogOpen == 0;
}

static bool sameHand() {
    if (hands.count[Human] != hint.count) return false;
    for (int32_t i = 1; i <= std::min(hint.count, DeckSize); i++)
        if (!(hands.cards[Human][i] == hint.hand[i])) return false;
    return true;
}

void askHint() {
    if (!mayAsk()) return;
    const Choice choice = hintChoice();
    hint.shown = true;
    hint.slot = choice.slot;
    hint.hand = hands.cards[Human];
    hint.count = hands.count[Human];
    if (choice.slot > 0) sayLine(fill<TextId::HintCard>(cardName(hands.cards[Human][choice.slot])));
    else sayLine(text(TextId::HintDraw));
}

// Drawn as the stock's count is, a "?" in the small frame; outlined by the pointer and ringed by the focus.
void runHintButton() {
    const int right = HintButtonX + iconFrameImage.width - 1, bottom = HintButtonY + iconFrameImage.height - 1;
    drawImage(iconFrameImage, HintButtonX, HintButtonY, DrawMode::Transparent);
    drawCentredText(HintButtonX, iconFrameImage.width, HintButtonY + (iconFrameImage.height - 18) / 2, "?");
    if (!runDrawnControl(controlId(HintButtonX, HintButtonY), HintButtonX, HintButtonY, right, bottom,
                         text(TextId::HintButton)))
        return;
    playIfSoundOn(mayAsk() ? SoundId::Click : SoundId::Error);   // the human's alone
    askHint();
}

static void outline(int left, int top, int right, int bottom) {
    for (int k = 1; k <= HintLine; k++) drawBox(left - k, top - k, right + k, bottom + k, HintColour);
}

void drawHint() {
    if (hint.shown && (game.currentPlayer != Human || game.wishDialogOpen != 0 || !sameHand())) hint.shown = false;
    if (!hint.shown) return;
    if (hint.slot == 0) return outline(332, 450, 432, 483);
    const CardBox b = handCardBox(hint.slot);
    outline(b.left, b.top, b.right - 1, b.bottom - 1);
}
