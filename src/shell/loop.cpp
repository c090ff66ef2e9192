// loop.cpp -- start-up, one frame after another, and the way out
#include "loop.h"

#include <algorithm>
#include <csignal>

#include "gamescreen.h"
#include "loop_keys.h"
#include "game/moves.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/speech.h"
#include "screens/highscore.h"
#include "screens/info.h"
#include "screens/keyhelp.h"
#include "screens/menu.h"
#include "screens/options.h"
#include "screens/result.h"
#include "screens/rules.h"
#include "screens/stats_page.h"
#include "store/gamelog.h"
#include "store/readaloud.h"
#include "store/settings.h"
#include "store/extras.h"
#include "store/sound.h"
#include "store/stats.h"
#include "text/texts.h"
#include "ui/focus.h"
#include "views/classic/classic.h"
#include "views/neu/neu.h"

LoopState loop;

void resetLoop() {
    loop = LoopState();
    resetFrame();
    chooseView();
}

// The one place that asks the view option: the frame's view, its font with it.
void chooseView() {
    shownView = newView() ? &neuView : &classicView;
    useReadingFont(shownView->readingFont);
}

void startUp() {
    signal(SIGXFSZ, SIG_IGN);                   // a file at its size limit fails its write, the game goes on
    openScreen(false);
    startReadingPictures();                     // decoded on a helper thread while the window opens
    seedRandom(freshSeed());
    printAt(8, 10, std::string(TitleBanner));
    printAt(10, 10, std::string(text(TextId::LoadingData)));
    presentPage();
    clearPage();
    resetLoop();
    loadSettingsAndCounts();
    loadStats();
    loadAssets();
    clearPage();
    if (settings.fullScreen != 0) openScreen(true);
    hideSystemPointer();
}

static void sampleInput() {
    FrameInput& in = thisFrame.input;
    int wheel = 0, buttons = 0, x = 0, y = 0;
    readMouse(x, y, wheel, buttons);
    in.key = readKey();
    const bool stirred = x != in.mouseX || y != in.mouseY || buttons != in.buttons || !in.key.empty();
    loop.quietFrames = stirred ? 0 : std::min(loop.quietFrames + 1, QuietFramesBeforeRest);
    in.mouseX = x;
    in.mouseY = y;
    in.click = buttons != in.buttons && (buttons & LeftButton) ? 1 : 0;   // in.buttons: the last frame's
    in.buttons = buttons;
}

// A row's code changes the options in memory only; ZURUECK reloads the files, SPEICHERN writes them.
static void applyOptionsCode() {
    switch (loop.optionsCode) {
    case OptionBack:
        loop.screenState = ScreenState::MainMenu;
        loop.optionsPage = 1;
        loadSettingsAndCounts();
        break;
    case OptionSave:
        loop.screenState = ScreenState::MainMenu;
        loop.optionsPage = 1;
        saveSettingsAndCounts();
        break;
    default:
        if (loop.optionsCode >= OptionFirstPage && loop.optionsCode < OptionFirstPage + OptionPages)
            loop.optionsPage = loop.optionsCode - OptionFirstPage + 1;
        else if (!changeOption(loop.optionsCode))
            return;
    }
    loop.optionsCode = 0;
    chooseView();                               // a view chosen, or dropped by ZURUECK, shows from here on
}

static void runHighscoreFrame() {
    runHighscoreScreen(loop.highscoreCode, thisFrame.input.key);
    if (loop.highscoreCode != 1) return;
    loop.screenState = ScreenState::MainMenu;
    loop.highscoreCode = 0;
}

static void runInfoFrame() {
    runInfoScreen(loop.infoCode);
    if (loop.infoCode == InfoToRules) openRules();
    else if (loop.infoCode == InfoBack) loop.screenState = ScreenState::MainMenu;
    loop.infoCode = 0;
}

void openRules() {
    if (loop.screenState == ScreenState::Rules) return;
    loop.rulesFrom = loop.screenState;
    loop.screenState = ScreenState::Rules;
    loop.rulesPage = 1;
    loop.rulesSaidPage = 0;
}

// A page turned stops the reading of the one before; leaving stops it too.
static void runRulesFrame() {
    if (loop.rulesFrom == ScreenState::Game) keepRunningMinutes();   // the game under REGELN runs on
    runRulesScreen(loop.rulesCode, loop.rulesPage, thisFrame.input.key);
    if (loop.rulesCode == RulesBack) {
        loop.screenState = loop.rulesFrom;
        if (loop.rulesSaidPage != 0) stopSpeaking();
        loop.rulesSaidPage = 0;
    } else if (loop.rulesCode >= RulesFirstPage && loop.rulesCode < RulesFirstPage + rulesPageCount()) {
        loop.rulesPage = loop.rulesCode - RulesFirstPage + 1;
    }
    loop.rulesCode = 0;
    if (loop.screenState != ScreenState::Rules || loop.rulesSaidPage == loop.rulesPage) return;
    if (loop.rulesSaidPage != 0) stopSpeaking();
    sayRulesPage(loop.rulesPage);
    loop.rulesSaidPage = loop.rulesPage;
}

static void runOptionsFrame() {
    runOptionsScreen(loop.optionsCode, loop.optionsPage);
    applyOptionsCode();
}

// NOCHMAL goes the way of STARTEN: the next frame of the table deals.
static void runResultFrame() {
    runResultScreen(loop.resultCode);
    switch (loop.resultCode) {
    case ResultToHighscore: loop.screenState = ScreenState::Highscore; break;
    case ResultToMenu: loop.screenState = ScreenState::MainMenu; break;
    case ResultNewGame:
        dealAnew();
        loop.screenState = ScreenState::Game;
        break;
    default: return;
    }
    loop.resultCode = 0;
}

static bool quitKey(const std::string& key) { return key == EscapeKey || key == CloseBoxKey; }

// A score awaiting its name is kept as soon as the frame's screen is neither the result, the name entry nor
// the rules opened over them: by the menu bar, F2 and the quit keys before the screen runs, by NOCHMAL and
// ZURUECK after it, and so before a new deal clears the entry.
static void keepScoreLeftBehind() {
    const ScreenState s = loop.screenState;
    if (s != ScreenState::Result && s != ScreenState::Highscore && s != ScreenState::Rules) keepScoreAwaitingName();
}

// A window of 1.5 times the page or more shows the pictures at twice the size, once they are read; until
// then, and in a smaller window, the page is shown stretched.
static void followTheView() {
    const bool large = viewWantsSharp();
    if (large) startReadingSharpPictures();
    showSharp(large && sharpPicturesReady());
    chooseView();
    showButtonsOfView(view().readingFont);      // the button words of the view the options chose
}

// A screen whose last frame showed nothing new waits, after the frame's pause, for the player instead of
// drawing the same frame a hundred times a second; so does one that only the pulse changes, once no input has
// come for a few seconds: its glow then holds still until the player comes back. The table rests only while
// the human is to move and nothing on it moves: the computer's turn and the cards' ways are counted in frames.
// Keys still queued are input enough: a burst of them is handled frame after frame, with no wait between.
constexpr int RestTimeoutMs = 250;

static bool alwaysStill() { return true; }

// What a frame of each screen runs below the menu bar, and what the bar and the rest do there.
struct ScreenEntry {
    ScreenState state;
    void (*run)();                              // nullptr: the menu bar alone
    bool menuStarts;                            // the focus starts on STARTEN
    bool (*still)();                            // nothing but the pulse changes the screen from frame to frame
};

static const ScreenEntry screenTable[] = {
    {ScreenState::MainMenu, nullptr, true, alwaysStill},
    {ScreenState::Game, runGameScreen, false, gameScreenIsStill},
    {ScreenState::Highscore, runHighscoreFrame, false, alwaysStill},
    {ScreenState::Options, runOptionsFrame, false, alwaysStill},
    {ScreenState::Info, runInfoFrame, false, alwaysStill},
    {ScreenState::Result, runResultFrame, false, alwaysStill},
    {ScreenState::Rules, runRulesFrame, false, alwaysStill},
};

static const ScreenEntry noScreen = {ScreenState::Quit, nullptr, false, alwaysStill};

static const ScreenEntry& screenEntry(ScreenState state) {
    for (const ScreenEntry& entry : screenTable)
        if (entry.state == state) return entry;
    return noScreen;
}

// After a few seconds without input a glow may hold still; the cursor of a name being typed blinks on,
// however long the player thinks.
static bool glowMayHold() { return loop.quietFrames >= QuietFramesBeforeRest && !typingName(); }

// A frame that took input does not rest: the glow that held swings on in the next.
static void noteRest() {
    const bool nothingNew = !pageChanged() || glowMayHold();
    loop.resting = loop.quietFrames > 0 && nothingNew && screenEntry(loop.screenState).still();
}

// At a rest after quiet seconds the pulse holds, so that the frames of the rest show nothing new.
static void swingPulse() {
    if (loop.resting && glowMayHold()) return;
    thisFrame.pulse += loop.pulseStep;
    if (thisFrame.pulse < 20 || thisFrame.pulse > 100) loop.pulseStep = -loop.pulseStep;
}

// The running game goes on under REGELN opened from the table (F1's panel leaves the screen as it is); a
// button of the menu bar, there or at the table, leaves it.
static bool atTheTable() {
    return loop.screenState == ScreenState::Game ||
           (loop.screenState == ScreenState::Rules && loop.rulesFrom == ScreenState::Game);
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
    if (runMainMenu(loop.screenState, screenEntry(loop.screenState).menuStarts)) {
        if (loop.screenState == ScreenState::Options) loop.optionsPage = 1;   // the options open on their first page
        resetStatsPage();                       // and the highscores on theirs
    }
    if (quitKey(thisFrame.input.key)) loop.screenState = ScreenState::Quit;
    keepScoreLeftBehind();
    if (!atTheTable()) abandonRunningGame();
    if (loop.screenState == ScreenState::Quit) return false;
    if (const ScreenEntry& entry = screenEntry(loop.screenState); entry.run) entry.run();
    keepScoreLeftBehind();
    endFocusFrame(loop.screenState);
    if (focus.moved) sayLabel(focusLabel());    // what a key moved the focus to, when reading aloud
    if (loop.keyHelpOpen) drawKeyHelp();
    setTextInput(typingName());                 // typed characters reach the game only for a name
    drawImage(pointerImage, thisFrame.input.mouseX, thisFrame.input.mouseY, DrawMode::Transparent);
    presentPage();
    noteRest();
    quietenSound();
    finishWaitingSave();                        // a save another copy held up, once its lock is free
    swingPulse();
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
