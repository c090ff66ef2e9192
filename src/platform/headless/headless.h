// headless.h -- the test's hands on the windowless backend: mouse, keys, clock, and the shown page
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"

namespace headless {

void setMouse(int x, int y, int buttons = 0);   // x < 0: no pointer over the window
void tapLeft();                                 // a left press and release between two frames
void pressKey(int code);                        // 27, 8, 13, or any other key by scan code + 256
void pressKey(std::string_view key);            // a key as readKey gives it (keys.h)
void typeText(const std::string& utf8);         // arrives only while the game has text input on
void clickCloseBox();
// The wall clock alone, as a player or a time server sets it: the timer runs on as it was.
void setLocalTime(int year, int month, int day, int hour, int minute, int second);
void passTime(double seconds);                  // time goes by: the timer and the wall clock move on together
void setGameFolder(const std::string& folder);  // also the player's folder, unless one is set apart
void setPlayerFolder(const std::string& folder);   // "": the game folder again
void setSharpView(bool large);                  // as a window of 1.5 times the page or more
// A window whose view is exactly the sharp page's size, drawn into directly; each call (on or off) stands for
// a new window: what the old one showed is gone.
void setSharpWindow(bool on);
Image sharpWindow();                            // the view of that window, SharpWidth x SharpHeight; empty without

const Image& shownPage();
int32_t shownPixel(int x, int y);               // -1 outside
bool savePage(const std::string& path);         // the shown page as a 24-bit BMP
bool savePage(const std::string& path, const Image& page);   // any page, the sharp one among them
int presentCount();
int restCount();                                // frames that began by waiting for input
double pausedMs();                              // all pauses since the reset, in milliseconds
bool isOpen();
bool isFullScreen();
bool pointerHidden();
bool textInputOn();
int liveImages();                               // images made and not yet destroyed
int emptyImagesDestroyed();                     // destroyImage calls on images already gone
std::vector<int> soundsPlayed();                // SoundId of every request since the reset, in order

}  // namespace headless
