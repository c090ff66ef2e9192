// gamelog.cpp -- writing the game log: numbered files, Latin-1 lines ended by CR LF
#include "gamelog.h"

#include <cstdio>
#include <limits>

#include "game/cards.h"
#include "settings.h"
#include "shell/display/display.h"

std::string logFilePath() {
    return gameFolder() + "/Protokolle/Protokoll_" + std::to_string(settings.logCounter) + ".txt";
}

void writeLogLine(const std::string& text, int32_t flag) {
    const char* mode = nullptr;
    if (flag == NewLogFile) {
        if (settings.logCounter < std::numeric_limits<int32_t>::max()) settings.logCounter++;
        saveSettingsAndScores();
        mode = "wb";
    } else if (flag == AppendLine) {
        mode = "ab";
    } else {
        return;
    }
    FILE* f = std::fopen(logFilePath().c_str(), mode);
    if (!f) return;
    const std::string line = text + "\r\n";
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
}

static const char* yesNo(int32_t flag) { return flag != 0 ? "Ja" : "Nein"; }

void writeLogHeader() {
    writeLogLine(TitleBanner, NewLogFile);
    writeLogLine("", AppendLine);
    writeLogLine("Protokoll Nr. " + std::to_string(settings.logCounter) + " vom " + dateString() + " um " +
                     timeString() + ":",
                 AppendLine);
    writeLogLine("", AppendLine);
    writeLogLine("Die Einstellungen im \xDC""berblick: ", AppendLine);
    writeLogLine(std::string(" + Computer beginnt: ") + yesNo(settings.computerBegins), AppendLine);
    writeLogLine(std::string(" + Gegnerische Karten anzeigen: ") + yesNo(settings.showOpponentCards), AppendLine);
    writeLogLine(" + Karten zu Beginn: " + std::to_string(settings.cardsAtStart), AppendLine);
    writeLogLine("", AppendLine);
    writeLogLine("Protokoll Start", AppendLine);
    writeLogLine("", AppendLine);
}

void writeLogEnd(int32_t minutes, int32_t winner, int32_t score) {
    writeLogLine("Nach " + std::to_string(minutes) + " Minute" + (minutes == 1 ? "" : "n") + " ist das Spiel zu Ende.",
                 AppendLine);
    if (winner == Human) {
        writeLogLine("Der Spieler hat mit " + std::to_string(score) + " Punkten das Spiel gewonnen.", AppendLine);
        if (score > highscores[HighscoreTable::size()].points)
            writeLogLine("Der Spieler konnte sich sogar in den Highscore eintragen.", AppendLine);
        else
            writeLogLine("Leider hat es nicht f\xFCr den Highscore gereicht.", AppendLine);
    } else {
        writeLogLine("Leider hat der Spieler das Spiel verloren.", AppendLine);
    }
    writeLogLine("", AppendLine);
    writeLogLine("Protokoll Ende", AppendLine);
    writeLogLine("", AppendLine);
}
