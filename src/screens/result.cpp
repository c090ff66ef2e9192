// result.cpp -- the outcome of the finished game, and the way on to the highscore table or back
#include "result.h"

#include "game/rules/cards.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/highscore.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

static void runBackButton(int32_t& code) {
    if (!runButton(buttonImages[ButtonZurueck], 488, 340, 488, 340, 588, 374, {}, true)) return;
    code = ResultToMenu;
    if (settings.soundOn != 0) playSound(SoundId::Click);
}

static void showWin(int32_t& code) {
    drawShownText(210, 260, text(TextId::ResultWon), 255);
    if (reachesHighscore(newEntry.points)) {
        nameEntryPending = 1;
        drawShownText(210, 300, fill<TextId::ResultInHighscore>(newEntry.points), 255);
        if (!runButton(buttonImages[ButtonHighscore], 488, 345, 488, 345, 588, 379, {}, true)) return;
        code = ResultToHighscore;
        if (settings.soundOn != 0) playSound(SoundId::Click);
    } else {
        nameEntryPending = 0;
        drawShownText(210, 300, fill<TextId::ResultNotInHighscore>(newEntry.points), 255);
        runBackButton(code);
    }
}

static void showLoss(int32_t& code) {
    nameEntryPending = 0;
    drawShownText(210, 280, text(TextId::ResultLost), 255);
    runBackButton(code);
}

// The lines shown, said as one.
void sayResult() {
    if (findWinner() != Human) return sayLine(oneLine(text(TextId::ResultLost)));
    const int32_t points = newEntry.points;
    Sentence line = oneLine(text(TextId::ResultWon));
    addSentence(line, oneLine(reachesHighscore(points) ? fill<TextId::ResultInHighscore>(points)
                                                        : fill<TextId::ResultNotInHighscore>(points)));
    sayLine(line);
}

void runResultScreen(int32_t& code) {
    drawImage(panelWideImage, 200, 240, DrawMode::Transparent);
    if (findWinner() == Human) showWin(code);
    else showLoss(code);
}
