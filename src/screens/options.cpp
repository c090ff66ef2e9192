// options.cpp -- the options screen: on its first page five on/off switches and the cards dealt at the start,
// on its second the computer's strength, the four-colour deck and reading aloud; back or save from either
#include "options.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "gfx/assets.h"
#include "gfx/text.h"
#include "store/extras.h"
#include "store/settings.h"
#include "store/sound.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"

struct OptionLabel { int y; std::string text; };

static const OptionLabel labels[] = {
    {200, "------------------ OPTIONEN ----------------"},
    {245, "SOUND:"},
    {285, "GEGNERISCHE KARTEN"},
    {301, "ANZEIGEN:"},
    {345, "COMPUTER BEGINNT:"},
    {395, "VOLLBILD:"},
    {445, "SPIELE PROTOKOLLIEREN:"},
};
static const std::string cardsLabel = "KARTEN ZU BEGINN: ";

struct OnOffSwitch { int32_t Settings::*option; int y; OptionsCode code; const char* name; };   // x 450..550

static const OnOffSwitch switches[] = {
    {&Settings::soundOn, 235, OptionSound, "SOUND"},
    {&Settings::showOpponentCards, 285, OptionOpponentCards, "GEGNERISCHE KARTEN ANZEIGEN"},
    {&Settings::computerBegins, 335, OptionComputerBegins, "COMPUTER BEGINNT"},
    {&Settings::fullScreen, 385, OptionFullScreen, "VOLLBILD"},
    {&Settings::logGames, 435, OptionLogGames, "SPIELE PROTOKOLLIEREN"},
};

// What a row's button says when the focus reaches it: the row's name and the button's word.
struct RowLabel { char text[LabelSize]; };

static RowLabel rowLabel(const char* name, const Image& button) {
    RowLabel label;
    std::snprintf(label.text, sizeof label.text, "%s: %.*s", name, int(buttonWord(button).size()), buttonWord(button).data());
    return label;
}

static void playIfSoundOn(SoundId id) {
    if (settings.soundOn != 0) playSound(id);
}

// A hand-edited file may hold other values than 0 and 1: anything but 0 counts as on.
static const Image& onOffImage(int32_t value) { return buttonImages[value != 0 ? ButtonJa : ButtonNein]; }

static void drawLabels() {
    drawText(175, labels[0].y, labels[0].text, 255);
    for (size_t i = 1; i < std::size(labels); i++) drawText(200, labels[i].y, labels[i].text, 255);
    drawText(200, 495, cardsLabel, 255);
    drawText(200 + 10 * int(cardsLabel.size()), 495, std::to_string(settings.cardsAtStart), 255);
}

static void runCardArrows(int32_t& optionsCode) {
    const int32_t cards = settings.cardsAtStart;
    if (runButton(arrowUpImage, arrowUpHighlightImage, 455, 488, 455, 488, 508, 504, "MEHR KARTEN")) {
        optionsCode = OptionMoreCards;
        playIfSoundOn(cards >= 8 ? SoundId::Error : SoundId::Click);
    }
    if (runButton(arrowDownImage, arrowDownHighlightImage, 455, 505, 455, 505, 508, 521, "WENIGER KARTEN")) {
        optionsCode = OptionFewerCards;
        playIfSoundOn(cards <= 3 ? SoundId::Error : SoundId::Click);
    }
}

// A button of a page's row, at x 450..550 from y: its code and the click on a press. The first row of a
// page is where the focus starts.
static void runRowButton(const Image& image, int y, OptionsCode code, int32_t& optionsCode, const char* name) {
    if (!runButton(image, 450, y, 450, y, 550, y + 33, rowLabel(name, image).text, y == 235)) return;
    optionsCode = code;
    playIfSoundOn(SoundId::Click);             // before the loop toggles: switching sound off still clicks
}

static void runFirstPage(int32_t& optionsCode) {
    drawLabels();
    for (const OnOffSwitch& s : switches)
        runRowButton(onOffImage(settings.*s.option), s.y, s.code, optionsCode, s.name);
    drawImage(iconFrameImage, 452, 485, DrawMode::Transparent);
    runCardArrows(optionsCode);
}

static void runSecondPage(int32_t& optionsCode) {
    drawText(175, 200, "---------------- MEHR OPTIONEN -------------", 255);
    drawText(200, 245, "COMPUTER-STAERKE:", 255);
    drawText(200, 295, "VIERFARBIGES BLATT:", 255);
    drawText(200, 345, "VORLESEN:", 255);
    runRowButton(buttonImages[ButtonNormal + extras.computerLevel], 235, OptionComputerLevel, optionsCode,
                 "COMPUTER-ST\xC4RKE");
    runRowButton(onOffImage(extras.fourColourDeck), 285, OptionFourColourDeck, optionsCode, "VIERFARBIGES BLATT");
    runRowButton(onOffImage(extras.readAloud), 335, OptionReadAloud, optionsCode, "VORLESEN");
}

void runOptionsScreen(int32_t& optionsCode) {
    drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent);
    if (loop.optionsPage == 2) runSecondPage(optionsCode);
    else runFirstPage(optionsCode);
    const ButtonWord otherPage = loop.optionsPage == 2 ? ButtonSeite1 : ButtonSeite2;
    if (runButton(buttonImages[otherPage], 275, 535, 275, 535, 375, 568)) {
        optionsCode = OptionOtherPage;
        playIfSoundOn(SoundId::Click);
    }
    if (runButton(buttonImages[ButtonSpeichern], 395, 535, 395, 535, 495, 568)) {
        optionsCode = OptionSave;
        playIfSoundOn(SoundId::Click);
    }
    if (runButton(buttonImages[ButtonZurueck], 515, 535, 515, 535, 615, 568)) {
        optionsCode = OptionBack;
        playIfSoundOn(SoundId::Click);
    }
}
