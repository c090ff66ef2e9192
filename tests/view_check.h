// view_check.h -- tests of the new view: a game in it, a click as a press and its release, the cards'
// pictures on the page, the still table, and the pictures at twice the size
#pragma once

#include <filesystem>
#include <vector>

#include "game/motion.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "gfx/assets.h"
#include "screen_check.h"
#include "store/extras.h"
#include "views/neu/hand_motion.h"

// The game on the repository's pictures in the new view (its folder holds no extras.dat), the pointer away
// from the table; with twiceSize the pictures at twice the size are there to be read.
inline void startNewView(const std::string& name, int soundOn = 1, bool twiceSize = false) {
    startScreens(name, soundOn);
    const std::string folder = gameFolder();
    std::filesystem::remove(folder + "/data/extras.dat");
    extras.view = ViewNeu;
    chooseView();
    if (twiceSize) linkPictures();
}

// A running game with these cards and this player's turn, one frame of it shown.
inline void tableWith(Card open, const std::vector<Card>& human, const std::vector<Card>& computer, PlayerId player) {
    setTable(open, human, computer);
    loop.screenState = ScreenState::Game;
    game.gameInProgress = 1;
    game.currentPlayer = player;
    runFrames(1);
}

// A long game on Herz 9: the human holds the deck's first `human` cards (Herz 7 on, without the open card),
// the computer the next `computer`, the stock the rest; one frame of it shown in this player's turn.
inline void tableWithLongHands(int human, int computer, PlayerId player) {
    std::vector<Card> deck;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++)
            if (card(v, s) != card(3, 1)) deck.push_back(card(v, s));
    const auto humanEnd = deck.begin() + human, computerEnd = humanEnd + computer;
    tableWith(card(3, 1), std::vector<Card>(deck.begin(), humanEnd), std::vector<Card>(humanEnd, computerEnd), player);
}

// A click of the new view: a frame hovering (x, y), one pressing there, one letting go; then the pointer
// goes away from the table.
inline void clickNew(int x, int y) {
    clickAt(x, y);
    runFrames(1);
    headless::setMouse(10, 590, 0);
}

// A click of the new view on the human's card c where it is shown.
inline void clickCard(Card c) {
    for (int32_t slot = 1; slot <= hands.count[Human]; slot++) {
        if (!(hands.cards[Human][slot] == c)) continue;
        int x = 0, y = 0;
        aimAtHandCard(slot, x, y);
        return clickNew(x, y);
    }
    ADD_FAILURE() << cardName(c) << " is not in the hand";
}

inline const Image& faceImage(Card c) { return deckImages()[c.value][c.suit]; }
inline const Image& backImage(Card) { return cardBackImages[1]; }   // the one back of every hidden card

// Pixels of the picture (its first `columns` columns) that the page does not show at `at`.
inline long pictureOff(const Image& page, const Image& picture, Point at, int columns = 1 << 20) {
    long off = 0;
    for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < std::min(picture.width, columns); x++) {
            const uint32_t p = picture.pixels[size_t(y) * picture.width + x] & ColourMask;
            const int px = at.x + x, py = at.y + y;
            if (p == MaskColour || px < 0 || py < 0 || px >= PageWidth || py >= PageHeight) continue;
            off += page.pixels[size_t(py) * PageWidth + px] != p;
        }
    return off;
}

// The next frame's table, the pulse held, equals the table of the same state with nothing on its way.
inline void expectStillTable(const char* why) {
    const int32_t step = loop.pulseStep;
    loop.pulseStep = 0;
    runFrames(1);
    const Image shown = headless::shownPage();
    const Image still = referencePage([] {
        const TableMotion was = motion;
        landAll();
        motion.frame--;                         // the table counts the frame it draws
        int32_t action = NoAction;
        drawTable(action);
        motion = was;
    });
    loop.pulseStep = step;
    EXPECT_TRUE(sameRegion(shown, still, 60, 170, 711, 571)) << why;
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) {
        headless::savePage(std::string(out) + "/" + why + ".bmp", shown);
        headless::savePage(std::string(out) + "/" + why + " still.bmp", still);
    }
}

// Pixels of the card-sized rectangle at p on the page at twice the size that differ from the page's own
// pixels doubled: a picture drawn for twice the size has many, a doubled one none.
inline long finerThanPage(Point p, int width, int height) {
    const Image& sharp = sharpPage();
    const Image& page = headless::shownPage();
    long finer = 0;
    for (int y = std::max(2 * p.y, 0); y < std::min(2 * (p.y + height), SharpHeight); y++)
        for (int x = std::max(2 * p.x, 0); x < std::min(2 * (p.x + width), SharpWidth); x++)
            finer += sharp.pixels[size_t(y) * SharpWidth + x] != page.pixels[size_t(y / 2) * PageWidth + x / 2];
    return finer;
}
