// info.cpp -- the about page: who made the game, its licence, and a farewell
#include "info.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "store/settings.h"
#include "store/sound.h"
#include "text/texts.h"
#include "ui/button.h"
#include "ui/frame.h"
#include "views/view.h"

struct AboutText { int y; TextId text; };      // its first line's top; the lines follow 20 pixels apart

static const AboutText aboutTexts[] = {
    {220, TextId::InfoTitle},    {260, TextId::InfoMade},      {340, TextId::InfoLicence},
    {440, TextId::InfoFarewell}, {480, TextId::InfoSignature},
};

void runInfoScreen(int32_t& code) {
    drawImage(panelLargeImage, 200, 200, DrawMode::Transparent);
    for (const AboutText& about : aboutTexts) drawShownText(210, about.y, text(about.text), 255);
    // The new view's way to the rules, above ZURUECK; KLASSISCH shows the page as it always was.
    if (view().rulesInInfo && runButton(buttonImages[ButtonRegeln], 465, 446, 465, 446, 565, 479)) {
        code = InfoToRules;
        playIfSoundOn(SoundId::Click);
    }
    // The hit box starts 5 pixels into the image and reaches 1 pixel past it.
    if (runButton(buttonImages[ButtonZurueck], 465, 490, 470, 490, 565, 523, {}, true)) {
        code = InfoBack;
        playIfSoundOn(SoundId::Click);
    }
}
