// gamelog.cpp -- writing the game log: numbered files, Latin-1 lines ended by CR LF
#include "gamelog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "extras.h"
#include "save_file.h"
#include "settings.h"
#include "platform/display.h"

std::string logFilePath() {
    return playerFolder() + "/Protokolle/Protokoll_" + std::to_string(settings.logCounter) + ".txt";
}

// A line that does not fit (a full disk, a quota, a size limit) is taken back whole: the log never
// holds part of a line.
static void appendWhole(int fd, const std::string& line) {
    struct stat before {};
    if (fstat(fd, &before) != 0) return;
    const size_t done = writeWhole(fd, line);
    if (done < line.size() && done > 0 && S_ISREG(before.st_mode)) (void)!ftruncate(fd, before.st_size);
}

// A new log never replaces an old one: the file is made afresh at the raised counter, or, where that number
// is taken (a counter that could not be stored, logging switched off and on), at the next free number.
static int openNewLog() {
    constexpr int32_t Top = std::numeric_limits<int32_t>::max();
    constexpr int MostTaken = 10000;             // numbers looked at beyond the counter before giving up
    const int mode = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = -1;
    for (int tries = 0; tries < MostTaken; tries++) {
        if (settings.logCounter < Top) settings.logCounter++;
        fd = open(logFilePath().c_str(), mode, 0666);
        if (fd >= 0 || errno != EEXIST || settings.logCounter == Top) break;
    }
    saveSettingsAndScores();
    return fd;
}

void writeLogLine(const std::string& text, int32_t flag) {
    int fd = -1;
    if (flag == NewLogFile) {
        fd = openNewLog();
    } else if (flag == AppendLine) {          // a FIFO without a reader is not waited for
        fd = open(logFilePath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    }
    if (fd < 0) return;
    appendWhole(fd, text + "\r\n");
    close(fd);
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
    if (extras.computerLevel == LevelStark) writeLogLine(" + Computer-St\xE4rke: Stark", AppendLine);
    if (extras.computerLevel == LevelMeister) writeLogLine(" + Computer-St\xE4rke: Meister", AppendLine);
    writeLogLine("", AppendLine);
    writeLogLine("Protokoll Start", AppendLine);
    writeLogLine("", AppendLine);
}

void writeLogEnd(int32_t minutes, int32_t winner, int32_t score) {
    writeLogLine("Nach " + std::to_string(minutes) + " Minute" + (minutes == 1 ? "" : "n") + " ist das Spiel zu Ende.",
                 AppendLine);
    if (winner == 1) {                          // player 1, the human
        writeLogLine("Der Spieler hat mit " + std::to_string(score) + " Punkten das Spiel gewonnen.", AppendLine);
        if (reachesHighscore(score))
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
