// result.cpp -- the outcome of the finished game as every view tells it: the sentences, ZURUECK, and the page
// of the view shown
#include "result.h"

#include "game/rules/cards.h"
#include "gfx/assets.h"
#include "screens/highscore.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "views/view.h"

void runResultBackButton(int32_t& code) {
    if (!runButton(buttonImages[ButtonZurueck], 488, 340, 488, 340, 588, 374, {}, true)) return;
    code = ResultToMenu;
    playIfSoundOn(SoundId::Click);
}

// Whether the win's points reach the table, said in a sentence: shown, said, and shown on the final table.
Sentence highscoreSentence(int32_t points) {
    return reachesHighscore(points) ? fill<TextId::ResultInHighscore>(points) : fill<TextId::ResultNotInHighscore>(points);
}

// The lines shown, said as one.
void sayResult() {
    if (findWinner() != Human) return sayLine(oneLine(text(TextId::ResultLost)));
    const int32_t points = newEntry.points;
    Sentence line = oneLine(text(TextId::ResultWon));
    addSentence(line, oneLine(highscoreSentence(points)));
    sayLine(line);
}

void runResultScreen(int32_t& code) { view().runResult(code); }
