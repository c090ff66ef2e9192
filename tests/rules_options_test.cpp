// rules_options_test.cpp -- the third options page, REGELN: the house rules' preset and switches, and how
// data/extras.dat keeps them after the older options
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/keys.h"
#include "screen_check.h"
#include "screens/options.h"
#include "store/sound.h"
#include "ui/focus.h"

namespace {

// The options open on their first page in the view asked for, the folder's extras.dat holding `extrasLine`.
void openOptionsWith(const std::string& name, const std::string& extrasLine) {
    // The stream is a temporary, so extras.dat is written and closed at the end of its statement,
    // before loadSettingsAndScores runs. The file has to be in place by then, because the extras a
    // test starts with come from that load. Binary mode keeps each \r\n as the two bytes given.
    startScreens(name, 1);
    prepareGameFolder(gameFolder(), "1,0,0,0,5,0,0\r\n");
    std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << extrasLine;
    loadSettingsAndScores();
    chooseView();
    clickAt(555, 120);                          // OPTIONEN
    // ASSERT_EQ compiles only in a function returning void, so a helper that gave back a value
    // could not use it.
    ASSERT_EQ(loop.optionsPage, 1);
}

// Reads the file on disk, where extrasFileText() builds the text from the extras in memory. Checks
// after SPEICHERN or ZURUECK use this one, since they are about what was stored.
std::string extrasBytes() { return fileBytes(gameFolder() + "/data/extras.dat"); }

// Takes pointers to members, so a test names just the switches that are on and the rest keep the
// default of HouseRules, which is off.
HouseRules rules(std::initializer_list<int32_t HouseRules::*> on) {
    HouseRules r;
    for (int32_t HouseRules::*rule : on) r.*rule = 1;
    return r;
}

// Where the page's controls lie: the preset's arrows, and each switch by its row from 0.
constexpr int PresetLeftX = 487, PresetRightX = 611, PresetY = 240;
// One column serves all the switches. Rows are 32 pixels apart from y 263 and the 16 aims at a
// row's middle: row 0 is clicked at 279, row 1 at 311, row 7 at 503. The rows follow the order of
// the switches in extras.dat, so a row added or moved shifts the clicks below.
constexpr int switchX = 592;
int switchY(int row) { return 263 + 32 * row + 16; }

// Written out switch by switch instead of taken from presetRules, so that a change to what the
// preset contains shows up as a failure here.
const HouseRules kneipe = rules({&HouseRules::sevensAdd, &HouseRules::asSkips, &HouseRules::noBubeOnBube});

}  // namespace

// Keeps apart the two things a reader of the rules may want: extras.ownRules, the switches as
// stored, and rulesInForce(), which gives them only under EIGENE and the preset's own set
// otherwise.
TEST(RulesInForce, EachPresetSetsItsSwitchesAndEigeneTheOnesSetOneByOne) {
    const HouseRules own = rules({&HouseRules::eightsPassOn, &HouseRules::layDrawnCard, &HouseRules::bubeLastDouble});
    struct Case { int32_t preset; HouseRules inForce; const char* why; };
    const Case cases[] = {
        {PresetStandard, HouseRules(), "STANDARD: every switch off, the switches set one by one aside"},
        {PresetKneipe, kneipe, "KNEIPE: 7er addieren, Ass setzt aus, Kein Bube auf Bube"},
        {PresetFamilie, rules({&HouseRules::sevensAdd, &HouseRules::sayMau}), "FAMILIE: 7er addieren, Mau sagen"},
        {PresetEigene, own, "EIGENE: the switches set one by one"},
    };
    for (const Case& k : cases) {
        resetAll();
        // The preset is the fifth item and the eight switches follow it. Here 0,1,0,0,1,0,0,1
        // turns on the second, fifth and eighth: eightsPassOn, layDrawnCard and bubeLastDouble,
        // the same three as in own.
        readExtras("0,0,0,0," + std::to_string(k.preset) + ",0,1,0,0,1,0,0,1\r\n");
        EXPECT_EQ(extras.ownRules, own) << k.why << ": the stored switches are read under every preset";
        EXPECT_EQ(rulesInForce(), k.inForce) << k.why;
    }
}

// Zeros at the end of the line are left out, but the first two items are always written. FAMILIE
// with only sayMau set gives twelve items: four older ones, the 2, six zeros and a 1; the zero of
// bubeLastDouble after it is dropped. Zeros before the last item that is not 0 must stay, as an
// item is known by its place alone.
TEST(ExtrasFile, ThePresetAndTheSwitchesFollowTheOlderItems) {
    struct Case { int32_t view, preset; HouseRules own; const char* bytes; const char* why; };
    const Case cases[] = {
        {ViewNeu, PresetStandard, HouseRules(), "0,0\r\n", "the defaults: the first two items only"},
        {ViewKlassisch, PresetStandard, HouseRules(), "0,0,0,1\r\n", "no rule items while all are 0"},
        {ViewNeu, PresetKneipe, HouseRules(), "0,0,0,0,1\r\n", "a preset: its number, the switches left out"},
        {ViewNeu, PresetFamilie, rules({&HouseRules::sayMau}), "0,0,0,0,2,0,0,0,0,0,0,1\r\n",
         "the switches set one by one are kept under a preset too"},
        {ViewKlassisch, PresetEigene, rules({&HouseRules::sevensAdd, &HouseRules::bubeLastDouble}),
         "0,0,0,1,3,1,0,0,0,0,0,0,1\r\n", "EIGENE with the first and the last switch"},
        {ViewNeu, PresetEigene, rules({&HouseRules::eightsPassOn, &HouseRules::noBubeOnBube, &HouseRules::asSkips,
                                       &HouseRules::layDrawnCard, &HouseRules::drawUntilFits}),
         "0,0,0,0,3,0,1,1,1,1,1\r\n", "the switches in the record's order, up to the last one on"},
    };
    for (const Case& k : cases) {
        resetAll();
        extras.view = k.view;
        extras.rulePreset = k.preset;
        extras.ownRules = k.own;
        EXPECT_EQ(extrasFileText(), k.bytes) << k.why;
        // readExtras writes into the same global extras, so what was written is copied first to
        // have something to compare with.
        const Extras written = extras;
        readExtras(k.bytes);
        EXPECT_EQ(extras, written) << k.why << ": read back as written";
    }
}

// Each item is judged by itself: a bad one becomes 0 and those after it still count. In 3,2,1,-1,1
// the preset is EIGENE, sevensAdd (2) and noBubeOnBube (-1) turn off, and eightsPassOn and asSkips
// stay on. 99999999999 does not fit an int32_t and must not wrap round to some other value.
TEST(ExtrasFile, ARuleItemOutOfRangeReadsAsZero) {
    struct Case { const char* bytes; int32_t preset; HouseRules own; const char* why; };
    const Case cases[] = {
        {"0,0,0,0,4,1\r\n", PresetStandard, rules({&HouseRules::sevensAdd}), "no fifth preset"},
        {"0,0,0,0,-1,1\r\n", PresetStandard, rules({&HouseRules::sevensAdd}), "nor a negative one"},
        {"0,0,0,0,3,2,1,-1,1\r\n", PresetEigene, rules({&HouseRules::eightsPassOn, &HouseRules::asSkips}),
         "a switch holding 2 or -1 is off"},
        {"0,0,0,0,3,0,0,0,0,0,0,0,99999999999\r\n", PresetEigene, HouseRules(), "a huge number too"},
        {"0,0,0,0,2,1,1,1,1,1,1,1,1,1,1\r\n", PresetFamilie, rules({&HouseRules::sevensAdd, &HouseRules::eightsPassOn,
            &HouseRules::noBubeOnBube, &HouseRules::asSkips, &HouseRules::layDrawnCard, &HouseRules::drawUntilFits,
            &HouseRules::sayMau, &HouseRules::bubeLastDouble}), "items after the last switch are left for later options"},
    };
    for (const Case& k : cases) {
        resetAll();
        readExtras(k.bytes);
        EXPECT_EQ(extras.rulePreset, k.preset) << k.why;
        EXPECT_EQ(extras.ownRules, k.own) << k.why;
    }
}

// A file the older options wrote reads and writes as it was, and a change on the second page stores it in
// the same few items.
TEST(ExtrasFile, AFileOfTheOlderOptionsStaysByteForByte) {
    // The four-colour switch is the second item, so only that one differs between the two columns.
    // In the first case it goes to 0 at the end of the line and is still written, as the line
    // never gets shorter than two items.
    struct Case { const char* before; const char* afterFourColours; };
    const Case cases[] = {{"1,1\r\n", "1,0\r\n"}, {"2,0,1\r\n", "2,1,1\r\n"}, {"0,1,0,1\r\n", "0,0,0,1\r\n"},
                          {"0,0,1,1\r\n", "0,1,1,1\r\n"}};
    for (const Case& k : cases) {
        resetAll();
        readExtras(k.before);
        // First the round trip in memory; the part below starts the screens anew and goes through
        // the file on disk.
        EXPECT_EQ(extrasFileText(), k.before);
        openOptionsWith("rules-old-file", k.before);
        clickAt(325, 550);                      // SEITE 2, the four-colour switch, SPEICHERN
        clickAt(500, 300);
        clickAt(440, 550);
        EXPECT_EQ(extrasBytes(), k.afterFourColours) << k.before;
    }
}

// The two ways of turning differ on purpose: the button goes round and its path depends on the
// view, while the keys run from 1 to 3 in both views and stop there.
TEST(RulesOptionsPage, ThePageButtonLeadsRoundInTheNewViewAndPageDownReachesItInBoth) {
    struct Case { int32_t view; std::vector<int32_t> byButton; const char* why; };
    const Case cases[] = {{ViewNeu, {2, 3, 1}, "the new view: SEITE 2, SEITE 3, SEITE 1"},
                          {ViewKlassisch, {2, 1, 2}, "the classic view: between the first two, as always"}};
    for (const Case& k : cases) {
        openOptionsWith("rules-pages", "0,0,0," + std::to_string(k.view) + "\r\n");
        std::vector<int32_t> pages;
        for (int i = 0; i < 3; i++) {
            clickAt(325, 550);
            pages.push_back(loop.optionsPage);
        }
        EXPECT_EQ(pages, k.byButton) << k.why;
        // After three clicks the new view is back on page 1 but the classic view is on page 2, so
        // the page is set by hand to give the keys the same start.
        loop.optionsPage = 1;
        pages.clear();
        for (const char* key : {PageDownKey, PageDownKey, PageDownKey, PageUpKey, PageUpKey, PageUpKey}) {
            press(key);
            pages.push_back(loop.optionsPage);
        }
        EXPECT_EQ(pages, (std::vector<int32_t>{2, 3, 3, 2, 1, 1})) << k.why << ": Page Down and Page Up stop at the ends";
        // Set directly, since the classic view's button never arrives at page 3. From there it
        // leads to page 1 in both views.
        loop.optionsPage = 3;
        clickAt(325, 550);
        EXPECT_EQ(loop.optionsPage, 1) << k.why << ": the third page leads back to the first";
    }
}

// Choosing a preset shows its switches; a switch changed under it makes EIGENE of what was shown. SPEICHERN
// stores the preset and the switches, ZURUECK drops them.
TEST(RulesOptionsPage, ByMouseAPresetAndASwitchUnderIt) {
    openOptionsWith("rules-mouse", "0,0\r\n");
    clickAt(325, 550);                          // SEITE 2, SEITE 3
    clickAt(325, 550);
    ASSERT_EQ(loop.optionsPage, 3);
    std::vector<int32_t> presets;
    // From STANDARD (0) four steps right give 1, 2, 3 and round to 0; two steps left give 3 and 2.
    // The click after the check goes on from FAMILIE to KNEIPE.
    for (const int x : {PresetRightX, PresetRightX, PresetRightX, PresetRightX, PresetLeftX, PresetLeftX}) {
        clickAt(x, PresetY);
        presets.push_back(extras.rulePreset);
    }
    EXPECT_EQ(presets, (std::vector<int32_t>{PresetKneipe, PresetFamilie, PresetEigene, PresetStandard, PresetEigene,
                                             PresetFamilie}))
        << "the arrows go round";
    clickAt(PresetLeftX, PresetY);
    EXPECT_EQ(rulesInForce(), kneipe);
    clickAt(switchX, switchY(1));               // 8er weitergeben, under KNEIPE
    EXPECT_EQ(extras.rulePreset, PresetEigene);
    // The change starts from the preset's switches and not from the stored own ones, which are all
    // off here: had those been taken, only eightsPassOn would be on.
    HouseRules expected = kneipe;
    expected.eightsPassOn = 1;
    EXPECT_EQ(rulesInForce(), expected) << "KNEIPE's switches and the one changed";
    clickAt(switchX, switchY(0));               // 7er addieren off, under EIGENE
    expected.sevensAdd = 0;
    EXPECT_EQ(rulesInForce(), expected);
    // Twelve clicks: OPTIONEN, two page buttons, six arrows, one more arrow and two switches. The
    // count is taken before SPEICHERN is clicked, and a click added above has to be added here
    // too.
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>(12, int(SoundId::Click))) << "OPTIONEN and every click since";
    clickAt(440, 550);                          // SPEICHERN
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    // 3 for EIGENE, then sevensAdd off and eightsPassOn, noBubeOnBube and asSkips on. The four
    // switches after them are off and therefore left out.
    EXPECT_EQ(extrasBytes(), "0,0,0,0,3,0,1,1,1\r\n");

    clickAt(555, 120);                          // once more: FAMILIE, then ZURUECK
    loop.optionsPage = 3;
    clickAt(PresetLeftX, PresetY);
    // The arrow changes extras at once, before anything is stored, so ZURUECK has to undo it in
    // memory and not merely skip the save.
    EXPECT_EQ(extras.rulePreset, PresetFamilie);
    clickAt(560, 550);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    EXPECT_EQ(extras.rulePreset, PresetEigene) << "the stored rules are back";
    EXPECT_EQ(rulesInForce(), expected);
    EXPECT_EQ(extrasBytes(), "0,0,0,0,3,0,1,1,1\r\n");
}

// The switches show the rules in force, greyed under a preset: the page differs by the preset alone.
TEST(RulesOptionsPage, ASwitchShowsTheRuleInForceGreyedUnderAPreset) {
    openOptionsWith("rules-look", "0,0,0,0,1\r\n");
    loop.optionsPage = 3;
    runFrames(1);
    const Image underKneipe = headless::shownPage();
    clickAt(PresetLeftX, PresetY);              // STANDARD
    headless::setMouse(10, 590, 0);
    runFrames(1);
    const Image underStandard = headless::shownPage();
    // The switches now hold the same values as under KNEIPE and only the preset differs, so a
    // difference at a switch between these two pictures can come only from the greying.
    extras.rulePreset = PresetEigene;           // KNEIPE's switches set one by one
    extras.ownRules = kneipe;
    runFrames(1);
    const Image underEigene = headless::shownPage();
    for (int row = 0; row < 8; row++) {
        // A band of 12 pixels either way stays within a row's 32, so no comparison takes in a
        // neighbouring switch.
        const int top = switchY(row) - 12, bottom = switchY(row) + 12;
        EXPECT_FALSE(sameRegion(underKneipe, underEigene, 565, top, 619, bottom)) << row << ": greyed under KNEIPE";
        // Both pages are greyed, so a row differs only where the value does. KNEIPE has rows 0, 2
        // and 3 on and STANDARD has none, which leaves row 1 and rows 4 to 7 alike.
        EXPECT_EQ(sameRegion(underKneipe, underStandard, 565, top, 619, bottom), row == 1 || row > 3)
            << row << ": KNEIPE's switches 7er addieren, Kein Bube auf Bube, Ass setzt aus show AN";
    }
    EXPECT_TRUE(sameRegion(underKneipe, underEigene, 170, 260, 560, 530)) << "the names and examples stay as they are";
}

// Keys as on the other pages: Tab in reading order with labels read aloud, the arrows between the rows, Return.
TEST(RulesOptionsPage, ByKeysInTheClassicView) {
    openOptionsWith("rules-keys", "0,0,0,1\r\n");
    // By Page Down, because the classic view's page button does not lead to the third page.
    press(PageDownKey);
    press(PageDownKey);
    ASSERT_EQ(loop.optionsPage, 3);
    // The bound of eight ends the search if INFOS never gets the focus, so the test fails on the
    // labels below instead of hanging.
    for (int i = 0; i < 8 && std::string(focusLabel()) != "INFOS"; i++) press(TabKey);
    press(TabKey);                              // from the menu bar into the page, at its first control
    std::vector<std::string> seen{std::string(focusLabel())};
    for (int i = 0; i < 12; i++) {
        press(TabKey);
        seen.emplace_back(focusLabel());
    }
    // One label for the first control and twelve for the Tabs after it. The letters are single
    // bytes, and a literal is split after a hex escape when the next letter is itself a hex digit:
    // without the split, \xE4 followed by "chste" would take the c into the number.
    const std::vector<std::string> order = {
        "HAUSREGELN ZUR\xDC" "CK: STANDARD", "HAUSREGELN WEITER: STANDARD",
        "7er addieren: AUS. 7 auf 7: der N\xE4" "chste zieht vier.", "8er weitergeben: AUS. 8 auf 8: nun setzt der andere aus.",
        "Kein Bube auf Bube: AUS. Auf einen Buben darf kein Bube.", "Ass setzt aus: AUS. As gelegt: der N\xE4" "chste setzt aus.",
        "Gezogene Karte legen: AUS. Passt die Gezogene: gleich legen.", "Bis eine passt: AUS. Ziehen, bis eine Karte passt.",
        "Mau sagen: AUS. Wer nicht Mau sagt, zieht zwei.",
        "Bube zum Schluss z\xE4hlt doppelt: AUS. Letzte Karte ein Bube: doppelt.", "SEITE 1", "SPEICHERN", "ZUR\xDC" "CK"};
    EXPECT_EQ(seen, order);
    while (std::string(focusLabel()) != order[1]) press(TabKey);
    press(ReturnKey, 2);                        // KNEIPE, and a frame that shows it
    EXPECT_EQ(extras.rulePreset, PresetKneipe);
    EXPECT_EQ(std::string(focusLabel()), "HAUSREGELN WEITER: KNEIPE");
    press(DownKey);
    EXPECT_EQ(std::string(focusLabel()), "7er addieren: AN. 7 auf 7: der N\xE4" "chste zieht vier.");
    // Down twice from row 0 reaches row 2 and Up returns to row 1, which shows that the arrows
    // move one row at a time in both directions.
    press(DownKey);
    press(DownKey);
    press(UpKey);
    EXPECT_EQ(std::string(focusLabel()), "8er weitergeben: AUS. 8 auf 8: nun setzt der andere aus.");
    press(SpaceKey, 2);
    EXPECT_EQ(extras.rulePreset, PresetEigene);
    EXPECT_EQ(std::string(focusLabel()), "8er weitergeben: AN. 8 auf 8: nun setzt der andere aus.");
    // More presses than the page has rows, so the focus is pushed against the end.
    for (int i = 0; i < 20; i++) press(DownKey);
    EXPECT_EQ(loop.screenState, ScreenState::Options) << "the arrows keep to the page";
    while (std::string(focusLabel()) != "SPEICHERN") press(TabKey);
    press(ReturnKey);
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    // The leading 1 among the older items is the classic view, which the save must keep. KNEIPE's
    // three switches and the added eightsPassOn make up the first four, so the line ends after
    // them.
    EXPECT_EQ(extrasBytes(), "0,0,0,1,3,1,1,1,1\r\n");
}

// With BUBENWUNSCH_SHOTS set, the page for the README (docs/options_regeln.png), its classic twin, and the
// focus on a switch.
TEST(RulesOptionsPage, Pictures) {
    for (int32_t view : {ViewNeu, ViewKlassisch}) {
        // FAMILIE with bubeLastDouble set among the own switches, so the file holds a switch that
        // the preset shown does not have.
        openOptionsWith("rules-page-shot", "0,0,0," + std::to_string(view) + ",2,0,0,0,0,0,0,0,1\r\n");
        loop.optionsPage = 3;
        headless::setMouse(PresetRightX, PresetY, 0);
        runFrames(1);
        // getenv gives null when the variable is not set. Then no file is written, but the focus
        // is still moved and checked.
        const char* out = std::getenv("BUBENWUNSCH_SHOTS");
        const std::string name = view == ViewNeu ? "/options_regeln" : "/options_regeln_klassisch";
        if (out) headless::savePage(std::string(out) + name + ".bmp");
        for (int i = 0; i < 12 && std::string(focusLabel()).substr(0, 5) != "Kein "; i++) press(TabKey);
        // Nineteen characters reach just past the colon, so the comparison leaves out whether the
        // switch reads AN or AUS.
        EXPECT_EQ(std::string(focusLabel()).substr(0, 19), "Kein Bube auf Bube:");
        if (out) headless::savePage(std::string(out) + name + "_focus.bmp");
    }
}
