// settings_test.cpp -- settings.dat and score.dat: exact bytes, reading back, damaged files, failed writes
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "game/moves.h"
#include "game/rules/cards.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

void putFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary: it is closed at the end of the statement, so the bytes are in the
    // file before a test loads it. Binary mode keeps \r\n and the odd bytes as given.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A game folder with an empty data folder; the test's state starts clean.
std::string gameWithData(const std::string& name) {
    resetAll();
    std::string folder = tempFolder(name);
    fs::create_directories(folder + "/data");
    // settingsPath() and scorePath() lead into this folder from here on, so a test calls this
    // function before it puts a file there.
    headless::setGameFolder(folder);
    return folder;
}


// Compares item by item and goes on after a mismatch, so one run shows which items slipped; why
// names the case.
void expectSettings(const Settings& want, const char* why) {
    EXPECT_EQ(settings.soundOn, want.soundOn) << why;
    EXPECT_EQ(settings.showOpponentCards, want.showOpponentCards) << why;
    EXPECT_EQ(settings.computerBegins, want.computerBegins) << why;
    EXPECT_EQ(settings.logGames, want.logGames) << why;
    EXPECT_EQ(settings.logCounter, want.logCounter) << why;
    EXPECT_EQ(settings.fullScreen, want.fullScreen) << why;
    EXPECT_EQ(settings.cardsAtStart, want.cardsAtStart) << why;
}

// The parameters stand in the order of the items in settings.dat, so a case reads like its line:
// "1,0,1,1,6,0,4" is fileOrder(1, 0, 1, 1, 6, 0, 4), with 6 cards at the start, logGames 0 and
// logCounter 4.
Settings fileOrder(int32_t soundOn, int32_t showOpponentCards, int32_t computerBegins, int32_t fullScreen,
                   int32_t cardsAtStart, int32_t logGames, int32_t logCounter) {
    Settings s;
    s.soundOn = soundOn;
    s.showOpponentCards = showOpponentCards;
    s.computerBegins = computerBegins;
    s.fullScreen = fullScreen;
    s.cardsAtStart = cardsAtStart;
    s.logGames = logGames;
    s.logCounter = logCounter;
    return s;
}



}  // namespace

TEST(SettingsFile, SavesOneLineInFileOrder) {
    gameWithData("settings-save");
    // The values tell the file's order from the order of these assignments, which would give
    // 1,0,1,0,4,1,6 instead of the line expected below.
    settings.soundOn = 1;
    settings.showOpponentCards = 0;
    settings.computerBegins = 1;
    settings.logGames = 0;
    settings.logCounter = 4;
    settings.fullScreen = 1;
    settings.cardsAtStart = 6;
    saveSettingsAndCounts();
    EXPECT_EQ(fileBytes(settingsPath()), "1,0,1,1,6,0,4\r\n");
    EXPECT_EQ(hands.count[Human], 6);
    EXPECT_EQ(hands.count[Computer], 6);

    const Settings saved = settings;
    // Both the settings and the counts are wiped, so what is checked after loading can come from
    // the file alone.
    settings = Settings();
    hands.count[Human] = hands.count[Computer] = 0;
    loadSettingsAndCounts();
    expectSettings(saved, "read back");
    EXPECT_EQ(hands.count[Human], 6);
    EXPECT_EQ(hands.count[Computer], 6);

    // The smallest int32 is written as a difference because 2147483648 does not fit an int. Both
    // ends of the range must come out with all their digits, and cardsAtStart is saved as it
    // stands, not cut to what can be dealt.
    settings.logCounter = -2147483647 - 1;
    settings.cardsAtStart = 2147483647;
    saveSettingsAndCounts();
    EXPECT_EQ(fileBytes(settingsPath()), "1,0,1,1,2147483647,0,-2147483648\r\n");
    EXPECT_EQ(namesIn(gameFolder() + "/data"), (std::vector<std::string>{"extras.dat", "score.dat", "settings.dat"}))
        << "no temporary file stays behind (extras.dat holds the tests' classic view)";
}

TEST(SettingsFile, ReadsItemsWhateverTheLayout) {
    struct Case { const char* bytes; Settings want; const char* why; };
    const int32_t max = std::numeric_limits<int32_t>::max(), min = std::numeric_limits<int32_t>::min();
    // In "1,0,1,1,6 ,0,4" the blank ends the 6, the comma then closes an empty sixth item
    // (logGames 0), the 0 becomes logCounter and the 4 is left over. In the line with +4 the plus
    // is no digit, so that item reads as 0 and the 3 after it still lands in logGames.
    const Case cases[] = {
        {"1,0,0,0,5,1,12\r\n", fileOrder(1, 0, 0, 0, 5, 1, 12), "the usual line"},
        {"1,1,0", fileOrder(1, 1, 0, 0, 0, 0, 0), "a short file: the missing items are 0"},
        {"", fileOrder(0, 0, 0, 0, 0, 0, 0), "an empty file"},
        {"1\n0\r\n1\r\n\r\n1,\t6, 0,4", fileOrder(1, 0, 1, 1, 6, 0, 4), "items across lines, blanks and tabs"},
        {"1,0,1,1,6 ,0,4\r\n", fileOrder(1, 0, 1, 1, 6, 0, 0),
         "a blank ends the number and leaves the comma: an empty item follows"},
        {"1,0,1,1,6\t,0,4\r\n", fileOrder(1, 0, 1, 1, 6, 0, 0), "so does a tab"},
        {"1 1 0 1 7 1 3\r\n", fileOrder(1, 1, 0, 1, 7, 1, 3), "blanks end an item too"},
        {"-1,12abc,x,,+4,3", fileOrder(-1, 12, 0, 0, 0, 3, 0), "a minus, trailing rubbish, no digits, an empty item"},
        {"1,0,0,0,99999999999999999999,1,12\r\n", fileOrder(1, 0, 0, 0, max, 1, 12),
         "a huge number stops at the top of the range and the next items stay in place"},
        {"2147483647,2147483648,-2147483648,-2147483649,-99999999999999,0,1",
         fileOrder(max, max, min, min, min, 0, 1), "the edges of the range"},
        {"00000000000000000000005,1", fileOrder(5, 1, 0, 0, 0, 0, 0), "leading zeros"},
    };
    for (const Case& k : cases) {
        gameWithData("settings-read");
        putFile(settingsPath(), k.bytes);
        loadSettingsAndCounts();
        expectSettings(k.want, k.why);
        // Compared with cardsToDeal() and not with the item itself, since some cases hold a
        // cardsAtStart that cannot be dealt, such as the smallest int32.
        EXPECT_EQ(hands.count[Human], cardsToDeal()) << k.why;
    }
}

TEST(SettingsFile, CardsAtStartOutsideTheRangeStaysAsReadButDealsAtMostEight) {
    struct Case { const char* bytes; int32_t read, counts; };
    // Two steps show in the last case: 9999999999999 first stops at 2147483647 when it is read,
    // then the counts are cut to 8. The setting keeps the number read; the cut touches the counts
    // alone.
    const Case cases[] = {{"0,0,0,0,20,0,0", 20, 8}, {"0,0,0,0,-3,0,0", -3, 0}, {"0,0,0,0,9999999999999,0,0", 2147483647, 8}};
    for (const Case& k : cases) {
        gameWithData("settings-cards");
        putFile(settingsPath(), k.bytes);
        loadSettingsAndCounts();
        EXPECT_EQ(settings.cardsAtStart, k.read) << k.bytes;
        EXPECT_EQ(hands.count[Human], k.counts) << k.bytes;
        EXPECT_EQ(hands.count[Computer], k.counts) << k.bytes;
        buildDeck();
        shuffleStack();
        dealCards();
        EXPECT_EQ(hands.count[Human], k.counts) << k.bytes;
        // Dealing takes just the two hands from the 32 cards: 16 are left after 8 each, and all 32
        // when the count is 0.
        EXPECT_EQ(stackCount(), 32 - 2 * k.counts) << k.bytes;
        // Hands are filled from index 1, and a value of 0 would mean a place that got no card.
        for (int i = 1; i <= k.counts; i++) EXPECT_NE(hands.cards[Computer][i].value, 0) << k.bytes;
        // Saving sets the counts again from cardsAtStart, which is still 20 or -3 here, so the cut
        // has to hold on this way too.
        saveSettingsAndCounts();
        EXPECT_EQ(hands.count[Computer], k.counts) << k.bytes;
    }
}

TEST(ScoreFile, AFreshTableIsEightEmptyEntries) {
    gameWithData("score-fresh");
    saveSettingsAndScores();
    std::string expected;
    // An entry without a name is written as two quotes with the points directly after them,
    // without a comma.
    for (int i = 0; i < 8; i++) expected += "\"\"0\r\n";
    EXPECT_EQ(fileBytes(scorePath()), expected);
    // An entry in memory that the file does not have: loading must overwrite it, not merely fill
    // gaps.
    highscores[3] = {"x", 5};
    loadSettingsAndScores();
    for (int i = 1; i <= 8; i++) {
        EXPECT_EQ(highscores[i].name, "") << i;
        EXPECT_EQ(highscores[i].points, 0) << i;
    }
}

TEST(ScoreFile, NamesReadBackIntact) {
    struct Case { const char* name; int32_t points; const char* line; const char* why; };
    // There must be exactly eight cases, one for each entry of the table; entry i takes cases[i -
    // 1]. For the name of two quotes and an x, the line opens with five quotes: one that begins
    // the name and two for each quote in it.
    const Case cases[] = {
        {"Anna", 120, "\"Anna\",120\r\n", "a plain name"},
        {"Gro\xDF, der Bube", 45, "\"Gro\xDF, der Bube\",45\r\n", "comma, blanks and a Latin-1 sharp s"},
        {"Der \"Bube\"", 7, "\"Der \"\"Bube\"\"\",7\r\n", "quotes are doubled inside the quotes"},
        {"\"", 3, "\"\"\"\",3\r\n", "a name of one quote"},
        {"\"\"x", 2, "\"\"\"\"\"x\",2\r\n", "two quotes at the start"},
        {"  Max  ", -4, "\"  Max  \",-4\r\n", "blanks around the name, negative points"},
        {"", 9, "\"\"9\r\n", "an empty name has no comma"},
        {"a,b\r\nc", 1, "\"a,b\r\nc\",1\r\n", "a line break inside the quotes"},
    };
    gameWithData("score-names");
    std::string expected;
    for (int i = 1; i <= 8; i++) {
        highscores[i] = {cases[i - 1].name, cases[i - 1].points};
        expected += cases[i - 1].line;
    }
    saveSettingsAndScores();
    // The bytes are checked before anything is read back, so a writer and a reader that share the
    // same mistake cannot pass together.
    EXPECT_EQ(fileBytes(scorePath()), expected);
    resetSettings();
    loadSettingsAndScores();
    for (int i = 1; i <= 8; i++) {
        EXPECT_EQ(highscores[i].name, cases[i - 1].name) << cases[i - 1].why;
        EXPECT_EQ(highscores[i].points, cases[i - 1].points) << cases[i - 1].why;
    }
}

TEST(ScoreFile, ReadsOtherLayouts) {
    gameWithData("score-layouts");
    // The literals join into one file of six entries, each in a layout that saving does not
    // produce.
    putFile(scorePath(),
            "Anna,120\r\n"                      // no quotes
            "  \"Bert\"  ,  99\n"               // blanks around, LF alone
            "\"Carl\" 7\r\n"                    // no comma after the quote
            "Dora Maria,-5\r\n"                 // blanks kept without quotes
            "\"Emil\",2147483648\r\n"           // beyond the range
            "\"Frida");                         // cut off: the name runs to the end, no points
    loadSettingsAndScores();
    struct Want { const char* name; int32_t points; };
    // Emil's points are one beyond the range and stop at 2147483647. The file ends after Frida, so
    // entries 7 and 8 read as empty with 0 points.
    const Want want[] = {{"Anna", 120}, {"Bert", 99}, {"Carl", 7}, {"Dora Maria", -5},
                         {"Emil", 2147483647}, {"Frida", 0}, {"", 0}, {"", 0}};
    for (int i = 1; i <= 8; i++) {
        EXPECT_EQ(highscores[i].name, want[i - 1].name) << i;
        EXPECT_EQ(highscores[i].points, want[i - 1].points) << i;
    }
}

TEST(ScoreFile, AVeryLongNameIsCutAndTheNextEntryStaysInPlace) {
    gameWithData("score-long");
    // 4096 of the 5000 letters are kept. The other 904 must still be read past, up to the closing
    // quote; otherwise the points of the first entry would be looked for among the letters and
    // Bert would slip out of the second.
    putFile(scorePath(), "\"" + std::string(5000, 'z') + "\",1\r\n\"Bert\",2\r\n");
    loadSettingsAndScores();
    EXPECT_EQ(highscores[1].name, std::string(4096, 'z'));
    EXPECT_EQ(highscores[1].points, 1);
    EXPECT_EQ(highscores[2].name, "Bert");
    EXPECT_EQ(highscores[2].points, 2);
}

TEST(SettingsFile, MissingFilesReadAsZeros) {
    gameWithData("settings-missing");
    // Every item is set to something other than 0, so a load that left an old value standing would
    // show.
    settings = fileOrder(1, 1, 1, 1, 5, 1, 9);
    highscores[1] = {"Anna", 120};
    hands.count[Human] = hands.count[Computer] = 5;
    loadSettingsAndCounts();
    expectSettings(Settings(), "no settings.dat");
    EXPECT_EQ(highscores[1].name, "");
    EXPECT_EQ(highscores[1].points, 0);
    // The counts follow cardsAtStart, which is 0 without a file, and do not keep the 5 from
    // before.
    EXPECT_EQ(hands.count[Human], 0);
    EXPECT_EQ(hands.count[Computer], 0);
}

TEST(SettingsFile, GarbageReadsWithoutHarmAndSavesAsItReads) {
    for (int seed = 1; seed <= 20; seed++) {
        gameWithData("settings-garbage");
        // The seed makes each round's noise repeatable, so a failure can be run again from the
        // seed in its message.
        seedRandom(seed);
        std::string noise;
        for (int i = 0; i < 600; i++) noise += char(int(randomUnit() * 256));
        // Quotes, a comma and a line break stand side by side at the end whatever the noise was,
        // to try the reading of quoted names.
        noise += "\",\"\r\n\"\"\"";
        putFile(settingsPath(), noise);
        putFile(scorePath(), noise);
        loadSettingsAndCounts();
        EXPECT_GE(hands.count[Human], 0);
        EXPECT_LE(hands.count[Human], MaxCardsAtStart);
        // Noise has no reading that could be written down beforehand, so the first reading is the
        // reference: saved and read again, it must come out unchanged. Both copies are taken
        // before the reset and the second load overwrite the originals.
        const Settings read = settings;
        const HighscoreTable table = highscores;
        saveSettingsAndCounts();
        resetSettings();
        loadSettingsAndCounts();
        expectSettings(read, "garbage saved and read again");
        for (int i = 1; i <= 8; i++) {
            EXPECT_EQ(highscores[i].name, table[i].name) << "seed " << seed << " entry " << i;
            EXPECT_EQ(highscores[i].points, table[i].points) << "seed " << seed << " entry " << i;
        }
    }
}

TEST(SettingsFile, AMissingDataFolderIsSkippedSilently) {
    // The setup is done by hand here because gameWithData would create the data folder.
    resetAll();
    const std::string folder = tempFolder("settings-nofolder");
    headless::setGameFolder(folder);
    settings.cardsAtStart = 4;
    saveSettingsAndCounts();
    // The save neither creates the folder nor, as the next check shows, puts its files beside it.
    EXPECT_FALSE(fs::exists(folder + "/data"));
    EXPECT_TRUE(namesIn(folder).empty());
    EXPECT_EQ(hands.count[Human], 4) << "the counts are set all the same";
    EXPECT_EQ(hands.count[Computer], 4);
}

TEST(SettingsFile, AWriteProtectedFolderOrFileKeepsTheOldFiles) {
    struct Case { bool folderReadOnly, settingsReadOnly; const char* why; };
    // The two cases differ on POSIX: a read-only folder stops new files and renames, while a
    // file's own mode does not stop another file being renamed over it. A save that goes through a
    // temporary file passes the second case only if it heeds the mode of settings.dat as well.
    const Case cases[] = {
        {true, false, "the data folder is write-protected"},
        {false, true, "settings.dat alone is write-protected: score.dat is still written"},
    };
    for (const Case& k : cases) {
        const std::string folder = gameWithData("settings-readonly");
        putFile(settingsPath(), "1,1,1,1,5,1,7\r\n");
        putFile(scorePath(), "\"Anna\",120\r\n");
        chmod(settingsPath().c_str(), k.settingsReadOnly ? 0444 : 0666);
        chmod(scorePath().c_str(), 0666);
        // The folder is closed after the files are in it, since 0555 lets no new one be made. The
        // open modes, 0666 and 0777, let in users other than the owner, because the save below
        // runs as an ordinary user.
        chmod((folder + "/data").c_str(), k.folderReadOnly ? 0555 : 0777);
        settings = fileOrder(0, 0, 0, 0, 3, 0, 0);
        highscores[1] = {"Bert", 5};
        // Root is not bound by these permission bits; run as root, the save would go through and
        // the test would fail.
        asOrdinaryUser([] { saveSettingsAndCounts(); });
        chmod((folder + "/data").c_str(), 0755);
        EXPECT_EQ(fileBytes(settingsPath()), "1,1,1,1,5,1,7\r\n") << k.why;
        const std::string score = fileBytes(scorePath());
        // Only the start of score.dat is compared, 12 bytes in either case. After Bert's line come
        // the two quotes of the empty second entry, which shows that the new table was written.
        const std::string expected = k.folderReadOnly ? "\"Anna\",120\r\n" : "\"Bert\",5\r\n\"\"";
        EXPECT_EQ(score.substr(0, expected.size()), expected) << k.why;
        const std::vector<std::string> files = k.folderReadOnly   // else extras.dat stores the tests' classic view
                                                   ? std::vector<std::string>{"score.dat", "settings.dat"}
                                                   : std::vector<std::string>{"extras.dat", "score.dat", "settings.dat"};
        EXPECT_EQ(namesIn(folder + "/data"), files) << k.why;
        EXPECT_EQ(hands.count[Human], 3) << k.why;
    }
}

TEST(SettingsFile, AFailedWriteKeepsTheOldFilesAndLeavesNoTemporaryFile) {
    const std::string folder = gameWithData("settings-full");
    // The old files are written before the limit is set, which would cut them short as well.
    putFile(settingsPath(), "1,1,1,1,5,1,7\r\n");
    putFile(scorePath(), "\"Anna\",120\r\n");
    settings = fileOrder(0, 0, 0, 0, 3, 0, 0);
    highscores[1] = {"Bert", 5};

    // Files may grow to 8 bytes only: every write of the save runs out of room, as on a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // A write beyond the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error that the save can handle.
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit goes down; the hard one stays, so the process may raise it again
    // afterwards. The settings line alone, "0,0,0,0,3,0,0" with its line end, takes 15 bytes and
    // does not fit in 8.
    small.rlim_cur = 8;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    saveSettingsAndCounts();
    // The limit holds for the whole process, so it is lifted before the checks, whose output may
    // itself go to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);

    EXPECT_EQ(fileBytes(settingsPath()), "1,1,1,1,5,1,7\r\n");
    EXPECT_EQ(fileBytes(scorePath()), "\"Anna\",120\r\n");
    EXPECT_EQ(namesIn(folder + "/data"), (std::vector<std::string>{"score.dat", "settings.dat"}));
    // The counts are set to cardsAtStart even though nothing could be saved.
    EXPECT_EQ(hands.count[Human], 3);
}
