// scores_web.cpp -- a tab's highscores put into the table that another tab of the same browser stored meanwhile
#include <emscripten.h>

#include <cstdio>

#include "platform/data_file.h"
#include "store/settings.h"

constexpr size_t MostScoreBytes = 128 * 1024;

static HighscoreTable tableIn(const std::string& path) { return parseScores(readDataFile(path, MostScoreBytes)); }

// The page lays out the table as this tab last had it from the browser's storage (/tmp/scores/before) and
// the one found there now (/tmp/scores/theirs); this tab's own is its score.dat. The entries this tab added
// since go into the table found, as the desktop's save treats a table that another copy changed on disk,
// and the result is laid out for the page as /tmp/scores/merged.
extern "C" EMSCRIPTEN_KEEPALIVE void webMergeScores() {
    HighscoreTable merged = tableIn("/tmp/scores/theirs");
    for (const HighscoreEntry& e : newEntries(tableIn(scorePath()), tableIn("/tmp/scores/before")))
        insertIntoTable(merged, e);
    const std::string text = scoreText(merged);
    if (FILE* f = std::fopen("/tmp/scores/merged", "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}
