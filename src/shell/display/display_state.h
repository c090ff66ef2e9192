// display_state.h -- what the software renderer shares with the window and headless backends
#pragma once

#include "display.h"

constexpr int KeyQueueSize = 15;
constexpr int TileWidth = 100, TileHeight = 40;
constexpr int TileColumns = PageWidth / TileWidth, TileRows = PageHeight / TileHeight;
constexpr int TileCount = TileColumns * TileRows;

struct Rect { int x, y, w, h; };

struct KeyQueue {
    char keys[KeyQueueSize][2] = {};            // a key is one byte, or 255 and a second byte
    int lengths[KeyQueueSize] = {};
    int first = 0, count = 0;
};

struct DisplayState {
    Image page[2];                              // 0 is shown, 1 takes the drawing
    KeyQueue keys;
    bool clearPending = false;                  // the work page is black as soon as anyone looks
    bool keyQueuedSinceCheck = false;           // ends a long pause early
    bool textInput = false;
    bool leftTap = false;                       // left pressed since the last mouse sample
    uint64_t randomState = 1;
    int imagesDestroyed = 0, emptyImagesDestroyed = 0;   // an empty one was destroyed before
    uint64_t imageVersions = 0;                 // the last version handed to an image
    // Each tile of the work page carries a hash of everything drawn on it since the last clear; a tile
    // whose hash equals the one it had when last shown holds the same pixels and is not compared again.
    uint64_t tileHash[TileCount] = {};
    uint64_t shownHash[TileCount] = {};
};

extern DisplayState display;

// Renderer side, shared by both backends.
void resetDisplayState();                       // black pages, empty key queue, seed 0
int copyChangedTiles(Rect* rects);              // page 1 -> page 0; returns how many rects changed
void queueKey(const char* bytes, int length);
void queueText(const char* utf8);               // typed text, kept where code page 437 has it
void queueCloseBox();
void noteLeftPress();                          // a left press seen between two samples
int takeButtons(int held);                      // held buttons, plus a left tap not yet sampled
bool bitmapHeaderSound(const unsigned char* data, size_t size);
void loadBitmapBytes(const unsigned char* data, size_t size, Image& img);   // loadBitmap from a file's bytes
std::string formatTime(int hour, int minute, int second);
std::string formatDate(int year, int month, int day);
