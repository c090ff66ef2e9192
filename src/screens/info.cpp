// info.cpp -- the about page: who made the game, its licence, and a farewell
#include "info.h"

#include <string>

#include "gfx/assets.h"
#include "gfx/text.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/button.h"
#include "ui/frame.h"

// At most 34 characters to stay on the panel; the signature shares its row with ZURUECK, so it stops short of it.
struct AboutLine { int y; std::string text; };

static const AboutLine aboutLines[] = {
    {220, "-------------- INFOS -------------"},
    {260, "Bubenwunsch, das Kartenspiel"},
    {280, "mit dem Wunschbuben: Programm,"},
    {300, "Bilder und Klaenge aus einer Hand."},
    {340, "Bubenwunsch ist freie Software"},
    {360, "unter der zlib-Lizenz: Sie duerfen"},
    {380, "es benutzen, veraendern und an"},
    {400, "Freunde weitergeben."},
    {440, "Viel Spa\xDF beim Spielen!"},
    {480, "Ihr Bubenwunsch-Team"},
};

void runInfoScreen(int32_t& code) {
    drawImage(panelLargeImage, 200, 200, DrawMode::Transparent);
    for (const AboutLine& line : aboutLines) drawText(210, line.y, line.text, 255);
    // The hit box starts 5 pixels into the image and reaches 1 pixel past it.
    if (runButton(buttonImages[ButtonZurueck], 465, 490, 470, 490, 565, 523, {}, true)) {
        code = 1;
        if (settings.soundOn != 0) playSound(SoundId::Click);
    }
}
