// hand_test.cpp -- the new view's hand: shown sorted over slots that keep their order, the playable cards
// raised and the others dimmed, an illegal card shaken with the reason told, one back for every hidden card
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "game/computer.h"
#include "game/hint.h"
#include "views/neu/neu.h"
#include "game/human.h"
#include "game/rules/rules.h"
#include "game/story.h"
#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "store/sound.h"
#include "view_check.h"

namespace {

// The cards of a hand in the order the table shows them.
std::vector<Card> shownCards() {
    std::vector<Card> shown;
    for (int32_t place = 1; place <= hands.count[Human]; place++) shown.push_back(hands.cards[Human][shownSlot(place)]);
    return shown;
}

// The top `rows` rows of c's face at `at` as the page shows them: exactly the face, or each pixel of it darker.
enum class Looks { Face, Darker, Other };
Looks stripLooks(const Image& page, Card c, Point at, int rows) {
    const Image& face = faceImage(c);
    bool same = true, darker = true;
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < face.width; x++) {
            const uint32_t p = face.pixels[size_t(y) * face.width + x] & ColourMask;
            if (p == MaskColour) continue;
            const uint32_t q = page.pixels[size_t(at.y + y) * PageWidth + at.x + x] & ColourMask;
            same = same && q == p;
            for (int shift : {0, 8, 16})
                darker = darker && ((q >> shift) & 0xFF) <= ((p >> shift) & 0xFF) && (((p >> shift) & 0xFF) < 8 || q != p);
        }
    return same ? Looks::Face : darker ? Looks::Darker : Looks::Other;
}

std::string latin1Of(const std::vector<std::string>& lines) { return lines.empty() ? "" : lines.back(); }

}  // namespace

// The shown order against the slots: suits Herz, Pik, Karo, Kreuz, 7 to As within each, the Buben last;
// the two functions are each other's inverse and a permutation of 1..count, for one card up to twelve.
TEST(SortedHand, TheShownOrderAgainstTheSlots) {
    struct Case { std::vector<Card> hand; std::vector<Card> shown; const char* why; };
    const Case cases[] = {
        {{card(Nine, Karo)}, {card(Nine, Karo)}, "one card"},
        {{card(Bube, Kreuz), card(As, Herz), card(Seven, Pik), card(Ten, Karo), card(Seven, Herz), card(Eight, Kreuz),
          card(Bube, Herz), card(Dame, Pik)},
         {card(Seven, Herz), card(As, Herz), card(Seven, Pik), card(Dame, Pik), card(Ten, Karo), card(Eight, Kreuz),
          card(Bube, Herz), card(Bube, Kreuz)},
         "every suit, two Buben"},
        {{card(Bube, Kreuz), card(Bube, Karo), card(Bube, Pik), card(Bube, Herz)},
         {card(Bube, Herz), card(Bube, Pik), card(Bube, Karo), card(Bube, Kreuz)}, "Buben alone, by the suits' order"},
        {{card(As, Kreuz), card(Koenig, Kreuz), card(Dame, Kreuz), card(Ten, Kreuz), card(Nine, Kreuz), card(Eight, Kreuz),
          card(Seven, Kreuz), card(Bube, Pik), card(As, Karo), card(Seven, Karo), card(Koenig, Herz), card(Eight, Pik)},
         {card(Koenig, Herz), card(Eight, Pik), card(Seven, Karo), card(As, Karo), card(Seven, Kreuz), card(Eight, Kreuz),
          card(Nine, Kreuz), card(Ten, Kreuz), card(Dame, Kreuz), card(Koenig, Kreuz), card(As, Kreuz), card(Bube, Pik)},
         "twelve cards over two columns, drawn in falling order"},
    };
    for (const Case& k : cases) {
        startNewView("sorted-order");
        tableWith(card(Nine, Herz), k.hand, {card(Seven, Herz)}, Computer);
        EXPECT_EQ(shownCards(), k.shown) << k.why;
        std::set<int32_t> places;
        const int32_t count = int32_t(k.hand.size());
        for (int32_t slot = 1; slot <= count; slot++) {
            const int32_t place = placeInSortedHand(hands.cards[Human], count, slot);
            places.insert(place);
            EXPECT_EQ(slotInSortedHand(hands.cards[Human], count, place), slot) << k.why;
        }
        EXPECT_EQ(places.size(), size_t(count)) << k.why;
        EXPECT_EQ(*places.begin(), 1) << k.why;
        EXPECT_EQ(*places.rbegin(), count) << k.why;
        for (int32_t slot = 1; slot <= count; slot++)
            EXPECT_EQ(hands.cards[Human][slot], k.hand[size_t(slot - 1)]) << k.why << ": the slots keep their order";
        extras.view = ViewKlassisch;
        chooseView();                           // as the loop does at the start of a frame
        for (int32_t slot = 1; slot <= count; slot++) EXPECT_EQ(shownPlace(slot), slot) << k.why << ": the classic view";
    }
}

// A click, a drag and the arrow keys act on the card shown at a place, whatever its slot. On Herz 9 the hand
// Kreuz 9, Herz 7, Herz Bube, Pik 9 shows Herz 7, Pik 9, Kreuz 9, Herz Bube; all fit, so all stand raised.
TEST(SortedHand, AClickADragAndTheArrowsPickTheCardShown) {
    const std::vector<Card> hand = {card(Nine, Kreuz), card(Seven, Herz), card(Bube, Herz), card(Nine, Pik)};
    const auto shownAt = [](int32_t place) { return Point{handX(Human, place) + 35, handY(place) - PlayableLift + 12}; };
    {
        startNewView("sorted-click");
        tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik)}, Human);
        clickNew(shownAt(2).x, shownAt(2).y);
        EXPECT_EQ(stack[1], card(Nine, Pik)) << "a click on the second place lays the Pik 9 of slot 4";
        EXPECT_EQ(hands.count[Human], 3);
    }
    {
        startNewView("sorted-drag");
        tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik)}, Human);
        const Point from = shownAt(3);
        headless::setMouse(from.x, from.y, 0);
        runFrames(1);
        headless::setMouse(from.x, from.y, LeftButton);
        runFrames(1);
        for (const Point p : {Point{200, 300}, Point{300, 350}, Point{385, 370}}) {
            headless::setMouse(p.x, p.y, LeftButton);
            runFrames(1);
        }
        EXPECT_EQ(motion.held.card, card(Nine, Kreuz)) << "the third place's card is held";
        headless::setMouse(385, 370, 0);
        runFrames(1);
        EXPECT_EQ(stack[1], card(Nine, Kreuz)) << "dragged onto the pile: the Kreuz 9 of slot 1";
    }
    {
        startNewView("sorted-keys");
        tableWith(card(Nine, Herz), hand, {card(Seven, Pik), card(As, Pik)}, Human);
        headless::setMouse(-1, -1, 0);
        struct Step { const char* key; Card focused; };
        const Step steps[] = {{RightKey, card(Seven, Herz)}, {RightKey, card(Nine, Pik)}, {RightKey, card(Nine, Kreuz)},
                              {EndKey, card(Bube, Herz)},    {RightKey, card(Seven, Herz)}, {LeftKey, card(Bube, Herz)},
                              {LeftKey, card(Nine, Kreuz)}};
        for (const Step& s : steps) {
            headless::pressKey(s.key);
            runFrames(1);
            ASSERT_LT(focus.id, 0);
            EXPECT_EQ(hands.cards[Human][shownSlot(-focus.id)], s.focused) << "the arrows walk the hand as shown";
            EXPECT_EQ(focusLabel(), cardName(s.focused)) << "and name the card shown";
        }
        extras.readAloud = 1;
        headless::pressKey(HKey);
        runFrames(1);
        EXPECT_EQ(latin1Of(lastSaid(1)), "Ihre Karten: Herz 7, Pik 9, Kreuz 9, Herz Bube.") << "H reads it as shown";
        headless::pressKey(ReturnKey);
        runFrames(1);
        EXPECT_EQ(stack[1], card(Nine, Kreuz)) << "Return lays the card shown at the focus";
    }
}

// In the human's turn the cards that may be laid stand raised, whole as their faces, and the others are shown
// darker; in the computer's turn and while a wish is chosen the hand lies flat and undimmed.
TEST(PlayableMarks, EachWishAndEffectCase) {
    struct Case {
        Card open; int32_t wish; bool dialog; PlayerId turn; std::vector<Card> hand; std::vector<Card> raised;
        const char* why;
    };
    const Case cases[] = {
        {card(Nine, Herz), 0, false, Human, {card(Koenig, Herz), card(Nine, Pik), card(Bube, Kreuz), card(Ten, Karo)},
         {card(Koenig, Herz), card(Nine, Pik), card(Bube, Kreuz)}, "its suit, its value, a Bube; not Karo 10"},
        {card(Bube, Karo), Pik, false, Human, {card(Seven, Pik), card(Bube, Herz), card(Eight, Karo), card(Nine, Herz)},
         {card(Seven, Pik), card(Bube, Herz)}, "a wish of Pik: Pik and Buben, not the open card's Karo"},
        {card(Bube, Pik), Herz, false, Human, {card(Bube, Kreuz), card(Nine, Pik), card(As, Herz)},
         {card(Bube, Kreuz), card(As, Herz)}, "a wish of Herz on a Pik Bube: not its suit"},
        {card(Seven, Kreuz), 0, false, Human, {card(Seven, Herz), card(Ten, Kreuz), card(Dame, Karo)},
         {card(Seven, Herz), card(Ten, Kreuz)}, "after a 7: any 7 and its suit"},
        {card(Eight, Karo), 0, false, Human, {card(Eight, Pik), card(As, Karo), card(Nine, Herz)},
         {card(Eight, Pik), card(As, Karo)}, "after an 8 that skipped the computer"},
        {card(Nine, Herz), 0, false, Human, {card(Ten, Karo), card(As, Pik)}, {}, "nothing fits: all dimmed"},
        {card(Nine, Herz), 0, false, Computer, {card(Koenig, Herz), card(Ten, Karo)}, {}, "the computer's turn: flat"},
        {card(Bube, Herz), Herz, true, Human, {card(Koenig, Herz), card(Ten, Karo)}, {}, "choosing a wish: flat"},
    };
    for (const Case& k : cases) {
        startNewView("marks");
        setTable(k.open, k.hand, {card(Seven, Pik), card(As, Kreuz)});
        loop.screenState = ScreenState::Game;
        game.gameInProgress = 1;
        game.currentPlayer = k.turn;
        game.computerStep = k.turn == Computer ? 5 : 0;
        game.computerWish = k.wish != 0 && !k.dialog ? 1 : 0;
        game.humanWish = k.dialog ? 1 : 0;
        game.wishDialogOpen = k.dialog ? 1 : 0;
        game.wishedSuit = k.wish;
        headless::setMouse(10, 590, 0);
        runFrames(2);
        const Image page = headless::shownPage();
        const bool flat = k.turn != Human || k.dialog;
        for (int32_t slot = 1; slot <= hands.count[Human]; slot++) {
            const Card c = hands.cards[Human][slot];
            const bool raised = std::count(k.raised.begin(), k.raised.end(), c) > 0;
            const int32_t place = shownPlace(slot);
            EXPECT_EQ(handLift(slot), raised ? PlayableLift : 0) << k.why << ": " << cardName(c);
            const Point flatPlace = {handX(Human, place), handY(place)};
            const Point at = raised ? Point{flatPlace.x, flatPlace.y - PlayableLift} : flatPlace;
            EXPECT_EQ(handPlace(Human, slot).y, at.y) << k.why << ": " << cardName(c);
            const Looks looks = stripLooks(page, c, at, cardOverlap - PlayableLift);
            EXPECT_EQ(looks, raised || flat ? Looks::Face : Looks::Darker) << k.why << ": " << cardName(c);
        }
    }
}

// A card still shaking when the table is left keeps its shake in the new view's record, whose frames stand still
// while another view shows: the classic view draws and hits every card where its slot lies all the same.
TEST(IllegalCard, AShakeLeftByTheNewViewMovesNoCardOfTheClassicTable) {
    startNewView("shake-classic", 0);
    tableWith(card(Nine, Herz), {card(Seven, Herz), card(Ten, Karo)}, {card(Seven, Pik), card(As, Pik)}, Human);
    const Card tried = card(Ten, Karo);
    clickCard(tried);
    ASSERT_EQ(motion.shake.card, tried) << "tried in vain, it shakes";
    for (int i = 0; i < ShakeFrames && std::abs(shakeOffset(tried, motion.frame)) < 3; i++) runFrames(1);
    ASSERT_GE(std::abs(shakeOffset(tried, motion.frame)), 3) << "caught while it is off its place";
    useClassicView();
    headless::setMouse(10, 590, 0);
    runFrames(2);
    const int32_t slot = hands.cards[Human][1] == tried ? 1 : 2;
    const Point place = {handX(Human, slot), handY(slot)};
    const Point at = handPlace(Human, slot);
    EXPECT_EQ(at.x, place.x);
    EXPECT_EQ(at.y, place.y);
    EXPECT_EQ(handCardBox(slot).left, place.x) << "hit where it lies";
    EXPECT_EQ(pictureOff(headless::shownPage(), faceImage(tried), place), 0) << "drawn where it lies";
}

// An illegal card shows no preview; a click on it, or Return, shakes it where it lies and the story line (and
// the voice) says what would fit, with the error sound as ever and no line in the log.
TEST(IllegalCard, ShakesAndTheStoryLineSaysWhy) {
    struct Case { Card open; int32_t wish; Card tried; bool byKey; const char* sentence; };
    const Case cases[] = {
        {card(Nine, Herz), 0, card(Ten, Karo), false, "Diese Karte passt nicht: Herz oder eine 9 oder ein Bube."},
        {card(Koenig, Pik), 0, card(Ten, Karo), true, "Diese Karte passt nicht: Pik oder ein K\xF6nig oder ein Bube."},
        {card(As, Kreuz), 0, card(Ten, Karo), false, "Diese Karte passt nicht: Kreuz oder ein As oder ein Bube."},
        {card(Dame, Karo), 0, card(Ten, Pik), false, "Diese Karte passt nicht: Karo oder eine Dame oder ein Bube."},
        {card(Bube, Herz), Kreuz, card(Ten, Herz), false,
         "Diese Karte passt nicht: gew\xFCnscht ist Kreuz, sonst nur ein Bube."},
    };
    for (const Case& k : cases) {
        startNewView("illegal");
        prepareGameFolder(gameFolder(), "1,0,1,0,5,1,0\r\n");
        loadSettingsAndScores();
        extras.view = ViewNeu;
        extras.readAloud = 1;
        writeLogLine("Protokoll Start", NewLogFile);
        tableWith(k.open, {card(Seven, Herz), k.tried}, {card(Seven, Pik), card(As, Pik)}, Human);
        if (k.wish != 0) game.computerWish = 1, game.wishedSuit = k.wish;
        const int32_t slot = hands.cards[Human][1] == k.tried ? 1 : 2;
        const Point at = handPlace(Human, slot);
        runFrames(2);
        const Image away = headless::shownPage();
        headless::setMouse(at.x + 35, at.y + 12, 0);
        runFrames(2);
        EXPECT_TRUE(sameRegion(headless::shownPage(), away, 340, 190, 425, 300)) << k.sentence << ": no preview";
        const std::string logBefore = fileBytes(gameFolder() + "/Protokolle/Protokoll_1.txt");
        const size_t soundsBefore = headless::soundsPlayed().size();
        if (k.byKey) {
            headless::setMouse(-1, -1, 0);
            for (int i = 0; i < 4 && !(focus.shown && focus.id == handCardId(shownPlace(slot))); i++)
                headless::pressKey(RightKey), runFrames(1);
            ASSERT_EQ(focus.id, handCardId(shownPlace(slot)));
            headless::pressKey(ReturnKey);
            runFrames(1);
        } else {
            clickNew(at.x + 35, at.y + 12);
        }
        EXPECT_EQ(hands.count[Human], 2) << k.sentence << ": not laid";
        EXPECT_EQ(game.currentPlayer, Human);
        const std::vector<int> sounds = headless::soundsPlayed();
        EXPECT_EQ(std::vector<int>(sounds.begin() + long(soundsBefore), sounds.end()), std::vector<int>{int(SoundId::Error)})
            << k.sentence << ": the error sound";
        EXPECT_EQ(std::string(story.event), k.sentence);
        EXPECT_EQ(latin1Of(lastSaid(1)), k.sentence) << "read aloud";
        EXPECT_EQ(fileBytes(gameFolder() + "/Protokolle/Protokoll_1.txt"), logBefore) << k.sentence << ": no log line";
        int widest = 0;
        for (int i = 0; i < ShakeFrames; i++) {
            widest = std::max(widest, std::abs(handPlace(Human, slot).x - at.x));
            EXPECT_EQ(handPlace(Human, slot).y, at.y) << "it shakes across only";
            runFrames(1);
        }
        EXPECT_GE(widest, ShakeWidth - 2) << k.sentence << ": it shook";
        EXPECT_EQ(handPlace(Human, slot).x, at.x) << k.sentence << ": and is still again";
        headless::setMouse(10, 590, 0);
        runFrames(1);
        EXPECT_EQ(stripLooks(headless::shownPage(), k.tried, at, cardOverlap - PlayableLift), Looks::Darker)
            << k.sentence << ": back in its place, dimmed";
    }
}

// Every hidden card shows one back: the computer's hand of all four suits, the stock and a card in flight.
TEST(OneBack, EveryHiddenCardShowsTheSameBack) {
    startNewView("one-back");
    tableWith(card(Nine, Herz), {card(Ten, Karo)}, {card(Seven, Herz), card(Eight, Pik), card(Nine, Karo), card(As, Kreuz)},
              Human);
    const Image page = headless::shownPage();
    const Image& back = cardBackImages[1];
    auto strip = [&page, &back](Point at) {    // the part of a back that shows above the next card
        std::vector<uint32_t> pixels;
        for (int y = 0; y < cardOverlap; y++)
            for (int x = 0; x < CardWidth; x++)
                if ((back.pixels[size_t(y) * back.width + x] & ColourMask) != MaskColour)
                    pixels.push_back(page.pixels[size_t(at.y + y) * PageWidth + at.x + x]);
        return pixels;
    };
    EXPECT_EQ(pictureOff(page, back, handPlace(Computer, 4)), 0) << "the last card whole";
    for (int32_t slot = 1; slot <= 3; slot++)
        EXPECT_EQ(strip(handPlace(Computer, slot)), strip(handPlace(Computer, 4))) << "the strip of slot " << slot;
    EXPECT_EQ(pictureOff(page, back, StockPlace, 2), 0) << "the stock";

    startNewView("one-back-flight");
    tableWith(card(Nine, Herz), {card(Ten, Karo)}, {card(Eight, Pik), card(Ten, Kreuz), card(As, Karo)}, Computer);
    runFrames(ComputerTurnFrames - 2);         // nothing fits: it draws on frame 141
    ASSERT_EQ(hands.count[Computer], 4);
    const Card drawn = hands.cards[Computer][4];
    int seen = 0;
    for (int i = 0; i < MotionFrames + 2; i++) {
        runFrames(1);
        const Motion* m = movingCard(drawn);
        if (m == nullptr || !inFlight(*m)) continue;
        EXPECT_EQ(pictureOff(headless::shownPage(), back, placeAt(*m, motion.frame)), 0) << "in flight, frame " << i;
        seen++;
    }
    EXPECT_GE(seen, 5) << "seen on its way";
}

// The sorted hand of the new view at both sizes with its playable cards raised, the others dimmed, the hint
// on the card STARK would lay and the pointer's preview of another. With BUBENWUNSCH_SHOTS set, the pages for
// the README: docs/table_hand.png and table_hand_2x.png.
TEST(SortedHand, ThePageWithTheMarksAndTheHint) {
    startNewView("hand-page", 1, true);
    ASSERT_TRUE(waitForSharp());
    tableWith(card(Nine, Herz),
              {card(Bube, Kreuz), card(As, Herz), card(Seven, Pik), card(Ten, Karo), card(Seven, Herz), card(Eight, Kreuz),
               card(Nine, Kreuz), card(Dame, Pik), card(Koenig, Karo), card(Koenig, Herz)},
              {card(Seven, Kreuz), card(Eight, Pik), card(Ten, Herz), card(As, Karo), card(Dame, Herz)}, Human);
    headless::pressKey(TKey);
    runFrames(1);
    ASSERT_TRUE(hint.shown);
    ASSERT_GT(hint.slot, 0);
    int32_t previewed = 0;                      // a playable card other than the hint's, under the pointer
    for (int32_t place = 1; place <= hands.count[Human] && previewed == 0; place++)
        if (shownSlot(place) != hint.slot && handLift(shownSlot(place)) > 0) previewed = shownSlot(place);
    ASSERT_GT(previewed, 0);
    int x = 0, y = 0;
    aimAtHandCard(previewed, x, y);
    headless::setMouse(x, y, 0);
    runFrames(2);
    const Image& page = headless::shownPage();
    EXPECT_EQ(shownCards().back(), card(Bube, Kreuz)) << "the Bube last";
    EXPECT_EQ((page.pixels[size_t(handCardBox(hint.slot).top + 10) * PageWidth + handCardBox(hint.slot).left - 1] &
               ColourMask),
              HintColour)
        << "the hint's outline";
    EXPECT_FALSE(sharpPage().pixels.empty()) << "drawn at twice the size";
    // at twice the size the shade lies in the sharp back's rounded outline, not in the small one's doubled
    ASSERT_NE(cardShadeImage.sharp, nullptr);
    ASSERT_NE(cardBackImages[1].sharp, nullptr);
    const Image shade = unpackedPixels(*cardShadeImage.sharp), back = unpackedPixels(*cardBackImages[1].sharp);
    ASSERT_EQ(shade.width, 2 * cardShadeImage.width);
    ASSERT_EQ(shade.pixels.size(), back.pixels.size());
    for (size_t i = 0; i < shade.pixels.size(); i++) {
        const bool outside = (back.pixels[i] & ColourMask) == MaskColour;
        ASSERT_EQ(shade.pixels[i] & ColourMask, outside ? MaskColour : 0u) << "pixel " << i;
    }
    if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) {
        headless::savePage(std::string(out) + "/table_hand.bmp");
        headless::savePage(std::string(out) + "/table_hand_2x.bmp", sharpPage());
    }
}

// A long hand closes up its columns: the human's stays left of the stock, whose top back shows whole, and
// every card still shows its corner with its value and suit; the computer's ends where its third column
// does, on the felt. In the computer's turn, so that no card stands raised or dimmed.
TEST(SortedHand, ALongHandStaysLeftOfTheStock) {
    struct Case { int human, computer; const char* why; };
    const Case cases[] = {
        {16, 5, "two full columns, as ever"}, {18, 5, "a third column, at the stock's height"}, {19, 3, "a third column"},
        {24, 1, "three full columns"},        {25, 1, "a fourth column"},                        {29, 1, "the stock's last card left"},
        {30, 1, "the longest hand, the stock empty"}, {4, 25, "the computer's fourth column"}, {1, 30, "its longest hand"},
    };
    constexpr int CornerWidth = 18, CornerHeight = 28;   // a face's value and suit in its top left corner
    for (const Case& k : cases) {
        startNewView("hand-long");
        tableWithLongHands(k.human, k.computer, Computer);
        const Image& page = headless::shownPage();
        for (int32_t place = 1; place <= k.human; place++) {
            const int32_t slot = shownSlot(place);
            const Point at = handPlace(Human, slot);
            EXPECT_LT(at.x + CardWidth - 1, StockPlace.x) << k.why << ": place " << place << " left of the stock";
            const Image& face = faceImage(hands.cards[Human][slot]);
            long off = 0;
            for (int y = 0; y < CornerHeight; y++)
                for (int x = 0; x < CornerWidth; x++) {
                    const uint32_t p = face.pixels[size_t(y) * face.width + x] & ColourMask;
                    off += p != MaskColour && (page.pixels[size_t(at.y + y) * PageWidth + at.x + x] & ColourMask) != p;
                }
            EXPECT_EQ(off, 0) << k.why << ": place " << place << " shows its corner";
        }
        for (int32_t slot = 1; slot <= k.computer; slot++)
            EXPECT_LE(handX(Computer, slot) + CardWidth, 630 + CardWidth) << k.why << ": the computer's card " << slot;
        if (stackCount() > 1) { EXPECT_EQ(pictureOff(page, backImage(Card()), StockPlace), 0) << k.why << ": the stock shows"; }
    }
}

// Wherever the pointer is on the hand, the card it finds is the one drawn on top there: every pixel of
// long and short hands but the cards' rounded corners, the lines where one card's top meets another among them.
TEST(SortedHand, TheCardOnTopIsTheOneUnderThePointer) {
    for (const int count : {12, 24, 30}) {
        startNewView("hand-on-top");
        tableWithLongHands(count, 1, Computer);
        const Image page = headless::shownPage();
        std::vector<int32_t> slots(size_t(count) + 1);
        std::vector<Point> places(size_t(count) + 1);
        for (int32_t place = 1; place <= count; place++) {
            slots[size_t(place)] = shownSlot(place);
            places[size_t(place)] = handPlace(Human, slots[size_t(place)]);
        }
        long wrong = 0;
        std::string first;
        for (int y = 195; y < 525; y++)
            for (int x = 85; x < 320; x++) {
                int32_t top = 0;
                for (int32_t place = count; place >= 1 && top == 0; place--) {
                    const Point at = places[size_t(place)];
                    if (x >= at.x && x < at.x + CardWidth && y >= at.y && y < at.y + CardHeight) top = place;
                }
                thisFrame.input.mouseX = x;
                thisFrame.input.mouseY = y;
                const int32_t found = hoverHand();
                int32_t expected = 0;
                if (top > 0) {
                    const Point at = places[size_t(top)];
                    const Image& face = faceImage(hands.cards[Human][slots[size_t(top)]]);
                    const uint32_t p = face.pixels[size_t(y - at.y) * face.width + (x - at.x)] & ColourMask;
                    if (p == MaskColour) continue;     // a rounded corner: the card below shows there
                    ASSERT_EQ(page.pixels[size_t(y) * PageWidth + x] & ColourMask, p) << x << "," << y << ": drawn on top";
                    expected = slots[size_t(top)];
                }
                if (found != expected && wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        EXPECT_EQ(wrong, 0) << count << " cards, the first at " << first;
    }
}
