// highscore.cpp -- the highscore table on screen and the name entry for a new good result
#include "highscore.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/stats_page.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"

HighscoreEntry newEntry;
int32_t nameEntryPending = 0;

void resetHighscoreScreen() {
    newEntry = HighscoreEntry();
    nameEntryPending = 0;
    resetStatsPage();
}

void editName(std::string& name, const std::string& key, bool& confirmed) {
    const int code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    const bool room = int(name.size()) < maxNameLength;
    if (code == 13) confirmed = true;
    else if (code == 8 && !name.empty()) name.pop_back();
    else if (code >= 32 && code <= 125 && room) name += key[0];
    else if (code == 225 && room) name += '\xDF';   // ß arrives in code page 437, is kept in Latin-1
}

void insertHighscore(const HighscoreEntry& entry) { insertIntoTable(highscores, entry); }

static void drawPlaces(int pulse) {
    for (int i = 1; i <= 8; i++) {
        const int y = 260 + 30 * (i - 1);
        const int opacity = i == 1 ? pulse + 80 : 255;
        drawShownText(250, y, fill<TextId::HighscorePlace>(i), 255);
        drawText(290 + 30, y, highscores[i].name, opacity);   // three blanks lead the name
        drawText(490, y, std::to_string(highscores[i].points), opacity);
    }
}

static void runNameEntry(const std::string& key) {
    bool confirmed = false;
    editName(newEntry.name, key, confirmed);
    const Sentence prompt = screenCopy(text(TextId::NamePrompt));
    drawText(210, 515, prompt, 255);
    drawText(210 + 10 * prompt.size, 515, newEntry.name, 255);
    if (thisFrame.pulse > 60) drawText(210 + 10 * (prompt.size + int(newEntry.name.size())), 515, "_", 255);
    if (!confirmed) return;
    nameEntryPending = 0;
    insertHighscore(newEntry);
    saveSettingsAndScores();
}

void runHighscoreScreen(int32_t& code, const std::string& key) {
    if (runStatsPage(code, key)) return;
    drawImage(panelLargeImage, 200, 200, DrawMode::Transparent);
    drawShownText(210, 220, text(TextId::HighscoreTitle), 255);
    drawPlaces(thisFrame.pulse);
    if (nameEntryPending == 1) runNameEntry(key);
    if (runButton(buttonImages[ButtonZurueck], 485, 505, 485, 505, 585, 538, {}, true)) {
        code = 1;
        if (settings.soundOn != 0) playSound(SoundId::Click);
    }
    runStatsPageButton();
}
