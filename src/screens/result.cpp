// result.cpp -- the outcome of the finished game, and the way on to the highscore table or back
#include "result.h"

#include <string>

#include "game/rules/cards.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/highscore.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/button.h"
#include "ui/frame.h"

// Draws the outcome panel frame by frame and writes a ResultCode only once a button is clicked.
// Nothing about the outcome is kept here: winner and points are fetched anew on each frame from
// findWinner and newEntry, so newEntry.points must be set before the screen or the voice uses it.
// Each path through the screen also sets nameEntryPending, to 1 only for a win that reaches the
// highscore.
static const std::string wonLine = "Sie haben gewonnen!";
static const std::string congratulationLine = "Herzlichen Glueckwunsch!";
static const std::string lostLines[] = {"Sie haben leider verloren.", "Vielleicht haben Sie das naechste",
                                        "Mal mehr Glueck!"};

static void runBackButton(int32_t& code) {
    if (!runButton(buttonImages[ButtonZurueck], 488, 340, 488, 340, 588, 374, {}, true)) return;
    code = ResultToMenu;
    if (settings.soundOn != 0) playSound(SoundId::Click);
}

static void showWin(int32_t& code) {
    drawText(210, 260, wonLine, 255);
    drawText(210, 280, congratulationLine, 255);
    const std::string points = std::to_string(newEntry.points);
    if (reachesHighscore(newEntry.points)) {
        // Armed as soon as the win is shown and not on the click, so it is already set when the
        // table opens.
        nameEntryPending = 1;
        drawText(210, 300, "Sie haben es mit " + points + " Punkten", 255);
        drawText(210, 320, "bis in den Highscore geschafft!", 255);
        if (!runButton(buttonImages[ButtonHighscore], 488, 345, 488, 345, 588, 379, {}, true)) return;
        code = ResultToHighscore;
        if (settings.soundOn != 0) playSound(SoundId::Click);
    } else {
        nameEntryPending = 0;
        drawText(210, 300, "Leider hat es mit " + points + " Punkten nicht", 255);
        drawText(210, 320, "fuer den Highscore gereicht.", 255);
        runBackButton(code);
    }
}

static void showLoss(int32_t& code) {
    nameEntryPending = 0;
    for (int i = 0; i < 3; i++) drawText(210, 280 + 20 * i, lostLines[i], 255);
    runBackButton(code);
}

// The same lines with their umlauts, as the log writes them, so the voice says them right.
void sayResult() {
    // The same test as in runResultScreen: whatever is not Human, 0 included, counts as lost.
    if (findWinner() != Human) {
        // The literals are split after the umlauts because a hex escape takes in all hex digits
        // that follow: \xE4 and the c of chste would merge into one number. Before an r, as in
        // \xFCr, no split is needed.
        sayLine("Sie haben leider verloren. Vielleicht haben Sie das n\xE4" "chste Mal mehr Gl\xFC" "ck!");
        return;
    }
    const std::string points = std::to_string(newEntry.points);
    if (reachesHighscore(newEntry.points))
        sayLine("Sie haben gewonnen! Herzlichen Gl\xFC" "ckwunsch! Sie haben es mit " + points +
                " Punkten bis in den Highscore geschafft!");
    else
        sayLine("Sie haben gewonnen! Herzlichen Gl\xFC" "ckwunsch! Leider hat es mit " + points +
                " Punkten nicht f\xFCr den Highscore gereicht.");
}

void runResultScreen(int32_t& code) {
    drawImage(panelWideImage, 200, 240, DrawMode::Transparent);
    if (findWinner() == Human) showWin(code);
    else showLoss(code);
}
