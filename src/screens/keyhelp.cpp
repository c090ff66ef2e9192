// keyhelp.cpp -- F1's panel of keys, in the options panel's frame over the current screen
#include "keyhelp.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "text/texts.h"

// The keys at x 180 and what they do beside them at 370, line for line under the title.
void drawKeyHelp() {
    drawImage(panelOptionsImage, 165, 145, DrawMode::Transparent);
    drawShownText(180, 160, text(TextId::KeyHelpTitle), 255);
    drawShownText(180, 180, text(TextId::KeyHelpKeys), 255);
    drawShownText(370, 180, text(TextId::KeyHelpDeeds), 255);
    drawShownText(180, 520, text(TextId::KeyHelpClose), 255);
}
