// crash_safety_test.cpp -- a save killed at any moment leaves each file whole, with the old bytes or the new
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "store/settings.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

struct Contents {
    Settings settings;
    HighscoreTable table;
    std::string settingsBytes, scoreBytes;      // what a save of them writes
};

// Two tables of different lengths; the long names take more than one write, so a torn file would show.
Contents makeContents(int which) {
    Contents c;
    c.settings = {which, 1 - which, which, 1, 1000 + which, 3 + which, -7 * which};
    for (int i = 1; i <= HighscoreTable::size(); i++) {
        const std::string name = which == 0 ? "Anna " + std::to_string(i) : std::string(900, char('a' + i)) + ", \"Bube\"";
        c.table[i] = {name, 1000 * which + 100 - i};
    }
    settings = c.settings;
    highscores = c.table;
    c.settingsBytes = settingsFileText();
    c.scoreBytes = scoreFileText();
    return c;
}

void use(const Contents& c) {
    settings = c.settings;
    highscores = c.table;
}

bool sameRecords(const Contents& settingsFrom, const Contents& tableFrom) {
    for (int i = 1; i <= HighscoreTable::size(); i++)
        if (highscores[i].name != tableFrom.table[i].name || highscores[i].points != tableFrom.table[i].points) return false;
    return settingsFileText() == settingsFrom.settingsBytes;
}

// The child saves the two contents in turn until it is killed; it reports its first save, checked, on the pipe.
[[noreturn]] void saveForever(const Contents (&both)[2], int reportFd) {
    use(both[0]);
    saveSettingsAndScores();
    const bool whole = fileBytes(settingsPath()) == both[0].settingsBytes && fileBytes(scorePath()) == both[0].scoreBytes;
    const char report = whole ? 'y' : 'n';
    if (write(reportFd, &report, 1) != 1) _exit(2);
    for (int turn = 1;; turn++) {
        use(both[turn % 2]);
        saveSettingsAndScores();
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A save writes each file under a temporary name of its own first, ending in ".tmp".
bool temporaryFileLeft(const std::string& folder) {
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().ends_with(".tmp")) return true;
    return false;
}

}  // namespace

TEST(CrashSafety, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFiles) {
    resetAll();
    // A kill loses no data that reached the kernel, so the disk adds nothing but its flushes: memory is faster.
    const std::string folder = memoryFolder("crash-safety");
    fs::create_directories(folder + "/data");
    headless::setGameFolder(folder);
    const Contents both[2] = {makeContents(0), makeContents(1)};
    ASSERT_NE(both[0].scoreBytes.size(), both[1].scoreBytes.size());

    // One save's duration here sets how far after the child's first save the kills may fall.
    const auto calibrate = std::chrono::steady_clock::now();
    for (int i = 0; i < 10; i++) {
        use(both[i % 2]);
        saveSettingsAndScores();
    }
    const double saveSeconds = secondsSince(calibrate) / 10;

    std::mt19937 random(20240607);
    std::uniform_real_distribution<double> moment(0.0, 3 * saveSeconds);
    int killsWithTemporaryFile = 0, killsBetweenTheFiles = 0;
    const int kills = 1000;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kills; k++) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(both, fds[1]);
        }
        close(fds[1]);
        char report = 0;
        const bool reported = read(fds[0], &report, 1) == 1;
        close(fds[0]);
        std::this_thread::sleep_for(std::chrono::duration<double>(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(reported && report == 'y') << "kill " << k << ": the first save after a kill wrote both files whole";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << k;

        const std::string settingsNow = fileBytes(settingsPath()), scoreNow = fileBytes(scorePath());
        const int settingsIs = settingsNow == both[0].settingsBytes ? 0 : settingsNow == both[1].settingsBytes ? 1 : -1;
        const int scoreIs = scoreNow == both[0].scoreBytes ? 0 : scoreNow == both[1].scoreBytes ? 1 : -1;
        ASSERT_NE(settingsIs, -1) << "kill " << k << ": settings.dat is neither old nor new: " << settingsNow;
        ASSERT_NE(scoreIs, -1) << "kill " << k << ": score.dat is neither old nor new, " << scoreNow.size() << " bytes";
        resetSettings();
        loadSettingsAndScores();
        ASSERT_TRUE(sameRecords(both[settingsIs], both[scoreIs])) << "kill " << k << ": the files read back as they were written";
        killsBetweenTheFiles += settingsIs != scoreIs;
        killsWithTemporaryFile += temporaryFileLeft(folder + "/data");
    }
    const double seconds = secondsSince(start);
    std::cout << kills << " kills in " << seconds << " s (one save " << saveSeconds * 1000 << " ms); "
              << killsWithTemporaryFile << " left a temporary file, " << killsBetweenTheFiles
              << " fell between the two files\n";
    EXPECT_GT(killsWithTemporaryFile, 0) << "some kills fell in the middle of writing a file";
    EXPECT_GT(killsBetweenTheFiles, 0) << "some kills fell after settings.dat and before score.dat";

    use(both[1]);
    saveSettingsAndScores();
    EXPECT_EQ(fileBytes(settingsPath()), both[1].settingsBytes) << "a save after all the kills";
    EXPECT_EQ(fileBytes(scorePath()), both[1].scoreBytes);
    EXPECT_EQ(namesIn(folder + "/data"), (std::vector<std::string>{"extras.dat", "score.dat", "settings.dat"}))
        << "no temporary file stays behind (extras.dat holds the tests' classic view)";
    fs::remove_all(folder);
}
