// display.h -- the window, pages, images, input and clock; the only door to the platform
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "chance.h"

constexpr int PageWidth = 800;
constexpr int PageHeight = 600;
constexpr uint32_t MaskColour = 0xFF00FF;       // transparent pixels of every image
constexpr uint32_t ColourMask = 0xFFFFFF;       // colours compare on their low 24 bits

struct Span { int32_t y, x, length; };          // a run of non-mask pixels in one row
struct Run { uint16_t x, length; uint32_t colour; };   // a run of pixels of one colour in one row

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;               // 0x00RRGGBB, row-major
    std::vector<Span> spans;                    // non-mask runs, rebuilt whenever pixels change
    bool solid = false;                         // no mask pixel at all
    uint64_t version = 0;                       // new with every change of the pixels
    const Image* sharp = nullptr;               // the same picture drawn at twice the size, once it is read
    // Packed (sharp twins only): the pixels as runs of one colour, mask runs included, row after row; the
    // pixels and spans are then empty. rowStart holds each row's first run and one past the last.
    std::vector<Run> runs;
    std::vector<uint32_t> rowStart;
};

enum class DrawMode { Transparent, Opaque, Blended };

// a + floor((b - a) * weight / 256), channel by channel (weight 0..256 towards b); red and blue travel together.
// The renderer's blend of a Blended draw at opacity weight - 1.
inline uint32_t blendColour(uint32_t a, uint32_t b, uint32_t weight) {
    const uint32_t keep = 256 - weight;
    const uint32_t rb = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
    const uint32_t g = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8 & 0x00FF00;
    return rb | g;
}

enum MouseButton { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// Screen and page: all drawing goes into the page, which presentPage shows.
void openScreen(bool fullScreen);
bool screenIsFull();                            // full screen now, whatever the game started with
void closeScreen();
void clearPage();
void presentPage();
bool pageChanged();                             // the last presentPage showed something new
void hideSystemPointer();
const Image& workPage();
void printAt(int row, int column, const std::string& text);   // built-in 8 x 16 font, white

// Images. Rectangles include both corners.
Image createImage(int width, int height);
void destroyImage(Image& img);
void loadBitmap(const std::string& path, Image& img);
// Only the pixels, no spans: safe on any thread. indexSpans on the main thread makes it drawable.
void decodeBitmap(const std::string& path, Image& img);
void captureImage(const Image& source, int x1, int y1, int x2, int y2, Image& dest);
// Drawing is carried out when the work page is next shown or read, so a drawn image must stay alive and
// unchanged until then; every display operation that creates or changes an image catches up first.
void drawImage(const Image& img, int x, int y, DrawMode mode, int opacity = 255);
// The image squeezed across into `width` columns, as a card turning over is seen: each column the nearest
// of the image's, and at twice the size the nearest of its twin's. A width of the image's or more draws it whole.
void drawImageNarrowed(const Image& img, int x, int y, int width, DrawMode mode, int opacity = 255);
void drawBox(int x1, int y1, int x2, int y2, uint32_t colour);
void fillBox(int x1, int y1, int x2, int y2, uint32_t colour);   // every pixel of the rectangle
int32_t readPixel(int x, int y);                // -1 outside the page
void writePixel(int x, int y, uint32_t colour);
void indexSpans(Image& img);                    // for code that wrote img.pixels itself
// Only the spans, without the drawing state indexSpans brings up to date: safe on any thread.
void findSpans(Image& img);
// Packs a picture into runs where that takes at most half its pixels' memory; safe on any thread. A packed
// picture can only be drawn as a sharp twin.
void packRuns(Image& img);
Image unpackedPixels(const Image& img);         // its pixels again (a copy of them, packed or not); any thread
// Hands each row of a BMP file of exactly this size to take(y, pixels), as 0x00RRGGBB, rows in no set
// order; false when the file is missing, refused, of another size or ends early. Never holds more than a
// row of it in memory for the usual formats (plain 24 and 32 bits). Safe on any thread.
bool readBitmapRows(const std::string& path, int width, int height,
                    const std::function<void(int y, const uint32_t* row)>& take);

// Input.
void readMouse(int& x, int& y, int& wheel, int& buttons);   // all -1 when no pointer
std::string readKey();                          // "" when the queue is empty
// The Latin-1 code of the character a typed key stands for (code page 437's byte, or a letter's own key),
// -1 for any other key and for what Latin-1 lacks.
int typedLatin1(std::string_view key);
int latin1OfCodePoint(uint32_t codePoint);      // a typed character in Latin-1, -1 outside its printable part
bool latin1Letter(int latin1);                  // the Latin-1 letters beyond ASCII: À to ÿ but for × and ÷
bool keysWaiting();                             // keys are queued that no frame has read yet
void setTextInput(bool on);                     // typed characters arrive only while on

// Clock and chance.
void pauseMs(int milliseconds);
// Sleeps until input arrives (a key, a click, the pointer moving, the window shown again) or the time is up.
void waitForInput(int milliseconds);
double secondsTimer();
std::string timeString();                       // hh:mm:ss
std::string dateString();                       // mm-dd-yyyy
int64_t freshSeed();                            // from the system's randomness; the headless clock's seconds

// Sharp pictures: when the view is large enough, the same drawing is also carried out at twice the size,
// from each image's sharp twin, and that is what the window shows. Coordinates stay those of the page.
constexpr int SharpWidth = 2 * PageWidth, SharpHeight = 2 * PageHeight;
bool viewWantsSharp();                          // the view is at least 1.5 times the page
void showSharp(bool on);                        // on once the twins are there; the next frame draws both
const Image& sharpPage();                       // the page at twice the size, as last shown; empty while
                                                // a window of exactly that size is drawn into directly

// The ground shown beside the page where the view is not of the page's shape: the picture's pattern carried
// on past the page's edges, the picture repeating every periodX columns and periodY rows, taken from its
// lower right corner. The picture must live as long as it is the ground; none shows black.
void setGround(const Image* picture, int periodX, int periodY);

// Gives the memory that loading used and freed back to the system.
void releaseScratchMemory();

// Both without a trailing separator. The game folder holds data/ with the pictures, sounds and the shipped
// settings.dat and score.dat: the executable's folder, or ../share/games/bubenwunsch from it when installed
// as a package. The player's folder holds data/settings.dat, data/score.dat, data/extras.dat and Protokolle/:
// the game folder while the player may write there, else bubenwunsch/ in the player's data home.
std::string gameFolder();
std::string playerFolder();

// Clean slate for tests: pages black, no keys, mouse and clock as at start.
void resetDisplay();
