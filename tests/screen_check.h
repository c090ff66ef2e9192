// screen_check.h -- screen tests over the real pictures: clicking, and comparing what a screen drew
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <thread>

#include "game/moves.h"
#include "gfx/assets.h"
#include "gfx/text.h"
#include "screens/menu.h"
#include "shell/gamescreen.h"
#include "store/extras.h"
#include "store/gamelog.h"
#include "store/settings.h"
#include "testkit.h"

// The game as started from the repository's pictures, with its files kept in a fresh folder.
inline void startScreens(const std::string& folderName, int soundOn) {
    resetAll();
    headless::setGameFolder(SOURCE_DIR);
    startUp();
    useClassicView();                           // the start read the repository's files
    headless::setGameFolder(tempFolder(folderName));
    writeClassicView(gameFolder());
    settings.soundOn = soundOn;
    headless::setMouse(10, 590, 0);
}

// The repository's pictures linked into the game folder's data/images; onlyUsualSize leaves out those at
// twice the size.
inline void linkPictures(bool onlyUsualSize = false) {
    namespace fs = std::filesystem;
    const std::string folder = gameFolder() + "/data/images";
    fs::create_directories(folder);
    for (const auto& e : fs::directory_iterator(std::string(SOURCE_DIR) + "/data/images"))
        if (!onlyUsualSize || e.is_regular_file()) fs::create_symlink(e.path(), folder + "/" + e.path().filename().string());
}

// Frames until the pictures at twice the size are read on their helper thread and shown.
// The pictures are read on a helper thread: on a busy machine, or under a thread checker, that takes a while.
inline bool waitForSharp() {
    headless::setSharpView(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        runFrames(1);
        if (!sharpPage().pixels.empty()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

inline uint64_t pageHash(const Image& page) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (uint32_t p : page.pixels) h = (h ^ p) * 0x100000001B3ull;
    return h;
}

// A page unlike the one it was made to equal, kept as a picture in the tests' build folder under name; the
// words that say where, for the failure's message.
inline std::string keepFailedPage(const Image& page, const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(FAILED_PAGES_DIR, error);
    const std::string path = std::string(FAILED_PAGES_DIR) + "/" + name + ".bmp";
    return headless::savePage(path, page) ? "the page is kept as " + path : "the page could not be kept as " + path;
}

// The page is the one whose hash was taken from the game as it was; when it is not, it is kept for a look.
inline ::testing::AssertionResult pageAsBefore(const Image& page, uint64_t reference, const std::string& name) {
    if (pageHash(page) == reference) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << name << " differs from the game as it was; " << keepFailedPage(page, name);
}

// What the frame background with `draw` on top looks like, shown like a frame of the game.
inline Image referencePage(const std::function<void()>& draw) {
    clearPage();
    drawFrameBackground();
    draw();
    presentPage();
    return headless::shownPage();
}

inline bool sameRegion(const Image& a, const Image& b, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (a.pixels[size_t(y) * PageWidth + x] != b.pixels[size_t(y) * PageWidth + x]) return false;
    return true;
}

// The new view, for its own tests: in memory, and in the folder's extras.dat, which a game start reads.
inline void chooseNewView() {
    extras.view = ViewNeu;
    chooseView();                               // as the loop does at the start of a frame
    std::ofstream(gameFolder() + "/data/extras.dat", std::ios::binary) << "0,0\r\n";
}

// Every pixel of the picture drawn at (x, y), but for its mask.
inline bool pictureAt(const Image& page, const Image& picture, int x, int y) {
    for (int j = 0; j < picture.height; j++)
        for (int i = 0; i < picture.width; i++) {
            const uint32_t p = picture.pixels[size_t(j) * picture.width + i];
            if (p != MaskColour && page.pixels[size_t(y + j) * PageWidth + x + i] != p) return false;
        }
    return true;
}

// The text stands on the page in the reading font, its first letter at x + 10 as drawLetters puts it, at full
// opacity: each letter's fullest shade in its ink, and no ink where the letter has none.
inline bool lettersShownAt(const Image& page, int x, int y, std::string_view text) {
    int pen = x + GlyphWidth;
    for (const char c : text) {
        const Letter& letter = letterOf(static_cast<unsigned char>(c));
        for (int gy = 0; gy < LetterHeight; gy++)
            for (int gx = 0; gx < letter.advance; gx++) {
                const int px = pen + gx, py = y - LetterRise + gy;
                if (px < 0 || py < 0 || px >= PageWidth || py >= PageHeight) return false;
                bool any = false;
                for (int s = 1; s <= LetterShades; s++)
                    any = any || letter.shades[s].pixels[size_t(gy) * letter.advance + gx] != MaskColour;
                const bool full = letter.shades[LetterShades].pixels[size_t(gy) * letter.advance + gx] != MaskColour;
                const bool ink = page.pixels[size_t(py) * PageWidth + px] == LetterInk;
                if ((full && !ink) || (!any && ink)) return false;
            }
        pen += letter.advance;
    }
    return true;
}

// In the classic view (and the new view's reading font: lettersShownAt):
// the text stands on the page with its first character at x + 10, as drawText puts it, at full opacity:
// every pixel of each glyph blue, and no other pixel of its cell.
inline bool textShownAt(const Image& page, int x, int y, std::string_view text) {
    if (newView()) return lettersShownAt(page, x, y, text);
    for (size_t i = 0; i < text.size(); i++) {
        const int c = static_cast<unsigned char>(text[i]);
        const int glyph = c == 223 ? 95 : (c >= 33 && c <= 126) ? c - 32 : 0;
        for (int gy = 0; gy < 18; gy++)
            for (int gx = 0; gx < 10; gx++) {
                const int px = x + 10 * int(i + 1) + gx, py = y + gy;
                if (px < 0 || py < 0 || px >= PageWidth || py >= PageHeight) return false;
                const bool ink = glyph != 0 && glyphImages[glyph].pixels[size_t(gy) * 10 + gx] != MaskColour;
                if (ink != (page.pixels[size_t(py) * PageWidth + px] == 0x0000FF)) return false;
            }
    }
    return true;
}

// The column from which the text stands on row y, searched from left to right; -1 when it stands nowhere
// there (a heading's word, which the new view centres on its dashes).
inline int columnOfText(const Image& page, int left, int right, int y, std::string_view text) {
    for (int x = left; x <= right; x++)
        if (textShownAt(page, x, y, text)) return x;
    return -1;
}

// The row at which the text stands with its first character at x + 10, searched from top to bottom; -1 when
// it stands nowhere there.
inline int rowOfText(const Image& page, int x, int top, int bottom, std::string_view text) {
    for (int y = top; y <= bottom; y++)
        if (textShownAt(page, x, y, text)) return y;
    return -1;
}

// A logged game on the repository's pictures in the view given, the human to move: the human holds the
// cards given, the open card is Herz 9, the game began at 12:00:00 and it is now `minutes` later; score.dat
// holds scoreFile when one is given.
inline std::string endingGame(int32_t view, const std::vector<Card>& human, const std::vector<Card>& computer, int minutes = 1,
                              const std::string& scoreFile = "") {
    startScreens("ending", 0);
    const std::string folder = gameFolder();
    prepareGameFolder(folder, "0,0,0,0,5,1,0\r\n");
    if (!scoreFile.empty()) std::ofstream(folder + "/data/score.dat", std::ios::binary) << scoreFile;
    if (view == ViewNeu) chooseNewView();
    loadSettingsAndScores();
    writeLogLine("Protokoll Start", NewLogFile);
    setTable(card(Nine, Herz), human, computer);
    loop.screenState = ScreenState::Game;
    initTurnState();
    headless::setLocalTime(2024, 5, 1, 12, 0, 0);
    startGameClock();
    headless::passTime(minutes * 60 + 30);
    headless::setMouse(10, 590, 0);
    runFrames(1);
    return folder;
}

// The human lays its one card, Herz As, and wins; then a frame of the result at rest.
inline void winByLaying() {
    clickAt(120, 220);
    runFrames(1);                               // the release: the new view lays a card where it is let go
    headless::setMouse(10, 591, 0);
    runFrames(1);
}
