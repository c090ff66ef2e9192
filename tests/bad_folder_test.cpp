// bad_folder_test.cpp -- a damaged game folder: the game starts, plays, saves and quits whatever is missing or broken
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "game/rules/cards.h"
#include "game/rules/rules.h"
#include "gfx/assets.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "store/sound.h"
#include "testkit.h"

namespace {

namespace fs = std::filesystem;

const std::string shippedData = std::string(SOURCE_DIR) + "/data";
const std::string goodSettings = "1,0,0,0,5,1,4\r\n";   // sound, 5 cards, logging on, last log number 4

// Makes eight lines from "Anna",80 down to "Hanna",10, 90 bytes together. The cut in the middle
// and the points expected later depend on these lengths and values.
std::string goodScores() {
    std::string text;
    const char* names[] = {"Anna", "Bert", "Cora", "Dirk", "Emil", "Frida", "Gero", "Hanna"};
    for (int i = 0; i < 8; i++) text += "\"" + std::string(names[i]) + "\"," + std::to_string(80 - 10 * i) + "\r\n";
    return text;
}

// Binary mode keeps the line ends and byte counts exactly as given. Opening empties an existing
// file, and the stream closes at the end of the statement, so the bytes can be read back at once.
void putFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A complete game folder: the shipped pictures and sounds, fixed settings and scores, an empty Protokolle.
std::string gameFolderCopy(const std::string& name) {
    // Callers use the same name again in loops, and fs::copy reports an error for a file that
    // already exists, so this relies on tempFolder handing out a folder without the earlier
    // contents.
    const std::string folder = tempFolder(name);
    fs::create_directories(folder + "/data");
    fs::copy(shippedData + "/images", folder + "/data/images");
    fs::copy(shippedData + "/sounds", folder + "/data/sounds");
    putFile(folder + "/data/settings.dat", goodSettings);
    putFile(folder + "/data/score.dat", goodScores());
    fs::create_directories(folder + "/Protokolle");
    return folder;
}

// The order must match the names in damageName, which uses the value as an index.
enum class Damage { Missing, Empty, Truncated, WrongSize };
const Damage allDamage[] = {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::WrongSize};
const char* damageName(Damage d) {
    const char* names[] = {"missing", "empty", "truncated", "of the wrong size"};
    return names[int(d)];
}

struct Picture { const char* name; int width, height; };
// The true size of each file. wrongSize adds one to the width, and a size that differs from the
// real one here would no longer make the intended damage.
const Picture pictures[] = {{"items.bmp", 102, 212}, {"boxes.bmp", 875, 506}, {"back_1.bmp", 70, 95},
                            {"back_2.bmp", 70, 95},  {"back.bmp", 800, 600},  {"cards.bmp", 560, 380},
                            {"font.bmp", 394, 60},   {"kartenfeld.bmp", 652, 402}};
// The order is that of the sound numbers: sounds[id - 1] is the file expected in soundTable[id].
const char* const sounds[] = {"click.wav", "swash.wav", "tada.wav", "boo.wav", "score.wav", "error.wav"};

// A well-formed file that is not what the game expects: a bitmap one pixel too wide, a sound whose header
// promises ten times the samples it holds, settings and scores with items beyond the ones the game reads.
std::string wrongSize(const std::string& name, const std::string& bytes) {
    for (const Picture& p : pictures)
        if (name == p.name) {
            // Only the width is wrong: items.bmp becomes a proper 24-bit bitmap of 103 x 212. A
            // refusal can then come from the size alone, not from a broken header or missing rows.
            std::vector<unsigned char> bmp = makeBmp(p.width + 1, p.height, 24,
                                                     std::vector<uint32_t>(size_t(p.width + 1) * p.height, 0x336699));
            return std::string(bmp.begin(), bmp.end());
        }
    if (name.ends_with(".wav")) {
        std::string lying = bytes;
        // The claim is ten times the whole file, headers included. A file of 1000 bytes claims
        // 10000 = 0x2710, written lowest byte first as 10 27 00 00.
        const uint32_t claimed = uint32_t(bytes.size()) * 10;
        // Bytes 4 to 7 of a WAV file hold the length of the RIFF block.
        for (int i = 0; i < 4; i++) lying[size_t(4 + i)] = char(claimed >> (8 * i));
        // The length of the samples stands in the four bytes right behind the word "data", hence
        // the offset of 4 below. If the word is not found, only the outer length lies.
        const size_t data = bytes.find("data");
        if (data != std::string::npos)
            for (int i = 0; i < 4; i++) lying[data + 4 + size_t(i)] = char(claimed >> (8 * i));
        return lying;
    }
    // Ten items in the first line and a second line after it. Reading on past the seventh item, or
    // into the second line, would bring in a 9 or a 7 that no expected setting has.
    if (name == "settings.dat") return "0,1,1,0,4,0,2,9,9,9\r\n7,7,7,7,7,7,7\r\n";
    return bytes + bytes;                       // score.dat: sixteen entries
}

void damageFile(const std::string& path, Damage d) {
    // The contents are read before the switch, because putFile empties the file on opening and two
    // of the cases build the new bytes from the old ones.
    const std::string bytes = fileBytes(path);
    switch (d) {
    case Damage::Missing: fs::remove(path); break;
    case Damage::Empty: putFile(path, ""); break;
    // Half, rounded down: the 15 bytes of the good settings are cut to 7, the 90 bytes of the
    // scores to 45.
    case Damage::Truncated: putFile(path, bytes.substr(0, bytes.size() / 2)); break;
    case Damage::WrongSize: putFile(path, wrongSize(fs::path(path).filename().string(), bytes)); break;
    }
}

// The ending alone decides the folder; a name that is neither picture nor sound lies directly in
// data/.
std::string pathOf(const std::string& folder, const std::string& name) {
    if (name.ends_with(".bmp")) return folder + "/data/images/" + name;
    if (name.ends_with(".wav")) return folder + "/data/sounds/" + name;
    return folder + "/data/" + name;
}

std::vector<std::string> everyDataFile() {
    std::vector<std::string> names;
    for (const Picture& p : pictures) names.push_back(p.name);
    for (const char* s : sounds) names.push_back(s);
    names.push_back("settings.dat");
    names.push_back("score.dat");
    return names;
}

// An image counts as transparent only if it also has no spans, so pixels and spans must agree that
// there is nothing to draw. One without pixels fails.
bool allMask(const Image& img) {
    for (uint32_t p : img.pixels)
        if (p != MaskColour) return false;
    return !img.pixels.empty() && img.spans.empty();
}

bool anyDrawn(const Image& img) {
    for (uint32_t p : img.pixels)
        if (p != MaskColour) return true;
    return false;
}

// The images that come from one picture file, with the size each must keep.
std::vector<const Image*> imagesOf(const std::string& file) {
    // A choice of images, not the full list of what is cut from the sheet. An image added here
    // also needs its size in listedSizes.
    if (file == "items.bmp")
        return {&turnMarkerImage, &turnMarkerLitImage, &buttonHighlightImage, &iconFrameImage, &pointerImage,
                &arrowUpImage, &arrowDownHighlightImage, &arrowLeftImage, &arrowRightHighlightImage,
                &suitImages[1], &suitImages[2], &suitImages[3], &suitImages[4]};
    if (file == "boxes.bmp") return {&panelLargeImage, &panelWideImage, &panelOptionsImage, &wishBoxImage, &panelSpareImage};
    if (file == "back_1.bmp") return {&cardBackImages[1]};
    if (file == "back_2.bmp") return {&cardBackImages[2]};
    if (file == "back.bmp") return {&backgroundImage};
    if (file == "kartenfeld.bmp") return {&tableImage};
    if (file == "cards.bmp") return {&cardImages[1][1], &cardImages[5][2], &cardImages[8][4]};
    // font.bmp ends up here: its glyphs turn solid blue instead of transparent when it is missing,
    // so expectPictures checks them by themselves.
    return {};
}

struct Size { int width, height; };
// The key is the address of the global image, so the table finds the size for the very pointer
// imagesOf returns. An image without an entry makes sizes.at throw in expectPictures.
std::map<const Image*, Size> listedSizes() {
    return {{&turnMarkerImage, {32, 32}},       {&turnMarkerLitImage, {32, 32}},  {&buttonHighlightImage, {100, 34}},
            {&iconFrameImage, {39, 39}},        {&pointerImage, {26, 26}},        {&arrowUpImage, {32, 16}},
            {&arrowDownHighlightImage, {32, 16}}, {&arrowLeftImage, {16, 32}},    {&arrowRightHighlightImage, {16, 32}},
            {&suitImages[1], {32, 32}},         {&suitImages[2], {32, 32}},       {&suitImages[3], {32, 32}},
            {&suitImages[4], {32, 32}},         {&panelLargeImage, {400, 354}},   {&panelWideImage, {402, 149}},
            {&panelOptionsImage, {470, 403}},   {&wishBoxImage, {150, 45}},       {&panelSpareImage, {268, 96}},
            {&cardBackImages[1], {70, 95}},     {&cardBackImages[2], {70, 95}},   {&backgroundImage, {800, 600}},
            {&tableImage, {652, 402}},          {&cardImages[1][1], {70, 95}},    {&cardImages[5][2], {70, 95}},
            {&cardImages[8][4], {70, 95}}};
}

// What the images hold after start-up when the files in `broken` could not be used.
void expectPictures(const std::vector<std::string>& broken, const std::string& why) {
    const auto sizes = listedSizes();
    for (const Picture& p : pictures) {
        const bool bad = std::find(broken.begin(), broken.end(), p.name) != broken.end();
        // A broken file may touch only its own images: they keep their size and become
        // transparent, while those of the other files must still show something.
        for (const Image* img : imagesOf(p.name)) {
            const Size s = sizes.at(img);
            EXPECT_EQ(img->width, s.width) << why << ": " << p.name;
            EXPECT_EQ(img->height, s.height) << why << ": " << p.name;
            if (bad) {
                EXPECT_TRUE(allMask(*img)) << why << ": an image of " << p.name << " is transparent";
            } else {
                EXPECT_TRUE(anyDrawn(*img)) << why << ": an image of " << p.name << " still shows";
            }
        }
    }
    const bool noFont = std::find(broken.begin(), broken.end(), "font.bmp") != broken.end();
    const bool noItems = std::find(broken.begin(), broken.end(), "items.bmp") != broken.end();
    // One glyph from each of the three font rows. The assertions in this loop leave the function
    // when they fail, so the pixel counts below are not taken from a glyph of the wrong size.
    for (int k : {1, 33, 95}) {
        ASSERT_EQ(glyphImages[k].width, 10);
        ASSERT_EQ(glyphImages[k].height, 18);
        int blue = 0;
        for (uint32_t px : glyphImages[k].pixels) blue += px == 0x0000FF;
        if (noFont) {
            EXPECT_EQ(blue, 10 * 18) << why << ": glyph " << k << " is a solid blue block";
        } else {
            EXPECT_LT(blue, 10 * 18) << why << ": glyph " << k << " has its shape";
        }
    }
    // JA on a button: letters only when items.bmp is gone, and two blocks when the font is gone too.
    int blue = 0, mask = 0, other = 0;
    // Each pixel raises exactly one of the three counters: letter, transparent, or the button's
    // own colours.
    for (uint32_t px : buttonImages[ButtonJa].pixels) (px == 0x0000FF ? blue : px == MaskColour ? mask : other)++;
    // The four combinations of the two files are told apart here, because a button is made from
    // both. With neither, JA is two full cells, 2 * 10 * 18 = 360 blue pixels.
    if (noItems) {
        EXPECT_EQ(other, 0) << why << ": a button without items.bmp holds only its letters";
        if (noFont) {
            EXPECT_EQ(blue, 2 * 10 * 18) << why;
        }
    } else {
        EXPECT_GT(other, 1000) << why << ": the blank button shows";
    }
}

// What one trip through the game saw.
struct Tour {
    int frames = 0;                             // frames run before Escape
    bool gameDealt = false;                     // a game was running with cards on the table
    bool gameEnded = false;                     // the result screen came up
    std::map<ScreenState, int> seen;            // frames spent on each screen
    bool quitCleanly = false;                   // Escape ended the loop, shutDown closed the window
};

// The screen is noted after each frame, so the counts tell what the frame led to. A failed
// assertion leaves only this function; the tour itself goes on with its next step.
void runCounting(Tour& t, int count) {
    for (int i = 0; i < count; i++) {
        ASSERT_TRUE(runFrame()) << "the game quit by itself after " << t.frames << " frames";
        t.frames++;
        t.seen[loop.screenState]++;
        // Stays true once set, so a later result screen or a game without cards does not wipe out
        // that a game was dealt.
        if (loop.screenState == ScreenState::Game && game.gameInProgress && stackCount() > 0) t.gameDealt = true;
        if (loop.screenState == ScreenState::Result) t.gameEnded = true;
    }
}

// Takes two frames: one with the pointer in place and the button up, one with it down. The button
// is let go after the second without a frame of its own; the next frame run sees it up, so the
// next click is a fresh press.
void clickCounting(Tour& t, int x, int y) {
    headless::setMouse(x, y, 0);
    runCounting(t, 1);
    headless::setMouse(x, y, LeftButton);
    runCounting(t, 1);
    headless::setMouse(x, y, 0);
}

// Start-up, a few hundred frames over every screen and a game with three draws, then Escape and shutdown.
Tour tourTheGame(const std::function<void()>& afterStartUp = {}) {
    Tour t;
    startUp();
    // The callback runs when start-up has loaded everything and no frame has run yet, so it sees
    // the files' effect before the game changes anything. An empty function is skipped.
    if (afterStartUp) afterStartUp();
    headless::setMouse(400, 300, 0);
    runCounting(t, 5);
    clickCounting(t, 60, 120);                  // STARTEN
    for (int draw = 0; draw < 3; draw++) {
        runCounting(t, 150);                    // the computer's turn takes 142 frames
        // The 150 frames have already run here, so a tour without cards still makes 5 + 2 + 450 +
        // 20 + 4 * 32 = 605 frames. With three draws it is 6 more.
        if (loop.screenState != ScreenState::Game) continue;   // a game without cards is over at once
        EXPECT_TRUE(cardsHold());
        clickCounting(t, 380, 460);             // ZIEHEN
    }
    runCounting(t, 20);
    // STARTEN comes last so that a second game begins after the other screens were seen. The tests
    // that log games count on exactly two starts in a tour.
    const int screens[][2] = {{180, 120}, {555, 120}, {700, 120}, {60, 120}};   // HIGHSCORE, OPTIONEN, INFOS, STARTEN
    for (const auto& at : screens) {
        clickCounting(t, at[0], at[1]);
        runCounting(t, 30);
    }
    headless::pressKey(27);
    // The frame after Escape must report the end. The result is kept rather than asserted, so that
    // shutDown still runs when it is wrong.
    t.quitCleanly = !runFrame();
    shutDown();
    // Can only be asked after shutDown: the window must be closed by then, and no image destroyed
    // a second time.
    t.quitCleanly = t.quitCleanly && !headless::isOpen() && headless::emptyImagesDestroyed() == 0;
    return t;
}

// cardsDealt is what the settings lead to, not what the tour saw: with a start count of 0 there is
// nothing to deal, and the game must go straight to the result screen.
void expectPlayedThrough(const Tour& t, bool cardsDealt, const std::string& why) {
    EXPECT_TRUE(t.quitCleanly) << why << ": Escape ends the loop and shutDown closes the window";
    EXPECT_GE(t.frames, 300) << why;
    EXPECT_GT(t.seen.count(ScreenState::Highscore), 0u) << why;
    EXPECT_GT(t.seen.count(ScreenState::Options), 0u) << why;
    EXPECT_GT(t.seen.count(ScreenState::Info), 0u) << why;
    if (cardsDealt) {
        EXPECT_TRUE(t.gameDealt) << why << ": a game was dealt and played";
    } else {
        EXPECT_FALSE(t.gameDealt) << why << ": no cards to deal";
        EXPECT_TRUE(t.gameEnded) << why << ": a game without cards ends in its first frame";
    }
}

// Only points the game at the folder; nothing is loaded until the tour calls startUp, so files may
// still be changed in between.
void startIn(const std::string& folder) {
    resetAll();
    headless::setGameFolder(folder);
}



// Settings and scores as the game must read them from the damaged file.
struct Expected { int32_t soundOn, showOpponentCards, computerBegins, cardsAtStart, logGames, logCounter; int entries; };

Expected expectedSettings(const std::string& file, Damage d) {
    // These are the values of goodSettings and eight scores. The fourth item of the file has no
    // field here and is not compared. Damage to a picture or sound leaves the whole set as it is.
    Expected e{1, 0, 0, 5, 1, 4, 8};            // untouched files
    if (file == "settings.dat") {
        // Without a readable settings file each value is 0, including the start count, which later
        // means a game without cards. The scores lie in their own file and stay complete.
        if (d == Damage::Missing || d == Damage::Empty) e = {0, 0, 0, 0, 0, 0, 8};
        if (d == Damage::Truncated) e = {1, 0, 0, 0, 0, 0, 8};   // "1,0,0,0" of "1,0,0,0,5,1,4\r\n"
        // The items are 0,1,1,0,4,0,2; leaving out the fourth gives sound off, two switches on, 4
        // cards, logging off and log number 2.
        if (d == Damage::WrongSize) e = {0, 1, 1, 4, 0, 2, 8};   // the first seven items
    }
    if (file == "score.dat") {
        if (d == Damage::Missing || d == Damage::Empty) e.entries = 0;
        // The first four lines take 11 bytes each, 44 together, so byte 45 is only the opening
        // quote of Emil's line and must not become an entry. Doubled scores need no case: the
        // first eight of the sixteen are the usual ones.
        if (d == Damage::Truncated) e.entries = 4;             // the first 45 of 90 bytes: four whole entries
    }
    return e;
}

void expectSettingsAndScores(const Expected& e, const std::string& why) {
    EXPECT_EQ(settings.soundOn, e.soundOn) << why;
    EXPECT_EQ(settings.showOpponentCards, e.showOpponentCards) << why;
    EXPECT_EQ(settings.computerBegins, e.computerBegins) << why;
    EXPECT_EQ(settings.cardsAtStart, e.cardsAtStart) << why;
    EXPECT_EQ(settings.logGames, e.logGames) << why;
    EXPECT_EQ(settings.logCounter, e.logCounter) << why;
    const char* names[] = {"Anna", "Bert", "Cora", "Dirk", "Emil", "Frida", "Gero", "Hanna"};
    for (int i = 1; i <= e.entries; i++) {
        EXPECT_EQ(highscores[i].name, names[i - 1]) << why << ": entry " << i;
        // Entries count from 1 here but from 0 in goodScores, so 80 - 10 * (i - 1) becomes 90 - 10
        // * i: entry 1 has 80 points and entry 8 has 10.
        EXPECT_EQ(highscores[i].points, 90 - 10 * i) << why << ": entry " << i;
    }
    // The places behind the last entry read must be blank, so remains of a half-read line or of an
    // earlier round show up.
    for (int i = e.entries + 1; i <= 8; i++) {
        EXPECT_EQ(highscores[i].name, "") << why << ": entry " << i;
        EXPECT_EQ(highscores[i].points, 0) << why << ": entry " << i;
    }
}

}  // namespace

TEST(BadFolder, EachDataFileDamagedAlone) {
    // Sixteen files in four kinds of damage make 64 tours, each in a newly filled folder, so no
    // damage carries over to the next.
    for (const std::string& file : everyDataFile()) {
        for (Damage d : allDamage) {
            const std::string why = file + " " + damageName(d);
            const std::string folder = gameFolderCopy("bad-one");
            damageFile(pathOf(folder, file), d);
            startIn(folder);
            const bool isPicture = file.ends_with(".bmp");
            const Expected want = expectedSettings(file, d);
            // The checks run inside the tour, right after start-up, because the games played later
            // raise the log number and can change the settings.
            const Tour t = tourTheGame([&] {
                expectPictures(isPicture ? std::vector<std::string>{file} : std::vector<std::string>{}, why);
                expectSettingsAndScores(want, why);
                // The table names the path whether or not the file can be used: a missing sound
                // must not move or blank its entry.
                for (int id = 1; id <= 6; id++)
                    EXPECT_EQ(soundTable[id].path, folder + "/data/sounds/" + sounds[id - 1]) << why;
            });
            // Only settings.dat can bring the start count to 0, when it is missing, empty or cut.
            // Its wrong-sized form still gives 4 cards.
            expectPlayedThrough(t, want.cardsAtStart > 0, why);
            if (want.soundOn) {
                EXPECT_FALSE(headless::soundsPlayed().empty()) << why << ": sounds are still asked for";
            }
            // The log number starts at 4, so the two starts of the tour write files 5 and 6. With
            // any damage to settings.dat logging is off, and the folder has to stay empty.
            if (want.logGames) {
                EXPECT_TRUE(fileBytes(folder + "/Protokolle/Protokoll_5.txt").starts_with(std::string(TitleBanner) + "\r\n"))
                    << why << ": the game was logged";
                EXPECT_TRUE(fs::exists(folder + "/Protokolle/Protokoll_6.txt")) << why << ": so was the second STARTEN";
            } else {
                EXPECT_TRUE(namesIn(folder + "/Protokolle").empty()) << why;
            }
        }
    }
}

TEST(BadFolder, EveryDataFileDamagedAtOnce) {
    for (Damage d : allDamage) {
        const std::string why = std::string("all files ") + damageName(d);
        const std::string folder = gameFolderCopy("bad-all");
        for (const std::string& file : everyDataFile()) damageFile(pathOf(folder, file), d);
        startIn(folder);
        std::vector<std::string> allPictures;
        for (const Picture& p : pictures) allPictures.push_back(p.name);
        // Only the start count is taken from this. It describes settings.dat damaged alone, with
        // eight scores, which does not hold here where score.dat is damaged too.
        const Expected want = expectedSettings("settings.dat", d);
        const Tour t = tourTheGame([&] {
            expectPictures(allPictures, why);
            EXPECT_EQ(settings.cardsAtStart, want.cardsAtStart) << why;
        });
        expectPlayedThrough(t, want.cardsAtStart > 0, why);
        EXPECT_EQ(headless::shownPixel(5, 5), 0) << why << ": no background, so the cleared page shows";
    }
}

TEST(BadFolder, ABitmapClaimingAHundredThousandPixelsSquareIsRefused) {
    for (const Picture& p : pictures) {
        const std::string folder = gameFolderCopy("bad-huge");
        std::string bytes = fileBytes(pathOf(folder, p.name));
        // Width and height stand at bytes 18 and 22. 100000 is 0x186A0, stored as A0 86 01 00.
        // Multiplied out, that is ten thousand million pixels, more than 32 bits can count, so a
        // size check that multiplies in 32 bits would see a much smaller number. The file itself
        // keeps its length.
        for (int at : {18, 22})
            for (int i = 0; i < 4; i++) bytes[size_t(at + i)] = char(100000u >> (8 * i));
        putFile(pathOf(folder, p.name), bytes);
        startIn(folder);
        const Tour t = tourTheGame([&] { expectPictures({p.name}, std::string(p.name) + " claims 100000 x 100000"); });
        expectPlayedThrough(t, true, p.name);
    }
}

TEST(BadFolder, WithoutADataFolderEverythingReadsAsNothingAndNothingIsWritten) {
    const std::string folder = tempFolder("bad-nodata");
    fs::create_directories(folder + "/Protokolle");
    startIn(folder);
    const Tour t = tourTheGame([&] {
        std::vector<std::string> allPictures;
        for (const Picture& p : pictures) allPictures.push_back(p.name);
        expectPictures(allPictures, "no data folder");
        // With 0 entries expected, all eight places of the score table are checked for being
        // blank.
        expectSettingsAndScores({0, 0, 0, 0, 0, 0, 0}, "no data folder");
    });
    expectPlayedThrough(t, false, "no data folder");
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"Protokolle"}) << "the game never creates data/";
    EXPECT_TRUE(namesIn(folder + "/Protokolle").empty());
}

TEST(BadFolder, SavingIntoAMissingDataFolderIsSkipped) {
    const std::string folder = tempFolder("bad-nodata-save");
    startIn(folder);
    startUp();
    clickAt(555, 120);                          // OPTIONEN
    // The start count is 0 because there is no settings file, so one click on the arrow gives 1, a
    // value that can only come from this click.
    clickAt(500, 500);                          // the upper arrow: 0 cards become 1
    clickAt(500, 450);                          // logging on
    clickAt(440, 550);                          // SPEICHERN
    EXPECT_EQ(loop.screenState, ScreenState::MainMenu);
    EXPECT_EQ(settings.cardsAtStart, 1) << "kept in memory";
    // Checked right after saving. The folder was empty from the start, so a data folder or a
    // temporary file made by the save would show here.
    EXPECT_TRUE(namesIn(folder).empty()) << "no folder, no file, nothing left over";
    clickAt(60, 120);                           // STARTEN reloads nothing: zero cards again
    runFrames(2);
    // The 1 held in memory does not survive the start: the game reaches the result screen as it
    // does with no cards.
    EXPECT_EQ(loop.screenState, ScreenState::Result);
    headless::pressKey(27);
    EXPECT_FALSE(runFrame());
    shutDown();
}

TEST(BadFolder, WriteProtectedOrMissingFoldersLoseWritesSilently) {
    struct Case {
        const char* why;
        bool dataReadOnly, protokolleReadOnly, protokolleMissing;
        const char* settingsAfter;              // settings.dat after the options' save and two logged games
        std::vector<std::string> logs;          // what Protokolle/ holds afterwards
    };
    // The rows differ only in folder permissions. Where saving works, the file shows the switched
    // second item and the log number raised from 4 to 6 by two games; where it does not, it must
    // still equal goodSettings.
    const Case cases[] = {
        {"data/ write-protected: the old files stay; the log number is raised in memory only, and the second game,"
         " reading 4 again, passes over file 5 to file 6",
         true, false, false, goodSettings.c_str(), {"Protokoll_5.txt", "Protokoll_6.txt"}},
        {"Protokolle/ write-protected: log lines are lost, the log numbers are saved", false, true, false,
         "1,1,0,0,5,1,6\r\n", {}},
        {"Protokolle/ missing: log lines are lost, the log numbers are saved", false, false, true, "1,1,0,0,5,1,6\r\n", {}},
        {"both writable: the control case", false, false, false, "1,1,0,0,5,1,6\r\n",
         {"Protokoll_5.txt", "Protokoll_6.txt"}},
        {"both write-protected: nothing is written at all", true, true, false, goodSettings.c_str(), {}},
    };
    for (const Case& k : cases) {
        const std::string folder = gameFolderCopy("bad-readonly");
        const std::string data = folder + "/data", logs = folder + "/Protokolle";
        // The files themselves stay writable for everyone and only the folder is closed. A save
        // writing straight into settings.dat would therefore succeed and fail the test, which
        // expects the old contents.
        chmod((data + "/settings.dat").c_str(), 0666);
        chmod((data + "/score.dat").c_str(), 0666);
        // Mode 0555 lets a user list and open but not create, rename or delete entries. The other
        // mode is 0777 because the tour runs as a user who need not own the folder.
        chmod(data.c_str(), k.dataReadOnly ? 0555 : 0777);
        if (k.protokolleMissing) fs::remove(logs);
        else chmod(logs.c_str(), k.protokolleReadOnly ? 0555 : 0777);
        startIn(folder);
        Tour t;
        // The superuser is not held back by permission bits, so the tour has to run without those
        // rights for the closed folders to mean anything.
        asOrdinaryUser([&] {
            // The clicks come before the tour's counted frames. Saving leads back to the main
            // menu, from which the tour then presses STARTEN, so the changed setting is already
            // stored, if it can be, when the first game begins.
            t = tourTheGame([] {
                clickAt(555, 120);              // OPTIONEN: switch the opponent's cards on and save
                clickAt(500, 300);
                clickAt(440, 550);
            });
        });
        // The write permission is given back as soon as the tour is over; without it, an owner
        // without superuser rights could not delete what the folders hold.
        chmod(data.c_str(), 0755);
        if (!k.protokolleMissing) chmod(logs.c_str(), 0755);
        expectPlayedThrough(t, true, k.why);
        EXPECT_EQ(fileBytes(data + "/settings.dat"), k.settingsAfter) << k.why;
        if (k.dataReadOnly) {
            EXPECT_EQ(fileBytes(data + "/score.dat"), goodScores()) << k.why;
        }
        std::vector<std::string> kept = {"images", "score.dat", "settings.dat", "sounds"};
        // The name sorts behind "sounds", so appending it keeps the list in alphabetical order for
        // the comparison.
        if (!k.dataReadOnly) kept.push_back("stats.dat");   // the two games counted, where it can be written
        EXPECT_EQ(namesIn(data), kept) << k.why << ": no temporary file stays behind";
        // For a missing folder the expected list is empty as well, so the check after this one is
        // what tells a missing folder from an empty one.
        EXPECT_EQ(namesIn(logs), k.logs) << k.why;
        EXPECT_EQ(fs::exists(logs), !k.protokolleMissing) << k.why << ": the game never creates Protokolle/";
    }
}
