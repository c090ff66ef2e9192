// display_sdl.cpp -- the real window over SDL: shows page 0 scaled, reads mouse, keys and clock
#include <SDL.h>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <ctime>
#include <utility>

#include "platform/backend.h"
#include "platform/folders.h"
#include "platform/scale.h"

struct Window {
    SDL_Window* window = nullptr;
    bool fullScreen = false;
    bool wholePage = true;                      // next present sends everything, bars included
    int wheel = 0;
    Folders folders;                            // found at the first question
    SDL_Rect view = {0, 0, PageWidth, PageHeight};   // where the page sits in the window surface
    SDL_Surface* shownPage = nullptr;           // page 0 seen as an SDL surface, for scaling it
    ScaleMap scale;                             // the smooth stretch to the view's size
    bool plainSurface = false;                  // the window surface holds 0x00RRGGBB pixels, as the pages
    bool inputSeen = false;                     // an event came since the last wait for input
    bool textInput = false;                     // SDL's text input is on: typed characters arrive
    const void* surfacePixels = nullptr;        // the window surface last seen: a new one holds nothing drawn
    int surfaceW = 0, surfaceH = 0, surfacePitch = 0;
};

static Window win;

static void pollEvents();

// The pages and pictures live on a heap that starts out backed by 2 MiB pages where the system offers
// them. Each first touch of a 4 KiB page costs a fault, several microseconds on a virtual machine, and
// before the menu is first shown the game touches about 15 MiB: a third of its start-up went there.
// Done before main, so the helper threads of the start share this one heap.
static bool prepareHeap() {
    constexpr size_t Arena = 24u << 20, Huge = 2u << 20;
    mallopt(M_ARENA_MAX, 1);                        // helper threads allocate here too
    mallopt(M_MMAP_THRESHOLD, int(Arena + Huge));   // big buffers from the heap, not a new mapping each
    mallopt(M_TRIM_THRESHOLD, int(4 * Arena));      // and a freed one stays for the next
    char* block = static_cast<char*>(std::malloc(Arena));
    if (!block) return false;
    uintptr_t start = (uintptr_t(block) + Huge - 1) & ~uintptr_t(Huge - 1);
    uintptr_t end = (uintptr_t(block) + Arena) & ~uintptr_t(Huge - 1);
    if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
    return true;
}

[[maybe_unused]] static const bool heapPrepared = prepareHeap();

// The sheets, their file streams and SDL's surfaces leave freed holes in the heap once cut up; handing
// those pages back keeps them from adding to the sound library's memory when it loads.
void releaseScratchMemory() { malloc_trim(0); }

// Without a display there is nothing to play on; running on unseen would only burn the processor.
[[noreturn]] static void noWindow(const char* why) {
    std::fprintf(stderr, "Bubenwunsch: kein Fenster: %s\n", why);
    SDL_Quit();
    std::exit(1);
}

// When no display answers, SDL falls back to drivers that show nothing. They are fine when asked for by
// name (SDL_VIDEODRIVER=dummy runs the game without a screen), never as a fallback.
static void requireVisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver) noWindow("kein Videotreiber");
    bool unseen = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                  std::strcmp(driver, "evdev") == 0;
    if (unseen && !(asked && std::strstr(asked, driver))) noWindow("keine Anzeige gefunden");
}

void openScreen(bool fullScreen) {
    constexpr Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    Uint32 fullFlag = fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    win.wholePage = true;
    if (win.window && fullScreen == win.fullScreen) return;
    win.fullScreen = fullScreen;
    if (win.window) {
        // A new window rather than a switch of the old one: without a window manager to carry out the
        // switch, the old window would keep its size while SDL drew for the whole screen.
        loseSharpWindow();
        SDL_DestroyWindow(win.window);
        win.surfacePixels = nullptr;
    } else {
        prctl(PR_SET_TIMERSLACK, 1UL);          // wake from the frame pause on time, not up to 50 us late
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");   // the window surface, no GL in software
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) noWindow(SDL_GetError());
        requireVisibleDriver();
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = PageWidth, h = PageHeight;
    SDL_DisplayMode desktop{};
    if (fullScreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {   // the whole screen from the start
        x = y = 0;
        w = desktop.w;
        h = desktop.h;
    }
    win.window = SDL_CreateWindow("Bubenwunsch", x, y, w, h, windowFlags | fullFlag);
    if (!win.window && fullScreen) {            // no full screen to be had: a window will do
        win.fullScreen = false;
        win.window = SDL_CreateWindow("Bubenwunsch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, PageWidth,
                                      PageHeight, windowFlags);
    }
    if (!win.window) noWindow(SDL_GetError());
    SDL_SetWindowMinimumSize(win.window, PageWidth / 4, PageHeight / 4);
    SDL_StopTextInput();
    win.textInput = false;
    preparePages();
}

bool screenIsFull() { return win.fullScreen; }

void closeScreen() {
    SDL_FreeSurface(win.shownPage);
    win.shownPage = nullptr;
    loseSharpWindow();
    if (win.window) SDL_DestroyWindow(win.window);
    win.window = nullptr;
    win.surfacePixels = nullptr;
    SDL_Quit();
}

void hideSystemPointer() { SDL_ShowCursor(SDL_DISABLE); }

void setTextInput(bool on) {
    if (on == win.textInput) return;
    win.textInput = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// The page keeps its aspect inside the surface; whole scales stay whole.
static SDL_Rect fitView(int surfaceW, int surfaceH) {
    double scale = std::min(double(surfaceW) / PageWidth, double(surfaceH) / PageHeight);
    if (scale >= 1) {
        double whole = std::floor(scale);
        if (std::fabs(scale - whole) < 1e-9) scale = whole;
    }
    int w = std::max(1, int(std::lround(PageWidth * scale))), h = std::max(1, int(std::lround(PageHeight * scale)));
    return {(surfaceW - w) / 2, (surfaceH - h) / 2, w, h};
}

static void copyRect(SDL_Surface* surface, const Rect& r) {
    const uint32_t* src = presentedPage().pixels.data() + size_t(r.y) * PageWidth + r.x;
    int x = win.view.x + r.x, y = win.view.y + r.y;
    char* dst = static_cast<char*>(surface->pixels) + size_t(y) * surface->pitch + size_t(x) * surface->format->BytesPerPixel;
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGB888, src, PageWidth * 4, surface->format->format, dst, surface->pitch);
}

static void showScaled(SDL_Surface* surface, const Rect* rects, int count) {
    const Image& shown = presentedPage();
    if (!win.shownPage || win.shownPage->pixels != shown.pixels.data()) {   // made once, not per frame
        SDL_FreeSurface(win.shownPage);
        // the page is only read through the surface
        win.shownPage = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(shown.pixels.data()), PageWidth, PageHeight, 32,
                                                           PageWidth * 4, SDL_PIXELFORMAT_RGB888);
    }
    SDL_Surface* page = win.shownPage;
    if (!page) return;
    int scale = win.view.w / PageWidth;
    if (scale * PageWidth == win.view.w && scale * PageHeight == win.view.h) {
        for (int i = 0; i < count; i++) {        // whole scale: each changed tile maps to its own block
            SDL_Rect from = {rects[i].x, rects[i].y, rects[i].w, rects[i].h};
            SDL_Rect to = {win.view.x + from.x * scale, win.view.y + from.y * scale, from.w * scale, from.h * scale};
            SDL_BlitScaled(page, &from, surface, &to);
            SDL_UpdateWindowSurfaceRects(win.window, &to, 1);
        }
    } else if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
        // other scales: only what the changed tiles reach is stretched again and sent
        prepareScale(win.scale, PageWidth, PageHeight, win.view.w, win.view.h);
        SDL_Rect sent[TileColumns * TileRows];
        uint32_t* view = static_cast<uint32_t*>(surface->pixels) + size_t(win.view.y) * (surface->pitch / 4) + win.view.x;
        for (int i = 0; i < count; i++) {
            const Rect area = scaledArea(win.scale, rects[i]);
            scaleArea(shown, win.scale, area, view, surface->pitch / 4);
            sent[i] = {win.view.x + area.x, win.view.y + area.y, area.w, area.h};
        }
        if (count > 0) SDL_UpdateWindowSurfaceRects(win.window, sent, count);
    } else if (count > 0) {
        SDL_Rect view = win.view;
        SDL_BlitScaled(page, nullptr, surface, &view);
        SDL_UpdateWindowSurfaceRects(win.window, &win.view, 1);
    }
}

// At 1.5 times the page or more the window shows the sharp page, drawn at twice the size.
bool viewWantsSharp() { return win.window && win.plainSurface && win.view.w >= PageWidth * 3 / 2; }

// The window's surface. A new one (the window resized or made anew) holds nothing of what was drawn.
static SDL_Surface* windowSurface() {
    SDL_Surface* surface = SDL_GetWindowSurface(win.window);
    if (!surface) return nullptr;
    if (surface->pixels != win.surfacePixels || surface->w != win.surfaceW || surface->h != win.surfaceH ||
        surface->pitch != win.surfacePitch) {
        loseSharpWindow();
        win.wholePage = true;
        win.surfacePixels = surface->pixels;
        win.surfaceW = surface->w;
        win.surfaceH = surface->h;
        win.surfacePitch = surface->pitch;
    }
    return surface;
}

// Where the view is exactly the sharp page's size, the sharp page is drawn straight into the window: no page
// of its own, and no copy of it.
bool sharpWindowTarget(uint32_t*& pixels, int& pitch) {
    if (!win.window) return false;
    SDL_Surface* surface = windowSurface();
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->pitch % 4 != 0) return false;
    const SDL_Rect view = fitView(surface->w, surface->h);
    if (view.w != SharpWidth || view.h != SharpHeight) return false;
    pitch = surface->pitch / 4;
    pixels = static_cast<uint32_t*>(surface->pixels) + size_t(view.y) * pitch + view.x;
    return true;
}

// The ground around the view, which holds the page drawn into the window: the background's pattern going
// on to the window's edges (black on a surface of another pixel format).
static void fillBars(SDL_Surface* surface) {
    const SDL_Rect& v = win.view;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888 && surface->pitch % 4 == 0) {
        fillGround(static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h, {v.x, v.y, v.w, v.h});
        return;
    }
    SDL_Rect bars[4] = {{0, 0, surface->w, v.y}, {0, v.y + v.h, surface->w, surface->h - v.y - v.h},
                        {0, v.y, v.x, v.h}, {v.x + v.w, v.y, surface->w - v.x - v.w, v.h}};
    SDL_FillRects(surface, bars, 4, 0);
}

// The sharp page into the view: copied where the view is exactly its size, else stretched; changed tiles only.
static void showSharpPage(SDL_Surface* surface, const Rect* rects, int count) {
    const int pitch = surface->pitch / 4;
    uint32_t* view = static_cast<uint32_t*>(surface->pixels) + size_t(win.view.y) * pitch + win.view.x;
    const bool exact = win.view.w == SharpWidth && win.view.h == SharpHeight;
    if (!exact) prepareScale(win.scale, SharpWidth, SharpHeight, win.view.w, win.view.h);
    SDL_Rect sent[TileColumns * TileRows];
    for (int i = 0; i < count; i++) {
        const Rect twice = {2 * rects[i].x, 2 * rects[i].y, 2 * rects[i].w, 2 * rects[i].h};
        Rect area = twice;
        if (exact) {
            for (int row = twice.y; row < twice.y + twice.h; row++)
                std::memcpy(view + size_t(row) * pitch + twice.x,
                            sharpPage().pixels.data() + size_t(row) * SharpWidth + twice.x, sizeof(uint32_t) * twice.w);
        } else {
            area = scaledArea(win.scale, twice);
            scaleArea(sharpPage(), win.scale, area, view, pitch);
        }
        sent[i] = {win.view.x + area.x, win.view.y + area.y, area.w, area.h};
    }
    if (count > 0 && !win.wholePage) SDL_UpdateWindowSurfaceRects(win.window, sent, count);
}

// Drawn into the window already: only sent.
static void sendSharpTiles(const Rect* rects, int count) {
    SDL_Rect sent[TileColumns * TileRows];
    for (int i = 0; i < count; i++)
        sent[i] = {win.view.x + 2 * rects[i].x, win.view.y + 2 * rects[i].y, 2 * rects[i].w, 2 * rects[i].h};
    if (count > 0) SDL_UpdateWindowSurfaceRects(win.window, sent, count);
}

void presentPage() {
    Rect rects[TileColumns * TileRows];
    int count = copyChangedTiles(rects);
    if (!win.window) return;
    SDL_Surface* surface = windowSurface();
    if (!surface) return;
    const SharpTarget sharp = sharpTarget();
    if (win.wholePage) {
        win.view = fitView(surface->w, surface->h);
        if (sharp != SharpTarget::Window) SDL_FillRect(surface, &win.view, 0);   // a window being replaced shows black for a frame
        fillBars(surface);
        win.plainSurface = surface->format->format == SDL_PIXELFORMAT_RGB888;
        rects[0] = {0, 0, PageWidth, PageHeight};
        count = 1;
        noteWholePageSent();
    }
    if (sharp != SharpTarget::Off && win.plainSurface) {
        if (sharp == SharpTarget::Window) {
            if (!win.wholePage) sendSharpTiles(rects, count);
        } else if (sharp == SharpTarget::Page) {
            showSharpPage(surface, rects, count);
        }
        if (win.wholePage) SDL_UpdateWindowSurface(win.window);
        win.wholePage = false;
        return;
    }
    bool direct = win.view.w == PageWidth && win.view.h == PageHeight;
    if (direct) {
        SDL_Rect sent[TileColumns * TileRows];
        for (int i = 0; i < count; i++) {
            copyRect(surface, {rects[i].x, rects[i].y, rects[i].w, rects[i].h});
            sent[i] = {win.view.x + rects[i].x, win.view.y + rects[i].y, rects[i].w, rects[i].h};
        }
        // the whole surface on a full repaint, so the bars go out too
        if (win.wholePage) SDL_UpdateWindowSurface(win.window);
        else if (count > 0) SDL_UpdateWindowSurfaceRects(win.window, sent, count);
    } else {
        showScaled(surface, rects, count);
        if (win.wholePage) SDL_UpdateWindowSurface(win.window);
    }
    win.wholePage = false;
}

void readMouse(int& x, int& y, int& wheel, int& buttons) {
    pollEvents();
    int wx = 0, wy = 0;
    Uint32 state = SDL_GetMouseState(&wx, &wy);
    int held = (state & SDL_BUTTON_LMASK ? LeftButton : 0) | (state & SDL_BUTTON_RMASK ? RightButton : 0) |
               (state & SDL_BUTTON_MMASK ? MiddleButton : 0);
    buttons = takeButtons(held);
    wheel = win.wheel;
    win.wheel = 0;
    bool active = win.window && SDL_GetKeyboardFocus() == win.window && (win.fullScreen || SDL_GetMouseFocus() == win.window);
    int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
    if (win.window) {
        SDL_GetWindowSize(win.window, &windowW, &windowH);
        SDL_GetWindowSizeInPixels(win.window, &pixelW, &pixelH);
    }
    // window units -> surface pixels -> page pixels
    double px = (wx + 0.5) * pixelW / std::max(windowW, 1) - win.view.x;
    double py = (wy + 0.5) * pixelH / std::max(windowH, 1) - win.view.y;
    x = int(std::floor(px * PageWidth / win.view.w));
    y = int(std::floor(py * PageHeight / win.view.h));
    if (win.fullScreen && active) {             // the pointer stays at the page's edge; a press beside it is none
        if (x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) buttons = wheel = 0;
        x = std::clamp(x, 0, PageWidth - 1);
        y = std::clamp(y, 0, PageHeight - 1);
    }
    if (!active || x < 0 || y < 0 || x >= PageWidth || y >= PageHeight) x = y = wheel = buttons = -1;
}

static void keyDown(const SDL_KeyboardEvent& key) {
    SDL_Scancode scan = key.keysym.scancode;
    SDL_Keycode code = key.keysym.sym;
    char single = 0;
    if (code == SDLK_ESCAPE) single = 27;
    else if (code == SDLK_BACKSPACE) single = 8;
    else if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_RETURN2) single = 13;
    if (single) { queueKey(&single, 1); return; }
    if (scan >= SDL_SCANCODE_LCTRL && scan <= SDL_SCANCODE_RGUI) return;   // modifiers alone
    if (scan == SDL_SCANCODE_CAPSLOCK || scan == SDL_SCANCODE_NUMLOCKCLEAR || scan == SDL_SCANCODE_MODE) return;
    bool typesText = (code & SDLK_SCANCODE_MASK) == 0 ||
                     (scan >= SDL_SCANCODE_KP_DIVIDE && scan <= SDL_SCANCODE_KP_PERIOD && (key.keysym.mod & KMOD_NUM));
    // Characters come as text input, and only while it is on; otherwise such a key is a command, with
    // the modifier held. Tab types nothing and is always a command.
    if (typesText && (code == SDLK_TAB || (!win.textInput && code >= 32 && code < 127))) {
        queueCommandKey(char(code), (key.keysym.mod & KMOD_CTRL) != 0, (key.keysym.mod & KMOD_SHIFT) != 0);
        return;
    }
    if (typesText) return;
    char second = char(scan & 255);
    if (second == 'k') second = 0;              // 255 and "k" means the close box; F16 must not quit
    const char twoBytes[2] = {char(255), second};
    queueKey(twoBytes, 2);
}

static void pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        win.inputSeen = true;
        switch (e.type) {
        case SDL_QUIT: queueCloseBox(); break;
        case SDL_KEYDOWN: keyDown(e.key); break;
        case SDL_TEXTINPUT: if (win.textInput) queueText(e.text.text); break;
        case SDL_MOUSEBUTTONDOWN: if (e.button.button == SDL_BUTTON_LEFT) noteLeftPress(); break;
        case SDL_MOUSEWHEEL: win.wheel += e.wheel.y; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
                win.wholePage = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) loseSharpWindow();   // SDL makes a new surface
            break;
        default: break;
        }
    }
}

// Sleeps until a deadline on the monotonic clock, so a pause lasts its time and not a timer tick more.
static void sleepMs(int ms) {
    if (ms <= 0) return;
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    long nanoseconds = until.tv_nsec + long(ms % 1000) * 1000000L;
    until.tv_sec += ms / 1000 + nanoseconds / 1000000000L;
    until.tv_nsec = nanoseconds % 1000000000L;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {}
}

// Input that came during the frame or its pause has been taken from SDL's queue already: then no wait.
void waitForInput(int milliseconds) {
    if (std::exchange(win.inputSeen, false)) return;
    SDL_WaitEventTimeout(nullptr, milliseconds);   // the event stays queued for the frame to read
}

void pauseMs(int milliseconds) {
    if (milliseconds < 100) {
        sleepMs(milliseconds);
        pollEvents();
        return;
    }
    for (int left = milliseconds; left > 0; left -= 50) {   // long pauses give way to a key
        sleepMs(std::min(left, 50));
        pollEvents();
        if (keyQueuedSinceCheck()) return;
    }
}

double secondsTimer() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

std::string timeString() { return localTimeString(); }
std::string dateString() { return localDateString(); }
int64_t freshSeed() { return systemRandomSeed(); }

static const Folders& folders() {
    if (win.folders.game.empty()) {
        char* base = SDL_GetBasePath();
        std::string exeFolder = base ? base : ".";
        SDL_free(base);
        while (exeFolder.size() > 1 && exeFolder.back() == '/') exeFolder.pop_back();
        win.folders = findFolders(exeFolder);
    }
    return win.folders;
}

std::string gameFolder() { return folders().game; }
std::string playerFolder() { return folders().player; }

void resetDisplay() {
    resetDisplayState();
    win.wheel = 0;
    win.wholePage = true;
}
