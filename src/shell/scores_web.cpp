// scores_web.cpp -- a tab's highscores, games and log put into what another tab of the same browser stored meanwhile
#include <emscripten.h>

#include <cstdio>

#include "game/moves.h"
#include "platform/data_file.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "store/stats.h"

constexpr size_t MostScoreBytes = 128 * 1024;

static HighscoreTable tableIn(const std::string& path) { return parseScores(readDataFile(path, MostScoreBytes)); }

// The page lays out the table as this tab last had it from the browser's storage (/tmp/scores/before) and
// the one found there now (/tmp/scores/theirs); this tab's own is its score.dat. The entries this tab added
// since go into the table found, as the desktop's save treats a table that another copy changed on disk,
// and the result is laid out for the page as /tmp/scores/merged.
static void layOut(const char* path, const std::string& text) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void webMergeScores() {
    HighscoreTable merged = tableIn("/tmp/scores/theirs");
    for (const HighscoreEntry& e : newEntries(tableIn(scorePath()), tableIn("/tmp/scores/before")))
        insertIntoTable(merged, e);
    layOut("/tmp/scores/merged", scoreText(merged));
}

// The statistics the page found in the browser's storage (/tmp/stats/theirs; none, or damaged, count as
// none) with every game this tab ended that the storage has not taken yet, in the order they ended, laid
// out as /tmp/stats/merged. The games it holds; once the page has stored it, webStatsStored lets them go.
extern "C" EMSCRIPTEN_KEEPALIVE int webMergeStats() {
    StatsTable table;
    if (!parseStats(readDataFile("/tmp/stats/theirs", MaxStatsBytes), table)) table = StatsTable();
    const int32_t games = applyGamesForTabs(table);
    layOut("/tmp/stats/merged", statsText(table));
    return games;
}

extern "C" EMSCRIPTEN_KEEPALIVE void webStatsStored(int games) { dropGamesForTabs(games); }

// Another tab began a log of the same number before this tab's reached the browser's storage; the page found
// the number to free there and in this tab's folder, and this tab's log moves to it.
extern "C" EMSCRIPTEN_KEEPALIVE int webMoveLog(int32_t from, int32_t to) {
    const bool moved = moveLog(from, to);       // saves the settings when it moved the last log
    setCardCounts();
    return moved ? 1 : 0;
}
