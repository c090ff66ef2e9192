// menu.cpp -- the frame every screen shares: background, credit line and the menu bar
#include "menu.h"

#include "game/moves.h"
#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/highscore.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"

void drawFrameBackground() {
    drawImage(backgroundImage, 0, 0, DrawMode::Transparent);
    drawShownText(10, 580, text(TextId::CreditLine), 255);
}

void dealAnew() { game.gameInProgress = 0; }
// In the new view a score awaiting its name opens the name entry: the table is where it is typed.
static void showTableOnly() { nameEntryPending = scoreAwaitsName ? 1 : 0; }

static void openOptions() { loadSettingsAndCounts(); }   // the options show the files as they are now

// All at y = 103, hit box 103..136. What a button does before its screen opens, and the sound it adds to
// the click.
struct MenuButton { int word, x, right; ScreenState to; void (*open)(); bool scoreSound; };

static const MenuButton menuBar[] = {
    {ButtonStarten, 50, 148, ScreenState::Game, dealAnew, false},
    {ButtonHighscore, 170, 268, ScreenState::Highscore, showTableOnly, true},
    {ButtonBeenden, 290, 388, ScreenState::Quit, nullptr, false},
    {ButtonOptionen, 505, 605, ScreenState::Options, openOptions, false},
    {ButtonInfos, 625, 725, ScreenState::Info, nullptr, false},
};

bool runMainMenu(ScreenState& screenState, bool startHere) {
    bool pressed = false;
    for (const MenuButton& b : menuBar) {
        if (!runButton(buttonImages[b.word], b.x, 103, b.x, 103, b.right, 136, {}, b.word == ButtonStarten && startHere))
            continue;
        pressed = true;
        if (b.open) b.open();
        screenState = b.to;
        if (settings.soundOn == 0) continue;
        playSound(SoundId::Click);
        if (b.scoreSound) playSound(SoundId::Score);
    }
    return pressed;
}
