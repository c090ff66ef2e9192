// loop_test.cpp -- the frame loop: click edge, pulse, hit test, quitting, and many frames in a row
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/motion.h"
#include "game/moves.h"
#include "game/rules/rules.h"
#include "screens/highscore.h"
#include "platform/keys.h"
#include "store/settings.h"
#include "testkit.h"
#include "view_check.h"

namespace {

// resetAll comes first so that nothing from an earlier case reaches startUp. The F11 test calls
// this once per case with no shutDown in between, so this reset alone separates its cases.
void startGame() {
    resetAll();
    startUp();
}

}  // namespace

TEST(Loop, ClickMarksOnlyTheFrameOfALeftPress) {
    // buttons is the state held while the frame runs. tap is a left press and release that both
    // fall between two frames, so buttons never shows it.
    struct Step { int x, y, buttons; bool tap; int click; const char* why; };
    // The rows fit one rule: click is 1 when the button state differs from the frame before and
    // has bit 0 set. So a right button joining or leaving a held left one gives 1 again, while an
    // unchanged left gives 0. The tap is the exception, giving 1 although buttons stays 0.
    const Step steps[] = {
        {10, 10, 0, false, 0, "nothing pressed"},
        {10, 10, LeftButton, false, 1, "left pressed"},
        {10, 10, LeftButton, false, 0, "left held"},
        {10, 10, 0, false, 0, "left released"},
        {10, 10, RightButton, false, 0, "right alone"},
        {10, 10, 0, false, 0, "right released"},
        {10, 10, MiddleButton, false, 0, "middle alone"},
        {10, 10, LeftButton, false, 1, "left after middle"},
        {10, 10, LeftButton | RightButton, false, 1, "right joins a held left"},
        {10, 10, LeftButton, false, 1, "right leaves a held left"},
        {10, 10, 0, false, 0, "all released"},
        {10, 10, 0, true, 1, "a tap between two frames"},
        {10, 10, 0, false, 0, "after the tap"},
        {-1, -1, 0, false, 1, "pointer leaves: -1 has bit 0 set"},
        {-1, -1, 0, false, 0, "still away"},
        {20, 20, 0, false, 0, "back, nothing pressed"},
    };
    startGame();
    // All rows run in one game, and each expects a result that depends on the row before it.
    // Reordering or removing a row changes what the next one should give.
    for (const Step& s : steps) {
        headless::setMouse(s.x, s.y, s.buttons);
        if (s.tap) headless::tapLeft();
        ASSERT_EQ(runFrames(1), 1);
        EXPECT_EQ(loop.input.click, s.click) << s.why;
        EXPECT_EQ(loop.input.mouseX, s.x) << s.why;
    }
}

// From 50 the pulse takes 11 steps of 5 up to 105, then 18 steps down to 15 and 18 up again, so a
// full swing is 36 frames. The 80 samples cover two full swings and a little more.
TEST(Loop, PulseSwingsFifteenToOneHundredFiveEveryThirtySixFrames) {
    startGame();
    std::vector<int> seen;
    for (int i = 0; i < 80; i++) {
        // Sampled before the frame runs, so seen[0] is the value startUp leaves behind, 50.
        seen.push_back(loop.pulse);
        runFrames(1);
    }
    const std::vector<int> start = {50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 105, 100, 95};
    // This form of std::equal takes its length from start alone, so seen must hold at least those
    // 14 values.
    EXPECT_TRUE(std::equal(start.begin(), start.end(), seen.begin()));
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 15);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 105);
    // Adding 36 to i, rather than taking it from size(), keeps the unsigned arithmetic from
    // wrapping if there were fewer samples.
    for (size_t i = 0; i + 36 < seen.size(); i++) EXPECT_EQ(seen[i], seen[i + 36]) << i;
    for (size_t i = 1; i < seen.size(); i++) EXPECT_EQ(std::abs(seen[i] - seen[i - 1]), 5);
}

// No frame runs here: pointInRect takes the pointer from loop.input, so the test writes it there
// directly. The arguments are left, top, right and bottom, and all four count as inside: x 148 is
// in, 149 is out.
TEST(Loop, PointInRectIncludesAllFourBounds) {
    struct Case { int x, y; bool inside; };
    const Case cases[] = {{50, 103, true}, {148, 136, true}, {100, 120, true}, {149, 120, false},
                          {100, 137, false}, {49, 110, false}, {100, 102, false}, {-1, -1, false}};
    for (const Case& k : cases) {
        loop.input.mouseX = k.x;
        loop.input.mouseY = k.y;
        EXPECT_EQ(pointInRect(50, 103, 148, 136), k.inside) << k.x << "," << k.y;
    }
}

TEST(Loop, EscapeAndTheCloseBoxQuitAfterAQuarterSecond) {
    for (int closeBox = 0; closeBox < 2; closeBox++) {
        startGame();
        // The long run beforehand shows that the game does not end by itself, so the 0 below comes
        // from the key or the close box.
        EXPECT_EQ(runFrames(300), 300);
        if (closeBox) headless::clickCloseBox();
        else headless::pressKey(27);
        // Both readings are taken before the quitting frame. The difference checked at the end
        // therefore covers that frame and shutDown together, 260 ms in all.
        double before = headless::pausedMs();
        int presents = headless::presentCount();
        // runFrames does not count the frame that ends the game, hence 0 although one frame did
        // start.
        EXPECT_EQ(runFrames(5), 0) << "the frame that reads the key ends the game";
        EXPECT_EQ(headless::presentCount(), presents) << "the quitting frame shows nothing new";
        shutDown();
        EXPECT_DOUBLE_EQ(headless::pausedMs() - before, 10 + 250);
        EXPECT_FALSE(headless::isOpen());
    }
}

TEST(Loop, OtherKeysDoNotQuit) {
    startGame();
    headless::pressKey(13);
    headless::pressKey(256 + 41);               // a two-byte key that is not the close box
    headless::pressKey(8);
    // A frame takes one key from the queue, so ten frames are enough to get through all three.
    EXPECT_EQ(runFrames(10), 10);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
}

TEST(Loop, StartUpShowsTheLoadingLinesAndHidesThePointer) {
    // No frame is run after this, so the page on show is still the one startUp put there.
    startGame();
    EXPECT_TRUE(headless::isOpen());
    EXPECT_TRUE(headless::pointerHidden());
    int whiteInBanner = 0, whiteInLoading = 0;
    // shownPixel reads the page on display, while readPixel further down reads the work page. The
    // two can differ, and this test depends on it.
    for (int y = 112; y < 128; y++)
        for (int x = 72; x < 400; x++) whiteInBanner += headless::shownPixel(x, y) == 0xFFFFFF;
    for (int y = 144; y < 160; y++)
        for (int x = 72; x < 72 + 13 * 8; x++) whiteInLoading += headless::shownPixel(x, y) == 0xFFFFFF;
    // Both counts are lower bounds, so small changes to the lettering pass, while a missing line
    // of text fails.
    EXPECT_GT(whiteInBanner, 100);
    EXPECT_GT(whiteInLoading, 50);
    EXPECT_EQ(readPixel(80, 150), 0) << "the work page is cleared after showing them";
}

TEST(Loop, F11SwitchesFullScreenOnEveryScreenAndLeavesTheOptionAlone) {
    // pending is set for name entry alone, the one case where a key could end up as text in
    // newEntry.name.
    struct Case { ScreenState screen; int32_t pending; const char* why; };
    const Case cases[] = {
        {ScreenState::MainMenu, 0, "main menu"},     {ScreenState::Options, 0, "options"},
        {ScreenState::Info, 0, "info"},              {ScreenState::Highscore, 1, "name entry"},
        {ScreenState::Game, 0, "the table"},
    };
    for (const Case& k : cases) {
        startGame();
        // Starts from a known 0, so that an F11 press that wrote to the option would show up in
        // the check below.
        settings.fullScreen = 0;
        loop.screenState = k.screen;
        nameEntryPending = k.pending;
        // Two frames let the screen settle before the name and the screen are noted for
        // comparison.
        runFrames(2);
        const std::string name = newEntry.name;
        const ScreenState shown = loop.screenState;   // a game without cards has gone on to its result
        headless::pressKey(256 + 0x44);         // F11
        ASSERT_EQ(runFrames(1), 1) << k.why;
        EXPECT_TRUE(headless::isFullScreen()) << k.why;
        EXPECT_EQ(loop.screenState, shown) << k.why;
        headless::pressKey(256 + 0x44);
        runFrames(1);
        EXPECT_FALSE(headless::isFullScreen()) << k.why << ": and back";
        EXPECT_EQ(settings.fullScreen, 0) << k.why << ": VOLLBILD says how the game starts";
        EXPECT_EQ(newEntry.name, name) << k.why << ": nothing typed";
        EXPECT_EQ(nameEntryPending, k.pending) << k.why;
    }
}

TEST(Loop, AScreenThatShowsNothingNewWaitsForInputAndActsAtOnceWhenItComes) {
    resetAll();
    const std::string folder = tempFolder("rest");
    std::filesystem::create_directories(folder + "/data");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before startUp runs. Binary mode keeps the line end exactly as written.
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,0,0\r\n";   // the human begins
    // The link gives the folder the repository's pictures beside its own settings. Creating it
    // throws if the name is already taken, so tempFolder has to deliver a folder without one.
    std::filesystem::create_directory_symlink(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
    headless::setGameFolder(folder);
    startUp();
    headless::setMouse(400, 300, 0);            // the menu, nothing under the pointer
    runFrames(3);
    int rests = headless::restCount();
    runFrames(20);
    EXPECT_EQ(headless::restCount() - rests, 20) << "every frame of the menu at rest waits";
    headless::setMouse(80, 110, 0);             // over STARTEN: its highlight pulses
    // Two frames take in the move and start the highlight before the count is read again.
    runFrames(2);
    rests = headless::restCount();
    runFrames(20);
    // This holds only because the move was a moment ago. Left alone for QuietFramesBeforeRest
    // frames, the glow rests too, as a later test checks.
    EXPECT_EQ(headless::restCount(), rests) << "a pulsing highlight is drawn frame by frame";
    headless::setMouse(400, 300, 0);
    runFrames(3);
    // The click must meet a resting loop, otherwise the next check would say nothing about waking.
    ASSERT_TRUE(loop.resting);
    clickAt(60, 120);                           // STARTEN after a rest
    EXPECT_EQ(loop.screenState, ScreenState::Game) << "the click acts in the frame that reads it";
    rests = headless::restCount();
    runFrames(200);
    EXPECT_EQ(headless::restCount(), rests) << "the table does not rest in the first seconds of a game";
}

TEST(Loop, KeysQueuedAtRestAreHandledFrameAfterFrameWithoutWaiting) {
    resetAll();
    headless::setGameFolder(fixtureFolder("burst", "0,0,0,0,5,0,0"));
    startUp();
    headless::setMouse(400, 300, 0);
    runFrames(3);
    ASSERT_TRUE(loop.resting);
    const int rests = headless::restCount();
    for (int i = 0; i < 14; i++) headless::pressKey(HKey);   // changes nothing on the menu
    headless::pressKey(EscapeKey);
    // One key is handled per frame: fourteen frames for the H keys, then the frame that reads
    // Escape, which runFrames leaves out of its count.
    EXPECT_EQ(runFrames(20), 14) << "the fifteenth frame reads Escape and ends the game";
    EXPECT_EQ(headless::restCount(), rests) << "no frame waits while keys are queued";
}

namespace {

// Frames run one by one; how many of them showed something new.
int framesShowingSomethingNew(int count) {
    int changed = 0;
    for (int i = 0; i < count; i++) {
        // Frames are run singly so that pageChanged can be asked after each one.
        runFrames(1);
        changed += pageChanged();
    }
    return changed;
}

// The screens on the repository's pictures, the sound off, in the new view or the classic one.
void startInView(bool fresh, const std::string& name) {
    if (fresh) startNewView(name, 0);
    else startScreens(name, 0);
}

// The frames run, one by one, before the first that began by waiting for input; limit when none did.
int framesUntilRest(int limit) {
    // Waiting is noticed by the rest counter going up. When the result is i, i + 1 frames have
    // run, the last being the one that waited; a rest in the very first frame gives 0.
    const int rests = headless::restCount();
    for (int i = 0; i < limit; i++) {
        runFrames(1);
        if (headless::restCount() > rests) return i;
    }
    return limit;
}

}  // namespace

// In the human's turn, with no card on its way, the table rests once no input has come for three seconds,
// in either view; whatever counts frames keeps it awake, and input wakes it into a frame that acts.
TEST(Loop, TheTableRestsInTheHumansTurnOnceNothingMovesAndNothingCameForThreeSeconds) {
    // stir is a plain function pointer, so the lambdas below can capture nothing and work on the
    // global state. awake is the least number of frames the table must stay awake, counted from
    // the stir.
    struct Stir { const char* why; void (*stir)(); int awake; bool newViewOnly; };
    // The right press is never released, so that case also shows that a button merely held down
    // does not keep the table awake.
    const Stir stirs[] = {
        {"a mouse move", [] { headless::setMouse(14, 588, 0); }, QuietFramesBeforeRest, false},
        {"a key that changes nothing on the table", [] { headless::pressKey(HKey); }, QuietFramesBeforeRest, false},
        {"a right press, which no control takes", [] { headless::setMouse(14, 588, RightButton); },
         QuietFramesBeforeRest, false},
        {"the computer's turn", [] { game.currentPlayer = Computer; }, 142, false},
        {"a card drawn on its way to the hand", [] { drawCards(Human, 1); noteDrawn(Human, hands.count[Human] - 1); },
         MotionFrames + TurnFrames, true},
        {"a card tried in vain shaking", [] { noteShake(hands.cards[Human][2]); }, ShakeFrames, true},
    };
    for (const bool fresh : {false, true}) {
        for (const Stir& k : stirs) {
            // The last two stirs are animations of the new view. That leaves four cases in the
            // classic view and six in the new one.
            if (k.newViewOnly && !fresh) continue;
            const std::string why = std::string(fresh ? "new view, " : "classic view, ") + k.why;
            startInView(fresh, "table-rest");
            tableWith(card(Nine, Herz), {card(Ten, Herz), card(Seven, Pik), card(Eight, Kreuz)},
                      {card(Nine, Karo), card(As, Kreuz)}, Human);
            const int first = framesUntilRest(QuietFramesBeforeRest + 50);
            // These two are assertions because everything after them presumes a table at rest.
            ASSERT_GE(first, QuietFramesBeforeRest - 2) << why << ": three seconds of frames first";
            ASSERT_LE(first, QuietFramesBeforeRest + 2) << why << ": then it rests";
            const int rests = headless::restCount();
            const int32_t pulse = loop.pulse;
            EXPECT_EQ(framesShowingSomethingNew(20), 0) << why << ": nothing new at rest";
            EXPECT_EQ(headless::restCount() - rests, 20) << why << ": every frame at rest waits";
            EXPECT_EQ(loop.pulse, pulse) << why << ": the glow holds at rest";

            k.stir();
            runFrames(1);                       // the frame that input wakes, or that finds the table stirred
            // One step of 5 in either direction, since the pulse may have been held while rising
            // or falling. A larger jump would mean that it had made up for the frames spent at
            // rest.
            EXPECT_EQ(std::abs(loop.pulse - pulse), 5) << why << ": the glow swings on from where it held";
            const int awake = framesUntilRest(QuietFramesBeforeRest + 400);
            // The frame run just above already counts towards k.awake, hence the 1 taken off: for
            // the computer's turn, 142 becomes at least 141.
            EXPECT_GE(awake, k.awake - 1) << why << ": awake while it lasts";
            EXPECT_LT(awake, QuietFramesBeforeRest + 400) << why << ": and at rest again after it";
            // For the computer's turn this shows that it was played out and handed back before the
            // table rested.
            EXPECT_EQ(game.currentPlayer, Human) << why;
            EXPECT_EQ(loop.screenState, ScreenState::Game) << why;
        }
    }
}

TEST(Loop, AKeyWakesTheRestingTableIntoAFrameThatActs) {
    for (const bool fresh : {false, true}) {
        startInView(fresh, "table-wakes");
        tableWith(card(Nine, Herz), {card(Ten, Herz), card(Seven, Pik)}, {card(Nine, Karo), card(As, Kreuz)}, Human);
        // Five frames more than the limit go past the tolerance of two that the test above allows.
        runFrames(QuietFramesBeforeRest + 5);
        ASSERT_TRUE(loop.resting) << fresh;
        headless::pressKey(ZKey);               // ZIEHEN
        runFrames(1);
        EXPECT_EQ(hands.count[Human], 3) << fresh << ": drawn in the frame that reads the key";
        EXPECT_EQ(game.currentPlayer, Computer) << fresh;
        const int rests = headless::restCount();
        // The frame that read the key was the first of the computer's turn, so 141 more make 142.
        runFrames(141);
        EXPECT_EQ(headless::restCount(), rests) << fresh << ": the computer's turn runs frame after frame";
        EXPECT_EQ(game.currentPlayer, Human) << fresh << ": handed back on its 142nd frame, as ever";
    }
}

TEST(Loop, AGlowOnAScreenHoldsAtRestAfterThreeQuietSeconds) {
    startScreens("glow", 0);
    headless::setMouse(80, 110, 0);             // over STARTEN: its highlight pulses
    // Takes in the pointer move, from which the quiet frames are counted.
    runFrames(1);
    const int first = framesUntilRest(QuietFramesBeforeRest + 50);
    EXPECT_GE(first, QuietFramesBeforeRest - 2) << "the highlight glows frame by frame at first";
    EXPECT_LE(first, QuietFramesBeforeRest + 2) << "then the screen rests";
    const int32_t pulse = loop.pulse;
    EXPECT_EQ(framesShowingSomethingNew(20), 0) << "nothing new at rest";
    EXPECT_EQ(loop.pulse, pulse) << "its glow holding";
    headless::setMouse(82, 110, 0);
    runFrames(1);                               // the frame the move woke
    EXPECT_GE(framesUntilRest(QuietFramesBeforeRest + 50), QuietFramesBeforeRest - 2) << "awake again after a move";
}

// The new view's typed name in the first place, which does not glow: its cursor alone changes the page.
TEST(Loop, TheCursorOfANameBeingTypedBlinksOnWithoutInput) {
    for (const bool fresh : {false, true}) {
        startInView(fresh, "cursor");
        loop.screenState = ScreenState::Highscore;
        nameEntryPending = 1;
        newEntry.points = 9999;
        // Runs past the point where a quiet screen would rest, so the changes counted below cannot
        // be owed to recent input.
        runFrames(QuietFramesBeforeRest + 20);
        int changed = 0, swung = 0;
        for (int i = 0; i < 40; i++) {
            const int32_t pulse = loop.pulse;
            runFrames(1);
            changed += pageChanged();
            swung += loop.pulse != pulse;
        }
        // At least two changes are needed, the cursor going and coming back; a single one could be
        // a last redraw before a rest.
        EXPECT_GT(changed, 1) << fresh << ": the cursor blinks on";
        // The pulse holds at rest, so a step in all 40 frames shows that none of them rested.
        EXPECT_EQ(swung, 40) << fresh << ": the pulse swings a step each frame";
    }
}
