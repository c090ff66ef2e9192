// backend.h -- what a backend hands the platform core and takes from it: the page to show and the tiles
// that changed, the sharp page's target, keys and left presses as they arrive
#pragma once

#include <cstdint>

#include "display.h"

constexpr int TileWidth = 100, TileHeight = 40;
constexpr int TileColumns = PageWidth / TileWidth, TileRows = PageHeight / TileHeight;
constexpr int TileCount = TileColumns * TileRows;

struct Rect { int x, y, w, h; };

// The pages. The renderer owns them; a backend shows page 0 and never writes it.
void resetDisplayState();                       // black pages, empty key queue, seed 0
void preparePages();                            // the same, unless the pages are there already
const Image& presentedPage();                   // page 0, as the last copyChangedTiles left it
// Page 1 -> page 0; returns how many rects changed: whole tiles, and with the sharp page the parts of tiles
// drawn again.
int copyChangedTiles(Rect* rects);
void noteWholePageSent();                       // the backend sent all of page 0 anew: pageChanged() says so

// Where the sharp page is drawn: nowhere while it is off; its own page (sharpPage()), which the backend
// shows; the window's own pixels, which sharpWindowTarget handed over; or nowhere until the next showSharp,
// the window's pixels being gone.
enum class SharpTarget { Off, Page, Window, Lost };
SharpTarget sharpTarget();
// Backend: the window's own pixels (top left of the page, pitch in pixels) when the sharp page can be drawn
// straight into them, the view being exactly its size; false for a page of its own.
bool sharpWindowTarget(uint32_t*& pixels, int& pitch);
// Backend, before the window's pixels go away: no sharp drawing until the next showSharp, which draws
// every tile again.
void loseSharpWindow();

// The ground (setGround) into every pixel of a surface of 0x00RRGGBB pixels outside the view, the page's
// place in it, at the view's scale: the pattern goes on where the page's own would. Black without a ground.
void fillGround(uint32_t* surface, int pitch, int surfaceW, int surfaceH, const Rect& view);
// The ground's one period, for a page around the view that repeats it itself: width x height pixels
// (0x00RRGGBB) into tile, which holds at most `room`, and the page position of its first pixel; false
// without a ground.
bool groundTile(uint32_t* tile, int room, int& width, int& height, int& pageX, int& pageY);

// Keys and the mouse's left button, as the backend receives them.
void queueKey(const char* bytes, int length);
void queueText(const char* utf8);               // typed text, kept where code page 437 has it
// A key that would type, while text input is off (and Tab always): its modifier's prefix and its character
// in lower case, as keys.h says.
void queueCommandKey(char character, bool ctrl, bool shift);
void queueCloseBox();
bool keyQueuedSinceCheck();                     // since the last readKey or check; the check forgets it
void noteLeftPress();                           // a left press seen between two samples
int takeButtons(int held);                      // held buttons, plus a left tap not yet sampled

// What the headless backend tells its tests.
int liveImagesCount();                          // images made and not yet destroyed
int emptyImagesDestroyedCount();                // destroyImage calls on images already gone
