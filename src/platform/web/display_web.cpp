// display_web.cpp -- the browser page: page 0 into a canvas (changed tiles only), mouse, touch and keys
// from the canvas and the page, the clock from performance.now()
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "web.h"

constexpr const char* CanvasId = "#canvas";

struct WebView {
    bool open = false;
    bool wholeCanvas = true;                    // next present sends everything
    int canvasW = 0, canvasH = 0;               // the canvas's own pixels: the page, or the sharp page
    int mouseX = -1, mouseY = -1, held = 0;
    bool pointerIn = false, focused = true;
    int wheel = 0;
    bool inputSeen = false;                     // something came since the last wait for input
    bool waiting = false;                       // the main loop is paused until input
    bool sharpAsked = false;                    // the page was asked to fetch the sharp pictures
    bool textInput = false;                     // typed characters arrive as text
    std::vector<uint8_t> rgba;                  // one rectangle as the canvas takes it
};

static WebView view;

EM_JS(void, webPutPixels, (const uint8_t* rgba, int x, int y, int w, int h), {
    var canvas = Module['canvas'];
    var context = canvas.bwContext || (canvas.bwContext = canvas.getContext('2d', {alpha: false}));
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
    context.putImageData(new ImageData(pixels, w, h), x, y);
});
EM_JS(double, webCanvasCssWidth, (), { return Module['canvas'].getBoundingClientRect().width; });
EM_JS(double, webCanvasCssHeight, (), { return Module['canvas'].getBoundingClientRect().height; });
EM_JS(int, webSharpPicturesThere, (), { return Module['sharpPicturesThere'] ? 1 : 0; });
EM_JS(void, webFetchSharpPictures, (), { if (Module['fetchSharpPictures']) Module['fetchSharpPictures'](); });
EM_JS(void, webFullScreen, (int on), { if (Module['fullScreen']) Module['fullScreen'](on); });
EM_JS(int, webIsFullScreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(void, webHidePointer, (), { Module['canvas'].style.cursor = 'none'; });
EM_JS(void, webFirstFrame, (), { if (Module['onFirstFrame']) Module['onFirstFrame'](); });
EM_JS(void, webGameEnded, (), { if (Module['onGameEnded']) Module['onGameEnded'](); });

// Input, a new size or new pictures: a resting game runs its next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void webWake() {
    view.inputSeen = true;
    if (!view.waiting) return;
    view.waiting = false;
    emscripten_resume_main_loop();
}

bool waitingForInput() { return view.waiting; }
// The page around the canvas repeats the ground's period (page.js), as the desktop's window shows it.
EM_JS(void, webShowGround, (const uint32_t* tile, int w, int h, int pageX, int pageY), {
    var pixels = HEAPU32.subarray(tile >> 2, (tile >> 2) + w * h);
    var c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    var context = c.getContext('2d');
    var image = context.createImageData(w, h);
    for (var i = 0; i < w * h; i++) {
        var p = pixels[i];
        image.data[4 * i] = (p >> 16) & 255;
        image.data[4 * i + 1] = (p >> 8) & 255;
        image.data[4 * i + 2] = p & 255;
        image.data[4 * i + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    if (Module['showGround']) Module['showGround'](c.toDataURL(), w, h, pageX, pageY);
});

void noteFirstFrame() {
    std::vector<uint32_t> tile(size_t(PageWidth) * 64);   // once: the background's damask is 32 x 64
    int w = 0, h = 0, x = 0, y = 0;
    if (groundTile(tile.data(), int(tile.size()), w, h, x, y)) webShowGround(tile.data(), w, h, x, y);
    webFirstFrame();
}
void noteGameEnded() { webGameEnded(); }

// Canvas pixels (CSS) -> page pixels.
static void pointAt(double cssX, double cssY) {
    const double w = webCanvasCssWidth(), h = webCanvasCssHeight();
    if (w < 1 || h < 1) return;
    view.mouseX = int(std::floor(cssX * PageWidth / w));
    view.mouseY = int(std::floor(cssY * PageHeight / h));
    view.pointerIn = view.mouseX >= 0 && view.mouseY >= 0 && view.mouseX < PageWidth && view.mouseY < PageHeight;
}

static int buttonBit(unsigned short button) {
    return button == 0 ? LeftButton : button == 2 ? RightButton : button == 1 ? MiddleButton : 0;
}

static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        pointAt(e->targetX, e->targetY);
        if (e->button == 0) noteLeftPress();
        view.held |= buttonBit(e->button);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP: view.held &= ~buttonBit(e->button); break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE: pointAt(e->targetX, e->targetY); break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE: view.pointerIn = false; break;
    default: break;
    }
    webWake();
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;  // no text selection, no focus moved away
}

// A tap is a click where the finger touched; the page does not scroll or zoom under the game.
static EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (e->numTouches < 1) return EM_FALSE;
    const EmscriptenTouchPoint& t = e->touches[0];
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        pointAt(t.targetX, t.targetY);
        noteLeftPress();
        view.held |= LeftButton;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        pointAt(t.targetX, t.targetY);
    } else {
        view.held &= ~LeftButton;
    }
    webWake();
    return EM_TRUE;
}

static EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void*) {
    view.wheel += e->deltaY < 0 ? 1 : e->deltaY > 0 ? -1 : 0;
    webWake();
    return EM_FALSE;
}

static EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void*) {
    view.focused = type == EMSCRIPTEN_EVENT_FOCUS;
    webWake();
    return EM_FALSE;
}

static EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
    view.wholeCanvas = true;
    webWake();
    return EM_FALSE;
}

// Keys that type nothing, by the browser's key position, as their scan codes.
struct NamedKey { const char* code; int scan; };
static const NamedKey namedKeys[] = {
    {"F1", 0x3a}, {"F2", 0x3b}, {"F3", 0x3c}, {"F4", 0x3d}, {"F6", 0x3f}, {"F7", 0x40}, {"F8", 0x41},
    {"F9", 0x42}, {"F10", 0x43}, {"Insert", 0x49}, {"Home", 0x4a}, {"PageUp", 0x4b}, {"Delete", 0x4c},
    {"End", 0x4d}, {"PageDown", 0x4e}, {"ArrowRight", 0x4f}, {"ArrowLeft", 0x50}, {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
};

static int utf8Characters(const char* s) {
    int n = 0;
    for (; *s; s++) n += (static_cast<unsigned char>(*s) & 0xC0) != 0x80;
    return n;
}

// The key a command letter stands for: the layout's letter, a digit by its place (Shift+1 is still 1).
static char commandCharacter(const EmscriptenKeyboardEvent* e) {
    if (std::strncmp(e->code, "Digit", 5) == 0 && e->code[5] && !e->code[6]) return e->code[5];
    return e->key[0];
}

// F5, F12 and the browser's own shortcuts stay the browser's: those keys are not taken from it.
static EM_BOOL onKeyDown(int, const EmscriptenKeyboardEvent* e, void*) {
    webWake();
    char single = 0;
    if (std::strcmp(e->key, "Escape") == 0) single = 27;
    else if (std::strcmp(e->key, "Backspace") == 0) single = 8;
    else if (std::strcmp(e->key, "Enter") == 0) single = 13;
    if (single) {
        queueKey(&single, 1);
        return EM_TRUE;
    }
    if (std::strcmp(e->key, "F11") == 0) {      // full screen needs the key's own moment in the browser
        webFullScreen(!webIsFullScreen());
        return EM_TRUE;
    }
    const bool character = e->key[0] && utf8Characters(e->key) == 1;
    // A typed character is the key's text whatever produced it: AltGr arrives as Ctrl+Alt on Windows, the
    // Option key as Alt on a Mac. Ctrl alone or the Command key with a letter is the browser's shortcut.
    if (character && view.textInput && !e->metaKey && (e->altKey || !e->ctrlKey)) {
        queueText(e->key);
        return EM_TRUE;
    }
    if (e->metaKey || e->altKey) return EM_FALSE;
    const bool tab = std::strcmp(e->key, "Tab") == 0;
    if (tab || (character && !view.textInput && e->key[0] >= 32 && e->key[0] < 127)) {
        queueCommandKey(tab ? '\t' : commandCharacter(e), e->ctrlKey, e->shiftKey);
        return EM_TRUE;
    }
    if (character) return EM_FALSE;             // a command of the browser, or nothing the game takes
    for (const NamedKey& k : namedKeys)
        if (std::strcmp(e->code, k.code) == 0) {
            const char twoBytes[2] = {char(255), char(k.scan)};
            queueKey(twoBytes, 2);
            return EM_TRUE;
        }
    return EM_FALSE;
}

static void listen() {
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousedown_callback(CanvasId, nullptr, true, onMouse);
    emscripten_set_mousemove_callback(CanvasId, nullptr, true, onMouse);
    emscripten_set_mouseleave_callback(CanvasId, nullptr, true, onMouse);
    emscripten_set_mouseup_callback(window, nullptr, true, onMouse);
    emscripten_set_touchstart_callback(CanvasId, nullptr, true, onTouch);
    emscripten_set_touchmove_callback(CanvasId, nullptr, true, onTouch);
    emscripten_set_touchend_callback(CanvasId, nullptr, true, onTouch);
    emscripten_set_touchcancel_callback(CanvasId, nullptr, true, onTouch);
    emscripten_set_wheel_callback(CanvasId, nullptr, true, onWheel);
    emscripten_set_keydown_callback(window, nullptr, true, onKeyDown);
    emscripten_set_focus_callback(window, nullptr, true, onFocus);
    emscripten_set_blur_callback(window, nullptr, true, onFocus);
    emscripten_set_resize_callback(window, nullptr, true, onResize);
}

void openScreen(bool fullScreen) {
    preparePages();
    if (!view.open) listen();
    view.open = true;
    view.wholeCanvas = true;
    if (fullScreen != screenIsFull()) webFullScreen(fullScreen);   // refused outside a click or key: then at the next one
}

bool screenIsFull() { return webIsFullScreen() != 0; }

void closeScreen() {
    view.open = false;
    emscripten_html5_remove_all_event_listeners();
}

void hideSystemPointer() { webHidePointer(); }
void setTextInput(bool on) { view.textInput = on; }
void releaseScratchMemory() {}

// The sharp page is a page of its own, sent to the canvas as the 1x page is.
bool sharpWindowTarget(uint32_t*&, int&) { return false; }

// At 1.5 times the page or more, counted in the screen's own pixels, the canvas takes the sharp page,
// once its pictures have come; they are asked for the first time a view is that large.

bool viewWantsSharp() {
    const double screenPixels = webCanvasCssWidth() * emscripten_get_device_pixel_ratio();
    if (screenPixels < PageWidth * 3 / 2) return false;
    if (!view.sharpAsked) {
        view.sharpAsked = true;
        webFetchSharpPictures();
    }
    return webSharpPicturesThere() != 0;
}

static void putRect(const Image& page, int x, int y, int w, int h) {
    view.rgba.resize(size_t(w) * h * 4);
    uint8_t* out = view.rgba.data();
    for (int row = y; row < y + h; row++) {
        const uint32_t* in = page.pixels.data() + size_t(row) * page.width + x;
        for (int i = 0; i < w; i++, out += 4) {
            out[0] = uint8_t(in[i] >> 16);
            out[1] = uint8_t(in[i] >> 8);
            out[2] = uint8_t(in[i]);
            out[3] = 255;
        }
    }
    webPutPixels(view.rgba.data(), x, y, w, h);
}

void presentPage() {
    Rect rects[TileCount];
    int count = copyChangedTiles(rects);
    if (!view.open) return;
    const bool sharp = sharpTarget() != SharpTarget::Off;   // always a page of its own here
    const int scale = sharp ? 2 : 1;
    if (view.canvasW != PageWidth * scale) {    // a new canvas size clears it
        view.canvasW = PageWidth * scale;
        view.canvasH = PageHeight * scale;
        emscripten_set_canvas_element_size(CanvasId, view.canvasW, view.canvasH);
        view.wholeCanvas = true;
    }
    if (std::exchange(view.wholeCanvas, false)) {
        rects[0] = {0, 0, PageWidth, PageHeight};
        count = 1;
        noteWholePageSent();
    }
    const Image& shown = sharp ? sharpPage() : presentedPage();
    for (int i = 0; i < count; i++)
        putRect(shown, rects[i].x * scale, rects[i].y * scale, rects[i].w * scale, rects[i].h * scale);
}

void readMouse(int& x, int& y, int& wheel, int& buttons) {
    buttons = takeButtons(view.held);
    x = view.mouseX;
    y = view.mouseY;
    wheel = std::exchange(view.wheel, 0);
    if (!view.open || !view.pointerIn || !view.focused) x = y = wheel = buttons = -1;
}

// The browser paces the frames (see the page's entry): a pause never blocks.
void pauseMs(int) { keyQueuedSinceCheck(); }

// Input that came since the last wait: no wait. Otherwise the main loop stops until input wakes it.
void waitForInput(int) {
    if (std::exchange(view.inputSeen, false)) return;
    view.waiting = true;
    emscripten_pause_main_loop();
}

double secondsTimer() { return emscripten_get_now() / 1000.0; }

std::string timeString() { return localTimeString(); }
std::string dateString() { return localDateString(); }
int64_t freshSeed() { return systemRandomSeed(); }

// The pictures come with the page; the player's files are kept in the browser (see the page's script).
std::string gameFolder() { return "/game"; }
std::string playerFolder() { return "/player"; }

void resetDisplay() {
    resetDisplayState();
    view.wheel = 0;
    view.wholeCanvas = true;
}
