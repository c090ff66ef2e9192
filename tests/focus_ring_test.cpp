// focus_ring_test.cpp -- the keyboard focus as the player sees it: a steady ring around each kind of
// control, in both views and at twice the size
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "game/hint.h"
#include "views/neu/neu.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "views/neu/wish_panel.h"
#include "platform/keys.h"
#include "text/texts.h"
#include "ui/focus.h"
#include "view_check.h"

namespace {

struct Box { int left, top, right, bottom; };

uint32_t pixel(const Image& page, int x, int y) { return page.pixels[size_t(y) * page.width + x] & ColourMask; }

// The ring `width` pixels wide just outside the box (scaled by `k` on a page k times the size): every pixel of
// its straight parts in the focus colour, and its outermost corner pixels not, the corners being rounded.
// Returns how many pixels of the ring's straight parts are off.
long ringOff(const Image& page, Box b, int k, int width) {
    long off = 0;
    const int l = k * b.left, t = k * b.top, r = k * (b.right + 1) - 1, bt = k * (b.bottom + 1) - 1;
    const int corner = k * (CardCorner + FocusRing);   // beyond any corner's rounding
    for (int d = 1; d <= width; d++) {
        for (int x = l + corner; x <= r - corner; x++) off += (pixel(page, x, t - d) != FocusColour) + (pixel(page, x, bt + d) != FocusColour);
        for (int y = t + std::min(corner, (bt - t) / 2); y <= bt - std::min(corner, (bt - t) / 2); y++)
            off += (pixel(page, l - d, y) != FocusColour) + (pixel(page, r + d, y) != FocusColour);
    }
    return off;
}

bool cornersRounded(const Image& page, Box b) {
    const int o = FocusRing;
    return pixel(page, b.left - o, b.top - o) != FocusColour && pixel(page, b.right + o, b.top - o) != FocusColour &&
           pixel(page, b.left - o, b.bottom + o) != FocusColour && pixel(page, b.right + o, b.bottom + o) != FocusColour;
}

long focusPixels(const Image& page, Box b) {
    long n = 0;
    for (int y = b.top - FocusRing - 1; y <= b.bottom + FocusRing + 1; y++)
        for (int x = b.left - FocusRing - 1; x <= b.right + FocusRing + 1; x++) n += pixel(page, x, y) == FocusColour;
    return n;
}

struct Control {
    const char* what;
    bool newView;
    std::function<void()> focusIt;              // from a fresh start, a key puts the focus on it
    Box box;
};

// Tab, until the focus is on the control of that label.
void tabTo(std::string_view label) {
    for (int i = 0; i < 40 && !(focus.shown && focusLabel() == label); i++) press(TabKey);
}

// The Bube laid from a hand of three, and the panel of the view open.
void wishOpen() {
    tableWith(card(3, Herz), {card(Bube, Pik), card(4, Pik), card(1, Karo)}, {card(8, Kreuz), card(2, Pik)}, Human);
    press(RightKey);
    press(EndKey);                              // the new view shows the Bube last
    press(ReturnKey);
    runFrames(2);
}

const Control controls[] = {
    {"STARTEN, a button of the menu bar", true, [] { press(TabKey); }, {50, 103, 149, 136}},
    {"STARTEN in the classic view", false, [] { press(TabKey); }, {50, 103, 149, 136}},
    {"MEHR KARTEN, an option's arrow", true,
     [] {
         loop.screenState = ScreenState::Options;
         runFrames(2);
         for (int i = 0; i < 6; i++) press(DownKey);
     },
     {455, 488, 486, 501}},                     // its lower band kept above the arrow below (505..520)
    {"WENIGER KARTEN, the arrow below it", true,
     [] {
         loop.screenState = ScreenState::Options;
         runFrames(2);
         for (int i = 0; i < 7; i++) press(DownKey);
     },
     {455, 507, 486, 520}},                     // its upper band kept below the arrow above (488..503)
    {"the first card of the hand", true,
     [] {
         tableWith(card(3, Herz), {card(4, Pik), card(6, Herz), card(7, Kreuz)}, {card(8, Kreuz), card(2, Pik)}, Human);
         press(RightKey);
     },
     {90, 204, 159, 239}},                      // the Herz 6, shown first, stands raised: it fits
    {"the hand's last card, whole, in the classic view", false,
     [] {
         tableWith(card(3, Herz), {card(4, Pik), card(6, Herz), card(7, Kreuz)}, {card(8, Kreuz), card(2, Pik)}, Human);
         press(EndKey);
         press(EndKey);
     },
     {90, 270, 159, 364}},
    {"the hint's \"?\" beside ZIEHEN", true,
     [] {
         tableWith(card(3, Herz), {card(4, Pik), card(6, Herz), card(7, Kreuz)}, {card(8, Kreuz), card(2, Pik)}, Human);
         tabTo(text(TextId::HintButton));
     },
     {HintButtonX, HintButtonY, HintButtonX + 38, HintButtonY + 38}},   // the small frame, 39 pixels a side
    {"ALLE, a column of the statistics", true,
     [] {
         loop.screenState = ScreenState::Highscore;
         runFrames(1);
         press(SKey);
         tabTo(text(TextId::StatsEvery));
     },
     {549, 228, 628, 496}},                     // the column's box and two pixels around it
    {"Karo, a suit of the wish panel", true,
     [] {
         wishOpen();
         press(RightKey);
     },
     {suitButtonX(Karo), SuitButtonY, suitButtonX(Karo) + SuitButtonSize - 1, SuitButtonY + SuitButtonSize - 1}},
};

void startFor(const Control& c, const std::string& name, bool twiceSize = false) {
    startNewView(name, 0, twiceSize);
    if (!c.newView) useClassicView();
    headless::setMouse(-1, -1, 0);              // a keyboard player: no pointer over the page
}

}  // namespace

// Each kind of control, focused by a key, wears the ring: three pixels wide all along, rounded at the
// corners, the same in every frame whatever the pulse; the pointer moving hides it.
TEST(FocusRing, EveryKindOfControlWearsASteadyRing) {
    for (const Control& c : controls) {
        startFor(c, "ring");
        c.focusIt();
        runFrames(1);                           // a key moves the focus as its frame ends: the next one shows it
        ASSERT_TRUE(focus.shown) << c.what;
        const Image first = headless::shownPage();
        if (const char* out = std::getenv("BUBENWUNSCH_SHOTS"))   // docs/focus_*.png
            headless::savePage(std::string(out) + "/focus " + c.what + ".bmp");
        EXPECT_EQ(ringOff(first, c.box, 1, FocusRing), 0) << c.what;
        EXPECT_TRUE(cornersRounded(first, c.box)) << c.what;
        const long ring = focusPixels(first, c.box);
        EXPECT_GT(ring, 2 * FocusRing * (c.box.right - c.box.left + c.box.bottom - c.box.top)) << c.what;
        for (int frame = 0; frame < 12; frame++) {  // the pulse swings meanwhile
            runFrames(1);
            EXPECT_EQ(focusPixels(headless::shownPage(), c.box), ring) << c.what << ", frame " << frame;
        }
        headless::setMouse(10, 590, 0);
        runFrames(1);
        EXPECT_FALSE(focus.shown);
        EXPECT_EQ(focusPixels(headless::shownPage(), c.box), 0) << c.what << ": the pointer moved, the ring went";
    }
}

// The two arrows of a counter lie a pixel apart: the ring of the focused one leaves the other whole.
TEST(FocusRing, AnArrowsRingLeavesTheOtherArrowWhole) {
    const Box up = {455, 488, 486, 503}, down = {455, 505, 486, 520};
    for (int downs : {6, 7}) {
        startFor(controls[2], "ring-arrows");
        controls[2].focusIt();
        if (downs == 7) press(DownKey);
        runFrames(1);
        ASSERT_TRUE(focus.shown);
        const Box other = downs == 6 ? down : up;
        long on = 0;
        for (int y = other.top; y <= other.bottom; y++)
            for (int x = other.left; x <= other.right; x++) on += pixel(headless::shownPage(), x, y) == FocusColour;
        EXPECT_EQ(on, 0) << (downs == 6 ? "the upper arrow focused" : "the lower arrow focused");
    }
}

// At twice the size the ring is twice as wide: six pixels of the sharp page on each side.
TEST(FocusRing, AtTwiceTheSizeTheRingIsTwiceAsWide) {
    const Control& button = controls[0];
    startFor(button, "ring-2x", true);
    ASSERT_TRUE(waitForSharp());
    button.focusIt();
    runFrames(1);
    ASSERT_EQ(sharpPage().width, SharpWidth);
    EXPECT_EQ(ringOff(sharpPage(), button.box, 2, 2 * FocusRing), 0);
    const Box b = button.box;
    EXPECT_NE(pixel(sharpPage(), 2 * b.left - 2 * FocusRing - 1, b.top + b.bottom), FocusColour) << "no wider";
}
