// highscore.cpp -- the highscore table on screen and the name entry for a new good result
#include "highscore.h"

#include "game/moves.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "platform/display.h"
#include "screens/stats_page.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "views/view.h"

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
    else if (view().latin1Names && room && latin1Letter(typedLatin1(key))) name += char(typedLatin1(key));   // kept in Latin-1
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

static void runNameEntry(const std::string& key) {
    bool confirmed = false;
    editName(newEntry.name, key, confirmed);
    view().drawNameEntry();
    if (confirmed) storeNewEntry();
}

void runHighscoreScreen(int32_t& code, const std::string& key) {
    if (runStatsPage(code, key)) return;
    drawImage(panelLargeImage, 200, 200, DrawMode::Transparent);
    drawShownText(210, 220, text(TextId::HighscoreTitle), 255);
    const View& shown = view();                 // the new view types first: its places show the name with this key
    if (shown.nameBeforePlaces && nameEntryPending == 1) runNameEntry(key);
    shown.drawPlaces(thisFrame.pulse, nameEntryPending == 1);
    if (!shown.nameBeforePlaces && nameEntryPending == 1) runNameEntry(key);
    if (runButton(buttonImages[ButtonZurueck], 485, 505, 485, 505, 585, 538, {}, true)) {
        code = 1;
        playIfSoundOn(SoundId::Click);
    }
    runStatsPageButton();
}
