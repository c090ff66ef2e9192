// display_headless.cpp -- the windowless backend for tests: scripted input, a set clock, readable pages
#include <cstdio>
#include <ctime>

#include "headless.h"
#include "platform/backend.h"

// The game folder until a test sets one: beneath a device, where nothing can be read or made, so a test that
// sets none reads no other test's files and writes nowhere, not even where it was started.
constexpr const char* NoGameFolder = "/dev/null/no-game-folder";

struct Headless {
    bool open = false, fullScreen = false, pointerHidden = false, textInput = false;
    bool sharpView = false;                     // the test's window is large enough for the sharp page
    Image window;                               // a window that the sharp page is drawn into, while set
    int rests = 0;                              // frames that waited for input instead of pausing
    int mouseX = -1, mouseY = -1, buttons = 0;
    double clock = 0, pausedMs = 0;
    int year = 2006, month = 1, day = 28, hour = 9, minute = 5, second = 7;
    int presents = 0;
    std::string folder = NoGameFolder;
    std::string playerFolder;                   // "" for the game folder itself
};

static Headless fake;

void openScreen(bool fullScreen) {
    preparePages();
    fake.open = true;
    fake.fullScreen = fullScreen;
}

void closeScreen() { fake.open = false; }
bool screenIsFull() { return fake.fullScreen; }
bool viewWantsSharp() { return fake.sharpView; }

// The fake window is a little larger than the sharp page, which sits off its corner, as in a real one.
constexpr int WindowLeft = 20, WindowTop = 10, WindowWidth = SharpWidth + 2 * WindowLeft;

bool sharpWindowTarget(uint32_t*& pixels, int& pitch) {
    if (fake.window.pixels.empty()) return false;
    pixels = fake.window.pixels.data() + size_t(WindowTop) * WindowWidth + WindowLeft;
    pitch = WindowWidth;
    return true;
}
void hideSystemPointer() { fake.pointerHidden = true; }
void releaseScratchMemory() {}
void setTextInput(bool on) { fake.textInput = on; }

void presentPage() {
    Rect rects[TileColumns * TileRows];
    copyChangedTiles(rects);
    fake.presents++;
}

void readMouse(int& x, int& y, int& wheel, int& buttons) {
    int held = fake.buttons;
    buttons = takeButtons(held);
    x = fake.mouseX;
    y = fake.mouseY;
    wheel = 0;
    if (x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) x = y = wheel = buttons = -1;
}

// Input is scripted: it is there before the frame that waits for it, so the wait ends at once.
void waitForInput(int) { fake.rests++; }

void pauseMs(int milliseconds) {
    int spent = milliseconds;
    if (milliseconds >= 100) {                  // a queued key ends a long pause at the first step
        spent = 0;
        for (int left = milliseconds; left > 0; left -= 50) {
            spent += left < 50 ? left : 50;
            if (keyQueuedSinceCheck()) break;
        }
    }
    fake.clock += spent / 1000.0;
    fake.pausedMs += spent;
}

double secondsTimer() { return fake.clock; }
// Tests deal the same game from the same start: the seed is the clock's whole seconds, as the test set it.
int64_t freshSeed() { return int64_t(fake.clock); }
std::string timeString() { return formatTime(fake.hour, fake.minute, fake.second); }
std::string dateString() { return formatDate(fake.year, fake.month, fake.day); }
std::string gameFolder() { return fake.folder; }
std::string playerFolder() { return fake.playerFolder.empty() ? fake.folder : fake.playerFolder; }

void resetDisplay() {
    resetDisplayState();
    fake = Headless();
}

namespace headless {

void setMouse(int x, int y, int buttons) {
    if ((buttons & LeftButton) && !(fake.buttons & LeftButton)) noteLeftPress();
    fake.mouseX = x;
    fake.mouseY = y;
    fake.buttons = buttons;
}

void tapLeft() { noteLeftPress(); }

void pressKey(int code) {
    if (code < 256) {
        char single = char(code);
        queueKey(&single, 1);
    } else {
        const char twoBytes[2] = {char(255), char(code - 256)};
        queueKey(twoBytes, 2);
    }
}

void pressKey(std::string_view key) { queueKey(key.data(), int(key.size())); }

void typeText(const std::string& utf8) {
    if (fake.textInput) queueText(utf8.c_str());
}

void clickCloseBox() { queueCloseBox(); }

void passTime(double seconds) {
    fake.clock += seconds;
    std::tm t{};
    t.tm_year = fake.year - 1900, t.tm_mon = fake.month - 1, t.tm_mday = fake.day;
    t.tm_hour = fake.hour, t.tm_min = fake.minute, t.tm_sec = fake.second + int(seconds);
    const std::time_t later = timegm(&t);
    gmtime_r(&later, &t);
    setLocalTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

void setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    fake.year = year;
    fake.month = month;
    fake.day = day;
    fake.hour = hour;
    fake.minute = minute;
    fake.second = second;
}

void setGameFolder(const std::string& folder) { fake.folder = folder; }
void setPlayerFolder(const std::string& folder) { fake.playerFolder = folder; }
void setSharpView(bool large) { fake.sharpView = large; }

void setSharpWindow(bool on) {
    loseSharpWindow();
    fake.window = Image();
    if (!on) return;
    fake.window.width = WindowWidth;
    fake.window.height = SharpHeight + 2 * WindowTop;
    fake.window.pixels.assign(size_t(fake.window.width) * fake.window.height, 0x123456);   // what a new one holds
}

Image sharpWindow() {
    Image view;
    if (fake.window.pixels.empty()) return view;
    view.width = SharpWidth;
    view.height = SharpHeight;
    for (int y = 0; y < SharpHeight; y++) {
        const uint32_t* row = &fake.window.pixels[size_t(y + WindowTop) * WindowWidth + WindowLeft];
        view.pixels.insert(view.pixels.end(), row, row + SharpWidth);
    }
    return view;
}
int restCount() { return fake.rests; }
const Image& shownPage() { return presentedPage(); }

int32_t shownPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) return -1;
    return int32_t(presentedPage().pixels[size_t(y) * PageWidth + x]);
}

bool savePage(const std::string& path, const Image& page) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const int rowBytes = page.width * 3, dataBytes = rowBytes * page.height;
    unsigned char header[54] = {'B', 'M'};
    auto put32 = [&](int at, uint32_t v) { for (int i = 0; i < 4; i++) header[at + i] = uint8_t(v >> (8 * i)); };
    put32(2, 54 + dataBytes);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(page.width));
    put32(22, uint32_t(page.height));
    header[26] = 1;
    header[28] = 24;
    put32(34, dataBytes);
    std::fwrite(header, 1, sizeof header, f);
    std::vector<unsigned char> row(rowBytes);
    for (int y = page.height - 1; y >= 0; y--) {
        for (int x = 0; x < page.width; x++) {
            uint32_t p = page.pixels[size_t(y) * page.width + x];
            row[x * 3] = uint8_t(p);
            row[x * 3 + 1] = uint8_t(p >> 8);
            row[x * 3 + 2] = uint8_t(p >> 16);
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0;
}

bool savePage(const std::string& path) { return savePage(path, presentedPage()); }

int presentCount() { return fake.presents; }
double pausedMs() { return fake.pausedMs; }
bool isOpen() { return fake.open; }
bool isFullScreen() { return fake.fullScreen; }
bool pointerHidden() { return fake.pointerHidden; }
bool textInputOn() { return fake.textInput; }
int liveImages() { return liveImagesCount(); }
int emptyImagesDestroyed() { return emptyImagesDestroyedCount(); }

}  // namespace headless
