// folders_test.cpp -- where the game reads its data and keeps the player's files: in its own folder,
// in the player's home, or from a packaged install that is never written to
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <map>

#include "game/moves.h"
#include "game/rules/cards.h"
#include "platform/folders.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

// Feeds chooseFolders with hand-made facts, so neither the disk nor the real environment has a say
// in the results. The rows cover the order of choice for the player's folder: the game folder if
// data lies there and is writable, then XDG_DATA_HOME, then HOME, then the account's home.
TEST(Folders, TheGameFolderAndThePlayersFolderFollowTheLayoutAndTheEnvironment) {
    struct Case {
        bool beside, writable, installed;
        const char *xdg, *home, *account;
        const char *game, *player, *why;
    };
    const char* portable = "/opt/bubenwunsch";
    const char* packaged = "/usr/share/games/bubenwunsch";
    const Case cases[] = {
        {true, true, false, "/x", "/home/anna", "/home/a", portable, portable, "a writable game folder keeps the files"},
        {true, true, true, "", "/home/anna", "", portable, portable, "data beside the executable wins over the shared one"},
        {true, false, false, "", "/home/anna", "", portable, "/home/anna/.local/share/bubenwunsch",
         "a read-only game folder: the home's data folder"},
        {true, false, false, "/data/anna/", "/home/anna", "", portable, "/data/anna/bubenwunsch",
         "XDG_DATA_HOME, without its trailing slash"},
        {true, false, false, "data/anna", "/home/anna", "", portable, "/home/anna/.local/share/bubenwunsch",
         "a relative XDG_DATA_HOME is ignored"},
        {true, false, false, "", "", "/home/acct", portable, "/home/acct/.local/share/bubenwunsch",
         "HOME missing: the account's home"},
        {true, false, false, "", "anna", "/home/acct", portable, "/home/acct/.local/share/bubenwunsch",
         "a relative HOME counts as missing"},
        {true, false, false, "/x", "", "", portable, "/x/bubenwunsch", "XDG_DATA_HOME needs no HOME"},
        {true, false, false, "", "", "", portable, portable, "no home at all: the read-only game folder"},
        {false, false, true, "", "/home/anna", "", packaged, "/home/anna/.local/share/bubenwunsch",
         "a packaged install: the shared data, the home's folder"},
        {false, true, true, "", "/root", "", packaged, "/root/.local/share/bubenwunsch",
         "a packaged install is not written to even by one who could"},
        {false, false, true, "/x/", "", "", packaged, "/x/bubenwunsch", "a packaged install with XDG_DATA_HOME"},
        {false, false, false, "", "/home/anna", "", portable, portable, "no data anywhere: as it always was"},
    };
    for (const Case& k : cases) {
        FolderFacts facts;
        // The executable sits in /usr/games just in the rows where the shared data is the only
        // data. With data on both sides, as in the second row, `shared` is false and the portable
        // folder is expected.
        const bool shared = k.installed && !k.beside;
        facts.exeFolder = shared ? "/usr/games" : portable;
        facts.dataBeside = k.beside;
        // Writable means something only for data beside the executable. The /root row sets
        // `writable` without `beside`, so this fact stays false there and the files are still
        // expected in the home.
        facts.dataBesideWritable = k.beside && k.writable;
        facts.dataInstalled = k.installed;
        facts.xdgDataHome = k.xdg;
        facts.home = k.home;
        facts.accountHome = k.account;
        const Folders f = chooseFolders(facts);
        EXPECT_EQ(f.game, k.game) << k.why;
        EXPECT_EQ(f.player, k.player) << k.why;
    }
}

// Environment variables of the test process, put back afterwards.
struct Environment {
    std::string xdg, home;
    // These tell a variable that was unset from one that was set but empty; the two strings alone
    // would look the same in both cases.
    bool hadXdg = false, hadHome = false;
    Environment() {
        if (const char* v = getenv("XDG_DATA_HOME")) xdg = v, hadXdg = true;
        if (const char* v = getenv("HOME")) home = v, hadHome = true;
    }
    // Runs on every way out of the test, a failed ASSERT included, so the tests that follow in the
    // same process see the variables as they were.
    ~Environment() {
        if (hadXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        if (hadHome) setenv("HOME", home.c_str(), 1);
        else unsetenv("HOME");
    }
};

// The same choice made by findFolders from real folders, modes and variables. The home is never
// created, so the player's folder has to be worked out without its existing.
TEST(Folders, FoundOnTheDiskForABuildAReadOnlyCopyAndAnUnpackedPackage) {
    // Has to stand before the first setenv, since it remembers the values it finds when it is
    // made.
    Environment keep;
    const std::string root = tempFolder("folders-disk");
    const std::string build = root + "/build", copy = root + "/copy", games = root + "/usr/games";
    const std::string shared = root + "/usr/share/games/bubenwunsch";
    for (const std::string& f : {build + "/data", copy + "/data", games, shared + "/data"}) fs::create_directories(f);
    chmod((build + "/data").c_str(), 0777);    // the ordinary user's own, as far as the modes go
    chmod((copy + "/data").c_str(), 0555);
    // Lets a user other than the owner pass through to the folders below; without the search bit
    // none of them could be reached from asOrdinaryUser.
    chmod(root.c_str(), 0755);
    setenv("HOME", (root + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    const std::string home = root + "/home/.local/share/bubenwunsch";
    struct Case { std::string exe, game, player; const char* why; };
    const Case cases[] = {
        {build, build, build, "a build folder keeps everything"},
        {copy, copy, home, "a copy the player may not write to"},
        {games, shared, home, "an unpacked package, found from usr/games"},
    };
    // Mode bits do not stop root, so run as root the 0555 copy would count as writable and its row
    // would fail.
    asOrdinaryUser([&] {
        for (const Case& k : cases) {
            const Folders f = findFolders(k.exe);
            EXPECT_EQ(f.game, k.game) << k.why;
            EXPECT_EQ(f.player, k.player) << k.why;
        }
    });
    // The packaged row needs no ordinary user: no data lies beside that executable, so whether the
    // place is writable does not matter.
    setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    EXPECT_EQ(findFolders(games).player, root + "/xdg/bubenwunsch");
    fs::remove_all(root);
}

// Binary mode keeps "\r\n" byte for byte. The temporary stream is closed at the end of the
// statement, so the file is complete on return; its folder must exist already.
void putFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every file below folder with its bytes, to prove a folder unchanged.
std::map<std::string, std::string> contents(const std::string& folder) {
    // Keyed by path, so two snapshots compare equal whatever order the disk lists them in. Folders
    // get an entry too, which makes a newly added empty folder show up as a difference.
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        all[e.path().string()] = e.is_regular_file() ? fileBytes(e.path().string()) : "(folder)";
    return all;
}

// The fifth number is cardsAtStart: 5 here, and the tests below look for 5 after a load of this
// file and 7 or 4 after their own.
const std::string shippedSettings = "1,0,0,0,5,0,0\r\n";
const std::string shippedScores = "\"Anna\",30\r\n";

// A game folder with shipped files and a player's folder apart that does not exist yet.
struct Apart {
    std::string game, player;
    Apart(const std::string& name) {
        // The reset comes before the folders are set because it forgets them, as the last test
        // here checks.
        resetAll();
        game = tempFolder(name + "-game");
        // Two levels, share and bubenwunsch, are left missing below the temporary home, so the
        // game has to make the whole path itself.
        player = tempFolder(name + "-home") + "/share/bubenwunsch";
        fs::create_directories(game + "/data");
        putFile(game + "/data/settings.dat", shippedSettings);
        putFile(game + "/data/score.dat", shippedScores);
        headless::setGameFolder(game);
        headless::setPlayerFolder(player);
    }
    ~Apart() {
        headless::setPlayerFolder("");
        resetAll();
    }
};

TEST(PlayerFolder, MadeAtTheFirstLoadFromTheShippedFilesAndPrivate) {
    Apart f("apart-first");
    const auto gameBefore = contents(f.game);
    loadSettingsAndScores();
    EXPECT_EQ(fileBytes(f.player + "/data/settings.dat"), shippedSettings);
    EXPECT_EQ(fileBytes(f.player + "/data/score.dat"), shippedScores);
    EXPECT_TRUE(fs::is_directory(f.player + "/Protokolle"));
    EXPECT_EQ(settings.cardsAtStart, 5);
    EXPECT_EQ(highscores[1].name, "Anna");
    for (const std::string& made : {f.player, f.player + "/data", f.player + "/Protokolle"}) {
        struct stat s {};
        ASSERT_EQ(stat(made.c_str(), &s), 0) << made;
        // The mask drops the file type bits from st_mode. What is left must be exactly 0700: a
        // folder made with the usual 0777 under a umask of 022 would be 0755 and fail.
        EXPECT_EQ(s.st_mode & 0777, 0700u) << made;
    }
    EXPECT_EQ(contents(f.game), gameBefore);
}

TEST(PlayerFolder, WhatThePlayerKeepsThereStays) {
    struct Case { const char* placed; const char* why; };
    const Case cases[] = {
        {"file", "the player's own options are read, not the shipped ones"},
        {"link", "a link, even one leading nowhere, is not replaced"},
    };
    for (const Case& k : cases) {
        Apart f(std::string("apart-kept-") + k.placed);
        // Only the settings are put in place; score.dat is left out, so each row also checks that
        // one kept file does not stop the other from being supplied.
        fs::create_directories(f.player + "/data");
        const std::string path = f.player + "/data/settings.dat";
        if (std::string(k.placed) == "file") putFile(path, "0,1,1,0,7,0,3\r\n");
        else fs::create_symlink(f.player + "/nowhere/settings.dat", path);
        loadSettingsAndScores();
        if (std::string(k.placed) == "file") {
            EXPECT_EQ(settings.cardsAtStart, 7) << k.why;
            EXPECT_EQ(fileBytes(path), "0,1,1,0,7,0,3\r\n") << k.why;
        } else {
            // is_symlink looks at the link itself. fs::exists would follow it and report false for
            // a link that leads nowhere, even though the link is still there.
            EXPECT_TRUE(fs::is_symlink(path)) << k.why;
            EXPECT_FALSE(fs::exists(f.player + "/nowhere")) << k.why;
        }
        EXPECT_EQ(fileBytes(f.player + "/data/score.dat"), shippedScores) << "the missing one is made: " << k.why;
    }
}

TEST(PlayerFolder, SavesExtrasAndLogsGoThereAndNeverIntoTheGameFolder) {
    Apart f("apart-writes");
    const auto gameBefore = contents(f.game);
    loadSettingsAndScores();
    settings.logGames = 1;
    settings.cardsAtStart = 4;
    highscores[2] = {"Bert", 20};
    extras.fourColourDeck = 1;
    saveSettingsAndScores();
    writeLogLine("Protokoll Start", NewLogFile);
    EXPECT_EQ(fileBytes(f.player + "/data/settings.dat"), "1,0,0,0,4,1,1\r\n");
    // Each of the two lines is 11 bytes with its line end, so 22 bytes cover Anna and Bert;
    // whatever follows them in the file is not compared.
    EXPECT_EQ(fileBytes(f.player + "/data/score.dat").substr(0, 22), "\"Anna\",30\r\n\"Bert\",20\r\n");
    EXPECT_EQ(fileBytes(f.player + "/data/extras.dat"), "0,1\r\n");
    EXPECT_EQ(fileBytes(f.player + "/Protokolle/Protokoll_1.txt"), "Protokoll Start\r\n");
    EXPECT_EQ(contents(f.game), gameBefore);
}

// What the game writes to standard error meanwhile, through a pipe.
struct StandardErrorCaught {
    int pipeEnds[2] = {-1, -1};
    int saved = -1;
    StandardErrorCaught() {
        // Text buffered earlier goes out to the real standard error first, or it would be counted
        // as caught.
        fflush(stderr);
        if (pipe(pipeEnds) != 0) return;
        saved = dup(2);
        dup2(pipeEnds[1], 2);
        // Descriptor 2 is now the only writing end. Once text() points it elsewhere, the pipe has
        // no writer left and the read loop meets its end instead of waiting for ever.
        close(pipeEnds[1]);
    }
    // To be called once: it puts standard error back and closes both descriptors. Nothing is read
    // before this, so what is written meanwhile has to fit in the pipe's buffer.
    std::string text() {
        fflush(stderr);
        dup2(saved, 2);
        close(saved);
        std::string all;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) all.append(buffer, size_t(n));
        close(pipeEnds[0]);
        return all;
    }
};

// A player's folder that cannot be made or written: the game plays with the shipped options all the same,
// keeps what the player changes for the session, says once why nothing is stored, and leaves the game
// folder as it is.
TEST(PlayerFolder, OneThatCannotBeMadeOrWrittenPlaysTheShippedFilesAndKeepsChangesInMemory) {
    enum Way { DataHomeIsAFile, HomeReadOnly, DiskFull };
    struct Case { Way way; const char* why; };
    const Case cases[] = {
        {DataHomeIsAFile, "the data home names a regular file"},
        {HomeReadOnly, "the home is write-protected"},
        {DiskFull, "every write runs out of room, as on a full disk"},
    };
    for (const Case& k : cases) {
        Apart f("apart-unusable");
        const std::string home = f.player.substr(0, f.player.find("/share/"));
        if (k.way == DataHomeIsAFile) {
            // A regular file where a folder is needed defeats even root, so this way needs no
            // change of user.
            putFile(home + "/share", "not a folder");
        } else if (k.way == HomeReadOnly) {
            chmod(home.c_str(), 0555);          // as an ordinary user below: root would write all the same
        }
        const auto gameBefore = contents(f.game);
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the file size limit raises SIGXFSZ, which by default ends the process.
        // Ignored, the write fails with an error the game can handle.
        auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        // Applies the obstacle only while the body runs, so the test's own files are not held to
        // it. Just the soft limit is lowered, which lets any user raise it again afterwards.
        auto inTheWay = [&](const std::function<void()>& body) {
            rlimit small = old;
            // Eight bytes are fewer than the 15 of the shipped settings and the 11 of the shipped
            // scores, so neither file can be written whole.
            if (k.way == DiskFull) small.rlim_cur = 8;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            if (k.way == HomeReadOnly) asOrdinaryUser(body);
            else body();
            setrlimit(RLIMIT_FSIZE, &old);
        };
        StandardErrorCaught said;               // through a pipe: a file would run out of room too
        inTheWay([] { loadSettingsAndCounts(); });
        EXPECT_EQ(settings.cardsAtStart, 5) << "the shipped options: " << k.why;
        EXPECT_EQ(hands.count[Human], 5) << k.why;
        EXPECT_EQ(highscores[1].name, "Anna") << k.why;
        settings.cardsAtStart = 6;
        highscores[2] = {"Bert", 20};
        extras.fourColourDeck = 1;
        inTheWay([] { saveSettingsAndCounts(); });
        // Without these changes the last checks would pass even if loading did nothing: 6 would
        // simply still be in memory. Now the load has to bring back 6 over the 3.
        settings.cardsAtStart = 3;              // changed on the options page, not saved
        extras.fourColourDeck = 0;
        inTheWay([] { loadSettingsAndCounts(); });
        // One more save and load gives the game another chance to complain, which the count of one
        // line below would show.
        inTheWay([] { saveSettingsAndCounts(); loadSettingsAndCounts(); });
        const std::string told = said.text();
        signal(SIGXFSZ, oldSignal);
        EXPECT_EQ(settings.cardsAtStart, 6) << "what was saved holds for the session: " << k.why;
        EXPECT_EQ(hands.count[Human], 6) << k.why;
        EXPECT_EQ(highscores[2].name, "Bert") << k.why;
        EXPECT_EQ(extras.fourColourDeck, 1) << k.why;
        // rfind with position 0 can match only at the very start, so this is a test for the
        // prefix; the reason after the bracket is left open.
        EXPECT_EQ(told.rfind("Bubenwunsch: kann nicht speichern in " + f.player + " (", 0), 0u) << told << k.why;
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << "said once: " << told << k.why;
        EXPECT_EQ(contents(f.game), gameBefore) << k.why;
        // Every round asks for a folder of the same name, so the home must be writable again
        // before the next one prepares it.
        chmod(home.c_str(), 0755);
    }
}

// A test that sets no folder has none: it reads and writes neither the folders of the test before it nor a
// game folder it happens to be started in.
TEST(PlayerFolder, AResetForgetsTheFoldersOfTheTestBefore) {
    // Stays alive to the end of the test, so its destructor cannot be what clears the folders: the
    // explicit resetAll below has to do it.
    Apart before("apart-forgotten");
    loadSettingsAndScores();
    const std::string startedIn = fixtureFolder("apart-forgotten-here", shippedSettings);
    putFile(startedIn + "/data/score.dat", shippedScores);
    const fs::path cwd = fs::current_path();
    // The working folder now holds data/settings.dat and data/score.dat, so a relative path used
    // by mistake would find real files and be noticed.
    fs::current_path(startedIn);
    const auto gameBefore = contents(before.game), playerBefore = contents(before.player);
    const auto hereBefore = contents(startedIn);
    resetAll();
    EXPECT_NE(gameFolder(), before.game);
    EXPECT_NE(playerFolder(), before.player);
    loadSettingsAndScores();
    // Anna stands in the scores of both folders, so an empty name shows that neither was read.
    EXPECT_EQ(highscores[1].name, "") << "no highscore read";
    settings.cardsAtStart = 4;
    highscores[1] = {"Bert", 20};
    saveSettingsAndScores();
    writeLogLine("Protokoll Start", NewLogFile);
    fs::current_path(cwd);
    EXPECT_EQ(contents(before.game), gameBefore);
    EXPECT_EQ(contents(before.player), playerBefore);
    EXPECT_EQ(contents(startedIn), hereBefore);
}

}  // namespace
