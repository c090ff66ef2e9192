// gamelog_test.cpp -- the game log: numbered files, the header and end lines byte for byte, lost lines
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "game/rules/cards.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

// Each text becomes one line ended by CR LF, and an empty string gives a blank line: lines({"a",
// ""}) is "a\r\n\r\n". The expected files are compared as bytes, so a bare LF would fail.
std::string lines(std::initializer_list<std::string> texts) {
    std::string all;
    for (const std::string& t : texts) all += t + "\r\n";
    return all;
}

// A game folder with data and Protokolle, logging on at the given counter.
std::string logGame(const std::string& name, int32_t logCounter) {
    // The reset comes before the assignments below, which would otherwise be lost. Tests that set
    // nothing more rely on the remaining settings being 0, as in the "0,0,0,0,0,1,4" they expect
    // on disk.
    resetAll();
    std::string folder = tempFolder(name);
    fs::create_directories(folder + "/data");
    fs::create_directories(folder + "/Protokolle");
    headless::setGameFolder(folder);
    settings.logGames = 1;
    settings.logCounter = logCounter;
    return folder;
}

}  // namespace

TEST(GameLog, HeaderOpensTheNextNumberedFile) {
    const std::string folder = logGame("log-header", 2);
    settings.computerBegins = 0;
    settings.showOpponentCards = 1;
    settings.cardsAtStart = 5;
    // The header prints this date month first and pads the day with a zero: 2008, 11, 5 becomes
    // 11-05-2008.
    headless::setLocalTime(2008, 11, 5, 18, 5, 42);
    writeLogHeader();
    EXPECT_EQ(settings.logCounter, 3);
    EXPECT_EQ(logFilePath(), folder + "/Protokolle/Protokoll_3.txt");
    // The header is compared whole, blank lines included. The literal is split after \xDC because
    // the b and e that follow are hex digits and would be read as part of the escape.
    EXPECT_EQ(fileBytes(folder + "/Protokolle/Protokoll_3.txt"),
              lines({"*** Bubenwunsch - das Kartenspiel mit dem Wunschbuben ***", "",
                     "Protokoll Nr. 3 vom 11-05-2008 um 18:05:42:", "", "Die Einstellungen im \xDC" "berblick: ",
                     " + Computer beginnt: Nein", " + Gegnerische Karten anzeigen: Ja", " + Karten zu Beginn: 5", "",
                     "Protokoll Start", ""}));
    // The first field is computerBegins, the second showOpponentCards, the fifth cardsAtStart, the
    // sixth logGames and the last the counter, here already raised from 2 to 3.
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,1,0,0,5,1,3\r\n") << "the raised number is saved at once";
    EXPECT_TRUE(fs::exists(folder + "/data/score.dat"));

    settings.computerBegins = 1;
    settings.showOpponentCards = 0;
    // A negative card count reaches the header unchanged; nothing on the way clamps it.
    settings.cardsAtStart = -7;
    writeLogHeader();
    const std::string second = fileBytes(folder + "/Protokolle/Protokoll_4.txt");
    EXPECT_NE(second.find("\r\n + Computer beginnt: Ja\r\n + Gegnerische Karten anzeigen: Nein\r\n"
                          " + Karten zu Beginn: -7\r\n"),
              std::string::npos);
    EXPECT_NE(second.find("Protokoll Nr. 4 vom"), std::string::npos);
}

TEST(GameLog, LinesAppendAndANewFileNeverReplacesAnOldOne) {
    const std::string folder = logGame("log-lines", 2);
    const std::string third = folder + "/Protokolle/Protokoll_3.txt";
    const std::string fourth = folder + "/Protokolle/Protokoll_4.txt";
    // Number 3, the next after counter 2, is already taken. The old text is longer than the new
    // log, so writing over its start as well as truncating it would show in the bytes.
    std::ofstream(third, std::ios::binary) << "an old game that is much longer than the new one\r\n";
    writeLogLine("first", NewLogFile);
    writeLogLine("", AppendLine);
    writeLogLine("Der Spieler wird aufgrund einer 8 \xFC" "bersprungen.", AppendLine);
    writeLogLine("Der Spieler legt die Karte " + cardName({Koenig, Pik}) + ".", AppendLine);
    // A flag other than NewLogFile and AppendLine writes nothing and leaves the counter alone, so
    // neither call may show in the file or in the settings.
    writeLogLine("ignored", 2);
    writeLogLine("ignored", -1);
    EXPECT_EQ(fileBytes(fourth), "first\r\n\r\nDer Spieler wird aufgrund einer 8 \xFC" "bersprungen.\r\n"
                                 "Der Spieler legt die Karte Pik K\xF6nig.\r\n");
    EXPECT_EQ(fileBytes(third), "an old game that is much longer than the new one\r\n") << "the old log stays";
    EXPECT_EQ(settings.logCounter, 4) << "the counter names the file written; only the new-file flag counts";
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,0,1,4\r\n");
    // Exactly the old log and the new one: the ignored flags left no third file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder + "/Protokolle"), fs::directory_iterator()), 2);
}

// Game after game, the counter kept where it cannot be stored or begun again at 1: no log replaces another.
TEST(GameLog, ANumberTakenByAnOldLogIsPassedOver) {
    // old holds the logs present before the first game, after the complete folder listing once
    // three games have been logged.
    struct Case { bool settingsReadOnly; int32_t counter; std::vector<std::string> old, after; const char* why; };
    const Case cases[] = {
        {true, 6, {}, {"Protokoll_7.txt", "Protokoll_8.txt", "Protokoll_9.txt"},
         "settings.dat is write-protected: every start reads counter 6 again"},
        {false, 0, {"Protokoll_1.txt", "Protokoll_2.txt", "Protokoll_4.txt"},
         {"Protokoll_1.txt", "Protokoll_2.txt", "Protokoll_3.txt", "Protokoll_4.txt", "Protokoll_5.txt",
          "Protokoll_6.txt"},
         "logging switched off and on begins again at 1, past the logs of before"},
    };
    for (const Case& k : cases) {
        const std::string folder = logGame("log-taken", k.counter);
        for (const std::string& name : k.old) std::ofstream(folder + "/Protokolle/" + name, std::ios::binary) << "old\r\n";
        const std::string line = "0,0,0,0,5,1," + std::to_string(k.counter) + "\r\n";
        // The file is written before its mode is set, since a 0444 file could not be opened for
        // writing by an ordinary user.
        std::ofstream(folder + "/data/settings.dat", std::ios::binary) << line;
        chmod((folder + "/data/settings.dat").c_str(), k.settingsReadOnly ? 0444 : 0666);
        // The folders stay writable for everyone, so in the read-only case it is the mode of
        // settings.dat alone that keeps the counter from being stored, while new logs can still be
        // created.
        for (const std::string& dir : {folder, folder + "/data", folder + "/Protokolle"}) chmod(dir.c_str(), 0777);
        for (int game = 1; game <= 3; game++) {
            // Root passes over mode bits, so the write protection only counts for a user without
            // that privilege.
            asOrdinaryUser([&] {
                // Loading puts the counter back to what the file holds. Read-only, it is 6 each
                // time, so game 2 finds 7 taken and writes 8, and game 3 writes 9. In the other
                // case game 1 passes 1 and 2 and writes 3, game 2 passes 4 and writes 5, and game
                // 3 writes 6.
                loadSettingsAndScores();        // each game start reads the settings again
                writeLogLine("game " + std::to_string(game), NewLogFile);
            });
        }
        EXPECT_EQ(namesIn(folder + "/Protokolle"), k.after) << k.why;
        for (const std::string& name : k.old) EXPECT_EQ(fileBytes(folder + "/Protokolle/" + name), "old\r\n") << k.why;
        if (k.settingsReadOnly) {
            EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), line) << k.why;
        }
        chmod((folder + "/data/settings.dat").c_str(), 0644);
    }
}

// Two tabs of the browser began log 1 together: the second's moves to the number the page found free, its
// number line with it, and the game goes on writing there; a number taken, or an older log, is left as it is.
TEST(GameLog, AMovedLogTakesItsNumberLineAlong) {
    const std::string folder = logGame("log-move", 0);
    const std::string logs = folder + "/Protokolle/";
    headless::setLocalTime(2008, 11, 5, 18, 5, 42);
    writeLogHeader();
    writeLogLine("Der Computer zieht eine Karte.", AppendLine);
    // Created only after the header has opened log 1, so that 2 is taken at the time of the move.
    std::ofstream(logs + "Protokoll_2.txt", std::ios::binary) << "another tab's\r\n";
    const std::string before = fileBytes(logs + "Protokoll_1.txt");

    // A refused move returns false and changes nothing: both files keep their bytes and the
    // counter still names log 1.
    EXPECT_FALSE(moveLog(1, 2)) << "a number taken is not written over";
    EXPECT_EQ(fileBytes(logs + "Protokoll_2.txt"), "another tab's\r\n");
    EXPECT_EQ(fileBytes(logs + "Protokoll_1.txt"), before);
    EXPECT_EQ(settings.logCounter, 1);

    EXPECT_TRUE(moveLog(1, 3));
    EXPECT_FALSE(fs::exists(logs + "Protokoll_1.txt"));
    std::string expected = before;
    // Old and new text are both nine characters long, so the move leaves the length of the file as
    // it was.
    expected.replace(expected.find("Nr. 1 vom"), 9, "Nr. 3 vom");
    EXPECT_EQ(fileBytes(logs + "Protokoll_3.txt"), expected) << "only the number line changes";
    EXPECT_EQ(settings.logCounter, 3);
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,0,1,3\r\n") << "the counter is saved with it";
    writeLogLine("Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xF6" "chte.", AppendLine);
    // The sentence has 66 characters, the \xF6 being a single byte, and CR LF makes 68. The growth
    // shows that the raised counter also steers the lines appended later.
    EXPECT_EQ(fileBytes(logs + "Protokoll_3.txt").size(), expected.size() + 68) << "the game writes on there";

    // The counter stands at 3, so moving log 2 renames that file and leaves the running game's
    // number alone.
    EXPECT_TRUE(moveLog(2, 4)) << "a log the counter does not name";
    EXPECT_EQ(fileBytes(logs + "Protokoll_4.txt"), "another tab's\r\n") << "a log without a number line";
    EXPECT_EQ(settings.logCounter, 3);
    EXPECT_FALSE(moveLog(9, 10)) << "no log of that number";
    EXPECT_FALSE(fs::exists(logs + "Protokoll_10.txt"));
}

TEST(GameLog, TheFirstLoggedGameWritesFileOne) {
    const std::string folder = logGame("log-first", 0);
    writeLogLine("x", NewLogFile);
    EXPECT_TRUE(fs::exists(folder + "/Protokolle/Protokoll_1.txt"));
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,0,1,1\r\n");
}

TEST(GameLog, TheCounterStopsAtItsTop) {
    // This is the largest int32_t, and adding 1 would overflow. The counter stays where it is and
    // the log is written under that very number.
    const std::string folder = logGame("log-top", 2147483647);
    writeLogLine("x", NewLogFile);
    EXPECT_EQ(settings.logCounter, 2147483647);
    EXPECT_EQ(fileBytes(folder + "/Protokolle/Protokoll_2147483647.txt"), "x\r\n");
}

TEST(GameLog, WithoutProtokolleTheLinesAreLostButTheCounterIsSaved) {
    const std::string folder = logGame("log-nofolder", 6);
    // fs::remove deletes a directory only when it is empty, which it is here because no log has
    // been written yet.
    fs::remove(folder + "/Protokolle");
    writeLogHeader();
    writeLogLine("Der Computer zieht eine Karte.", AppendLine);
    // The number is raised from 6 to 7 and saved even though no file could be opened, and the
    // appended line does not raise it again.
    EXPECT_EQ(settings.logCounter, 7);
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,0,1,7\r\n");
    EXPECT_FALSE(fs::exists(folder + "/Protokolle")) << "the game never creates the folder";
}

TEST(GameLog, EndLinesByOutcome) {
    // eighthPlace is the score a win has to beat to enter the table: 21 against 20 gets in, 20
    // against 20 does not, and 0 gets in against -1. A negative time is printed as given, such as
    // 2 - 1438 = -1436 for a game from 23:58 to 0:02.
    struct Case { int32_t minutes, winner, score, eighthPlace; std::vector<std::string> expected; const char* why; };
    const Case cases[] = {
        {3, Human, 12, 20,
         {"Nach 3 Minuten ist das Spiel zu Ende.", "Der Spieler hat mit 12 Punkten das Spiel gewonnen.",
          "Leider hat es nicht f\xFCr den Highscore gereicht."}, "a win below the table"},
        {1, Human, 21, 20,
         {"Nach 1 Minute ist das Spiel zu Ende.", "Der Spieler hat mit 21 Punkten das Spiel gewonnen.",
          "Der Spieler konnte sich sogar in den Highscore eintragen."}, "one minute, and into the table"},
        {2, Human, 20, 20,
         {"Nach 2 Minuten ist das Spiel zu Ende.", "Der Spieler hat mit 20 Punkten das Spiel gewonnen.",
          "Leider hat es nicht f\xFCr den Highscore gereicht."}, "equal to the last place is not enough"},
        {-1436, Human, 0, -1,
         {"Nach -1436 Minuten ist das Spiel zu Ende.", "Der Spieler hat mit 0 Punkten das Spiel gewonnen.",
          "Der Spieler konnte sich sogar in den Highscore eintragen."}, "over midnight"},
        {5, Computer, 0, 0,
         {"Nach 5 Minuten ist das Spiel zu Ende.", "Leider hat der Spieler das Spiel verloren."}, "a lost game"},
    };
    for (const Case& k : cases) {
        const std::string folder = logGame("log-end", 0);
        highscores[8].points = k.eighthPlace;
        // Place 7 is far out of reach, so a comparison with the wrong place would turn the win
        // with 21 points into a miss.
        highscores[7].points = 1000;
        // The end lines are appended to the current log, so one has to be opened first. With the
        // counter at 0 it is number 1 in every case.
        writeLogLine("start", NewLogFile);
        writeLogEnd(k.minutes, k.winner, k.score);
        std::string expected = "start\r\n";
        for (const std::string& line : k.expected) expected += line + "\r\n";
        // A blank line sets the end mark apart and another follows it, whatever the outcome. A
        // lost game has no highscore line before it.
        expected += "\r\nProtokoll Ende\r\n\r\n";
        EXPECT_EQ(fileBytes(folder + "/Protokolle/Protokoll_1.txt"), expected) << k.why;
    }
}
