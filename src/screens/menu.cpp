// menu.cpp -- the frame every screen shares: background, credit line and the menu bar
#include "menu.h"

#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/highscore.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/button.h"

static const char creditLine[] = "Bubenwunsch 1.0  -  freie Software unter der zlib-Lizenz";

void drawFrameBackground() {
    drawImage(backgroundImage, 0, 0, DrawMode::Transparent);
    drawText(10, 580, creditLine, 255);
}

struct MenuButton { int word, x, right; ScreenState to; };   // all at y = 103, hit box 103..136

static const MenuButton menuBar[] = {
    {ButtonStarten, 50, 148, ScreenState::Game},       {ButtonHighscore, 170, 268, ScreenState::Highscore},
    {ButtonBeenden, 290, 388, ScreenState::Quit},      {ButtonOptionen, 505, 605, ScreenState::Options},
    {ButtonInfos, 625, 725, ScreenState::Info},
};

void runMainMenu(ScreenState& screenState) {
    for (const MenuButton& b : menuBar) {
        if (!runButton(buttonImages[b.word], b.x, 103, b.x, 103, b.right, 136, {},
                       b.word == ButtonStarten && screenState == ScreenState::MainMenu)) continue;
        if (b.to == ScreenState::Game) game.gameInProgress = 0;
        if (b.to == ScreenState::Highscore) nameEntryPending = 0;
        if (b.to == ScreenState::Options) {
            loadSettingsAndScores();
            loop.optionsPage = 1;
        }
        screenState = b.to;
        if (settings.soundOn == 0) continue;
        playSound(SoundId::Click);
        if (b.to == ScreenState::Highscore) playSound(SoundId::Score);
    }
}
