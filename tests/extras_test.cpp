// extras_test.cpp -- the second options page and data/extras.dat: the computer's strength and the four-colour deck
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/opponent.h"
#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screen_check.h"
#include "store/extras.h"
#include "store/gamelog.h"

namespace {

namespace fs = std::filesystem;

// The game on the repository's pictures, its files in a fresh folder holding the given settings line.
std::string gameWith(const std::string& name, const std::string& settingsLine) {
    // The order matters: gameFolder is asked for only after startScreens, and the settings line
    // has to be on disk before loadSettingsAndScores reads it. A test that writes data/extras.dat
    // after this returns has changed the file but not yet the loaded options.
    startScreens(name, 1);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, settingsLine);
    loadSettingsAndScores();
    return folder;
}

// Expects the main menu on the screen. A failing ASSERT_EQ leaves only this helper, so the calling
// test carries on with its next line.
void openSecondPage() {
    clickAt(555, 120);                          // OPTIONEN on the menu bar
    clickAt(325, 550);                          // SEITE 2
    ASSERT_EQ(loop.optionsPage, 2);
}

}  // namespace

// Each item is checked by itself: in "-1,1" the level falls back to 0 while the deck keeps its 1.
// 99999999999 is beyond the int32_t maximum of 2147483647, so it must end up out of range rather
// than wrap round to some valid level.
TEST(ExtrasFile, ReadsItsItemsLikeTheSettingsFile) {
    struct Case { const char* bytes; int32_t level, fourColour; const char* why; };
    const Case cases[] = {
        {"1,1\r\n", 1, 1, "the usual line"},
        {"", 0, 0, "an empty file"},
        {"2", 2, 0, "a short file: the missing item is 0"},
        {"2,0,7,7\r\n", 2, 0, "items of later options are left for them"},
        {"3,2\r\n", 0, 0, "values the options do not have fall back to 0"},
        {"-1,1\r\n", 0, 1, "a negative level too"},
        {"99999999999,1", 0, 1, "a huge number saturates, and is then out of range"},
        {" 1\r\n\t1", 1, 1, "blanks and line ends between items"},
    };
    for (const Case& k : cases) {
        // Without the reset a value left by the case before could pass for one read from these
        // bytes, for instance the 1 of the first case in the empty file.
        resetAll();
        readExtras(k.bytes);
        EXPECT_EQ(extras.computerLevel, k.level) << k.why;
        EXPECT_EQ(extras.fourColourDeck, k.fourColour) << k.why;
    }
    // Only two items are set and only two are written; the later ones appear in the text when one
    // of them is not 0, as the classic view in "1,1,0,1" further down.
    extras = {2, 1};
    EXPECT_EQ(extrasFileText(), "2,1\r\n");
}

TEST(ExtrasFile, AGameThatKeepsTheDefaultsNeverMakesTheFile) {
    const std::string folder = gameWith("extras-defaults", "1,0,0,0,5,1,0\r\n");
    fs::remove(folder + "/data/extras.dat");    // the defaults, not the fixture's classic view
    // gameWith has already loaded the fixture's options, so removing the file is not enough: the
    // second load puts the defaults in their place.
    loadSettingsAndScores();
    clickAt(555, 120);                          // OPTIONEN, sound off, SPEICHERN
    clickAt(500, 250);
    clickAt(440, 550);
    clickAt(60, 120);                           // a logged game: its start saves the raised log number
    runFrames(3);
    // Two saves show in this line: the first item went from 1 to 0 with the sound switch, the last
    // from 0 to 1 with the log number.
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,5,1,1\r\n");
    EXPECT_FALSE(fs::exists(folder + "/data/extras.dat"));
    const std::string log = fileBytes(folder + "/Protokolle/Protokoll_1.txt");
    // The match runs from the card count over the blank line to the start of the log, so any line
    // put between them would break it.
    EXPECT_NE(log.find(" + Karten zu Beginn: 5\r\n\r\nProtokoll Start"), std::string::npos)
        << "a NORMAL game logs no strength line";
}

TEST(SecondOptionsPage, ItsButtonsChangeTheExtrasAndSaveWritesBothFiles) {
    const std::string folder = gameWith("extras-page", "1,0,0,0,5,0,0\r\n");
    openSecondPage();
    std::vector<int32_t> levels;
    // From NORMAL (0) the clicks give 1, 2, 0, 1. The fourth shows that the cycle goes on after
    // wrapping, and leaves STARK as the 1 that begins the saved extras.dat.
    for (int i = 0; i < 4; i++) {
        clickAt(500, 250);                      // the strength button cycles
        levels.push_back(extras.computerLevel);
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{LevelStark, LevelMeister, LevelNormal, LevelStark}));
    // The switch is drawn from (450, 285), so this is the last pixel of a button 100 wide and 34
    // high; one pixel further would miss it.
    clickAt(549, 318);                          // the four-colour switch, its bottom-right corner
    EXPECT_EQ(extras.fourColourDeck, 1);
    clickAt(325, 550);                          // SEITE 1, and the first page's sound switch
    EXPECT_EQ(loop.optionsPage, 1);
    clickAt(500, 250);
    EXPECT_EQ(settings.soundOn, 0);
    clickAt(440, 550);                          // SPEICHERN on the first page saves the second's options too
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "1,1,0,1\r\n") << "the fixture's classic view stays";
    EXPECT_EQ(fileBytes(folder + "/data/settings.dat"), "0,0,0,0,5,0,0\r\n") << "settings.dat keeps its own line";
    // The nine are OPTIONEN, SEITE 2, four strength clicks, the four-colour switch, SEITE 1 and
    // the sound switch, which still sounds while turning the sound off.
    EXPECT_EQ(headless::soundsPlayed(), std::vector<int>(9, 1))
        << "every button clicks, SPEICHERN no more: sound is off by then";
}

TEST(SecondOptionsPage, BackAndTheMenuBarDropTheChangesOfBothPages) {
    struct Case { int x, y; const char* why; };
    const Case cases[] = {{560, 550, "ZURUECK"}, {555, 120, "OPTIONEN on the menu bar"}};
    for (const Case& k : cases) {
        const std::string folder = gameWith("extras-back", "1,0,0,0,5,0,0\r\n");
        // Written after the options were loaded, so it is opening OPTIONEN that must read it: the
        // one strength click below gives NORMAL only when it starts from MEISTER.
        std::ofstream(folder + "/data/extras.dat", std::ios::binary) << "2,0\r\n";
        clickAt(555, 120);
        clickAt(500, 250);                      // sound off on the first page
        clickAt(325, 550);
        clickAt(500, 250);                      // MEISTER becomes NORMAL, and four colours on
        clickAt(500, 300);
        EXPECT_EQ(extras, (Extras{LevelNormal, 1})) << k.why;
        clickAt(k.x, k.y);
        EXPECT_EQ(settings.soundOn, 1) << k.why;
        EXPECT_EQ(extras, (Extras{LevelMeister, 0})) << k.why << ": the stored options are back";
        EXPECT_EQ(fileBytes(folder + "/data/extras.dat"), "2,0\r\n") << k.why;
        EXPECT_EQ(loop.optionsPage, 1) << k.why << ": options open on their first page";
    }
}

TEST(SecondOptionsPage, ShowsItsRowsInTheFirstPagesStyle) {
    gameWith("extras-look", "1,0,0,0,5,0,0\r\n");
    // The line has no fourth item, so the view is 0, the new one; that is why the page is expected
    // to show NEU and SEITE 3.
    std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << "2,1\r\n";
    const char* out = std::getenv("BUBENWUNSCH_SHOTS");
    if (out) {                                  // the first page, for the README
        clickAt(555, 120);
        headless::setMouse(470, 500, 0);
        runFrames(1);
        headless::savePage(std::string(out) + "/options page 1.bmp");
        // Back to the menu, so that openSecondPage starts from the same screen whether or not
        // pictures are saved.
        loop.screenState = ScreenState::MainMenu;
    }
    openSecondPage();
    // Outside the compared region, so the pointer rests on none of the buttons.
    headless::setMouse(10, 590, 0);
    runFrames(1);
    // A copy, not a reference: drawing the expected page afterwards cannot change it.
    const Image shown = headless::shownPage();
    if (out) headless::savePage(std::string(out) + "/options page 2.bmp");
    const Image expected = referencePage([] {
        drawImage(panelOptionsImage, 170, 175, DrawMode::Transparent);
        drawShownText(175, 200, "---------------- MEHR OPTIONEN -------------", 255);
        // The texts are Latin-1, \xC4 being the A umlaut. A hex escape swallows every hex digit
        // after it; R is none, but before a letter from A to F the literal must be split.
        drawShownText(200, 245, "COMPUTER-ST\xC4RKE:", 255);
        drawShownText(200, 295, "VIERFARBIGES BLATT:", 255);
        drawShownText(200, 345, "VORLESEN:", 255);
        drawShownText(200, 395, "ANSICHT:", 255);
        drawImage(buttonImages[ButtonMeister], 450, 235, DrawMode::Transparent);
        drawImage(buttonImages[ButtonJa], 450, 285, DrawMode::Transparent);
        drawImage(buttonImages[ButtonNein], 450, 335, DrawMode::Transparent);
        drawImage(buttonImages[ButtonNeu], 450, 385, DrawMode::Transparent);
        drawImage(buttonImages[ButtonSeite3], 275, 535, DrawMode::Transparent);   // the new view goes on to REGELN
        drawImage(buttonImages[ButtonSpeichern], 395, 535, DrawMode::Transparent);
        drawImage(buttonImages[ButtonZurueck], 515, 535, DrawMode::Transparent);
    });
    EXPECT_TRUE(sameRegion(shown, expected, 170, 175, 639, 577)) << "the whole panel";
}

TEST(ComputerStrength, TheStoredLevelPlaysFromTheNextGameAndIsLogged) {
    struct Case { const char* extrasLine; int32_t level; const char* logLine; };
    const Case cases[] = {
        {"1,0\r\n", LevelStark, " + Computer-St\xE4rke: Stark\r\n"},
        {"2,0\r\n", LevelMeister, " + Computer-St\xE4rke: Meister\r\n"},
    };
    for (const Case& k : cases) {
        // The third item gives the computer the first turn and the sixth turns the log on, without
        // which there would be no Protokoll_1.txt to read.
        const std::string folder = gameWith("extras-level", "0,0,1,0,5,1,0\r\n");
        // No options page is opened here, so the level can reach the opponent only if STARTEN
        // itself reads the file.
        std::ofstream(folder + "/data/extras.dat", std::ios::binary) << k.extrasLine;
        clickAt(60, 120);                       // STARTEN: the computer begins
        EXPECT_EQ(opponent.level, k.level);
        const std::string log = fileBytes(folder + "/Protokolle/Protokoll_1.txt");
        EXPECT_NE(log.find(std::string(" + Karten zu Beginn: 5\r\n") + k.logLine + "\r\nProtokoll Start"),
                  std::string::npos)
            << k.logLine;
    }
}

TEST(FourColourDeck, TheTableAndTheWishUseItWhenChosen) {
    struct Case { int32_t fourColour; const CardFaces* faces; const Slots<Image, 4>* suits; const char* why; };
    // The cases hold addresses, not pictures: the four-colour deck is read only when a game
    // starts, after this table is built.
    const Case cases[] = {{0, &cardImages, &suitImages, "two colours"},
                          {1, &fourColourCardImages, &fourColourSuitImages, "four colours"}};
    for (const Case& k : cases) {
        const std::string folder = gameWith("four-colour", "0,1,0,0,5,0,0\r\n");
        // The game reads the four-colour pictures from its own folder, hence the link. Creating it
        // fails if it already exists, so the second case depends on gameWith handing out a fresh
        // folder under the same name.
        fs::create_directory_symlink(std::string(SOURCE_DIR) + "/data/images", folder + "/data/images");
        std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << "0," << k.fourColour << ",0,1\r\n";   // classic view
        clickAt(60, 120);                       // STARTEN: the human begins
        ASSERT_EQ(loop.screenState, ScreenState::Game);
        // Set directly instead of playing up to a Bube; the frame run below is what brings the
        // wish onto the page.
        game.computerWish = 1;                  // a Pik wish in force, as after the computer's Bube
        game.wishedSuit = Pik;
        headless::setMouse(10, 590, 0);
        runFrames(1);
        const Image shown = headless::shownPage();
        if (const char* out = std::getenv("BUBENWUNSCH_SHOTS")) headless::savePage(std::string(out) + "/" + k.why + ".bmp");
        const Image expected = referencePage([&] {
            // The expected cards come from the deal in play, so the test holds for any deal. Stack
            // and hands count from 1.
            const Card open = stack[1], first = hands.cards[Human][1], theirs = hands.cards[Computer][1];
            drawImage(tableImage, 60, 170, DrawMode::Transparent);
            drawImage((*k.faces)[first.value][first.suit], 90, 210, DrawMode::Transparent);
            drawImage((*k.faces)[theirs.value][theirs.suit], 480, 210, DrawMode::Transparent);
            drawImage((*k.faces)[open.value][open.suit], 347, 325, DrawMode::Transparent);
            drawImage(wishBoxImage, 305, 500, DrawMode::Transparent);
            drawText(315, 515, "Wunsch:", 255);
            drawImage((*k.suits)[Pik], 405, 507, DrawMode::Transparent);
        });
        // Only the top 30 rows are compared, because the next card of the hand covers the rest.
        // The open card lies free and is compared whole, 70 by 95 pixels.
        EXPECT_TRUE(sameRegion(shown, expected, 90, 210, 159, 239)) << k.why << ": the human's first card, its top";
        EXPECT_TRUE(sameRegion(shown, expected, 480, 210, 549, 239)) << k.why << ": the computer's, face up";
        EXPECT_TRUE(sameRegion(shown, expected, 347, 325, 416, 419)) << k.why << ": the open card";
        EXPECT_TRUE(sameRegion(shown, expected, 405, 507, 436, 538)) << k.why << ": the wished suit";
    }
    // The loop below indexes both pictures with one counter, so their sizes must agree first. One
    // differing pixel is enough; were the decks alike, the cases above could not tell which one
    // was drawn.
    ASSERT_EQ(fourColourCardImages[1][Pik].pixels.size(), cardImages[1][Pik].pixels.size());
    bool differ = false;
    for (size_t i = 0; i < cardImages[1][Pik].pixels.size(); i++)
        differ |= cardImages[1][Pik].pixels[i] != fourColourCardImages[1][Pik].pixels[i];
    EXPECT_TRUE(differ) << "Pik looks different in the four-colour deck";
    // Has to come last, as the comparisons above still need the pictures' pixels.
    releaseAssets();
    EXPECT_EQ(headless::liveImages(), 0) << "the four-colour deck read at the game's start goes with the rest";
    EXPECT_EQ(headless::emptyImagesDestroyed(), 0);
}
