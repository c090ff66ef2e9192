// motion_test.cpp -- the new view: cards on their way between stock, hands and pile, drawn where their path
// says, at rest the still table; the last three cards laid; a click in a motion
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/computer.h"
#include "game/rules/rules.h"
#include "view_check.h"

namespace {

// The card of a motion fully seen (not turning) at p: its picture's pixels all on the page.
::testing::AssertionResult drawnAt(const Motion& m, Point p, int32_t frame) {
    const Turn turn = turnAt(m, frame);
    if (turn.width != CardWidth) return ::testing::AssertionSuccess() << "turning";
    const long off = pictureOff(headless::shownPage(), turn.face ? faceImage(m.card) : backImage(m.card), p);
    if (off == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << off << " pixels of " << cardName(m.card) << " not at " << p.x << "," << p.y;
}

// Frame after frame until it has arrived (a risen card: until it is up): the card of c's motion is drawn on
// the straight way between its start and its end, each frame no nearer its start than the one before, and
// arrives within `frames`.
void followsItsPath(Card c, Point from, Point to, int frames, const char* why) {
    const Motion* m = movingCard(c);
    ASSERT_NE(m, nullptr) << why << ": no motion of " << cardName(c);
    EXPECT_EQ(m->from.x, from.x) << why;
    EXPECT_EQ(m->from.y, from.y) << why;
    EXPECT_EQ(m->to.x, to.x) << why;
    EXPECT_EQ(m->to.y, to.y) << why;
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    double was = -1;
    int seen = 0;
    const bool rise = m->path == Path::Rise;
    for (int i = 0; i < frames + 40; i++) {
        runFrames(1);
        if ((m = movingCard(c)) == nullptr || (rise && travelled(*m, motion.frame) >= 1.0f)) break;
        if (motion.frame < m->startFrame) continue;   // waits for the card before it
        const Point p = placeAt(*m, motion.frame);
        const double along = ((p.x - from.x) * (to.x - from.x) + (p.y - from.y) * (to.y - from.y)) / std::max(length, 1.0);
        const double across = std::abs((p.x - from.x) * (to.y - from.y) - (p.y - from.y) * (to.x - from.x)) / std::max(length, 1.0);
        EXPECT_LE(across, 1.0) << why << ": off the way at frame " << seen;
        EXPECT_GE(along, was) << why << ": went back at frame " << seen;
        EXPECT_LE(along, length + 0.5) << why;
        EXPECT_TRUE(drawnAt(*m, p, motion.frame)) << why << ", frame " << seen;
        if (m->path == Path::ToHand && m->turnsOver && motion.frame < m->startFrame + m->frames) {
            EXPECT_GT(pictureOff(headless::shownPage(), faceImage(c), to), 1000) << why << ": in the hand before it arrives";
        }
        was = along;
        seen++;
    }
    if (rise) {
        ASSERT_NE(m, nullptr) << why << ": the risen card went";
        EXPECT_EQ(placeAt(*m, motion.frame).y, to.y) << why << ": up";
    } else {
        EXPECT_EQ(movingCard(c), nullptr) << why << ": still on its way";
    }
    EXPECT_GE(seen, 5) << why << ": seen on its way";
    EXPECT_LE(seen, frames) << why;
}

}  // namespace

TEST(Motion, EasesOutFromItsStartToItsEnd) {
    Motion m;
    m.path = Path::ToPile;
    m.from = {100, 400};
    m.to = {400, 100};
    m.startFrame = 10;
    m.frames = MotionFrames;
    struct Case { int frame; int x; const char* why; };
    const Case cases[] = {{5, 100, "before it leaves"}, {10, 100, "as it leaves"}, {25, 400, "arrived"}, {90, 400, "and stays"}};
    for (const Case& k : cases) {
        EXPECT_EQ(placeAt(m, k.frame).x, k.x) << k.why;
        EXPECT_EQ(placeAt(m, k.frame).x + placeAt(m, k.frame).y, 500) << k.why << ": on the way";
    }
    EXPECT_GT(placeAt(m, 10 + MotionFrames / 2).x, 250) << "past half the way at half the time: ease-out";
    EXPECT_FALSE(arrived(m, 24));
    EXPECT_TRUE(arrived(m, 25));
    m.turnsOver = true;
    m.path = Path::ToHand;
    m.faceDown = true;
    EXPECT_EQ(turnAt(m, 20).face, false) << "on its way its back shows";
    EXPECT_EQ(turnAt(m, 25).width, CardWidth);
    EXPECT_LE(turnAt(m, 25 + TurnFrames / 2).width, 5) << "edge on, half turned";
    EXPECT_EQ(turnAt(m, 25 + TurnFrames).face, true);
    EXPECT_EQ(turnAt(m, 25 + TurnFrames).width, CardWidth);
    EXPECT_FALSE(arrived(m, 25 + TurnFrames - 1)) << "it arrives once turned";
}

// Each move's card on its way: laid by the human, drawn by the human, the two a 7 brings the computer,
// the computer's card up above the pile and from there onto it, and the oldest laid card back to the stock.
TEST(Motion, EveryMovingCardIsDrawnOnItsWayAndTheTableComesToRest) {
    const Card herzAcht = card(2, 1), karoAcht = card(2, 2), karoSieben = card(1, 2), herzSieben = card(1, 1);
    const Card pikKoenig = card(7, 3);
    const Card herzDame = card(6, 1), karoNeun = card(3, 2);
    {
        startNewView("motion-lay");
        tableWith(card(3, 1), {herzAcht, karoAcht, karoSieben, card(8, 3)}, {pikKoenig, karoNeun}, Human);
        clickCard(herzAcht);                    // Herz 8: the computer is skipped, nothing else moves
        ASSERT_EQ(stack[1], herzAcht);
        followsItsPath(herzAcht, handPlace(Human, 1), PilePlace, MotionFrames, "the human's card laid");
        expectStillTable("after the human's card");
        clickCard(karoAcht);                    // Karo 8 on Herz 8, the open Herz 9 now under both
        clickCard(karoSieben);                  // Karo 7 on it: Herz 9 leaves for the stock
        EXPECT_NE(movingCard(card(3, 1)), nullptr) << "the fourth card laid back goes to the stock";
        followsItsPath(card(3, 1), laidPlace(LaidShown), StockPlace, MotionFrames, "the oldest laid card");
    }
    {
        startNewView("motion-draw");
        tableWith(card(3, 1), {karoAcht}, {pikKoenig, karoNeun}, Human);
        const Card next = stack[2];
        clickAt(382, 466);                      // ZIEHEN
        headless::setMouse(10, 590, 0);
        ASSERT_EQ(hands.cards[Human][2], next);
        followsItsPath(next, StockPlace, handPlace(Human, 2), MotionFrames + TurnFrames, "the human's drawn card");
        runFrames(60);                          // the computer's card risen, turned and shown
        expectStillTable("the computer's card above the pile");
    }
    {
        startNewView("motion-seven");
        tableWith(card(3, 1), {herzSieben, karoAcht}, {pikKoenig, herzDame}, Human);
        clickCard(herzSieben);
        ASSERT_EQ(hands.count[Computer], 4);
        const Card first = hands.cards[Computer][3], second = hands.cards[Computer][4];
        runFrames(MotionFrames);                // Herz 7 onto the pile first
        followsItsPath(first, StockPlace, handPlace(Computer, 3), MotionFrames, "the first card of the 7");
        EXPECT_NE(movingCard(second), nullptr) << "then the second";
        followsItsPath(second, StockPlace, handPlace(Computer, 4), MotionFrames, "the second card of the 7");
    }
    {
        startNewView("motion-rise");
        tableWith(card(3, 1), {karoAcht}, {pikKoenig, herzDame}, Computer);
        ASSERT_EQ(game.computerStep, 1);
        ASSERT_EQ(game.chosenSlot, 2);
        followsItsPath(herzDame, handPlace(Computer, 2), AbovePilePlace, MotionFrames, "the computer's card rising");
        for (int i = 0; i < TurnFrames / 2; i++) runFrames(1);
        const Image& page = headless::shownPage();
        EXPECT_GT(pictureOff(page, backImage(herzDame), AbovePilePlace), 3000) << "half turned: neither its back";
        EXPECT_GT(pictureOff(page, faceImage(herzDame), AbovePilePlace), 3000) << "nor its face";
        runFrames(ComputerTurnFrames - game.computerStep);   // laid on frame 141
        ASSERT_EQ(stack[1], herzDame);
        followsItsPath(herzDame, AbovePilePlace, PilePlace, MotionFrames, "the computer's card laid");
    }
}

// The pile shows the last three cards laid, the open card on top: three 8s in a row are three.
TEST(Motion, ThePileShowsTheLastThreeCardsLaid) {
    startNewView("motion-eights");
    const Card eights[] = {card(2, 1), card(2, 2), card(2, 3)};
    tableWith(card(3, 1), {eights[0], eights[1], eights[2], card(4, 4)}, {card(7, 4), card(6, 4)}, Human);
    for (const Card eight : eights) clickCard(eight);   // each skips the computer
    runFrames(MotionFrames + 1);
    ASSERT_EQ(stack[1], eights[2]);
    const Image page = headless::shownPage();
    EXPECT_EQ(pictureOff(page, faceImage(eights[2]), laidPlace(1)), 0) << "the open card whole";
    for (int k = 2; k <= LaidShown; k++) {
        const Point at = laidPlace(k);          // the strip left of the card above it shows
        EXPECT_EQ(pictureOff(page, faceImage(eights[3 - k]), at, 12), 0) << k << "-th last laid: the strip beside";
    }
    EXPECT_EQ(motion.laid[LaidShown], eights[0]);
}

// The computer lays on frame 141 and hands back on 142; a click while its card is still on the way lays the
// human's card at once, and the computer's card lies on the pile under it.
TEST(Motion, AClickInAMotionActsOnTheNewStateAndTheCardArrives) {
    startNewView("motion-click");
    const Card pikKoenig = card(7, 3), pikNeun = card(3, 3);
    tableWith(card(4, 3), {pikNeun, card(8, 2)}, {pikKoenig, card(6, 1)}, Computer);
    runFrames(ComputerTurnFrames - 1);
    ASSERT_EQ(stack[1], pikKoenig);
    runFrames(3);
    ASSERT_EQ(game.currentPlayer, Human);
    ASSERT_NE(movingCard(pikKoenig), nullptr) << "still on its way";
    headless::setMouse(120, 220, LeftButton);   // the press
    runFrames(1);
    EXPECT_EQ(movingCard(pikKoenig), nullptr) << "arrived with the click";
    headless::setMouse(120, 220, 0);
    runFrames(1);
    EXPECT_EQ(stack[1], pikNeun) << "the human's card laid";
    EXPECT_EQ(motion.laid[2], pikKoenig);
    EXPECT_NE(movingCard(pikNeun), nullptr);
}

// At twice the size a card on its way, and one turning over, is drawn from the pictures for that size.
TEST(Motion, AtTwiceTheSizeMovingCardsComeFromThePicturesForIt) {
    startNewView("motion-sharp", 0, true);
    ASSERT_TRUE(waitForSharp());
    tableWith(card(3, 1), {card(2, 1)}, {card(7, 3), card(6, 1)}, Computer);
    for (int i = 0; i < MotionFrames + TurnFrames; i++) {
        runFrames(1);
        const Motion* m = movingCard(card(6, 1));
        ASSERT_NE(m, nullptr);
        const Point p = placeAt(*m, motion.frame);
        const Turn turn = turnAt(*m, motion.frame);
        const Point at = {p.x + (CardWidth - turn.width) / 2, p.y};
        if (turn.width < 4) continue;           // edge on
        EXPECT_GT(finerThanPage(at, turn.width, CardHeight), 10 * turn.width) << "frame " << i << ": not the page's pixels doubled";
    }
}
