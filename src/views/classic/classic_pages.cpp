// classic_pages.cpp -- the classic view's pages: the result's panel, the highscores' places and the name entry
#include "classic.h"

#include <string>

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/highscore.h"
#include "screens/result.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

// Draws the classic result panel, the highscore places and the name entry, anew on each call. The
// result branches set nameEntryPending every time they run, while showWin changes code itself only
// once its highscore button is pressed.
static void showWin(int32_t& code) {
    drawShownText(210, 260, text(TextId::ResultWon), 255);
    drawShownText(210, 300, highscoreSentence(newEntry.points), 255);
    if (reachesHighscore(newEntry.points)) {
        // Set ahead of the early return, so it also holds in frames without a press.
        nameEntryPending = 1;
        if (!runButton(buttonImages[ButtonHighscore], 488, 345, 488, 345, 588, 379, {}, true)) return;
        code = ResultToHighscore;
        playIfSoundOn(SoundId::Click);
    } else {
        nameEntryPending = 0;
        runResultBackButton(code);
    }
}

static void showLoss(int32_t& code) {
    nameEntryPending = 0;
    drawShownText(210, 280, text(TextId::ResultLost), 255);
    runResultBackButton(code);
}

void runClassicResult(int32_t& code) {
    drawImage(panelWideImage, 200, 240, DrawMode::Transparent);
    if (findWinner() == Human) showWin(code);
    else showLoss(code);
}

void drawClassicPlaces(int pulse, bool) {
    for (int i = 1; i <= 8; i++) {
        const int y = 260 + 30 * (i - 1);
        // Only the first place glows: a pulse of 50 gives opacity 130, the others stay at 255.
        const int opacity = i == 1 ? pulse + 80 : 255;
        drawShownText(250, y, fill<TextId::HighscorePlace>(i), 255);
        drawText(290 + 30, y, highscores[i].name, opacity);   // three blanks lead the name
        drawText(490, y, std::to_string(highscores[i].points), opacity);
    }
}

void drawClassicNameEntry() {
    // Spelled out before measuring, since an umlaut becomes two characters and the name's position
    // depends on the size.
    const Sentence prompt = screenCopy(text(TextId::NamePrompt));
    drawText(210, 515, prompt, 255);
    // Ten pixels a character: a prompt of 12 puts the name at x 330.
    drawText(210 + 10 * prompt.size, 515, newEntry.name, 255);
    // The cursor blinks with the pulse, hidden at 60 and below.
    if (thisFrame.pulse > 60) drawText(210 + 10 * (prompt.size + int(newEntry.name.size())), 515, "_", 255);
}
