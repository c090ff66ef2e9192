/*
 * Plays one fixed table in the new view and saves pictures of successive moments under /tmp/shots,
 * to be looked at: apart from the wait for the sharp page, nothing is asserted.
 */
#include "view_check.h"
#include "game/rules/rules.h"
static void shot(const std::string& n, bool sharp) { if (sharp) headless::savePage("/tmp/shots/" + n + ".bmp", sharpPage()); else headless::savePage("/tmp/shots/" + n + ".bmp"); }
TEST(Scratch, Sharp) {
    startNewView("scr", 0, true);
    ASSERT_TRUE(waitForSharp());
    tableWith(card(3, 1), {card(2,1), card(1,1), card(4,2), card(5,3)}, {card(7,3), card(6,1), card(3,2)}, Human);
    clickNew(120, 220); runFrames(5); shot("s1_lay", true);
    runFrames(15); clickNew(120, 220); runFrames(17); shot("s2_draws", true);
    runFrames(15); shot("s3_rise", true);
    runFrames(6); shot("s4_flip", true);
    runFrames(40); shot("s5_rest", true);
    while (game.currentPlayer != Human) runFrames(1);
    runFrames(20);
    headless::setMouse(130, 230, 0); runFrames(1);
    headless::setMouse(130, 230, LeftButton); runFrames(1);
    // The button stays down from (130, 230) to (290, 330) and is not released, so both pictures
    // show the same moment of the drag.
    for (int i = 0; i < 5; i++) { headless::setMouse(130 + 40*i, 230 + 25*i, LeftButton); runFrames(1); }
    shot("s6_drag1x", false); shot("s6_drag", true);
}
