// neu_pages.cpp -- the new view's pages: the result's panel over the final table with how the points came and
// NOCHMAL, the highscores' places with the name standing where it will, the name entry in the reading font
#include "neu.h"

#include <algorithm>

#include "game/ending.h"
#include "game/rules/rules.h"
#include "game/table.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "screens/highscore.h"
#include "screens/result.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

// The panel lies over the winner's empty half of the final table, beside the pile.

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
static int breakdownHeight(const PointsBreakdown& b) {
    return LineHeight + 2 + smallCardRows(b.count) * CardRowHeight + 4 + (b.doubled ? 4 : 3) * LineHeight;
}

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
    if (b.doubled) drawShownText(x, y += LineHeight, text(TextId::BubeLastDoubled), 255);
    drawShownText(x, y + LineHeight,
                  b.minutes == 1 ? text(TextId::BreakdownOneMinute) : fill<TextId::BreakdownMinutes>(b.minutes), 255);
    drawShownText(x, y + 2 * LineHeight, fill<TextId::BreakdownScore>(b.counted, b.minutes, b.score), 255);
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
    const int sentenceTop = breakdownTop + breakdownHeight(b) + 4;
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

void runNewResult(int32_t& code) {
    drawFinalTable();
    if (findWinner() == Human) showWinOnTable(code);
    else showLossOnTable(code);
}

// The human's hand in the order the table showed it.
static void drawFaceUp(PlayerId player) {
    for (int32_t place = 1; place <= std::min(hands.count[player], DeckSize); place++) {
        const Card c = hands.cards[player][player == Human ? shownSlot(place) : place];
        if (realCard(c)) drawImage(deckImages()[c.value][c.suit], handX(player, place), handY(place), DrawMode::Transparent);
    }
}

void drawFinalTable() {
    drawImage(tableImage, 60, 170, DrawMode::Transparent);
    drawFaceUp(Human);
    drawFaceUp(Computer);
    drawOpenCard();
    drawImage(turnMarkerImage, 47, 155, DrawMode::Transparent);
    drawImage(turnMarkerImage, 693, 155, DrawMode::Transparent);
    for (int row = 0; row < 3; row++)
        for (int column = 0; column < 4; column++)
            drawImage(shadeImage, 60 + ShadeWidth * column, 170 + ShadeHeight * row, DrawMode::Blended, FinalTableShade);
}

constexpr int PointsRight = 560;                // the new view's points end here, right-aligned
constexpr int RulesMarkOpacity = 150;           // a score made under house rules: a sign after the points, lighter

// The new view's places: names in the reading font, the points right-aligned, no "0" on an empty place;
// while a name is typed, the new entry stands in the place it will take with the name as typed, the
// places below it one further down.
void drawNewPlaces(int pulse, bool typing) {
    const int typed = typing ? placeInTable(highscores, newEntry.points) : 0;
    bool marked = false;
    for (int i = 1; i <= 8; i++) {
        const int y = 260 + 30 * (i - 1);
        const HighscoreEntry& e = typed == 0 || i < typed ? highscores[i] : i == typed ? newEntry : highscores[i - 1];
        const int opacity = i == 1 && i != typed ? pulse + 80 : 255;
        drawShownText(250, y, fill<TextId::HighscorePlace>(i), 255);
        drawLetters(320, y, e.name, opacity);
        if (i == typed && pulse > 60) drawLetters(320 + lettersWidth(e.name), y, "_", 255);
        if (e.name.empty() && e.points == 0 && i != typed) continue;
        const Sentence points = fill<TextId::Number>(e.points);
        drawLetters(PointsRight - lettersWidth(points) - GlyphWidth, y, points, opacity);
        if (e.rules == 0) continue;
        drawLetters(PointsRight - GlyphWidth + 2, y, text(TextId::HighscoreRulesSign), RulesMarkOpacity);
        marked = true;
    }
    if (marked && !typing) drawLetters(210, 515, text(TextId::HighscoreRulesLegend), RulesMarkOpacity);
}

void drawNewNameEntry() {
    const std::string_view prompt = text(TextId::NamePrompt);
    const int nameX = 210 + lettersWidth(prompt);
    drawLetters(210, 515, prompt, 255);
    drawLetters(nameX, 515, newEntry.name, 255);
    if (thisFrame.pulse > 60) drawLetters(nameX + lettersWidth(newEntry.name), 515, "_", 255);
}
