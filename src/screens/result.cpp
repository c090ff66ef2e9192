// result.cpp -- the outcome of the finished game, and the way on to the highscore table or back; in the new
// view over the final table, with how the points came and a new game at once
#include "result.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/ending.h"
#include "game/rules/cards.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "screens/highscore.h"
#include "store/extras.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/button.h"
#include "ui/frame.h"

static const std::string wonLine = "Sie haben gewonnen!";
static const std::string congratulationLine = "Herzlichen Glueckwunsch!";
static const std::string lostLines[] = {"Sie haben leider verloren.", "Vielleicht haben Sie das naechste",
                                        "Mal mehr Glueck!"};
// The points line and the line after it, the points between the first two pieces.
static const char* const reachedLines[] = {"Sie haben es mit ", " Punkten", "bis in den Highscore geschafft!"};
static const char* const missedLines[] = {"Leider hat es mit ", " Punkten nicht", "fuer den Highscore gereicht."};

static void runBackButton(int32_t& code) {
    if (!runButton(buttonImages[ButtonZurueck], 488, 340, 488, 340, 588, 374, {}, true)) return;
    code = ResultToMenu;
    if (settings.soundOn != 0) playSound(SoundId::Click);
}

static void showWin(int32_t& code) {
    drawText(210, 260, wonLine, 255);
    drawText(210, 280, congratulationLine, 255);
    const std::string points = std::to_string(newEntry.points);
    const bool reached = reachesHighscore(newEntry.points);
    const char* const* lines = reached ? reachedLines : missedLines;
    nameEntryPending = reached ? 1 : 0;
    drawText(210, 300, lines[0] + points + lines[1], 255);
    drawText(210, 320, lines[2], 255);
    if (!reached) return runBackButton(code);
    if (!runButton(buttonImages[ButtonHighscore], 488, 345, 488, 345, 588, 379, {}, true)) return;
    code = ResultToHighscore;
    if (settings.soundOn != 0) playSound(SoundId::Click);
}

static void showLoss(int32_t& code) {
    nameEntryPending = 0;
    for (int i = 0; i < 3; i++) drawText(210, 280 + 20 * i, lostLines[i], 255);
    runBackButton(code);
}

// The same lines with their umlauts, as the log writes them, so the voice says them right.
void sayResult() {
    if (findWinner() != Human) {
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

// ---- The new view: the panel lies over the winner's empty half of the final table, beside the pile.

constexpr int WinPanelX = 64, LossPanelX = 420, PanelTop = 186, LossPanelTop = 250;
constexpr int PanelMargin = 10, PanelChars = 26, LineHeight = 20;
constexpr int CardRowHeight = SmallCardHeight + 2 + LineHeight, CardsPerRow = 7, CardStep = 34;
constexpr int CardAreaWidth = PanelChars * GlyphWidth;

// The new view's own words, together in one place.
static const char cardsLine[] = "Die Karten des Computers:";
static const char sumLine[] = "Summe: %d Punkte";
static const char minutesLine[] = "Gespielt: %d Minute%s";
static const char scoreLine[] = "Ergebnis: %d : %d = %d";

// A panel's lines as drawText takes them: the first character PanelMargin inside the panel.
static int textX(int panelX) { return panelX + PanelMargin - GlyphWidth; }

// The sentence in lines of the panel's width from y on, drawn or only measured; the y below its last line.
static int wrapped(int x, int y, std::string_view text, bool draw) {
    while (!text.empty()) {
        size_t n = wordsThatFit(text, PanelChars);
        if (n == 0) n = std::min(text.size(), size_t(PanelChars));
        if (draw) drawText(x, y, text.substr(0, n), 255);
        y += LineHeight;
        text.remove_prefix(n);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return y;
}

int32_t smallCardRows(int32_t count) { return count > CardsPerRow ? 2 : 1; }

SmallCardPlace smallCardPlace(int32_t index, int32_t count, int left, int top) {
    const int32_t perRow = count <= 2 * CardsPerRow ? CardsPerRow : (count + 1) / 2;
    const int32_t row = (index - 1) / perRow, column = (index - 1) % perRow;
    const int step = perRow <= CardsPerRow ? CardStep : (CardAreaWidth - SmallCardWidth) / (perRow - 1);
    return {left + column * step, top + row * CardRowHeight, step >= 2 * GlyphWidth + 2};
}

// The height of the breakdown below: a line, the rows of cards, three lines.
static int breakdownHeight(int32_t count) { return LineHeight + 2 + smallCardRows(count) * CardRowHeight + 4 + 3 * LineHeight; }

// The cards left in the computer's hand with their points, then the sum, the minutes and the score.
static void drawBreakdown(const PointsBreakdown& b, int y) {
    const int x = textX(WinPanelX);
    char line[64];
    drawText(x, y, cardsLine, 255);
    y += LineHeight + 2;
    for (int32_t i = 1; i <= b.count; i++) {
        const SmallCardPlace at = smallCardPlace(i, b.count, x + GlyphWidth, y);
        const Card c = b.cards[i].card;
        drawImage(deckSmallImages()[c.value][c.suit], at.x, at.y, DrawMode::Transparent);
        if (!at.valueShown) continue;
        const int length = std::snprintf(line, sizeof line, "%d", int(b.cards[i].points));
        drawText(at.x + (SmallCardWidth - GlyphWidth * length) / 2 - GlyphWidth, at.y + SmallCardHeight + 2, line, 255);
    }
    y += smallCardRows(b.count) * CardRowHeight + 4;
    std::snprintf(line, sizeof line, sumLine, int(b.sum));
    drawText(x, y, line, 255);
    std::snprintf(line, sizeof line, minutesLine, int(b.minutes), b.minutes == 1 ? "" : "n");
    drawText(x, y + LineHeight, line, 255);
    std::snprintf(line, sizeof line, scoreLine, int(b.sum), int(b.minutes), int(b.score));
    drawText(x, y + 2 * LineHeight, line, 255);
}

// Two buttons at the panel's foot: NOCHMAL first, where the keys start, and the way on.
static void runPanelButtons(int panelX, int y, int word, int32_t wayOn, int32_t& code) {
    const struct { int word, x; int32_t code; bool start; } buttons[] = {
        {ButtonNochmal, panelX + 20, ResultNewGame, true},
        {word, panelX + ResultPanelWidth - 20 - 100, wayOn, false},
    };
    for (const auto& b : buttons) {
        if (!runButton(buttonImages[b.word], b.x, y, b.x, y, b.x + 99, y + 33, {}, b.start)) continue;
        code = b.code;
        if (settings.soundOn != 0) playSound(SoundId::Click);
    }
}

constexpr int ButtonsHeight = 34 + 8;           // the buttons and the margin below them

static void showWinOnTable(int32_t& code) {
    const int x = textX(WinPanelX);
    const PointsBreakdown b = pointsBreakdown(hands.cards[Computer], hands.count[Computer], ending);
    const bool reached = reachesHighscore(newEntry.points);
    nameEntryPending = reached ? 1 : 0;
    const char* const* lines = reached ? reachedLines : missedLines;
    char sentence[160];
    std::snprintf(sentence, sizeof sentence, "%s%d%s %s", lines[0], int(newEntry.points), lines[1], lines[2]);
    const int breakdownTop = PanelTop + 12 + 2 * LineHeight + 6;
    const int sentenceTop = breakdownTop + breakdownHeight(b.count) + 4;
    const int buttonsTop = wrapped(x, sentenceTop, sentence, false) + 6;
    drawResultPanel(WinPanelX, PanelTop, buttonsTop + ButtonsHeight - PanelTop);
    drawText(x, PanelTop + 12, wonLine, 255);
    drawText(x, PanelTop + 12 + LineHeight, congratulationLine, 255);
    drawBreakdown(b, breakdownTop);
    wrapped(x, sentenceTop, sentence, true);
    runPanelButtons(WinPanelX, buttonsTop, reached ? ButtonHighscore : ButtonZurueck,
                    reached ? ResultToHighscore : ResultToMenu, code);
}

static void showLossOnTable(int32_t& code) {
    nameEntryPending = 0;
    char sentence[160];
    std::snprintf(sentence, sizeof sentence, "%s %s %s", lostLines[0].c_str(), lostLines[1].c_str(), lostLines[2].c_str());
    const int x = textX(LossPanelX), textTop = LossPanelTop + 14;
    const int buttonsTop = wrapped(x, textTop, sentence, false) + 12;
    drawResultPanel(LossPanelX, LossPanelTop, buttonsTop + ButtonsHeight - LossPanelTop);
    wrapped(x, textTop, sentence, true);
    runPanelButtons(LossPanelX, buttonsTop, ButtonZurueck, ResultToMenu, code);
}

void runResultScreen(int32_t& code) {
    if (newView()) {
        drawFinalTable();
        if (findWinner() == Human) showWinOnTable(code);
        else showLossOnTable(code);
        return;
    }
    drawImage(panelWideImage, 200, 240, DrawMode::Transparent);
    if (findWinner() == Human) showWin(code);
    else showLoss(code);
}
