// options.cpp -- the options screen: on its first page five on/off switches and the cards dealt at the start,
// on its second the computer's strength, the four-colour deck, reading aloud and the view, on its third (REGELN)
// the house rules: a preset and the switches; back or save from any
#include "options.h"

#include "gfx/assets.h"
#include "gfx/text.h"
#include "platform/keys.h"
#include "store/readaloud.h"
#include "store/sound.h"
#include "ui/button.h"
#include "ui/focus.h"
#include "ui/frame.h"

// Switching the log on starts its files at number 1 again.
static void setLogGames(int32_t on) {
    settings.logGames = on;
    if (on == 1) settings.logCounter = 0;
}

const OptionRow optionRows[] = {
    {1, 235, TextId::OptionSound, TextId::OptionSound, &Settings::soundOn, nullptr, OptionKind::Switch, 0, 1, 0,
     nullptr},
    {1, 285, TextId::OptionShowCards, TextId::OptionShowCards, &Settings::showOpponentCards, nullptr,
     OptionKind::Switch, 0, 1, 0, nullptr},
    {1, 335, TextId::OptionComputerBegins, TextId::OptionComputerBegins, &Settings::computerBegins, nullptr,
     OptionKind::Switch, 0, 1, 0, nullptr},
    {1, 385, TextId::OptionFullScreen, TextId::OptionFullScreen, &Settings::fullScreen, nullptr, OptionKind::Switch, 0,
     1, 0, nullptr},
    {1, 435, TextId::OptionLogGames, TextId::OptionLogGames, &Settings::logGames, nullptr, OptionKind::Switch, 0, 1, 0,
     setLogGames},
    {1, 485, TextId::OptionCards, TextId::OptionCardsAtStart, &Settings::cardsAtStart, nullptr, OptionKind::Counter, 3,
     8, 0, nullptr},
    {2, 235, TextId::OptionLevel, TextId::OptionLevel, nullptr, &Extras::computerLevel, OptionKind::Cycle, 0,
     LevelMeister, ButtonNormal, nullptr},
    {2, 285, TextId::OptionFourColours, TextId::OptionFourColours, nullptr, &Extras::fourColourDeck, OptionKind::Switch,
     0, 1, 0, nullptr},
    {2, 335, TextId::OptionReadAloud, TextId::OptionReadAloud, nullptr, &Extras::readAloud, OptionKind::Switch, 0, 1, 0,
     setReadAloud},
    {2, 385, TextId::OptionView, TextId::OptionView, nullptr, &Extras::view, OptionKind::Cycle, 0, ViewKlassisch,
     ButtonNeu, nullptr},
    {3, 225, TextId::OptionPreset, TextId::OptionPreset, nullptr, &Extras::rulePreset, OptionKind::Choice, 0,
     PresetEigene, 0, nullptr},
    {3, 263, TextId::RuleSevensAdd, TextId::RuleSevensAdd, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::sevensAdd, TextId::RuleSevensAddExample},
    {3, 295, TextId::RuleEightsPassOn, TextId::RuleEightsPassOn, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::eightsPassOn, TextId::RuleEightsPassOnExample},
    {3, 327, TextId::RuleNoBubeOnBube, TextId::RuleNoBubeOnBube, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::noBubeOnBube, TextId::RuleNoBubeOnBubeExample},
    {3, 359, TextId::RuleAsSkips, TextId::RuleAsSkips, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::asSkips, TextId::RuleAsSkipsExample},
    {3, 391, TextId::RuleLayDrawnCard, TextId::RuleLayDrawnCard, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::layDrawnCard, TextId::RuleLayDrawnCardExample},
    {3, 423, TextId::RuleDrawUntilFits, TextId::RuleDrawUntilFits, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::drawUntilFits, TextId::RuleDrawUntilFitsExample},
    {3, 455, TextId::RuleSayMau, TextId::RuleSayMau, nullptr, nullptr, OptionKind::Rule, 0, 1, 0, nullptr,
     &HouseRules::sayMau, TextId::RuleSayMauExample},
    {3, 487, TextId::RuleBubeLastDouble, TextId::RuleBubeLastDouble, nullptr, nullptr, OptionKind::Rule, 0, 1, 0,
     nullptr, &HouseRules::bubeLastDouble, TextId::RuleBubeLastDoubleExample},
};
const int32_t optionRowCount = int32_t(sizeof optionRows / sizeof optionRows[0]);

static const TextId pageTitles[] = {TextId::OptionsTitle, TextId::MoreOptionsTitle, TextId::RulesOptionsTitle};
static const TextId presetNames[] = {TextId::PresetStandard, TextId::PresetKneipe, TextId::PresetFamilie,
                                     TextId::PresetEigene};

static int32_t& valueOf(const OptionRow& row) { return row.setting ? settings.*row.setting : extras.*row.extra; }

// A rule's switch shows the rules in force: the preset's, or under EIGENE the ones set one by one.
static int32_t shownValue(const OptionRow& row) { return row.rule ? rulesInForce().*row.rule : valueOf(row); }

static int32_t rowCode(int32_t index) { return OptionFirstRow + 2 * index; }

// What the focus says: the row's name on one line, and for its button the button's word.
static Sentence spokenName(const OptionRow& row) { return oneLine(text(row.name)); }

static Sentence rowLabel(const OptionRow& row, const Image& button) {
    return fill<TextId::OptionValue>(spokenName(row), buttonWord(button));
}

// A hand-edited file may hold other values than 0 and 1: anything but 0 counts as on.
static const Image& rowImage(const OptionRow& row) {
    const int32_t value = valueOf(row);
    if (row.kind == OptionKind::Cycle) return buttonImages[row.firstWord + value];
    return buttonImages[value != 0 ? ButtonJa : ButtonNein];
}

constexpr int ExampleOpacity = 170;            // a rule's example, a little lighter than its name

// A label of one line stands level with the button's word; one of two lines spans the button.
static void drawRowLabel(const OptionRow& row) {
    const std::string_view name = text(row.pageName);
    if (row.kind == OptionKind::Rule) {
        drawShownText(200, row.y, fill<TextId::OptionLabel>(name), 255);
        return drawShownText(200, row.y + 16, text(row.example), ExampleOpacity);
    }
    if (row.kind == OptionKind::Choice) return drawShownText(200, row.y + 8, fill<TextId::OptionLabel>(name), 255);
    if (row.kind == OptionKind::Counter)
        return drawShownText(200, row.y + 10, fill<TextId::OptionValue>(name, valueOf(row)), 255);
    const bool twoLines = name.find('\n') != std::string_view::npos;
    drawShownText(200, row.y + (twoLines ? 0 : 10), fill<TextId::OptionLabel>(name), 255, 16);
}

// The two arrows lie a pixel apart in one frame: a focused one's ring keeps to its own side of the gap, its
// band there drawn over its own edge instead of over the other arrow.
constexpr int ArrowGapShift = 2;

static void ringArrow(int x, int y, const Image& arrow, bool upper) {
    if (!focus.shown || focus.id != controlId(x, y)) return;
    const int bottom = y + arrow.height - 1;
    ringFocus(x, upper ? y : y + ArrowGapShift, x + arrow.width - 1, upper ? bottom - ArrowGapShift : bottom, ButtonCorner);
}

static void runCounterArrows(const OptionRow& row, int32_t code, int32_t& optionsCode) {
    const int32_t value = valueOf(row);
    const int y = row.y;
    drawImage(iconFrameImage, 452, y, DrawMode::Transparent);
    if (runButton(arrowUpImage, arrowUpHighlightImage, 455, y + 3, 455, y + 3, 508, y + 19,
                  fill<TextId::OptionMore>(spokenName(row)))) {
        optionsCode = code;
        playIfSoundOn(value >= row.highest ? SoundId::Error : SoundId::Click);
    }
    ringArrow(455, y + 3, arrowUpImage, true);
    if (runButton(arrowDownImage, arrowDownHighlightImage, 455, y + 20, 455, y + 20, 508, y + 36,
                  fill<TextId::OptionLess>(spokenName(row)))) {
        optionsCode = code + 1;
        playIfSoundOn(value <= row.lowest ? SoundId::Error : SoundId::Click);
    }
    ringArrow(455, y + 20, arrowDownImage, false);
}

// A choice's arrows at x 480..619, the value's name between them: the right one steps on, the left one back.
constexpr int ChoiceLeft = 480, ChoiceRight = 619, ChoiceNameLeft = 497, ChoiceNameWidth = 105;

static void runChoiceArrows(const OptionRow& row, int32_t code, bool first, int32_t& optionsCode) {
    const int y = row.y;
    const std::string_view value = text(presetNames[shownValue(row)]);
    drawCentredText(ChoiceNameLeft, ChoiceNameWidth, y + 8, value);
    const int rightX = ChoiceRight - arrowRightImage.width + 1;
    if (runButton(arrowLeftImage, arrowLeftHighlightImage, ChoiceLeft, y, ChoiceLeft, y, ChoiceLeft + 15, y + 31,
                  fill<TextId::OptionPreviousChoice>(spokenName(row), value), first))
        optionsCode = code + 1;
    if (runButton(arrowRightImage, arrowRightHighlightImage, rightX, y, rightX, y, ChoiceRight, y + 31,
                  fill<TextId::OptionNextChoice>(spokenName(row), value)))
        optionsCode = code;
    if (optionsCode == code || optionsCode == code + 1) playIfSoundOn(SoundId::Click);
}

// A rule's switch at x 565..619, drawn: AN on gold, AUS on the paper. Under a preset it stands greyed, and a
// click still changes it: the switches then become EIGENE.
constexpr int RuleLeft = 565, RuleRight = 619, RuleTop = 4, RuleBottom = 28;
constexpr uint32_t RuleFrame = 0x8A6A2A, RuleOnPaper = 0xF2D98C, RuleOffPaper = 0xF8F0DA, RuleGrey = 0xD8D0C0;

static void drawRuleSwitch(int y, bool on, bool greyed) {
    const int weight = greyed ? 150 : 0;
    fillBox(RuleLeft, y + RuleTop, RuleRight, y + RuleBottom, blendColour(on ? RuleOnPaper : RuleOffPaper, RuleGrey, weight));
    drawBox(RuleLeft, y + RuleTop, RuleRight, y + RuleBottom, blendColour(RuleFrame, RuleGrey, weight));
    drawCentredText(RuleLeft, RuleRight - RuleLeft + 1, y + RuleTop + 4,
                    text(on ? TextId::RuleOn : TextId::RuleOff), greyed ? 120 : 255);
}

static void runRuleSwitch(const OptionRow& row, int32_t code, int32_t& optionsCode) {
    const bool on = shownValue(row) != 0;
    drawRuleSwitch(row.y, on, extras.rulePreset != PresetEigene);
    const Sentence label = fill<TextId::OptionRuleSpoken>(spokenName(row), text(on ? TextId::RuleOn : TextId::RuleOff),
                                                           text(row.example));
    if (!runDrawnControl(controlId(RuleLeft, row.y + RuleTop), RuleLeft, row.y + RuleTop, RuleRight, row.y + RuleBottom,
                         label))
        return;
    optionsCode = code;
    playIfSoundOn(SoundId::Click);
}

// A row's button at x 450..550: its code and the click on a press. The first row of a page is where the
// focus starts.
static void runRowButton(const OptionRow& row, int32_t code, bool first, int32_t& optionsCode) {
    const Image& image = rowImage(row);
    if (!runButton(image, 450, row.y, 450, row.y, 550, row.y + 33, rowLabel(row, image), first)) return;
    optionsCode = code;
    playIfSoundOn(SoundId::Click);             // before the loop toggles: switching sound off still clicks
}

static void runPage(int32_t page, int32_t& optionsCode) {
    drawShownText(175, 200, text(pageTitles[page - 1]), 255);
    for (const OptionRow& row : optionRows)
        if (row.page == page) drawRowLabel(row);
    bool first = true;
    for (int32_t i = 0; i < optionRowCount; i++) {
        const OptionRow& row = optionRows[i];
        if (row.page != page) continue;
        if (row.kind == OptionKind::Counter) runCounterArrows(row, rowCode(i), optionsCode);
        else if (row.kind == OptionKind::Choice) runChoiceArrows(row, rowCode(i), first, optionsCode);
        else if (row.kind == OptionKind::Rule) runRuleSwitch(row, rowCode(i), optionsCode);
        else runRowButton(row, rowCode(i), first, optionsCode);
        first = false;
    }
}

// The page the page button leads to: in the new view round the three, in the classic view between the first
// two as it always did (its third page, reached by Page Down, leads back to the first).
static int32_t pageAfter(int32_t page) {
    if (newView()) return page % OptionPages + 1;
    return page == 1 ? 2 : 1;
}

static const ButtonWord pageWords[] = {ButtonSeite1, ButtonSeite2, ButtonSeite3};

// Page Down and Page Up turn to the next and the previous page, as on REGELN, and stop at the last and the first.
static void runPageKeys(int32_t page, int32_t& optionsCode) {
    std::string& key = thisFrame.input.key;
    const int32_t to = key == PageDownKey ? page + 1 : key == PageUpKey ? page - 1 : 0;
    if (to < 1 || to > OptionPages) return;
    key.clear();
    optionsCode = OptionFirstPage + to - 1;
    playIfSoundOn(SoundId::Click);
}

void runOptionsScreen(int32_t& optionsCode, int32_t page) {
    if (page < 1 || page > OptionPages) page = 1;
    runPageKeys(page, optionsCode);
    drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent);
    beginFocusPanel(1);                         // the arrows stay on the page; Tab reaches the menu bar
    runPage(page, optionsCode);
    const int32_t next = pageAfter(page);
    if (runButton(buttonImages[pageWords[next - 1]], 275, 535, 275, 535, 375, 568)) {
        optionsCode = OptionFirstPage + next - 1;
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

// A switch changed under a preset starts EIGENE from the preset's switches, as the page showed them.
static void setRule(int32_t HouseRules::*rule, int32_t value) {
    extras.ownRules = rulesInForce();
    extras.ownRules.*rule = value;
    extras.rulePreset = PresetEigene;
}

// A switch shows JA for any value but 0 (a hand-edited file may hold 2), so one click must turn it off.
// A counter's value from the file may lie beyond its bounds: the arrow toward them still moves it one step.
static int32_t changed(const OptionRow& row, int32_t value, bool lower) {
    switch (row.kind) {
    case OptionKind::Switch: return value != 0 ? 0 : 1;
    case OptionKind::Cycle: return (value + 1) % (row.highest + 1);
    case OptionKind::Choice: return (value + (lower ? row.highest : 1)) % (row.highest + 1);
    case OptionKind::Rule: return value != 0 ? 0 : 1;
    case OptionKind::Counter:
        if (lower) return value > row.lowest ? value - 1 : value;
        return value < row.highest ? value + 1 : value;
    }
    return value;
}

bool changeOption(int32_t optionsCode) {
    const int32_t index = (optionsCode - OptionFirstRow) / 2;
    if (optionsCode < OptionFirstRow || index >= optionRowCount) return false;
    const OptionRow& row = optionRows[index];
    const int32_t value = changed(row, shownValue(row), (optionsCode - OptionFirstRow) % 2 == 1);
    if (row.rule) setRule(row.rule, value);
    else if (row.change) row.change(value);
    else valueOf(row) = value;
    return true;
}
