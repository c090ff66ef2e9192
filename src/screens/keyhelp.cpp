// keyhelp.cpp -- F1's panel of keys, in the options panel's frame over the current screen
#include "keyhelp.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "text/texts.h"

void drawKeyHelp() {
    drawImage(panelOptionsImage, 165, 145, DrawMode::Transparent);
    drawShownText(180, 165, text(TextId::KeyHelp), 255, 22);
}
