// drag_test.cpp -- the new view's hand under the mouse, and its stock: a card dragged onto the pile is laid
// as a click lays it, anywhere else it goes back; a click on the stock draws as ZIEHEN does
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/rules/rules.h"
#include "view_check.h"

namespace {

struct Stop { int x, y; };

// A press at the first stop, the button held through the others, and let go at the last.
void drag(const std::vector<Stop>& stops) {
    for (size_t i = 0; i < stops.size(); i++) {
        headless::setMouse(stops[i].x, stops[i].y, i + 1 < stops.size() ? LeftButton : 0);
        runFrames(1);
    }
    headless::setMouse(10, 590, 0);
}

}  // namespace

TEST(DragAndDrop, OntoThePileItIsLaidElsewhereItGoesBack) {
    const Card herzAcht = card(2, 1), pikAs = card(8, 3);   // on Herz 9: the 8 fits, Pik As does not
    const Stop pile = {385, 370}, felt = {230, 520};
    struct Case { Card pressed; std::vector<Stop> way; bool laid; std::vector<int> sounds; const char* why; };
    const Case cases[] = {
        {herzAcht, {{125, 222}, {200, 280}, {300, 330}, pile, pile}, true, {2}, "dragged onto the pile"},
        {herzAcht, {{125, 222}, {200, 280}, {300, 330}, felt, felt}, false, {}, "dropped beside it"},
        {pikAs, {{125, 252}, {200, 280}, {300, 330}, pile, pile}, false, {6}, "a card that does not fit"},
        {herzAcht, {{125, 222}, {125, 222}}, true, {2}, "pressed and let go: a click"},
        {herzAcht, {{125, 222}, {128, 225}, {128, 225}}, true, {2}, "moved less than a drag"},
        {pikAs, {{125, 252}, {125, 252}}, false, {6}, "an illegal click"},
    };
    for (const Case& k : cases) {
        startNewView("drag");
        tableWith(card(3, 1), {herzAcht, pikAs, card(4, 2)}, {card(7, 4), card(6, 4)}, Human);
        const int32_t slot = hands.cards[Human][1] == k.pressed ? 1 : 2;
        const Point place = handPlace(Human, slot);
        drag(k.way);
        EXPECT_EQ(stack[1] == k.pressed, k.laid) << k.why;
        EXPECT_EQ(headless::soundsPlayed(), k.sounds) << k.why;
        EXPECT_EQ(hands.count[Human], k.laid ? 2 : 3) << k.why;
        const Motion* m = movingCard(k.pressed);
        const bool dragged = k.way.size() > 3;
        if (!dragged && !k.laid) {
            EXPECT_EQ(m, nullptr) << k.why << ": it never left the hand";
            continue;
        }
        ASSERT_NE(m, nullptr) << k.why << ": on its way to the pile or back";
        const Point dropped = {k.way.back().x - (k.way.front().x - place.x),   // held where it was pressed
                               k.way.back().y - (k.way.front().y - place.y)};
        const Point start = dragged ? dropped : handPlace(Human, slot);
        EXPECT_EQ(m->from.x, start.x) << k.why;
        EXPECT_EQ(m->from.y, start.y) << k.why;
        EXPECT_EQ(m->path, k.laid ? Path::ToPile : Path::ToHand) << k.why;
        if (!k.laid) {
            EXPECT_EQ(m->to.x, handPlace(Human, slot).x) << k.why << ": back to its place";
            EXPECT_EQ(m->to.y, handPlace(Human, slot).y) << k.why;
        }
        runFrames(MotionFrames);
        if (!k.laid) expectStillTable(k.why);
    }
}

// While the button is held the card follows the pointer, held where it was taken, and leaves its place.
TEST(DragAndDrop, TheHeldCardFollowsThePointer) {
    startNewView("drag-follow");
    const Card herzAcht = card(2, 1);
    tableWith(card(3, 1), {herzAcht, card(8, 3)}, {card(7, 4), card(6, 4)}, Human);
    const Point place = handPlace(Human, 1);
    headless::setMouse(130, 220, LeftButton);
    runFrames(1);
    EXPECT_FALSE(motion.held.dragging) << "a press alone only holds it";
    const long pointerPixels = long(std::count_if(pointerImage.pixels.begin(), pointerImage.pixels.end(),
                                                  [](uint32_t p) { return (p & ColourMask) != MaskColour; }));
    EXPECT_EQ(stack[1], card(3, 1)) << "and lays nothing yet";
    for (const Stop s : {Stop{160, 300}, Stop{260, 420}, Stop{600, 500}}) {
        headless::setMouse(s.x, s.y, LeftButton);
        runFrames(1);
        const Point at = {s.x - (130 - place.x), s.y - (220 - place.y)};
        EXPECT_LE(pictureOff(headless::shownPage(), faceImage(herzAcht), at), pointerPixels) << s.x << "," << s.y << ": but the pointer";
        EXPECT_GT(pictureOff(headless::shownPage(), faceImage(herzAcht), handPlace(Human, 1), 70), 500) << "not in the hand";
    }
    headless::setMouse(600, 500, 0);
    runFrames(1);
    EXPECT_EQ(hands.cards[Human][1], herzAcht) << "let go on the felt: still the hand's";
    EXPECT_FALSE(motion.held.dragging);
}

// The stock and ZIEHEN are one control: a click on either draws with the click sound and the swash, writes
// the same line and hands over; in the computer's turn either answers with the error sound only.
TEST(Stock, AClickOnItDrawsAsZiehenDoes) {
    struct Case { int x, y; PlayerId turn; const char* why; };
    const Case cases[] = {{382, 466, Human, "ZIEHEN"}, {270, 370, Human, "the stock"}, {240, 326, Human, "its corner"},
                          {382, 466, Computer, "ZIEHEN, not the human's turn"}, {270, 370, Computer, "the stock, not the human's turn"}};
    std::string lines[2];
    for (const Case& k : cases) {
        startNewView("stock");
        prepareGameFolder(gameFolder(), "1,0,0,0,5,1,0\r\n");
        std::filesystem::remove(gameFolder() + "/data/extras.dat");
        clickAt(60, 120);                       // STARTEN: a logged game
        ASSERT_EQ(loop.screenState, ScreenState::Game);
        tableWith(card(3, 1), {card(4, 2)}, {card(7, 4), card(6, 4)}, k.turn);
        const int32_t stock = stackCount() - 1;
        const std::vector<int> before = headless::soundsPlayed();
        clickAt(k.x, k.y);
        std::vector<int> sounds = headless::soundsPlayed();
        sounds.erase(sounds.begin(), sounds.begin() + long(before.size()));
        if (k.turn == Human) {
            EXPECT_EQ(hands.count[Human], 2) << k.why;
            EXPECT_EQ(stackCount() - 1, stock - 1) << k.why;
            EXPECT_EQ(game.currentPlayer, Computer) << k.why;
            EXPECT_EQ(sounds, (std::vector<int>{1, 2})) << k.why;
            lines[k.x == 382] = lastLogLine(gameFolder() + "/Protokolle/Protokoll_1.txt");
        } else {
            EXPECT_EQ(hands.count[Human], 1) << k.why;
            EXPECT_EQ(sounds, std::vector<int>{6}) << k.why;
        }
        EXPECT_EQ(loop.tableAction, 0) << k.why;
    }
    EXPECT_EQ(lines[0], lines[1]);
    EXPECT_EQ(lines[1], "Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.");
}

// The stock's backs stand higher the more cards it holds; an empty stock is no control.
TEST(Stock, ItsHeightShowsHowManyCardsAreLeft) {
    startNewView("stock-height");
    std::vector<Card> computer;
    for (int s = 1; s <= 4; s++)
        for (int v = 1; v <= 8; v++)
            if (card(v, s) != card(3, 1) && card(v, s) != card(4, 2)) computer.push_back(card(v, s));
    struct Case { size_t held; int32_t stock; bool deep; const char* why; };
    const Case cases[] = {{5, 25, true, "a full stock: four backs"}, {25, 5, false, "five cards: one back"},
                          {28, 2, false, "two"}};
    const Image& back = cardBackImages[1];
    for (const Case& k : cases) {
        tableWith(card(3, 1), {card(4, 2)}, std::vector<Card>(computer.begin(), computer.begin() + long(k.held)), Human);
        ASSERT_EQ(stackCount() - 1, k.stock) << k.why;
        // the middle of the lowest of four backs' bottom row, which the backs above it leave seen
        const int x = StockPlace.x + 6 + CardWidth / 2, y = StockPlace.y + 6 + CardHeight - 1;
        EXPECT_EQ(headless::shownPixel(x, y) == int32_t(back.pixels[size_t(CardHeight - 1) * back.width + CardWidth / 2]), k.deep)
            << k.why;
        EXPECT_EQ(pictureOff(headless::shownPage(), back, StockPlace), 0) << k.why << ": its top back";
    }
    tableWith(card(3, 1), {card(4, 2)}, computer, Human);
    ASSERT_EQ(stackCount(), 1);
    clickAt(270, 370);
    EXPECT_EQ(game.currentPlayer, Human) << "nothing to draw from";
    EXPECT_GT(pictureOff(headless::shownPage(), back, StockPlace), 3000) << "no back drawn";
}

// A click on a card of a long hand, raised and outlined under the pointer, lays that card wherever on the
// card it lands, low in its strip too: the stock beside the hand draws only where no card lies over it.
TEST(Stock, AClickOnALongHandsCardLaysItAndDrawsNothing) {
    for (const int count : {19, 24, 29}) {
        startNewView("stock-long-hand", 0);
        tableWithLongHands(count, 1, Human);
        std::vector<Card> playable;
        for (int32_t place = 1; place <= count; place++)
            if (canPlay(hands.cards[Human][shownSlot(place)])) playable.push_back(hands.cards[Human][shownSlot(place)]);
        ASSERT_GE(playable.size(), 10u);
        for (const Card c : playable)
            for (const bool low : {true, false}) {
                game.humanWish = game.wishDialogOpen = 0;   // a Bube laid before wished nothing yet
                tableWithLongHands(count, 1, Human);
                int32_t slot = 1;
                while (!(hands.cards[Human][slot] == c)) slot++;
                const CardBox b = handCardBox(slot);
                const int x = low ? b.right - 2 : (b.left + b.right) / 2, y = low ? b.bottom - 2 : (b.top + b.bottom) / 2;
                clickNew(x, y);
                const std::string where = cardName(c) + " of " + std::to_string(count) + (low ? ", low" : ", middle");
                EXPECT_EQ(stack[1], c) << where << ": laid";
                EXPECT_EQ(hands.count[Human], count - 1) << where << ": and nothing drawn";
            }
    }
}

// A card tried in vain shakes, and the second column's shakes over the stock's left edge: a press there is
// the card's, drawn on top, and draws nothing.
TEST(Stock, ACardShakenOverItsEdgeIsTheOneHit) {
    startNewView("stock-shake", 0);
    tableWithLongHands(16, 5, Human);
    const int32_t slot = shownSlot(13);         // Karo König, low in the second column, beside the stock
    const Card c = hands.cards[Human][slot];
    ASSERT_FALSE(canPlay(c));
    clickCard(c);
    ASSERT_EQ(motion.shake.card, c) << "tried in vain, it shakes";
    for (int i = 0; i < ShakeFrames && shakeOffset(c, motion.frame + 1) < 3; i++) runFrames(1);
    ASSERT_GE(shakeOffset(c, motion.frame + 1), 3) << "to the right, over the stock's edge";
    const int x = StockPlace.x + 1, y = handPlace(Human, slot).y + 10;
    headless::setMouse(x, y, LeftButton);
    runFrames(1);
    headless::setMouse(x, y, 0);
    runFrames(1);
    EXPECT_EQ(hands.count[Human], 16) << "nothing drawn";
    EXPECT_EQ(stack[1], card(3, 1));
    EXPECT_EQ(game.currentPlayer, Human);
    EXPECT_EQ(motion.shake.card, c) << "the card was tried again";
}
