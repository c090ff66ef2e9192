// scores_web.cpp -- a tab's highscores, games and log put into what another tab of the same browser stored meanwhile
#include <emscripten.h>

#include <cstdio>

#include "game/moves.h"
#include "platform/data_file.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "store/stats.h"

constexpr size_t MostScoreBytes = 128 * 1024;

// A table with its house rules' marks: score.dat's bytes at path, the marks (score_regeln.dat's) at marksPath.
static HighscoreTable tableIn(const std::string& path, const std::string& marksPath) {
    return readScoresWithMarks(readDataFile(path, MostScoreBytes), readDataFile(marksPath, MostScoreBytes));
}

// The page lays out the table as this tab last had it from the browser's storage (/tmp/scores/before) and
// the one found there now (/tmp/scores/theirs), each with its marks beside it (before_marks, theirs_marks);
// this tab's own is its score.dat with its score_regeln.dat. The entries this tab added since go into the
// table found, marks and all, as the desktop's save treats a table that another copy changed on disk, and
// the result is laid out for the page as /tmp/scores/merged, its marks as /tmp/scores/merged_marks.
static void layOut(const char* path, const std::string& text) {
    if (FILE* f = std::fopen(path, "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void webMergeScores() {
    HighscoreTable merged = tableIn("/tmp/scores/theirs", "/tmp/scores/theirs_marks");
    const HighscoreTable before = tableIn("/tmp/scores/before", "/tmp/scores/before_marks");
    for (const HighscoreEntry& e : newEntries(tableIn(scorePath(), scoreMarksPath()), before))
        insertIntoTable(merged, e);
    layOut("/tmp/scores/merged", scoreText(merged));
    layOut("/tmp/scores/merged_marks", scoreMarksText(merged));
}

// The statistics the page found in the browser's storage for each book (/tmp/stats/theirs_1 for stats.dat,
// _2 for stats_standard.dat, _3 for stats_regeln.dat; none, or damaged, count as none) with every game this
// tab ended that the storage has not taken yet and that counts in the book, in the order they ended, laid
// out as /tmp/stats/merged_1 to _3. Where the storage holds neither book, every game it counted was a
// standard one, as the desktop's save takes it. The games they hold; once the page has stored them,
// webStatsStored lets them go.
extern "C" EMSCRIPTEN_KEEPALIVE int webMergeStats() {
    Slots<StatsTable, StatsBooks> tables;
    bool there[StatsBooks + 1] = {};
    for (int b = 1; b <= StatsBooks; b++) {
        const std::string path = "/tmp/stats/theirs_" + std::to_string(b);
        there[b] = parseStats(readDataFile(path, MaxStatsBytes), tables[b]);
        if (!there[b]) tables[b] = StatsTable();
    }
    if (!there[BookStandard] && !there[BookHouse]) tables[BookStandard] = tables[BookAll];
    int32_t games = 0;
    for (int b = 1; b <= StatsBooks; b++) {
        games = applyGamesForTabs(tables[b], b);
        layOut(("/tmp/stats/merged_" + std::to_string(b)).c_str(), statsText(tables[b]));
    }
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
