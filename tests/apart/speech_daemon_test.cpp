// speech_daemon_test.cpp -- reading aloud through a real speech server, started by the test with a socket and a
// configuration of its own (tests/e2e/speech_server.sh): its voice is a command that writes every text it is
// given, with its language, to a file. No sound device is needed, and nothing is heard.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "game/rules/rules.h"
#include "game/table.h"
#include "platform/speech.h"
#include "store/extras.h"
#include "store/settings.h"
#include "testkit.h"

extern char** environ;

// The backend's link by its name in a failed expectation.
void PrintTo(SpeechLink link, std::ostream* out) {
    const char* names[] = {"Closed", "Connecting", "Connected", "Lost"};
    *out << names[int(link)];
}

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int F4 = 256 + 0x3d;

std::vector<std::string> linesOf(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    for (size_t at = 0, next; (next = text.find(end, at)) != std::string::npos; at = next + end.size())
        lines.push_back(text.substr(at, next - at));
    return lines;
}

// The tests' folders in the temporary folder, removed when all tests have run.
std::vector<std::string> foldersMade;

std::string ownFolder(const std::string& name) {
    foldersMade.push_back(tempFolder(name));
    return foldersMade.back();
}

struct RemoveFolders : ::testing::Environment {
    void TearDown() override {
        for (const std::string& folder : foldersMade) fs::remove_all(folder);
    }
};

const ::testing::Environment* const removeFolders = ::testing::AddGlobalTestEnvironment(new RemoveFolders);

// One speech server for one test, as tests/e2e/speech_server.sh runs it.
struct OwnSpeechServer {
    std::string folder, socket;
    pid_t pid = -1;

    explicit OwnSpeechServer(const std::string& name) {
        folder = ownFolder(name);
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
        return heardWhen([count](const std::vector<std::string>& lines) { return lines.size() >= count; });
    }

    // The lines the voice wrote, once they are `enough` or half a minute has passed.
    std::vector<std::string> heardWhen(const std::function<bool(const std::vector<std::string>&)>& enough) const {
        std::vector<std::string> lines;
        for (int i = 0; i < 1500; i++) {
            lines = linesOf(fileBytes(folder + "/said.txt"), "\n");
            if (enough(lines)) break;
            std::this_thread::sleep_for(20ms);
        }
        return lines;
    }

    pid_t serverPid() const { return pid_t(std::atoi(fileBytes(folder + "/speechd.pid").c_str())); }

    std::string serverOutput() const { return fileBytes(folder + "/server.txt"); }
};

// Runs `end` after `after`, or sooner when the test calls it: a hang the test makes ends in any case, so that a
// game that waits for the server fails the test instead of holding it.
struct HangEnds {
    std::mutex lock;
    std::condition_variable called;
    bool now = false;
    std::thread waiter;

    HangEnds(std::chrono::milliseconds after, std::function<void()> end) {
        waiter = std::thread([this, after, end = std::move(end)] {
            std::unique_lock<std::mutex> hold(lock);
            called.wait_for(hold, after, [this] { return now; });
            end();
        });
    }

    void endNow() {
        {
            std::lock_guard<std::mutex> hold(lock);
            now = true;
        }
        called.notify_all();
        if (waiter.joinable()) waiter.join();
    }

    ~HangEnds() { endNow(); }
};

// A socket that takes every connection and never answers, as a speech server that hangs. The connections are
// let go after `holdFor` at the latest, and then the socket is gone.
struct SilentServer {
    std::string folder, socket;
    int listener = -1;
    std::atomic<int> taken{0};
    std::atomic<bool> done{false};
    std::thread taker;
    std::optional<HangEnds> ends;

    SilentServer(const std::string& name, std::chrono::milliseconds holdFor) {
        folder = ownFolder(name);
        socket = folder + "/silent.sock";
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket.copy(address.sun_path, sizeof address.sun_path - 1);
        const auto* at = reinterpret_cast<const sockaddr*>(&address);
        if (bind(listener, at, sizeof address) != 0 || listen(listener, 8) != 0) return;
        taker = std::thread([this] {
            std::vector<int> connections;
            while (!done) {
                pollfd waiting{listener, POLLIN, 0};
                if (poll(&waiting, 1, 20) != 1) continue;
                const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (connection < 0) continue;
                connections.push_back(connection);
                taken++;
            }
            for (int connection : connections) close(connection);
        });
        ends.emplace(holdFor, [this] { done = true; });
        setenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).c_str(), 1);
        setenv("SPEECHD_CMD", "/bin/false", 1);
    }

    bool up() const { return taker.joinable(); }

    void letGo() {
        if (ends) ends->endNow();
        if (taker.joinable()) taker.join();
        if (listener >= 0) close(listener);
        listener = -1;
        fs::remove_all(folder);
    }

    ~SilentServer() { letGo(); }
};

// The game on the repository's pictures in a fresh folder: no sound, games logged, reading aloud off.
std::string gameFolderFor(const std::string& name) {
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    const std::string folder = ownFolder(name);
    fs::create_directories(folder + "/data");
    fs::create_directories(folder + "/Protokolle");
    std::ofstream(folder + "/data/settings.dat", std::ios::binary) << "0,0,0,0,5,1,0\r\n";
    headless::setGameFolder(folder);
    loadSettingsAndScores();
    headless::setMouse(10, 590, 0);
    return folder;
}

// The longest time a call took since the test set it to zero: a frame, or a text handed over.
std::chrono::steady_clock::duration longest{};

template <typename Call> void timed(Call call) {
    const auto start = std::chrono::steady_clock::now();
    call();
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
}

void frame() { timed([] { runFrames(1); }); }

void pressAndRelease(int x, int y) {
    headless::setMouse(x, y, LeftButton);
    frame();
    headless::setMouse(10, 590, 0);
    frame();
}

void pressF4() {
    headless::pressKey(F4);
    frame();
}

// STARTEN with a fixed deal, then the human plays the first card that may be laid, else draws; a wish is
// taken as the dialog shows it. Stops after `moves` of the human's, or at the game's end.
void play(uint32_t seed, int moves) {
    seedRandom(seed);
    pressAndRelease(60, 120);
    for (int frames = 0; frames < 100000 && moves > 0 && loop.screenState == ScreenState::Game; frames++) {
        if (game.currentPlayer != Human) {
            frame();
            continue;
        }
        moves--;
        if (game.wishDialogOpen != 0) {
            pressAndRelease(wishSpot().x, wishSpot().y);   // the suit shown, as JA
            continue;
        }
        int32_t slot = 0;
        for (int32_t i = hands.count[Human]; i >= 1; i--)
            if (canPlay(hands.cards[Human][i])) slot = i;
        if (slot == 0) pressAndRelease(382, 466);   // ZIEHEN
        else {
            int x = 0, y = 0;
            aimAtHandCard(slot, x, y);
            pressAndRelease(x, y);
        }
    }
}

// The backend's link once it is `wanted` or half a minute has passed: its thread connects and finds a server
// gone in its own time.
SpeechLink linkBecomes(SpeechLink wanted) {
    SpeechLink link = speechServerLink();
    for (int i = 0; i < 1500 && link != wanted; i++) {
        std::this_thread::sleep_for(20ms);
        link = speechServerLink();
    }
    return link;
}

// The move lines of a log: those between its start and the line of the minutes played.
std::vector<std::string> movesLogged(const std::string& logFile) {
    const std::vector<std::string> lines = linesOf(fileBytes(logFile), "\r\n");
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
    ASSERT_TRUE(speech.connected);
    ASSERT_EQ(linkBecomes(SpeechLink::Connected), SpeechLink::Connected) << server.serverOutput();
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
    EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "0,0\r\n");
    play(12, 4);                                // a new game, moves made while off
    pressF4();
    EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "0,0,1\r\n");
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
        const SpeechLink expected = k.serverThere ? SpeechLink::Connected : SpeechLink::Lost;
        EXPECT_EQ(linkBecomes(expected), expected) << k.why;
        if (k.serverThere) {
            ASSERT_EQ(server.heard(1), std::vector<std::string>{"de|Vorlesen an"}) << k.why;
            server.stop();
        }
        play(7, 1000);
        EXPECT_EQ(loop.screenState, ScreenState::Result) << k.why;
        EXPECT_GT(speech.saidCount, 10) << k.why << ": the record has every text";
        EXPECT_EQ(lastSaid(1)[0].rfind("Sie haben ", 0), 0u) << k.why;
        EXPECT_EQ(linkBecomes(SpeechLink::Lost), SpeechLink::Lost) << k.why;
        say("Noch ein Satz");
        EXPECT_FALSE(speech.connected) << k.why << ": once lost, the server is handed no more texts";
    }
}

// A socket that takes the connection and never answers, and the real server stopped in the middle: the switch,
// every text handed over and every frame return at once, the game is played to its end, Escape ends it in its
// frame; and once a server answers again, the game started anew speaks.
TEST(SpeechServer, AServerThatDoesNotAnswerCostsNothingButSilence) {
    constexpr auto Prompt = 2s;                 // a frame takes milliseconds, a wait for the server the whole hang
    constexpr auto HangFor = 10s;
    struct Case { const char* why; bool stopped; };
    const Case cases[] = {
        {"a socket that takes the connection and never answers", false},
        {"the server stopped with SIGSTOP after the switch", true},
    };
    for (const Case& k : cases) {
        OwnSpeechServer server("speechd-hang");
        ASSERT_TRUE(server.up()) << server.serverOutput();
        std::optional<SilentServer> silent;
        if (!k.stopped) silent.emplace("speechd-silent", HangFor);
        ASSERT_TRUE(!silent || silent->up()) << k.why;
        gameFolderFor("speech-hang");
        longest = {};
        pressF4();
        std::optional<HangEnds> stopped;
        if (k.stopped) {
            ASSERT_EQ(server.heard(1), std::vector<std::string>{"de|Vorlesen an"}) << k.why;
            const pid_t pid = server.serverPid();
            ASSERT_GT(pid, 0) << server.serverOutput();
            ASSERT_EQ(kill(pid, SIGSTOP), 0);
            stopped.emplace(HangFor, [pid] { kill(pid, SIGCONT); });
        }
        for (int i = 1; i <= 100; i++)
            timed([i] { say("Satz " + std::to_string(i), i % 3 == 0 ? Speak::Label : Speak::Sentence); });
        play(7, 1000);
        EXPECT_EQ(loop.screenState, ScreenState::Result) << k.why;
        EXPECT_EQ(speechServerLink(), k.stopped ? SpeechLink::Connected : SpeechLink::Connecting) << k.why;
        headless::pressKey(27);
        int framesRun = 1;
        timed([&] {
            framesRun = runFrames(1);
            closeSpeech();                      // as the game does when it ends
        });
        EXPECT_EQ(framesRun, 0) << k.why << ": Escape ends the game in its frame";
        EXPECT_LT(longest, Prompt) << k.why << ": the longest frame or text took "
                                   << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count() << " ms";
        EXPECT_TRUE(!silent || silent->taken >= 1) << k.why << ": the game connected to it";

        if (silent) {
            setenv("SPEECHD_ADDRESS", ("unix_socket:" + server.socket).c_str(), 1);
            silent->letGo();
        }
        if (stopped) stopped->endNow();
        gameFolderFor("speech-hang");
        pressF4();
        const auto switchedOn = [](const std::vector<std::string>& lines) {
            return std::count(lines.begin(), lines.end(), "de|Vorlesen an");
        };
        const long times = k.stopped ? 2 : 1;   // stopped, the server had heard the first switch
        const std::vector<std::string> heard =
            server.heardWhen([&](const std::vector<std::string>& lines) { return switchedOn(lines) == times; });
        EXPECT_EQ(switchedOn(heard), times) << k.why << "\n" << server.serverOutput();
        EXPECT_EQ(heard.empty() ? "" : heard.back(), "de|Vorlesen an") << k.why;
    }
}

// What is handed over while the server is stopped waits for it in a queue of a bounded size: once the server goes
// on, it says the newest sentences in their order; the oldest were dropped, but for the one it was given when it
// stopped. Every third text is a label, of which only the newest waits.
TEST(SpeechServer, AStoppedServerSaysTheNewestSentencesWhenItGoesOn) {
    OwnSpeechServer server("speechd-stopped");
    ASSERT_TRUE(server.up()) << server.serverOutput();
    gameFolderFor("speech-stopped");
    pressF4();
    ASSERT_EQ(server.heard(1), std::vector<std::string>{"de|Vorlesen an"});
    const pid_t pid = server.serverPid();
    ASSERT_GT(pid, 0) << server.serverOutput();
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    HangEnds stopped(10s, [pid] { kill(pid, SIGCONT); });
    std::vector<std::string> sentences;
    for (int i = 1; i <= 100; i++) {
        const bool label = i % 3 == 0;
        const std::string text = (label ? "Marke " : "Satz ") + std::to_string(i);
        say(text, label ? Speak::Label : Speak::Sentence);
        if (!label) sentences.push_back("de|" + text);
    }
    stopped.endNow();
    const auto sentencesIn = [](const std::vector<std::string>& lines) {
        std::vector<std::string> said;
        for (const std::string& line : lines)
            if (line.rfind("de|Satz ", 0) == 0) said.push_back(line);
        return said;
    };
    const std::vector<std::string> said = sentencesIn(server.heardWhen([&](const std::vector<std::string>& lines) {
        const std::vector<std::string> got = sentencesIn(lines);
        return !got.empty() && got.back() == sentences.back();
    }));
    const size_t waiting = 31;                  // the queue's places, but the one a label may take
    ASSERT_GE(said.size(), waiting) << server.serverOutput();
    EXPECT_LE(said.size(), waiting + 1) << "the oldest that waited were dropped";
    EXPECT_EQ(std::vector<std::string>(said.end() - waiting, said.end()),
              std::vector<std::string>(sentences.end() - waiting, sentences.end()));
    const std::vector<std::string> heard = server.heard(0);
    const long labels = std::count_if(heard.begin(), heard.end(), [](const std::string& line) {
        return line.rfind("de|Marke ", 0) == 0;
    });
    EXPECT_LE(labels, 1) << "a label replaces the one that waits";
}
