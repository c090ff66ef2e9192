// keys.h -- the keys as readKey gives them
//
// One byte: 8 Backspace, 13 Return, 27 Escape, and typed characters (code page 437, only while text
// input is on). Two bytes: 255 and the scan code for keys that type nothing (F-keys, arrows, Home, End;
// 255 "k" is the window's close box). Keys that would type, while text input is off, and Tab always:
// a prefix for the modifier held (254 none, 253 Ctrl, 252 Shift) and the key's lower-case character.
// A typed Latin-1 letter that code page 437 lacks (Ø, Ã, È ...): LetterPrefix and its Latin-1 code.
#pragma once

constexpr const char* ReturnKey = "\r";
constexpr const char* BackspaceKey = "\b";
constexpr const char* EscapeKey = "\x1b";
constexpr const char* CloseBoxKey = "\xffk";
constexpr const char* F1Key = "\xff\x3a";
constexpr const char* F2Key = "\xff\x3b";
constexpr const char* F4Key = "\xff\x3d";
constexpr const char* F11Key = "\xff\x44";
constexpr const char* RightKey = "\xff\x4f";
constexpr const char* LeftKey = "\xff\x50";
constexpr const char* DownKey = "\xff\x51";
constexpr const char* UpKey = "\xff\x52";
constexpr const char* HomeKey = "\xff\x4a";
constexpr const char* EndKey = "\xff\x4d";
constexpr const char* PageUpKey = "\xff\x4b";
constexpr const char* PageDownKey = "\xff\x4e";
constexpr const char* TabKey = "\xfe\t";
constexpr const char* ShiftTabKey = "\xfc\t";
constexpr const char* SpaceKey = "\xfe ";
constexpr const char* CtrlNKey = "\xfdn";
constexpr const char* ZKey = "\xfez";
constexpr const char* MKey = "\xfem";
constexpr const char* HKey = "\xfeh";
constexpr const char* OKey = "\xfeo";
constexpr const char* RKey = "\xfer";
constexpr const char* TKey = "\xfet";
constexpr const char* SKey = "\xfes";

constexpr char PlainPrefix = char(254), CtrlPrefix = char(253), ShiftPrefix = char(252), LetterPrefix = char(251);
