// highscore.cpp -- the highscore table on screen and the name entry for a new good result
#include "highscore.h"

#include "game/moves.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "platform/display.h"
#include "store/extras.h"
#include "screens/stats_page.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

HighscoreEntry newEntry;
int32_t nameEntryPending = 0;
bool scoreAwaitsName = false;
static std::string lastNameEntered;             // the name of the last entry this run stored, "" before one

void resetHighscoreScreen() {
    newEntry = HighscoreEntry();
    nameEntryPending = 0;
    scoreAwaitsName = false;
    lastNameEntered.clear();
    resetStatsPage();
}

void editName(std::string& name, const std::string& key, bool& confirmed) {
    const int code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    const bool room = int(name.size()) < maxNameLength;
    if (code == 13) confirmed = true;
    else if (code == 8 && !name.empty()) name.pop_back();
    else if (code >= 32 && code <= 125 && room) name += key[0];
    else if (code == 225 && room) name += '\xDF';   // ß arrives in code page 437, is kept in Latin-1
    else if (newView() && room && latin1Letter(typedLatin1(key))) name += char(typedLatin1(key));   // kept in Latin-1
}

void insertHighscore(const HighscoreEntry& entry) { insertIntoTable(highscores, entry); }

// The new entry into the table and the files at once; the name entry is over.
static void storeNewEntry() {
    nameEntryPending = 0;
    scoreAwaitsName = false;
    if (!newEntry.name.empty()) lastNameEntered = newEntry.name;
    insertHighscore(newEntry);
    saveSettingsAndCounts();
}

void keepScoreAwaitingName() {
    if (!scoreAwaitsName) return;
    if (newEntry.name.empty()) newEntry.name = lastNameEntered.empty() ? std::string(text(TextId::UnnamedPlayer)) : lastNameEntered;
    storeNewEntry();
}

static void drawPlaces(int pulse) {
    for (int i = 1; i <= 8; i++) {
        const int y = 260 + 30 * (i - 1);
        const int opacity = i == 1 ? pulse + 80 : 255;
        drawShownText(250, y, fill<TextId::HighscorePlace>(i), 255);
        drawText(290 + 30, y, highscores[i].name, opacity);   // three blanks lead the name
        drawText(490, y, std::to_string(highscores[i].points), opacity);
    }
}

constexpr int PointsRight = 560;                // the new view's points end here, right-aligned

// The new view's places: names in the reading font, the points right-aligned, no "0" on an empty place;
// while a name is typed, the new entry stands in the place it will take with the name as typed, the
// places below it one further down.
static void drawPlacesNew(int pulse, bool typing) {
    const int typed = typing ? placeInTable(highscores, newEntry.points) : 0;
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
    }
}

static void runNameEntry(const std::string& key) {
    bool confirmed = false;
    editName(newEntry.name, key, confirmed);
    if (newView()) {
        const std::string_view prompt = text(TextId::NamePrompt);
        const int nameX = 210 + lettersWidth(prompt);
        drawLetters(210, 515, prompt, 255);
        drawLetters(nameX, 515, newEntry.name, 255);
        if (thisFrame.pulse > 60) drawLetters(nameX + lettersWidth(newEntry.name), 515, "_", 255);
    } else {
        const Sentence prompt = screenCopy(text(TextId::NamePrompt));
        drawText(210, 515, prompt, 255);
        drawText(210 + 10 * prompt.size, 515, newEntry.name, 255);
        if (thisFrame.pulse > 60) drawText(210 + 10 * (prompt.size + int(newEntry.name.size())), 515, "_", 255);
    }
    if (confirmed) storeNewEntry();
}

void runHighscoreScreen(int32_t& code, const std::string& key) {
    if (runStatsPage(code, key)) return;
    drawImage(panelLargeImage, 200, 200, DrawMode::Transparent);
    drawShownText(210, 220, text(TextId::HighscoreTitle), 255);
    if (newView()) {
        if (nameEntryPending == 1) runNameEntry(key);   // first: the table shows the name with this frame's key
        drawPlacesNew(thisFrame.pulse, nameEntryPending == 1);
    } else {
        drawPlaces(thisFrame.pulse);
        if (nameEntryPending == 1) runNameEntry(key);
    }
    if (runButton(buttonImages[ButtonZurueck], 485, 505, 485, 505, 585, 538, {}, true)) {
        code = 1;
        playIfSoundOn(SoundId::Click);
    }
    runStatsPageButton();
}
