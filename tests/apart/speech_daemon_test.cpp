// speech_daemon_test.cpp -- reading aloud through a real speech server, started by the test with a socket and a
// configuration of its own (tests/e2e/speech_server.sh): its voice is a command that writes every text it is
// given, with its language, to a file. No sound device is needed, and nothing is heard.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game/rules/rules.h"
#include "game/table.h"
#include "platform/speech.h"
#include "store/extras.h"
#include "store/settings.h"
#include "testkit.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int F4 = 256 + 0x3d;

std::string textOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> linesOf(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    for (size_t at = 0, next; (next = text.find(end, at)) != std::string::npos; at = next + end.size())
        lines.push_back(text.substr(at, next - at));
    return lines;
}

// One speech server for one test, as tests/e2e/speech_server.sh runs it.
struct OwnSpeechServer {
    std::string folder, socket;
    pid_t pid = -1;

    explicit OwnSpeechServer(const std::string& name) {
        folder = tempFolder(name);
        socket = folder + "/speechd.sock";
        const std::string script = std::string(SOURCE_DIR) + "/tests/e2e/speech_server.sh";
        const char* argv[] = {"bash", script.c_str(), folder.c_str(), nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string out = folder + "/server.txt";
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        const int failed = posix_spawnp(&pid, "bash", &files, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&files);
        if (failed != 0) pid = -1;
        for (int i = 0; i < 500 && pid > 0 && !fs::exists(socket); i++) std::this_thread::sleep_for(20ms);
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).c_str(), 1);
        setenv("SPEECHD_CMD", "/bin/false", 1);   // never a server of the system's, whatever happens
    }

    bool up() const { return pid > 0 && fs::exists(socket); }

    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);                     // the script became timeout, which hands it on to the server
        waitpid(pid, nullptr, 0);
        pid = -1;
    }

    ~OwnSpeechServer() { stop(); }

    // The lines the voice wrote, once there are at least count of them or half a minute has passed.
    std::vector<std::string> heard(size_t count) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 1500; i++) {
            lines = linesOf(textOf(folder + "/said.txt"), "\n");
            if (lines.size() >= count) break;
            std::this_thread::sleep_for(20ms);
        }
        return lines;
    }

    std::string serverOutput() const { return textOf(folder + "/server.txt"); }
};

// The game on the repository's pictures in a fresh folder: no sound, games logged, reading aloud off.
std::string gameFolderFor(const std::string& name) {
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    const std::string folder = tempFolder(name);
    fs::create_directories(folder + "/data");
    fs::create_directories(folder + "/Protokolle");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,1,0\r\n";
    headless::setGameFolder(folder);
    loadSettingsAndScores();
    headless::setMouse(10, 590, 0);
    return folder;
}

void pressAndRelease(int x, int y) {
    headless::setMouse(x, y, LeftButton);
    runFrames(1);
    headless::setMouse(10, 590, 0);
    runFrames(1);
}

void pressF4() {
    headless::pressKey(F4);
    runFrames(1);
}

// STARTEN with a fixed deal, then the human plays the first card that may be laid, else draws; a wish is
// taken as the dialog shows it. Stops after `moves` of the human's, or at the game's end.
void play(uint32_t seed, int moves) {
    seedRandom(seed);
    pressAndRelease(60, 120);
    for (int frame = 0; frame < 100000 && moves > 0 && loop.screenState == ScreenState::Game; frame++) {
        if (game.currentPlayer != Human) {
            runFrames(1);
            continue;
        }
        moves--;
        if (game.wishDialogOpen != 0) {
            pressAndRelease(500, 377);          // JA
            continue;
        }
        int32_t slot = 0;
        for (int32_t i = hands.count[Human]; i >= 1; i--)
            if (canPlay(hands.cards[Human][i])) slot = i;
        if (slot == 0) pressAndRelease(382, 466);   // ZIEHEN
        else pressAndRelease(handX(Human, slot) + 35, handY(slot) + 12);
    }
}

// The move lines of a log: those between its start and the line of the minutes played.
std::vector<std::string> movesLogged(const std::string& logFile) {
    const std::vector<std::string> lines = linesOf(textOf(logFile), "\r\n");
    std::vector<std::string> moves;
    bool started = false;
    for (const std::string& line : lines) {
        if (line.rfind("Nach ", 0) == 0) break;
        if (started && !line.empty()) moves.push_back("de|" + utf8FromLatin1(line));
        started = started || line == "Protokoll Start";
    }
    return moves;
}

}  // namespace

// A whole game: the server hears the switch, the deal, every move with its log sentence in German, the result.
// The deal of seed 8 has them all: the human draws, both wish a suit, a 7 is laid, and the human wins.
TEST(SpeechServer, HearsAWholeGameInTheLogsSentences) {
    OwnSpeechServer server("speechd-game");
    ASSERT_TRUE(server.up()) << server.serverOutput();
    const std::string folder = gameFolderFor("speech-game");
    pressF4();
    ASSERT_TRUE(speech.connected) << server.serverOutput();
    play(8, 1000);
    ASSERT_EQ(loop.screenState, ScreenState::Result);
    const std::vector<std::string> moves = movesLogged(folder + "/Protokolle/Protokoll_1.txt");
    ASSERT_GE(moves.size(), 10u);
    const std::vector<std::string> heard = server.heard(speech.saidCount);
    ASSERT_EQ(heard.size(), size_t(speech.saidCount)) << "every text handed over is heard\n" << server.serverOutput();
    EXPECT_EQ(heard[0], "de|Vorlesen an");
    EXPECT_EQ(heard[1].rfind("de|Neues Spiel. Offene Karte: ", 0), 0u) << heard[1];
    const std::string result = heard.back();
    EXPECT_EQ(result.rfind(findWinner() == Human ? "de|Sie haben gewonnen! Herzlichen Gl\xC3\xBC" "ckwunsch! "
                                                 : "de|Sie haben leider verloren.", 0), 0u) << result;
    std::vector<std::string> movesHeard;
    int questions = 0;
    for (size_t i = 2; i + 1 < heard.size(); i++) {
        if (heard[i] == "de|Welche Farbe w\xC3\xBCnschen Sie sich? Herz") questions++;
        else movesHeard.push_back(heard[i]);
    }
    EXPECT_EQ(movesHeard, moves);
    EXPECT_GE(questions, 1) << "the wish dialog asks";
    const auto heardOnce = [&](const std::string& line) { return std::count(heard.begin(), heard.end(), line) >= 1; };
    EXPECT_TRUE(heardOnce("de|Der Spieler zieht eine Karte, da er keine Karte legen kann/m\xC3\xB6" "chte."));
    EXPECT_TRUE(heardOnce("de|Der Spieler w\xC3\xBCnscht sich die Farbe Herz."));
}

// Switched off, the server hears nothing until it is switched on again; the switch is stored on the way.
TEST(SpeechServer, F4SwitchesTheVoiceOffAndOn) {
    OwnSpeechServer server("speechd-f4");
    ASSERT_TRUE(server.up()) << server.serverOutput();
    const std::string folder = gameFolderFor("speech-f4");
    pressF4();
    play(11, 3);
    const std::vector<std::string> before = server.heard(speech.saidCount);
    ASSERT_EQ(before.size(), size_t(speech.saidCount)) << "all said so far is heard";
    pressF4();
    EXPECT_EQ(textOf(folder + "/data/extras.dat"), "0,0\r\n");
    play(12, 4);                                // a new game, moves made while off
    pressF4();
    EXPECT_EQ(textOf(folder + "/data/extras.dat"), "0,0,1\r\n");
    std::vector<std::string> after = server.heard(before.size() + 1);
    std::this_thread::sleep_for(300ms);         // anything said while off would be written by now
    after = server.heard(before.size() + 1);
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 1), before);
    EXPECT_EQ(after.back(), "de|Vorlesen an");
}

// Without a server, without the client library, and with a server that goes away during the game: the game
// is played to its end in silence, and keeps its record.
TEST(SpeechServer, TheGameRunsWithoutItInSilence) {
    struct Case { const char* why; bool libraryThere; bool serverThere; };
    const Case cases[] = {
        {"no server", true, false},
        {"no client library", false, false},
        {"the server quits after the switch", true, true},
    };
    for (const Case& k : cases) {
        OwnSpeechServer server(std::string("speechd-gone"));
        if (!k.serverThere) {
            server.stop();
            setenv("SPEECHD_ADDRESS", ("unix_socket:" + server.folder + "/none.sock").c_str(), 1);
        }
        ASSERT_EQ(server.up(), k.serverThere) << k.why;
        gameFolderFor("speech-gone");
        if (!k.libraryThere) speech.library = "libspeechd-not-there.so.2";
        pressF4();
        EXPECT_EQ(speech.connected, k.serverThere) << k.why;
        if (k.serverThere) {
            ASSERT_EQ(server.heard(1), std::vector<std::string>{"de|Vorlesen an"}) << k.why;
            server.stop();
        }
        play(7, 1000);
        EXPECT_EQ(loop.screenState, ScreenState::Result) << k.why;
        EXPECT_FALSE(speech.connected) << k.why;
        EXPECT_GT(speech.saidCount, 10) << k.why << ": the record has every text";
        EXPECT_EQ(lastSaid(1)[0].rfind("Sie haben ", 0), 0u) << k.why;
    }
}
