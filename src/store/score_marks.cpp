// score_marks.cpp -- the house rules' marks of the highscores, kept in data/score_regeln.dat beside score.dat
#include "items.h"
#include "player_files.h"
#include "settings.h"
#include "platform/display.h"

// Keeps the rules value of highscore entries in a text of its own, apart from the names and
// points. scoreMarksText writes a line for each marked entry; on reading, the table is parsed
// first, then each mark is put back on the entry with its name and points, and a mark that finds
// none is dropped.
std::string scoreMarksPath() { return playerFolder() + "/data/score_regeln.dat"; }

static std::string quoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        if (c == '"') q += '"';
    }
    return q + '"';
}

std::string scoreMarksText(const HighscoreTable& table) {
    std::string text;
    for (int i = 1; i <= HighscoreTable::size(); i++) {
        const HighscoreEntry& e = table[i];
        // With no entry marked the text stays empty, which storeScoreMarks takes as no need to
        // make the file.
        if (e.rules == 0) continue;
        text += std::to_string(i) + "," + quoted(e.name) + "," + std::to_string(e.points) + "," +
                std::to_string(e.rules) + "\r\n";
    }
    return text;
}

// Entries only ever move down the table, so a mark looks for its entry from its own place on.
static void markEntry(HighscoreTable& table, int place, const HighscoreEntry& mark) {
    if (place < 1 || mark.rules <= 0) return;
    for (int i = place; i <= HighscoreTable::size(); i++) {
        HighscoreEntry& e = table[i];
        // An entry already marked is passed over, so twins get one mark each: marks for 2 and 3,
        // with the twins now at 3 and 4, land on 3 and then 4.
        if (e.rules != 0 || e.name != mark.name || e.points != mark.points) continue;
        e.rules = mark.rules;
        return;
    }
}

void applyScoreMarks(HighscoreTable& table, const std::string& text) {
    ItemReader r{text};
    while (r.pos < r.bytes.size()) {
        const size_t before = r.pos;
        const int place = readInteger(r);
        HighscoreEntry mark;
        mark.name = readString(r);
        mark.points = readInteger(r);
        mark.rules = readInteger(r);
        markEntry(table, place, mark);
        // A round that reads nothing would repeat forever.
        if (r.pos == before) break;
    }
}

HighscoreTable readScoresWithMarks(const std::string& scoreText, const std::string& marksText) {
    HighscoreTable table = parseScores(scoreText);
    applyScoreMarks(table, marksText);
    return table;
}
