// result.cpp -- the outcome of the finished game, and the way on to the highscore table or back; in the new
// view over the final table, with how the points came and a new game at once
#include "result.h"

#include <algorithm>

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
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

static void runBackButton(int32_t& code) {
    if (!runButton(buttonImages[ButtonZurueck], 488, 340, 488, 340, 588, 374, {}, true)) return;
    code = ResultToMenu;
    playIfSoundOn(SoundId::Click);
}

// Whether the win's points reach the table, said in a sentence: shown, said, and shown on the final table.
static Sentence highscoreSentence(int32_t points) {
    return reachesHighscore(points) ? fill<TextId::ResultInHighscore>(points) : fill<TextId::ResultNotInHighscore>(points);
}

static void showWin(int32_t& code) {
    drawShownText(210, 260, text(TextId::ResultWon), 255);
    drawShownText(210, 300, highscoreSentence(newEntry.points), 255);
    if (reachesHighscore(newEntry.points)) {
        nameEntryPending = 1;
        if (!runButton(buttonImages[ButtonHighscore], 488, 345, 488, 345, 588, 379, {}, true)) return;
        code = ResultToHighscore;
        playIfSoundOn(SoundId::Click);
    } else {
        nameEntryPending = 0;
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
    addSentence(line, oneLine(highscoreSentence(points)));
    sayLine(line);
}

// ---- The new view: the panel lies over the winner's empty half of the final table, beside the pile.

constexpr int WinPanelX = 64, LossPanelX = 420, PanelTop = 186, LossPanelTop = 250;
constexpr int PanelMargin = 10, PanelChars = 26, LineHeight = 20;
constexpr int CardRowHeight = SmallCardHeight + 2 + LineHeight, CardsPerRow = 7, CardStep = 34;
constexpr int CardAreaWidth = PanelChars * GlyphWidth;

// A panel's lines as drawText takes them: the first character PanelMargin inside the panel.
static int textX(int panelX) { return panelX + PanelMargin - GlyphWidth; }

// The sentence in lines of the panel's width from y on, drawn or only measured; the y below its last line.
static int wrapped(int x, int y, std::string_view text, bool draw) {
    while (!text.empty()) {
        size_t n = wordsThatFitWidth(text, PanelChars * GlyphWidth);
        if (n == 0) n = std::min(text.size(), size_t(PanelChars));
        if (draw) drawShownText(x, y, text.substr(0, n), 255);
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
    drawShownText(x, y, text(TextId::BreakdownCards), 255);
    y += LineHeight + 2;
    for (int32_t i = 1; i <= b.count; i++) {
        const SmallCardPlace at = smallCardPlace(i, b.count, x + GlyphWidth, y);
        const Card c = b.cards[i].card;
        drawImage(deckSmallImages()[c.value][c.suit], at.x, at.y, DrawMode::Transparent);
        if (!at.valueShown) continue;
        const Sentence points = fill<TextId::Number>(b.cards[i].points);
        drawCentredText(at.x, SmallCardWidth, at.y + SmallCardHeight + 2, points);
    }
    y += smallCardRows(b.count) * CardRowHeight + 4;
    drawShownText(x, y, fill<TextId::BreakdownSum>(b.sum), 255);
    drawShownText(x, y + LineHeight,
                  b.minutes == 1 ? text(TextId::BreakdownOneMinute) : fill<TextId::BreakdownMinutes>(b.minutes), 255);
    drawShownText(x, y + 2 * LineHeight, fill<TextId::BreakdownScore>(b.sum, b.minutes, b.score), 255);
}

// Two buttons at the panel's foot: NOCHMAL first and the way on. The keys start on NOCHMAL, or on the way
// on when it leads to the name entry: Return there must not deal past a score that reached the table.
static void runPanelButtons(int panelX, int y, int word, int32_t wayOn, int32_t& code) {
    const bool toName = wayOn == ResultToHighscore;
    const struct { int word, x; int32_t code; bool start; } buttons[] = {
        {ButtonNochmal, panelX + 20, ResultNewGame, !toName},
        {word, panelX + ResultPanelWidth - 20 - 100, wayOn, toName},
    };
    for (const auto& b : buttons) {
        if (!runButton(buttonImages[b.word], b.x, y, b.x, y, b.x + 99, y + 33, {}, b.start)) continue;
        code = b.code;
        playIfSoundOn(SoundId::Click);
    }
}

constexpr int ButtonsHeight = 34 + 8;           // the buttons and the margin below them

static void showWinOnTable(int32_t& code) {
    const int x = textX(WinPanelX);
    const PointsBreakdown b = pointsBreakdown(hands.cards[Computer], hands.count[Computer], ending);
    const bool reached = reachesHighscore(newEntry.points);
    nameEntryPending = reached ? 1 : 0;
    scoreAwaitsName = reached;
    const Sentence sentence = oneLine(highscoreSentence(newEntry.points));
    const int breakdownTop = PanelTop + 12 + 2 * LineHeight + 6;
    const int sentenceTop = breakdownTop + breakdownHeight(b.count) + 4;
    const int buttonsTop = wrapped(x, sentenceTop, sentence, false) + 6;
    drawResultPanel(WinPanelX, PanelTop, buttonsTop + ButtonsHeight - PanelTop);
    drawShownText(x, PanelTop + 12, text(TextId::ResultWon), 255, LineHeight);
    drawBreakdown(b, breakdownTop);
    wrapped(x, sentenceTop, sentence, true);
    runPanelButtons(WinPanelX, buttonsTop, reached ? ButtonHighscore : ButtonZurueck,
                    reached ? ResultToHighscore : ResultToMenu, code);
}

static void showLossOnTable(int32_t& code) {
    nameEntryPending = 0;
    const Sentence sentence = oneLine(text(TextId::ResultLost));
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
