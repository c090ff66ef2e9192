// stats_page.cpp -- the highscore screen's second page: the statistics per computer level, and clearing them
#include "stats_page.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "gfx/view_assets.h"
#include "platform/keys.h"
#include "screens/highscore.h"
#include "store/extras.h"
#include "views/view.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "store/stats.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"

StatsPage statsPage;

void resetStatsPage() { statsPage = StatsPage(); }

// In the options' panel: a label of 13 characters, then the four columns of 8, their words right-aligned.
constexpr int PanelX = 170, PanelY = 175, LabelX = 170, ColumnWidth = 80, FirstColumnRight = 386;
constexpr int HeadY = 232, FirstRowY = 256, RowStep = 20, RowCount = 12;
constexpr int ButtonsY = 535;
constexpr int QuestionX = 266, QuestionY = 240;

static int columnRight(int column) { return FirstColumnRight + ColumnWidth * (column - 1); }

static const TextId columnNames[StatsAll] = {TextId::ButtonNormal, TextId::ButtonStark, TextId::ButtonMeister,
                                              TextId::StatsEvery};

static std::string_view columnName(int column) { return text(columnNames[column - 1]); }

// The new view's choice of the games shown, on the title's line, in reading order; the chosen one in full ink.
constexpr int TitleY = 200, BookGap = 18, OtherBookOpacity = 130;
constexpr int shownBooks[StatsBooks] = {BookStandard, BookHouse, BookAll};

static std::string_view bookName(int book) {
    return text(book == BookStandard ? TextId::StatsStandard : book == BookHouse ? TextId::StatsHouse : TextId::StatsEvery);
}

static std::string_view bookLabel(int book) {
    return text(book == BookStandard ? TextId::StatsStandardLabel : book == BookHouse ? TextId::StatsHouseLabel : TextId::StatsAllLabel);
}

static int bookLeft(int index) {                // the words end with the last column
    int left = columnRight(StatsAll) + BookGap;
    for (int i = StatsBooks - 1; i >= index; i--) left -= textWidth(bookName(shownBooks[i])) + BookGap;
    return left;
}

static void drawBooks() {
    drawShownText(175, TitleY, text(TextId::StatsHeading), 255);   // where the classic title begins
    for (int i = 0; i < StatsBooks; i++) {
        const int book = shownBooks[i];
        drawShownText(bookLeft(i) - GlyphWidth, TitleY, bookName(book), book == statsPage.book ? 255 : OtherBookOpacity);
    }
}

static void sayColumnsOfBook();

static void offerBooks() {
    for (int i = 0; i < StatsBooks; i++) {
        const int book = shownBooks[i], left = bookLeft(i), right = left + textWidth(bookName(book));
        if (!runDrawnControl(controlId(left, TitleY), left - 4, TitleY - 3, right + 4, TitleY + 17, bookLabel(book))) continue;
        statsPage.book = book;
        statsPage.saidColumn = 0;
        sayColumnsOfBook();
        playIfSoundOn(SoundId::Click);
    }
}

static const StatsTable& shownStats() { return statsBook(statsPage.book); }

static const TextId rowLabels[RowCount] = {
    TextId::StatsPlayed,  TextId::StatsWon,         TextId::StatsLost,        TextId::StatsAbandoned,
    TextId::StatsShare,   TextId::StatsStreak,      TextId::StatsLongestWon,  TextId::StatsLongestLost,
    TextId::StatsBest,    TextId::StatsMean,        TextId::StatsFastest,     TextId::StatsTime,
};

// Minutes up to 9999 as they are, more in hours, so that a column keeps its eight characters.
static Sentence duration(int32_t minutes) {
    return minutes < 10000 ? fill<TextId::StatsMinutes>(minutes) : fill<TextId::StatsHours>(minutes / 60);
}

static Sentence none() { return oneLine(text(TextId::StatsNone)); }   // a count that means nothing yet

static Sentence cell(int row, const LevelStats& s) {
    const bool wins = s.won > 0;
    switch (row) {
    case 1: return fill<TextId::Number>(s.played);
    case 2: return fill<TextId::Number>(s.won);
    case 3: return fill<TextId::Number>(s.lost);
    case 4: return fill<TextId::Number>(s.abandoned);
    case 5: return s.played > 0 ? fill<TextId::StatsPercent>(shareWon(s)) : none();
    case 6:
        if (s.streakKind == StreakWon) return fill<TextId::StatsStreakWon>(s.streakLength);
        if (s.streakKind == StreakLost) return fill<TextId::StatsStreakLost>(s.streakLength);
        return none();
    case 7: return fill<TextId::Number>(s.longestWon);
    case 8: return fill<TextId::Number>(s.longestLost);
    case 9: return wins ? fill<TextId::Number>(s.bestScore) : none();
    case 10: return wins ? fill<TextId::Number>(meanScore(s)) : none();
    case 11: return wins ? duration(s.fastestWin) : none();
    default: return duration(s.minutesPlayed);
    }
}

static void drawRight(int right, int y, std::string_view shown) {
    drawShownText(right - textWidth(shown) - GlyphWidth, y, shown, 255);
}

static void drawTable() {
    drawImage(panelOptionsImage, PanelX, PanelY, DrawMode::Transparent);
    if (view().secondScorePage) drawBooks();
    else drawShownText(175, TitleY, text(TextId::StatsTitle), 255);
    for (int column = 1; column <= StatsAll; column++) drawRight(columnRight(column), HeadY, columnName(column));
    for (int row = 1; row <= RowCount; row++) {
        const int y = FirstRowY + RowStep * (row - 1);
        drawShownText(LabelX, y, text(rowLabels[row - 1]), 255);
        for (int column = 1; column <= StatsAll; column++) drawRight(columnRight(column), y, cell(row, shownStats()[column]));
    }
}

// A column as one line of speech: its counts, the streaks, the scores of its wins and its time.
static Sentence columnSentence(int column) {
    const LevelStats& s = shownStats()[column];
    Sentence line = fill<TextId::StatsColumn>(columnName(column), s.played, s.won, s.lost, s.abandoned, shareWon(s));
    if (s.streakKind == StreakWon) addSentence(line, fill<TextId::StatsSpokenStreakWon>(s.streakLength));
    if (s.streakKind == StreakLost) addSentence(line, fill<TextId::StatsSpokenStreakLost>(s.streakLength));
    addSentence(line, fill<TextId::StatsSpokenLongest>(s.longestWon, s.longestLost));
    if (s.won > 0) addSentence(line, fill<TextId::StatsSpokenScores>(s.bestScore, meanScore(s), s.fastestWin));
    addSentence(line, fill<TextId::StatsSpokenTime>(s.minutesPlayed));
    return line;
}

void sayStats() {
    sayLine(text(TextId::StatsSpokenTitle));
    sayLine(columnSentence(StatsAll));
}

static void sayColumnsOfBook() {
    sayLine(fill<TextId::StatsBookSpoken>(bookName(statsPage.book)));
    sayLine(columnSentence(StatsAll));
}

// Each column takes the focus, so the keys can go from level to level; reached, it is read out once.
static void offerColumns() {
    int32_t focused = 0;
    for (int column = 1; column <= StatsAll; column++) {
        const int right = columnRight(column), left = right - ColumnWidth + 5;
        const int bottom = FirstRowY + RowStep * RowCount - 2;
        if (!focusControl(controlId(left, HeadY - 2), left, HeadY - 2, right, bottom, columnName(column))) continue;
        ringFocus(left - 2, HeadY - 4, right + 2, bottom + 2, ButtonCorner);   // clear of the right-aligned words
        focused = column;
        if (statsPage.saidColumn != column) sayLine(columnSentence(column));
    }
    statsPage.saidColumn = focused;
}

static void turnPage() {
    statsPage.page = statsPage.page == 2 ? 1 : 2;
    if (statsPage.page != 2) return;
    rereadStats();                              // another copy's games since
    sayStats();
}

// ZURUECKSETZEN over the blank wide button, centred as the other buttons' words, in the view's font.
static void drawWideButtonWord() {
    const std::string_view word = text(TextId::ButtonZuruecksetzen);
    drawCentredText(330, WideButtonWidth, ButtonsY + 9, word);
}

static void runPageButtons(int32_t& code) {
    if (view().secondScorePage) offerBooks();
    offerColumns();
    if (runButton(buttonImages[ButtonSeite1], 215, ButtonsY, 215, ButtonsY, 314, ButtonsY + 33, {}, true)) {
        turnPage();
        playIfSoundOn(SoundId::Click);
    }
    const bool clear = runButton(wideButtonImage, wideButtonHighlightImage, 330, ButtonsY, 330, ButtonsY,
                                 330 + WideButtonWidth - 1, ButtonsY + 33, text(TextId::ButtonZuruecksetzen));
    drawWideButtonWord();
    if (clear) {
        statsPage.asking = true;
        placeFocusAtStart();                    // on NEIN: a key pressed twice clears nothing
        sayLine(text(TextId::StatsClearQuestion));
        playIfSoundOn(SoundId::Click);
    }
    if (runButton(buttonImages[ButtonZurueck], 495, ButtonsY, 495, ButtonsY, 594, ButtonsY + 33)) {
        code = 1;
        resetStatsPage();                       // the screen opens on its first page again
        playIfSoundOn(SoundId::Click);
    }
}

// Asked once: JA clears the counts and saves that at once, NEIN keeps them. The page's buttons wait beneath.
static void runQuestion() {
    drawImage(buttonImages[ButtonSeite1], 215, ButtonsY, DrawMode::Transparent);
    drawImage(wideButtonImage, 330, ButtonsY, DrawMode::Transparent);
    drawWideButtonWord();
    drawImage(buttonImages[ButtonZurueck], 495, ButtonsY, DrawMode::Transparent);
    drawImage(panelSpareImage, QuestionX, QuestionY, DrawMode::Transparent);
    drawShownText(QuestionX + 29, QuestionY + 16, text(TextId::StatsClearQuestion), 255);
    const int y = QuestionY + 50;
    if (runButton(buttonImages[ButtonJa], QuestionX + 24, y, QuestionX + 24, y, QuestionX + 123, y + 33)) {
        statsPage.asking = false;
        clearStats();
        playIfSoundOn(SoundId::Click);
    }
    if (runButton(buttonImages[ButtonNein], QuestionX + 144, y, QuestionX + 144, y, QuestionX + 243, y + 33, {}, true)) {
        statsPage.asking = false;
        playIfSoundOn(SoundId::Click);
    }
}

bool runStatsPage(int32_t& code, const std::string& key) {
    if (key == SKey && nameEntryPending == 0 && !statsPage.asking) turnPage();
    if (statsPage.page != 2) return false;
    drawTable();
    if (statsPage.asking) runQuestion();
    else runPageButtons(code);
    return true;
}

void runStatsPageButton() {
    if (!view().secondScorePage || nameEntryPending == 1) return;
    if (!runButton(buttonImages[ButtonSeite2], 375, 505, 375, 505, 474, 538)) return;
    turnPage();
    playIfSoundOn(SoundId::Click);
}
