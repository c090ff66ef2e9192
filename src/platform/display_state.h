// display_state.h -- the software renderer's own record, shared by its files (render, tiles, sharp, scale,
// input) and by no backend: those go through backend.h
#pragma once

#include <unordered_set>
#include <vector>

#include "backend.h"
#include "display.h"

constexpr int KeyQueueSize = 15;

// Of an image `from` columns wide drawn `to` columns wide, the column that column `at` shows.
inline int narrowedColumn(int at, int to, int from) { return int((2 * int64_t(at) + 1) * from / (2 * int64_t(to))); }

// One drawing operation waiting to be carried out: an image, or (image null) a rectangle of one colour.
struct DrawOp {
    const Image* image;
    uint64_t version;                           // the image's pixels as they were when it was drawn
    int32_t x, y, w, h;
    DrawMode mode;
    int32_t opacity;
    uint32_t colour;
};

struct KeyQueue {
    char keys[KeyQueueSize][2] = {};            // a key is one byte, or 255 and a second byte
    int lengths[KeyQueueSize] = {};
    int first = 0, count = 0;
};

struct DisplayState {
    Image page[2];                              // 0 is shown, 1 takes the drawing
    KeyQueue keys;
    bool clearPending = false;                  // the work page is black under the pending operations
    std::vector<DrawOp> pending;                // drawn since the work page was last brought up to date
    bool keyQueuedSinceCheck = false;           // ends a long pause early
    bool lastPresentChanged = true;             // the last present sent some tile
    bool leftTap = false;                       // left pressed since the last mouse sample
    // The pixels of every image made (created, captured, or read and made drawable) and not yet destroyed:
    // by its pixels, which an image keeps when it is moved and a copy does not share.
    std::unordered_set<const uint32_t*> liveImages;
    int emptyImagesDestroyed = 0;               // an empty one was destroyed before
    uint64_t imageVersions = 0;                 // the last version handed to an image
    // Each tile of the work page carries a hash of everything drawn on it since the last clear. Drawing
    // is carried out lazily, tile by tile: a tile whose hash equals the one of the pixels it already
    // holds is left alone, and one whose hash equals the one it had when last shown is not sent again.
    bool sharp = false;                         // each tile is also drawn at twice the size
    Image sharpPage;                            // SharpWidth x SharpHeight while sharp and not drawn into the window
    uint32_t* sharpPixels = nullptr;            // where the sharp drawing goes: the sharp page, the window's
    int sharpPitch = SharpWidth;                // pixels, or nowhere (null) while the window is being replaced
    uint64_t tileHash[TileCount] = {};
    uint64_t renderedHash[TileCount] = {};
    uint64_t shownHash[TileCount] = {};
    // The last frame drawn whole from a cleared page in one go: its operations and the hashes its tiles
    // ended with. A tile that still holds it is drawn again only where an operation differs from it.
    std::vector<DrawOp> lastFrame;
    bool lastFrameKnown = false;
    uint64_t lastFrameHash[TileCount] = {};
    Rect drawnPart[TileCount] = {};             // of each tile, drawn since it was last shown; w 0 for none
    const Image* ground = nullptr;              // beside the page: setGround
    int groundPeriodX = 1, groundPeriodY = 1;
};

extern DisplayState display;

void recordDraw(const DrawOp& op);              // hashes the operation into its tiles and queues it
void flushDrawing();                            // carries out every queued operation on the work page
void drawClipped(const DrawOp& op, const Rect& clip);
void drawSharpClipped(const DrawOp& op, const Rect& clip);   // clip in the sharp page's pixels
