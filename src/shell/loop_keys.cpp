// loop_keys.cpp -- the keys the loop takes before any screen sees them
#include "loop_keys.h"

#include <string>

#include "loop.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "screens/highscore.h"
#include "screens/keyhelp.h"
#include "screens/rules.h"
#include "store/readaloud.h"
#include "ui/focus.h"

bool typingName() { return loop.screenState == ScreenState::Highscore && nameEntryPending == 1; }

// While a name is typed, typed characters and only these keys act; an arrow would move the focus away.
// A typed letter that code page 437 lacks (Ø, Ã, Þ ...) comes in two bytes and is a typed character too.
static void keepNameEntryKeys() {
    std::string& key = thisFrame.input.key;
    if (!typingName() || key.size() < 2 || typedLatin1(key) >= 0) return;
    for (const char* kept : {F1Key, F2Key, F11Key, TabKey, ShiftTabKey, CloseBoxKey})
        if (key == kept) return;
    key.clear();
}

// F1 opens the panel of keys, read aloud while reading aloud is on; while it is up, any key or click
// closes it, stops its reading and does nothing else, so Escape there does not quit. The window's close
// box still does.
static void runKeyHelpKeys() {
    std::string& key = thisFrame.input.key;
    if (!loop.keyHelpOpen) {
        if (key != F1Key) return;
        loop.keyHelpOpen = true;
        key.clear();
        sayKeyHelp();
        return;
    }
    if (key.empty() && thisFrame.input.click != 1) return;
    stopSpeaking();
    loop.keyHelpOpen = false;
    thisFrame.input.click = 0;
    if (key != CloseBoxKey) key.clear();
}

// R opens REGELN from every screen but the name entry, also over F1's panel, which it closes; Escape on
// REGELN goes back where it was reached from instead of quitting (over the panel it only closes the panel).
static void runRulesKeys() {
    std::string& key = thisFrame.input.key;
    if (loop.screenState == ScreenState::Rules && key == EscapeKey && !loop.keyHelpOpen) {
        loop.rulesCode = RulesBack;
        key.clear();
    }
    if (key != RKey || typingName()) return;
    key.clear();
    if (loop.keyHelpOpen) stopSpeaking();
    loop.keyHelpOpen = false;
    openRules();
}

// F2 and Ctrl+N press STARTEN, from every screen but the name entry.
static void runNewGameKeys() {
    if ((thisFrame.input.key == F2Key || thisFrame.input.key == CtrlNKey) && !typingName()) pressControl(controlId(50, 103));
}

// F11 switches between full screen and the window at once, on every screen; VOLLBILD stays as it is,
// since it says how the game starts. The key is taken here, so no screen sees it.
static void switchScreenOnF11() {
    if (thisFrame.input.key != F11Key) return;
    thisFrame.input.key.clear();
    openScreen(!screenIsFull());
}

// F4 switches reading aloud on every screen and stores the switch at once: a player who cannot see the
// options page must not need it.
static void switchReadAloudOnF4() {
    if (thisFrame.input.key != F4Key) return;
    thisFrame.input.key.clear();
    switchReadAloud();
}

void takeLoopKeys() {
    switchScreenOnF11();
    switchReadAloudOnF4();
    keepNameEntryKeys();
    runRulesKeys();
    runKeyHelpKeys();
    runNewGameKeys();
}
