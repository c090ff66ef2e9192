// hostile_folder_test.cpp -- what the player's folder may hold besides the game's files: planted links, FIFOs,
// devices, huge files, a full disk, and a second copy of the game saving at the same time
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <set>
#include <thread>

#include "gfx/assets.h"
#include "screens/highscore.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "store/save_file.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

void plant(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string folderWithData(const std::string& name) {
    resetAll();
    const std::string folder = tempFolder(name);
    fs::create_directories(folder + "/data");
    fs::create_directories(folder + "/Protokolle");
    headless::setGameFolder(folder);
    return folder;
}


const std::string eightScores = "\"Anna\",80\r\n\"Bert\",70\r\n\"Cora\",60\r\n\"Dirk\",50\r\n"
                                "\"Emil\",40\r\n\"Frida\",30\r\n\"Gero\",20\r\n\"Hanna\",10\r\n";

// Runs body on a thread and says whether it was done within the time; a body that hangs on the FIFO at path
// is let go by opening the FIFO's other end, so the test fails instead of hanging.
bool finishesInTime(const std::function<void()>& body, const std::string& fifo) {
    auto done = std::async(std::launch::async, body);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) return true;
    const int release = open(fifo.c_str(), O_RDWR | O_NONBLOCK);   // the reader's open returns,
    if (release >= 0) close(release);                                 // and its read finds the end
    done.wait();
    return false;
}

}  // namespace

TEST(HostileFolder, ALinkPlantedAtATemporaryNameIsNeverWrittenThrough) {
    const std::string folder = folderWithData("planted-link");
    const std::string outside = tempFolder("planted-link-outside");
    for (const char* file : {"settings.dat", "score.dat"}) {
        plant(outside + "/" + file, "not the game's");
        // the old temporary name, and a link dangling where the file would be created
        fs::create_symlink(outside + "/" + file, folder + "/data/" + file + ".tmp");
    }
    fs::create_symlink(outside + "/made-by-the-game", folder + "/data/settings.dat." + std::to_string(getpid()) + ".tmp");
    plant(folder + "/data/settings.dat", "0,0,0,0,5,0,0\r\n");
    chmod((folder + "/data/settings.dat").c_str(), 0640);
    settings.cardsAtStart = 6;
    highscores[1] = {"Anna", 12};
    saveSettingsAndScores();
    for (const char* file : {"settings.dat", "score.dat"}) {
        EXPECT_EQ(fileBytes(outside + "/" + file), "not the game's") << file << ": the file outside is untouched";
        EXPECT_FALSE(fs::is_symlink(folder + "/data/" + file)) << file << " is the game's own file";
    }
    EXPECT_FALSE(fs::exists(outside + "/made-by-the-game"));
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,6,0,0\r\n");
    EXPECT_TRUE(fileBytes(folder + "/data/score.dat").starts_with("\"Anna\",12\r\n"));
    EXPECT_EQ(fs::status(folder + "/data/settings.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the replaced file keeps its mode";
    EXPECT_EQ(namesIn(folder + "/data").size(), 6u)
        << "the three planted links and the two files, nothing more but extras.dat with the tests' classic view";
}

TEST(HostileFolder, ANewFileGetsTheModeTheUmaskAllows) {
    const std::string folder = folderWithData("new-mode");
    const mode_t old = umask(027);
    settings.cardsAtStart = 4;
    saveSettingsAndScores();
    umask(old);
    for (const char* file : {"settings.dat", "score.dat"})
        EXPECT_EQ(fs::status(folder + "/data/" + file).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
            << file;
}

TEST(HostileFolder, ALinkedSettingsFileStaysALinkAndItsTargetGetsTheSave) {
    struct Case { const char* why; bool relative, targetExists; };
    const Case cases[] = {
        {"a relative link to a file elsewhere", true, true},
        {"an absolute link", false, true},
        {"a link whose file is not there yet: it is made", true, false},
    };
    for (const Case& k : cases) {
        const std::string folder = folderWithData("linked-settings");
        const std::string elsewhere = tempFolder("linked-settings-elsewhere");
        if (k.targetExists) plant(elsewhere + "/mine.dat", "1,1,1,0,3,0,0\r\n");
        const std::string to = k.relative ? "../../" + fs::path(elsewhere).filename().string() + "/mine.dat"
                                          : elsewhere + "/mine.dat";
        fs::create_symlink(to, folder + "/data/settings.dat");
        loadSettingsAndScores();
        EXPECT_EQ(settings.cardsAtStart, k.targetExists ? 3 : 0) << k.why << ": read through the link";
        settings.cardsAtStart = 7;
        saveSettingsAndScores();
        EXPECT_TRUE(fs::is_symlink(folder + "/data/settings.dat")) << k.why;
        EXPECT_EQ(fs::read_symlink(folder + "/data/settings.dat").string(), to) << k.why;
        EXPECT_EQ(fileBytes(elsewhere + "/mine.dat"), k.targetExists ? "1,1,1,0,7,0,0\r\n" : "0,0,0,0,7,0,0\r\n") << k.why;
        EXPECT_EQ(namesIn(elsewhere), std::vector<std::string>{"mine.dat"}) << k.why << ": no temporary file left";
    }
}

TEST(HostileFolder, FifosAndDevicesInPlaceOfDataFilesReadAsMissing) {
    struct Case { const char* why; const char* file; const char* device; };
    const Case cases[] = {
        {"a FIFO as settings.dat", "settings.dat", nullptr},
        {"a FIFO as score.dat", "score.dat", nullptr},
        {"a link to /dev/zero as settings.dat", "settings.dat", "/dev/zero"},
        {"a link to /dev/zero as score.dat", "score.dat", "/dev/zero"},
        {"a folder as settings.dat", "settings.dat", "folder"},
    };
    for (const Case& k : cases) {
        const std::string folder = folderWithData("fifo-data");
        plant(folder + "/data/settings.dat", "1,1,1,0,5,1,9\r\n");
        plant(folder + "/data/score.dat", eightScores);
        const std::string path = folder + "/data/" + k.file;
        fs::remove(path);
        if (!k.device) ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (std::string(k.device) == "folder") fs::create_directory(path);
        else fs::create_symlink(k.device, path);
        ASSERT_TRUE(finishesInTime(loadSettingsAndScores, path)) << k.why << ": the loading screen would hang";
        const bool settingsGone = std::string(k.file) == "settings.dat";
        EXPECT_EQ(settings.cardsAtStart, settingsGone ? 0 : 5) << k.why;
        EXPECT_EQ(highscores[1].name, settingsGone ? "Anna" : "") << k.why;
        // a save does not replace what is not a regular file
        settings.cardsAtStart = 4;
        highscores[1] = {"Zora", 99};
        ASSERT_TRUE(finishesInTime(saveSettingsAndScores, path)) << k.why;
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path))) << k.why << ": left as it was";
    }
}

TEST(HostileFolder, AFifoInPlaceOfAPictureLeavesItTransparent) {
    const std::string folder = folderWithData("fifo-picture");
    fs::copy(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
    const std::string fifo = folder + "/data/images/cards.bmp";
    fs::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(finishesInTime([] { startReadingPictures(); loadAssets(); }, fifo)) << "the picture reader would hang";
    EXPECT_EQ(cardImages[1][1].width, 70);
    for (uint32_t p : cardImages[1][1].pixels) ASSERT_EQ(p, MaskColour) << "no cards, nothing drawn";
    EXPECT_NE(backgroundImage.pixels[0], MaskColour) << "the other pictures are read";
    releaseAssets();
}

TEST(HostileFolder, AHugeSettingsFileIsReadOnlyAsFarAsARealOneReaches) {
    const std::string folder = folderWithData("huge-settings");
    plant(folder + "/data/settings.dat", "1,0,0,0,6,0,3\r\n");
    ASSERT_EQ(truncate((folder + "/data/settings.dat").c_str(), off_t(1) << 32), 0) << "4 GiB, almost all a hole";
    plant(folder + "/data/score.dat", eightScores);
    ASSERT_EQ(truncate((folder + "/data/score.dat").c_str(), off_t(1) << 32), 0);
    loadSettingsAndScores();
    EXPECT_EQ(settings.cardsAtStart, 6);
    EXPECT_EQ(settings.logCounter, 3);
    EXPECT_EQ(highscores[8].name, "Hanna");
}

TEST(HostileFolder, ALogLineThatDoesNotFitIsLostWholeAndTheGameGoesOn) {
    const std::string folder = folderWithData("log-full");
    startUp();                                  // the game's own start: a write past the limit must not end it
    settings.logGames = 1;
    settings.logCounter = 0;
    writeLogLine("Protokoll Start", NewLogFile);
    const std::string log = folder + "/Protokolle/Protokoll_1.txt";
    const std::string before = fileBytes(log);
    const std::string longLine(100, 'x');
    {
        SizeLimit limit(before.size() + 40);
        writeLogLine(longLine, AppendLine);
        EXPECT_EQ(fileBytes(log), before) << "no part of the line";
        writeLogLine("Der Computer zieht eine Karte.", AppendLine);
    }
    EXPECT_EQ(fileBytes(log), before + "Der Computer zieht eine Karte.\r\n") << "a line that fits is written";
    writeLogLine(longLine, AppendLine);
    EXPECT_TRUE(fileBytes(log).ends_with(longLine + "\r\n")) << "with room again, lines are whole again";
    shutDown();
}

// A second copy of the game on the same folder is played by a child process: it reads the files, stores a
// highscore as the name entry does, and ends.
void anotherCopyStores(const HighscoreEntry& entry) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        resetSettings();
        loadSettingsAndScores();
        insertHighscore(entry);
        saveSettingsAndScores();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::vector<std::string> tableNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= 8; i++) names.push_back(highscores[i].name + " " + std::to_string(highscores[i].points));
    return names;
}

TEST(HostileFolder, AHighscoreStoredByAnotherCopySurvivesThisCopysSaves) {
    const std::string folder = folderWithData("two-copies");
    plant(folder + "/data/settings.dat", "0,0,0,0,5,1,0\r\n");
    plant(folder + "/data/score.dat", eightScores);
    loadSettingsAndScores();                    // this copy's table, read at its start

    anotherCopyStores({"Zora", 75});
    settings.soundOn = 1;                       // SPEICHERN on the options screen
    saveSettingsAndScores();
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "1,0,0,0,5,1,0\r\n");
    EXPECT_TRUE(fileBytes(folder + "/data/score.dat").starts_with("\"Anna\",80\r\n\"Zora\",75\r\n\"Bert\",70\r\n"))
        << "the options' save leaves the other copy's table alone";

    anotherCopyStores({"Yves", 65});
    writeLogLine(TitleBanner, NewLogFile);      // a logged game begins: the raised log number is saved
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "1,0,0,0,5,1,1\r\n");

    insertHighscore({"Paul", 72});              // this copy's own good game, into its older table
    saveSettingsAndScores();
    const std::vector<std::string> want = {"Anna 80", "Zora 75", "Paul 72", "Bert 70",
                                           "Yves 65", "Cora 60", "Dirk 50", "Emil 40"};
    EXPECT_EQ(tableNames(), want) << "shown: both copies' entries";
    resetSettings();
    loadSettingsAndScores();
    EXPECT_EQ(tableNames(), want) << "stored: both copies' entries";
}

// Whole tables only: eight lines, each one of the entries that the savers write.
bool wholeTable(const std::string& bytes, const std::set<std::string>& lines) {
    size_t at = 0;
    for (int i = 0; i < 8; i++) {
        const size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos || !lines.count(bytes.substr(at, end - at))) return false;
        at = end + 2;
    }
    return at == bytes.size();
}

// Copy 1, 2 or 3 of the game, in its turn-th table: long names, so that a file takes more than one write.
void fillTable(int copy, int turn) {
    for (int i = 1; i <= 8; i++)
        highscores[i] = {std::string(4000, char('a' + copy * 2 + turn)) + std::to_string(i),
                         1000 - 100 * copy - 10 * turn - i};
}

TEST(HostileFolder, CopiesSavingAtOnceNeverShowAReaderAPartialFile) {
    resetAll();
    const std::string folder = memoryFolder("two-savers");   // the disk's flushes add nothing to the race
    fs::create_directories(folder + "/data");
    headless::setGameFolder(folder);
    std::set<std::string> lines;
    for (int copy = 0; copy < 3; copy++)
        for (int turn = 0; turn < 2; turn++) {
            fillTable(copy, turn);
            for (int i = 1; i <= 8; i++)
                lines.insert("\"" + highscores[i].name + "\"," + std::to_string(highscores[i].points));
        }
    saveSettingsAndScores();
    std::vector<pid_t> savers;
    for (int copy = 0; copy < 3; copy++) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int save = 0; save < 3000; save++) {
                fillTable(copy, save % 2);
                saveSettingsAndScores();
            }
            _exit(0);
        }
        savers.push_back(child);
    }
    int reads = 0, partial = 0, running = 3;
    while (running > 0) {
        const std::string bytes = fileBytes(scorePath());
        reads++;
        if (!wholeTable(bytes, lines)) partial++;
        running = 0;
        for (pid_t p : savers) running += waitpid(p, nullptr, WNOHANG) == 0;
    }
    std::cout << reads << " reads, " << partial << " of them not a whole table\n";
    EXPECT_GT(reads, 100);
    EXPECT_EQ(partial, 0) << "of " << reads << " reads";
    EXPECT_EQ(namesIn(folder + "/data"), (std::vector<std::string>{"extras.dat", "score.dat", "settings.dat"}))
        << "no temporary file stays behind (extras.dat holds the tests' classic view)";
}

// A copy of the game killed while saving leaves its temporary file; the next save of any copy clears it,
// also when it has nothing to write. Whether its writer still runs is told by the lock the writer holds on it,
// not by the process number in its name: a copy in another process namespace, sharing the folder, writes
// under numbers that mean nothing here.
TEST(HostileFolder, TemporaryFilesOfCopiesThatDiedGoAtTheNextSave) {
    const std::string folder = folderWithData("dead-savers");
    plant(folder + "/data/settings.dat", "1,0,0,0,5,0,0\r\n");
    plant(folder + "/data/score.dat", eightScores);
    loadSettingsAndScores();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string dead = "settings.dat." + std::to_string(child) + ".0badf00d.tmp";
    const std::string deadUnderALiveNumber = "extras.dat." + std::to_string(getppid()) + ".0badf00d.tmp";
    const std::string aliveUnderADeadNumber = "score.dat." + std::to_string(child) + ".1badf00d.tmp";
    plant(folder + "/data/" + dead, "1,0,");
    plant(folder + "/data/" + deadUnderALiveNumber, "0,");
    plant(folder + "/data/" + aliveUnderADeadNumber, "\"Anna\",8");
    const int writer = open((folder + "/data/" + aliveUnderADeadNumber).c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);       // a copy in another namespace, still writing it
    saveSettingsAndScores();                    // nothing changed: no file is written
    EXPECT_EQ(namesIn(folder + "/data"), (std::vector<std::string>{"score.dat", aliveUnderADeadNumber, "settings.dat"}));
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "1,0,0,0,5,0,0\r\n");
    close(writer);
    saveSettingsAndScores();
    EXPECT_EQ(namesIn(folder + "/data"), (std::vector<std::string>{"score.dat", "settings.dat"})) << "its writer let go";
}

// Another copy stores an option of the second page; this copy, started before, then switches reading aloud
// with F4: only that switch replaces the file's, and the other copy's option stays.
TEST(HostileFolder, F4StoresItsSwitchAloneOverAnotherCopysOptions) {
    const std::string folder = folderWithData("f4-two-copies");
    plant(folder + "/data/settings.dat", "0,0,0,0,5,0,0\r\n");
    plant(folder + "/data/score.dat", eightScores);
    loadSettingsAndScores();                    // copy B starts: no extras.dat, all defaults
    plant(folder + "/data/extras.dat", "1,0\r\n");   // copy A stores STARK
    extras.fourColourDeck = 1;                  // on B's options page, not saved
    extras.readAloud = 1;                       // F4
    saveReadAloud();
    EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "1,0,1\r\n");
    resetSettings();
    loadSettingsAndScores();
    EXPECT_EQ(extras.computerLevel, LevelStark);
    EXPECT_EQ(extras.readAloud, 1);
    EXPECT_EQ(extras.fourColourDeck, 0);
}

// A save never runs without the folder's lock. While another copy holds it (a slow disk), this copy's save
// waits, the frames go on, and once the lock is free the save is made, merged with what the other copy
// stored meanwhile; a reload in between gives what waits, not the older disk.
TEST(HostileFolder, ASaveWaitsForTheLockAsLongAsItTakesAndLosesNothing) {
    const std::string folder = folderWithData("lock-held");
    plant(folder + "/data/settings.dat", "0,0,0,0,5,0,0\r\n");
    plant(folder + "/data/score.dat", eightScores);
    startUp();
    const int other = lockFolder(folder + "/data", 0);   // another copy begins its save
    ASSERT_GE(other, 0);
    insertHighscore({"Paul", 72});
    settings.cardsAtStart = 7;
    const auto before = std::chrono::steady_clock::now();
    saveSettingsAndScores();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1)) << "the frame is not held up";
    EXPECT_TRUE(saveWaiting());
    runFrames(150);                             // more than a second and a half of frames
    EXPECT_EQ(fileBytes(folder + "/data/score.dat"), eightScores) << "nothing is written while the lock is held";
    settings.cardsAtStart = 3;                  // changed on the options page, then dropped: a reload
    loadSettingsAndScores();
    EXPECT_EQ(settings.cardsAtStart, 7) << "a reload gives what waits to be stored";
    plant(folder + "/data/score.dat", "\"Anna\",80\r\n\"Zora\",75\r\n" +
                                          eightScores.substr(11, eightScores.rfind("\"Hanna\"") - 11));
    unlockFolder(other);                        // the other copy's save is done
    runFrames(1);
    EXPECT_FALSE(saveWaiting());
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,7,0,0\r\n");
    EXPECT_TRUE(fileBytes(folder + "/data/score.dat").starts_with("\"Anna\",80\r\n\"Zora\",75\r\n\"Paul\",72\r\n"))
        << fileBytes(folder + "/data/score.dat");
}

// The last save of a copy being closed waits for the lock, with the window already gone.
TEST(HostileFolder, QuittingStoresWhatWaitsOnceTheLockIsFree) {
    const std::string folder = folderWithData("lock-quit");
    plant(folder + "/data/settings.dat", "0,0,0,0,5,0,0\r\n");
    plant(folder + "/data/score.dat", eightScores);
    startUp();
    const int other = lockFolder(folder + "/data", 0);
    ASSERT_GE(other, 0);
    settings.cardsAtStart = 6;
    saveSettingsAndScores();
    headless::pressKey(27);
    EXPECT_FALSE(runFrame());
    auto released = std::async(std::launch::async, [other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        unlockFolder(other);
    });
    shutDown();
    released.wait();
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,6,0,0\r\n");
}
