// loop.cpp -- start-up, one frame after another, and the way out
#include "loop.h"

#include <csignal>

#include "gamescreen.h"
#include "loop_keys.h"
#include "gfx/assets.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screens/highscore.h"
#include "screens/info.h"
#include "screens/keyhelp.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/result.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/focus.h"

void startUp() {
    signal(SIGXFSZ, SIG_IGN);                   // a file at its size limit fails its write, the game goes on
    openScreen(false);
    startReadingPictures();                     // decoded on a helper thread while the window opens
    setWorkPage(1);
    seedRandom(freshSeed());
    printAt(8, 10, TitleBanner);
    printAt(10, 10, "Lade Daten...");
    presentPage();
    clearPage();
    resetLoop();
    loadSettingsAndScores();
    loadAssets();
    clearPage();
    if (settings.fullScreen != 0) {
        openScreen(true);
        setWorkPage(1);
    }
    hideSystemPointer();
}

static void sampleInput() {
    FrameInput& in = loop.input;
    int wheel = 0, buttons = 0;
    readMouse(in.mouseX, in.mouseY, wheel, buttons);
    in.key = readKey();
    if (buttons == loop.lastButtons) {
        in.click = 0;
    } else {
        loop.lastButtons = buttons;
        in.click = (buttons & LeftButton) ? 1 : 0;
    }
}

// A switch shows JA for any value but 0 (a hand-edited file may hold 2), so one click must turn it off.
static int32_t toggled(int32_t value) { return value != 0 ? 0 : 1; }

// Codes 1 to 7 change the settings in memory only; ZURUECK reloads the files, SPEICHERN writes them.
static void applyOptionsCode() {
    Settings& s = settings;
    switch (loop.optionsCode) {
    case OptionSound: s.soundOn = toggled(s.soundOn); break;
    case OptionOpponentCards: s.showOpponentCards = toggled(s.showOpponentCards); break;
    case OptionComputerBegins: s.computerBegins = toggled(s.computerBegins); break;
    case OptionFullScreen: s.fullScreen = toggled(s.fullScreen); break;
    case OptionLogGames:
        s.logGames = toggled(s.logGames);
        if (s.logGames == 1) s.logCounter = 0;
        break;
    case OptionMoreCards: if (s.cardsAtStart < 8) s.cardsAtStart++; break;
    case OptionFewerCards: if (s.cardsAtStart > 3) s.cardsAtStart--; break;
    case OptionBack:
        loop.screenState = ScreenState::MainMenu;
        loop.optionsPage = 1;
        loadSettingsAndScores();
        break;
    case OptionSave:
        loop.screenState = ScreenState::MainMenu;
        loop.optionsPage = 1;
        saveSettingsAndScores();
        break;
    case OptionOtherPage: loop.optionsPage = loop.optionsPage == 1 ? 2 : 1; break;
    case OptionComputerLevel: extras.computerLevel = (extras.computerLevel + 1) % 3; break;
    case OptionFourColourDeck: extras.fourColourDeck = toggled(extras.fourColourDeck); break;
    case OptionReadAloud: setReadAloud(toggled(extras.readAloud)); break;
    default: return;
    }
    loop.optionsCode = 0;
}

static void runHighscoreFrame() {
    runHighscoreScreen(loop.highscoreCode, loop.input.key);
    if (loop.highscoreCode != 1) return;
    loop.screenState = ScreenState::MainMenu;
    loop.highscoreCode = 0;
}

static void runInfoFrame() {
    runInfoScreen(loop.infoCode);
    if (loop.infoCode != 1) return;
    loop.screenState = ScreenState::MainMenu;
    loop.infoCode = 0;
}

static void runResultFrame() {
    runResultScreen(loop.resultCode);
    if (loop.resultCode != ResultToHighscore && loop.resultCode != ResultToMenu) return;
    loop.screenState = loop.resultCode == ResultToHighscore ? ScreenState::Highscore : ScreenState::MainMenu;
    loop.resultCode = 0;
}

static bool quitKey(const std::string& key) { return key == EscapeKey || key == CloseBoxKey; }

// A window of 1.5 times the page or more shows the pictures at twice the size, once they are read; until
// then, and in a smaller window, the page is shown stretched.
static void followTheView() {
    const bool large = viewWantsSharp();
    if (large) startReadingSharpPictures();
    showSharp(large && sharpPicturesReady());
}

// A screen whose last frame showed nothing new waits, after the frame's pause, for the player instead of
// drawing the same frame a hundred times a second. The game table never rests: its turns are counted in frames.
// Keys still queued are input enough: a burst of them is handled frame after frame, with no wait between.
constexpr int RestTimeoutMs = 250;

static void noteRest() {
    loop.resting = !pageChanged() && loop.screenState != ScreenState::Game;
}

bool runFrame() {
    pauseMs(10);
    if (loop.resting && !keysWaiting()) waitForInput(RestTimeoutMs);
    followTheView();
    clearPage();
    sampleInput();
    takeLoopKeys();
    beginFocusFrame(typingName());
    drawFrameBackground();
    runMainMenu(loop.screenState);
    if (quitKey(loop.input.key)) loop.screenState = ScreenState::Quit;
    switch (loop.screenState) {
    case ScreenState::Quit: return false;
    case ScreenState::Game: runGameScreen(); break;
    case ScreenState::Highscore: runHighscoreFrame(); break;
    case ScreenState::Options:
        runOptionsScreen(loop.optionsCode);
        applyOptionsCode();
        break;
    case ScreenState::Info: runInfoFrame(); break;
    case ScreenState::Result: runResultFrame(); break;
    default: break;
    }
    endFocusFrame();
    if (focus.moved) sayLabel(focusLabel());    // what a key moved the focus to, when reading aloud
    if (loop.keyHelpOpen) drawKeyHelp();
    setTextInput(typingName());                 // typed characters reach the game only for a name
    drawImage(pointerImage, loop.input.mouseX, loop.input.mouseY, DrawMode::Transparent);
    presentPage();
    noteRest();
    quietenSound();
    finishWaitingSave();                        // a save another copy held up, once its lock is free
    loop.pulse += loop.pulseStep;
    if (loop.pulse < 20 || loop.pulse > 100) loop.pulseStep = -loop.pulseStep;
    return true;
}

void shutDown() {
    pauseMs(250);
    closeSpeech();
    releaseAssets();
    closeScreen();
    finishWaitingSaveBeforeQuitting();          // the window is gone; what waits to be stored is not
}

int runProgram() {
    startUp();
    bool running = runFrame();
    // With the menu up, the memory the loading freed goes back, and then the sound library loads beside
    // the game. Not earlier: while a library loads, the main thread waits for the loader's lock at the
    // first call of any library function.
    releaseScratchMemory();
    if (settings.soundOn != 0) preloadSound();
    while (running && runFrame()) {}
    shutDown();
    return 0;
}
