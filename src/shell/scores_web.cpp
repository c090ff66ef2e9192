// scores_web.cpp -- a tab's highscores put into the table that another tab of the same browser stored meanwhile
#include <emscripten.h>

#include <cstdio>
#include <utility>

#include "platform/data_file.h"
#include "store/items.h"
#include "store/settings.h"

constexpr size_t MostScoreBytes = 128 * 1024;

static HighscoreTable tableIn(const std::string& path) {
    ItemReader r{readDataFile(path, MostScoreBytes)};
    HighscoreTable table;
    for (int i = 1; i <= HighscoreTable::size(); i++) {
        table[i].name = readString(r);
        table[i].points = readInteger(r);
    }
    return table;
}

// The page lays out the table as this tab last had it from the browser's storage (/tmp/scores/before) and
// the one found there now (/tmp/scores/theirs); this tab's own is its score.dat. The entries this tab added
// since go into the table found, as the desktop's save treats a table that another copy changed on disk,
// and the result is laid out for the page as /tmp/scores/merged.
extern "C" EMSCRIPTEN_KEEPALIVE void webMergeScores() {
    constexpr int places = HighscoreTable::size();
    const HighscoreTable before = tableIn("/tmp/scores/before"), mine = tableIn(scorePath());
    HighscoreTable merged = tableIn("/tmp/scores/theirs");
    bool matched[places + 1] = {};              // each entry of before stands for one of mine
    for (int i = 1; i <= places; i++) {
        int j = 1;
        while (j <= places && (matched[j] || !(before[j] == mine[i]))) j++;
        if (j <= places) matched[j] = true;
        else insertIntoTable(merged, mine[i]);
    }
    std::swap(highscores, merged);              // the file's bytes are those of the game's table
    const std::string text = scoreFileText();
    std::swap(highscores, merged);
    if (FILE* f = std::fopen("/tmp/scores/merged", "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}
