// gamelog.cpp -- writing the game log: numbered files, Latin-1 lines ended by CR LF
#include "gamelog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

#include "extras.h"
#include "rule_names.h"
#include "save_file.h"
#include "settings.h"
#include "platform/data_file.h"
#include "platform/display.h"
#include "text/texts.h"

std::string logFilePath(int32_t number) {
    return playerFolder() + "/Protokolle/Protokoll_" + std::to_string(number) + ".txt";
}

std::string logFilePath() { return logFilePath(settings.logCounter); }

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

void writeLogLine(std::string_view line, int32_t flag) {
    int fd = -1;
    if (flag == NewLogFile) {
        fd = openNewLog();
    } else if (flag == AppendLine) {          // a FIFO without a reader is not waited for
        fd = open(logFilePath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
    }
    if (fd < 0) return;
    appendWhole(fd, std::string(line) + "\r\n");
    close(fd);
}

static std::string_view yesNo(int32_t flag) { return text(flag != 0 ? TextId::Yes : TextId::No); }

void writeLogHeader() {
    writeLogLine(TitleBanner, NewLogFile);
    writeLogLine("", AppendLine);
    writeLogLine(fill<TextId::LogNumber>(settings.logCounter, dateString(), timeString()), AppendLine);
    writeLogLine("", AppendLine);
    writeLogLine(text(TextId::LogSettings), AppendLine);
    writeLogLine(fill<TextId::LogComputerBegins>(yesNo(settings.computerBegins)), AppendLine);
    writeLogLine(fill<TextId::LogShowCards>(yesNo(settings.showOpponentCards)), AppendLine);
    writeLogLine(fill<TextId::LogCardsAtStart>(settings.cardsAtStart), AppendLine);
    const HouseRules rules = rulesInForce();
    if (anyHouseRule(rules))
        writeLogLine(fill<TextId::LogHouseRules>(presetName(extras.rulePreset), switchesNamed(rules)), AppendLine);
    if (extras.computerLevel == LevelStark) writeLogLine(text(TextId::LogLevelStark), AppendLine);
    if (extras.computerLevel == LevelMeister) writeLogLine(text(TextId::LogLevelMeister), AppendLine);
    writeLogLine("", AppendLine);
    writeLogLine(text(TextId::LogStart), AppendLine);
    writeLogLine("", AppendLine);
}

void writeLogEnd(int32_t minutes, int32_t winner, int32_t score) {
    writeLogLine(minutes == 1 ? fill<TextId::LogMinute>(minutes) : fill<TextId::LogMinutes>(minutes), AppendLine);
    if (winner == 1) {                          // player 1, the human
        writeLogLine(fill<TextId::LogPlayerWon>(score), AppendLine);
        writeLogLine(text(reachesHighscore(score) ? TextId::LogInHighscore : TextId::LogNotInHighscore), AppendLine);
    } else {
        writeLogLine(text(TextId::LogPlayerLost), AppendLine);
    }
    writeLogLine("", AppendLine);
    writeLogLine(text(TextId::LogEnd), AppendLine);
    writeLogLine("", AppendLine);
}

// "Protokoll Nr. <number> vom ": the number line up to its date.
static std::string numberLineHead(int32_t number) {
    const std::string_view pattern = text(TextId::LogNumber);
    const SlotValue value(number);
    return std::string(fillSlots(pattern.substr(0, pattern.find("{2}")), &value, 1));
}

bool moveLog(int32_t from, int32_t to) {
    constexpr size_t MostLogBytes = 4 * 1024 * 1024;
    const std::string was = logFilePath(from), now = logFilePath(to);
    std::string log = readDataFile(was, MostLogBytes);
    if (log.empty()) return false;              // a log holds its header at least
    const std::string head = numberLineHead(from);
    const size_t at = log.find("\n" + head);   // the third line, after the banner and an empty one
    if (at != std::string::npos) log.replace(at + 1, head.size(), numberLineHead(to));
    const int fd = open(now.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return false;
    const bool whole = writeWhole(fd, log) == log.size();
    close(fd);
    if (!whole) {
        unlink(now.c_str());
        return false;
    }
    unlink(was.c_str());
    if (settings.logCounter == from) {
        settings.logCounter = to;
        saveSettingsAndScores();
    }
    return true;
}
