// letters.bmp: the game's reading font, proportional and antialiased, drawn from strokes designed here for
// every printable Latin-1 character; grey ink on white, each cell with its advance marked above the glyph.
#include "art.hpp"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace art {

namespace {

// Strokes in pixels at 1x, y upwards from the baseline: capitals 9 high, small letters 6, ascenders 10,
// descenders to -3. Each stroke is 1.5 wide and a coordinate n covers the pixels n + 1 to n + 2.5 of the
// cell, so straight stems are crisp at 1x (one full column and a half) and at 2x (three full columns).
// Commands: M x y (move), L x y (line), C x1 y1 x2 y2 x y (curve), A cx cy rx ry from to (an elliptic arc
// in degrees, joined to the pen; counter-clockwise when to > from), | (a new stroke without a joining
// line), D x y (a square dot).
struct Design {
    // The key that plain() and letterGlyphs() search by; less 32 it is also the letter's cell
    // number in the sheet.
    int code;
    double width;                               // from the leftmost to the rightmost stroke's centre
    // Spaces part the numbers, but a command may touch the number or command after it, as in
    // "|A2.5"; tracePath() splits them again.
    std::string path;
};

// Also the side of a square dot. Half of it goes into the origin shift in glyphCoverage(), which
// puts a stroke's left edge on a whole pixel.
constexpr double kStroke = 1.5;
// A stroke at y = 0 covers the rows 14 to 15.5, one at y = 9 the rows 5 to 6.5.
constexpr int kBaseline = 14;                   // the cell row where y = 0 begins

// The order of entries does not matter, but each code may stand only once in this table and
// kMarked together: letterGlyphs() does not stop at a match and would append a second glyph.
const Design kPlain[] = {
    {'!', 0, "M0 9 L0 3 D0 0"},
    {'"', 2, "M0 9 L0 6.5 M2 9 L2 6.5"},
    {'#', 6, "M2.3 9 L1.3 0 M5 9 L4 0 M0 6 L6 6 M0 3 L6 3"},
    {'$', 5, "|A2.5 6.4 2.5 1.8 20 270 A2.5 2.5 2.5 2.1 90 -160 M2.5 9.8 L2.5 -0.8"},
    {'%', 7, "|A1.5 7.5 1.5 1.5 0 360 |A5.5 1.5 1.5 1.5 0 360 M0.5 0 L6.5 9"},
    {'&', 7, "M7 0 L2 6 C1 7.2 1.5 9 3 9 C4.5 9 5 7.2 3.8 6.2 L1.2 4.2 C-0.5 2.8 0.2 0 3 0 C4.5 0 5.8 1 6.5 3"},
    {'\'', 0, "M0 9 L0 6.5"},
    {'(', 3, "M2.5 10 C-0.3 7 -0.3 1 2.5 -2"},
    {')', 3, "M0 10 C2.8 7 2.8 1 0 -2"},
    {'*', 4, "M2 9 L2 5 M0 8 L4 6 M0 6 L4 8"},
    {'+', 5, "M0 3.5 L5 3.5 M2.5 1 L2.5 6"},
    {',', 1, "M1 0.8 L1 0 L0 -2"},
    {'-', 3, "M0 3.5 L3 3.5"},
    {'.', 0, "D0 0"},
    {'/', 4, "M0 -1 L4 10"},
    {'0', 5, "|A2.5 4.5 2.5 4.5 0 360"},
    {'1', 5, "M0.5 7 L3 9 L3 0"},
    {'2', 5, "|A2.5 6.5 2.5 2.5 150 -30 L0 0 L5 0"},
    {'3', 5, "|A2.5 6.75 2.4 2.25 150 -90 |A2.5 2.25 2.5 2.25 90 -150"},
    {'4', 5, "M3.5 0 L3.5 9 L0 2.5 L5 2.5"},
    {'5', 5, "M4.5 9 L0.5 9 L0.2 5.2 A2.5 2.9 2.5 2.9 125 -145"},
    {'6', 5, "|A2.5 2.9 2.5 2.9 0 360 M0 2.9 C0 7 1.5 9 4.5 9"},
    {'7', 5, "M0 9 L5 9 L1.5 0"},
    {'8', 5, "|A2.5 6.9 2.2 2.1 0 360 |A2.5 2.4 2.5 2.4 0 360"},
    {'9', 5, "|A2.5 6.1 2.5 2.9 0 360 M5 6.1 C5 2 3.5 0 0.5 0"},
    {':', 0, "D0 0 D0 5"},
    {';', 1, "D1 5 M1 0.8 L1 0 L0 -2"},
    {'<', 5, "M5 6.5 L0 3.5 L5 0.5"},
    {'=', 5, "M0 4.7 L5 4.7 M0 2.3 L5 2.3"},
    {'>', 5, "M0 6.5 L4.5 3.5 L0 0.5"},
    {'?', 5, "M0.2 7.5 A2.5 6.7 2.5 2.3 160 -80 C2.6 4.4 2.5 4 2.5 3 D2.5 0"},
    {'@', 9, "|A4.5 3.5 1.8 1.8 0 360 M6.3 5.5 L6.3 2.3 C6.3 1 8.5 1 8.9 3 |A4.5 3.5 4.5 4.6 5 300"},
    {'A', 7, "M0 0 L3.5 9 L7 0 M1.4 3 L5.6 3"},
    {'B', 6, "M0 0 L0 9 L3.5 9 A3.5 6.9 2.1 2.1 90 -90 L0 4.8 M3.8 4.8 A3.8 2.4 2.2 2.4 90 -90 L0 0"},
    {'C', 6, "|A3.5 4.5 3.5 4.5 45 315"},
    {'D', 7, "M0 0 L0 9 L3 9 A3 4.5 4 4.5 90 -90 L0 0"},
    {'E', 5, "M5 9 L0 9 L0 0 L5 0 M0 4.5 L4 4.5"},
    {'F', 5, "M5 9 L0 9 L0 0 M0 4.5 L4 4.5"},
    {'G', 7, "|A3.5 4.5 3.5 4.5 40 360 L4 4.5"},
    {'H', 6, "M0 0 L0 9 M6 0 L6 9 M0 4.5 L6 4.5"},
    {'I', 0, "M0 0 L0 9"},
    {'J', 4, "M4 9 L4 2.5 A2 2.5 2 2.5 0 -160"},
    {'K', 6, "M0 0 L0 9 M6 9 L0 3 M2 5 L6 0"},
    {'L', 5, "M0 9 L0 0 L5 0"},
    {'M', 8, "M0 0 L0 9 L4 2 L8 9 L8 0"},
    {'N', 6, "M0 0 L0 9 L6 0 L6 9"},
    {'O', 7, "|A3.5 4.5 3.5 4.5 0 360"},
    {'P', 6, "M0 0 L0 9 L3.5 9 A3.5 6.75 2.5 2.25 90 -90 L0 4.5"},
    {'Q', 7, "|A3.5 4.5 3.5 4.5 0 360 M4 2 L7 -1"},
    {'R', 6, "M0 0 L0 9 L3.5 9 A3.5 6.75 2.5 2.25 90 -90 L0 4.5 M3 4.5 L6 0"},
    {'S', 6, "|A3 6.8 2.8 2.2 20 270 A3 2.3 3 2.3 90 -160"},
    {'T', 6, "M0 9 L6 9 M3 9 L3 0"},
    {'U', 6, "M0 9 L0 3 A3 3 3 3 180 360 L6 9"},
    {'V', 7, "M0 9 L3.5 0 L7 9"},
    {'W', 10, "M0 9 L2.5 0 L5 7 L7.5 0 L10 9"},
    {'X', 6, "M0 9 L6 0 M0 0 L6 9"},
    {'Y', 6, "M0 9 L3 4.5 L6 9 M3 4.5 L3 0"},
    {'Z', 6, "M0 9 L6 9 L0 0 L6 0"},
    {'[', 2.5, "M2.5 10 L0 10 L0 -2 L2.5 -2"},
    {'\\', 4, "M0 10 L4 -1"},
    {']', 2.5, "M0 10 L2.5 10 L2.5 -2 L0 -2"},
    {'^', 5, "M0 5 L2.5 9 L5 5"},
    {'_', 6, "M0 -2 L6 -2"},
    {'`', 2, "M0 10.5 L2 9"},
    {'a', 5, "|A2.5 3 2.5 3 0 360 M5 6 L5 0"},
    {'b', 5, "M0 10 L0 0 |A2.5 3 2.5 3 0 360"},
    {'c', 5, "|A3 3 3 3 45 315"},
    {'d', 5, "M5 10 L5 0 |A2.5 3 2.5 3 0 360"},
    {'e', 5, "M0 3 L5 3 A2.5 3 2.5 3 0 315"},
    {'f', 4, "M4 9.6 C2.5 10.3 1 10 1 8 L1 0 M0 6 L3.5 6"},
    {'g', 5, "|A2.5 3 2.5 3 0 360 M5 6 L5 -1 A2.5 -1 2.5 2 0 -160"},
    {'h', 5, "M0 10 L0 0 M0 3.5 A2.5 3.5 2.5 2.5 180 0 L5 0"},
    {'i', 0, "M0 0 L0 6 D0 8.5"},
    {'j', 2, "M2 6 L2 -1.5 C2 -2.6 1.2 -3 0 -3 D2 8.5"},
    {'k', 5, "M0 0 L0 10 M5 6 L0 2 M1.6 3.3 L5 0"},
    {'l', 1, "M0 10 L0 1.2 C0 0.3 0.5 0 1.5 0"},
    {'m', 8, "M0 0 L0 6 M0 4 A2 4 2 2 180 0 L4 0 M4 4 A6 4 2 2 180 0 L8 0"},
    {'n', 5, "M0 0 L0 6 M0 3.5 A2.5 3.5 2.5 2.5 180 0 L5 0"},
    {'o', 5, "|A2.5 3 2.5 3 0 360"},
    {'p', 5, "M0 6 L0 -3 |A2.5 3 2.5 3 0 360"},
    {'q', 5, "M5 6 L5 -3 |A2.5 3 2.5 3 0 360"},
    {'r', 3.5, "M0 0 L0 6 M0 3.5 C0 5.2 1.5 6 3.5 6"},
    {'s', 4, "|A2 4.5 2 1.5 20 270 A2 1.5 2 1.5 90 -160"},
    {'t', 3.5, "M1 9 L1 1.2 C1 0.3 1.6 0 3.5 0 M0 6 L3.5 6"},
    {'u', 5, "M0 6 L0 2.5 A2.5 2.5 2.5 2.5 180 360 M5 6 L5 0"},
    {'v', 5, "M0 6 L2.5 0 L5 6"},
    {'w', 8, "M0 6 L2 0 L4 5 L6 0 L8 6"},
    {'x', 5, "M0 6 L5 0 M0 0 L5 6"},
    {'y', 5, "M0 6 L2.5 0 M5 6 L1.3 -3"},
    {'z', 5, "M0 6 L5 6 L0 0 L5 0"},
    {'{', 3, "M3 10 C1.5 10 1 9.5 1 8 L1 5.5 C1 4.5 0.7 4 0 4 C0.7 4 1 3.5 1 2.5 L1 0 C1 -1.5 1.5 -2 3 -2"},
    {'|', 0, "M0 10 L0 -2"},
    {'}', 3, "M0 10 C1.5 10 2 9.5 2 8 L2 5.5 C2 4.5 2.3 4 3 4 C2.3 4 2 3.5 2 2.5 L2 0 C2 -1.5 1.5 -2 0 -2"},
    {'~', 6, "M0 3 C1 5 2 5 3 4 C4 3 5 3 6 5"},
    {0xA1, 0, "D0 6 M0 3.5 L0 -2.5"},
    {0xA2, 5, "|A3 3 3 3 45 315 M3 7.5 L3 -1.5"},
    {0xA3, 6, "M5.5 8.2 C4.8 9.6 1 9.8 1 7 L1 0 M0 0 L6 0 M0 4.5 L4 4.5"},
    {0xA4, 6, "|A3 4 2 2 0 360 M0 1 L1.6 2.6 M6 1 L4.4 2.6 M0 7 L1.6 5.4 M6 7 L4.4 5.4"},
    {0xA5, 6, "M0 9 L3 4.5 L6 9 M3 4.5 L3 0 M0.8 3 L5.2 3"},
    {0xA6, 0, "M0 10 L0 5.5 M0 2.5 L0 -2"},
    {0xA7, 5, "M4.5 9 C2 10 0 9 0.5 7.5 C1 6 5 5.5 5 3.5 C5 2 3 1.8 2.5 2 M0.5 1 C2.5 -0.2 5 0 4.5 1.5 "
              "C4 3 0 3.5 0 5.5 C0 7 2 7.2 2.5 7"},
    {0xA8, 3, "D0 8.5 D3 8.5"},
    {0xA9, 9, "|A4.5 4.5 4.5 4.5 0 360 |A4.7 4.5 2 2.2 50 310"},
    {0xAA, 3, "|A1.5 7 1.5 1.6 0 360 M3 8.6 L3 5.4 M0 4 L3 4"},
    {0xAB, 5, "M2.5 5.5 L0 3 L2.5 0.5 M5 5.5 L2.5 3 L5 0.5"},
    {0xAC, 5, "M0 4 L5 4 L5 2"},
    {0xAD, 3, "M0 3.5 L3 3.5"},
    {0xAE, 9, "|A4.5 4.5 4.5 4.5 0 360 M3.3 2 L3.3 7 L5 7 C6.6 7 6.6 4.6 5 4.6 L3.3 4.6 M4.8 4.6 L6.2 2"},
    {0xAF, 4, "M0 10.5 L4 10.5"},
    {0xB0, 3, "|A1.5 8 1.5 1.5 0 360"},
    {0xB1, 5, "M0 4.5 L5 4.5 M2.5 2 L2.5 7 M0 0 L5 0"},
    {0xB2, 3, "M0 8.3 C0 9.8 3 10 3 8.3 C3 7.2 0.5 6.3 0 5 L3 5"},
    {0xB3, 3, "M0 9.8 L3 9.8 L1.2 8 C3.5 8 3.5 5 0 5.4"},
    {0xB4, 2, "M0 9 L2 10.5"},
    {0xB5, 5, "M0 6 L0 -3 M0 2.5 A2.5 2.5 2.5 2.5 180 360 M5 6 L5 0"},
    {0xB6, 5, "M3 0 L3 9 L5 9 L5 0 M3 9 L2 9 C-0.5 9 -0.5 4.5 2 4.5 L3 4.5"},
    {0xB7, 0, "D0 3.5"},
    {0xB8, 2, "M1 0 L1 -1 C2.5 -1 2.5 -3 0 -3"},
    {0xB9, 2, "M0 9 L2 10 L2 5"},
    {0xBA, 3, "|A1.5 7.2 1.5 1.6 0 360 M0 4 L3 4"},
    {0xBB, 5, "M0 5.5 L2.5 3 L0 0.5 M2.5 5.5 L5 3 L2.5 0.5"},
    {0xBC, 9, "M0 8 L1.5 9 L1.5 4.5 M7 9 L2 0 M8 0 L8 4.5 L5.5 1.5 L9 1.5"},
    {0xBD, 9, "M0 8 L1.5 9 L1.5 4.5 M7 9 L2 0 M5.8 3.4 C5.8 4.9 8.8 5 8.8 3.4 C8.8 2.2 6.3 1.3 5.8 0 L8.8 0"},
    {0xBE, 9, "M0 9 L2.5 9 L1 7.5 C3 7.5 3 4.5 0 4.8 M7 9 L2 0 M8 0 L8 4.5 L5.5 1.5 L9 1.5"},
    {0xBF, 5, "D2.5 6 M2.5 4 L2.5 3 C2.5 1.8 0 1.6 0 -0.3 C0 -2.8 3.8 -3 5 -1.5"},
    {0xC6, 10, "M0 0 L4 9 L10 9 M5 9 L5 0 L10 0 M5 4.5 L9 4.5 M1.6 3.5 L5 3.5"},
    {0xD0, 7, "M0 0 L0 9 L3 9 A3 4.5 4 4.5 90 -90 L0 0 M-0.7 4.5 L2.5 4.5"},
    {0xD7, 4, "M0 1 L4 5 M0 5 L4 1"},
    {0xD8, 7, "|A3.5 4.5 3.5 4.5 0 360 M0 -0.5 L7 9.5"},
    {0xDE, 6, "M0 0 L0 9 M0 7 L3.5 7 A3.5 4.75 2.5 2.25 90 -90 L0 2.5"},
    {0xDF, 5, "M0 0 L0 7.5 C0 9.5 1.5 10 2.5 10 C4 10 5 9 5 8 C5 6.5 3.5 6 2.5 5.8 C4.5 5.5 5.3 4.2 5.3 3 "
              "C5.3 1 4 0 2.5 0 L1.8 0"},
    {0xE6, 9, "|A2 3 2 3 0 360 M4 6 L4 0 M4 3 L9 3 A6.5 3 2.5 3 0 315"},
    {0xF0, 5, "|A2.5 3 2.5 3 0 360 M5 3 C5 6 4 8.5 1.5 10 M1.5 7.6 L4.5 9.6"},
    {0xF7, 5, "M0 3.5 L5 3.5 D2.5 6 D2.5 1"},
    {0xF8, 5, "|A2.5 3 2.5 3 0 360 M0 -0.5 L5 6.5"},
    {0xFE, 5, "M0 10 L0 -3 |A2.5 3 2.5 3 0 360"},
};

// The letters with a mark: the base letter's strokes, or the stem alone for the i's, and the mark above.
struct Marked { int code; char base; char mark; };   // ` ' ^ ~ : o (ring) , (cedilla)
const Marked kMarked[] = {
    {0xC0, 'A', '`'}, {0xC1, 'A', '\''}, {0xC2, 'A', '^'}, {0xC3, 'A', '~'}, {0xC4, 'A', ':'}, {0xC5, 'A', 'o'},
    {0xC7, 'C', ','}, {0xC8, 'E', '`'}, {0xC9, 'E', '\''}, {0xCA, 'E', '^'}, {0xCB, 'E', ':'},
    {0xCC, 'I', '`'}, {0xCD, 'I', '\''}, {0xCE, 'I', '^'}, {0xCF, 'I', ':'}, {0xD1, 'N', '~'},
    {0xD2, 'O', '`'}, {0xD3, 'O', '\''}, {0xD4, 'O', '^'}, {0xD5, 'O', '~'}, {0xD6, 'O', ':'},
    {0xD9, 'U', '`'}, {0xDA, 'U', '\''}, {0xDB, 'U', '^'}, {0xDC, 'U', ':'}, {0xDD, 'Y', '\''},
    {0xE0, 'a', '`'}, {0xE1, 'a', '\''}, {0xE2, 'a', '^'}, {0xE3, 'a', '~'}, {0xE4, 'a', ':'}, {0xE5, 'a', 'o'},
    {0xE7, 'c', ','}, {0xE8, 'e', '`'}, {0xE9, 'e', '\''}, {0xEA, 'e', '^'}, {0xEB, 'e', ':'},
    {0xEC, 'i', '`'}, {0xED, 'i', '\''}, {0xEE, 'i', '^'}, {0xEF, 'i', ':'}, {0xF1, 'n', '~'},
    {0xF2, 'o', '`'}, {0xF3, 'o', '\''}, {0xF4, 'o', '^'}, {0xF5, 'o', '~'}, {0xF6, 'o', ':'},
    {0xF9, 'u', '`'}, {0xFA, 'u', '\''}, {0xFB, 'u', '^'}, {0xFC, 'u', ':'}, {0xFD, 'y', '\''}, {0xFF, 'y', ':'},
};

// Writes a coordinate in the short form the tables use, 3.5 as "3.5" and 3 as "3", so that
// tracePath() can read a composed path like a written one.
std::string num(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The strokes of a mark centred on cx, for a letter whose top is at height `top`. The acute on a
// (cx 2.5, top 6) becomes "M2 8 L3.5 9.5". Every mark starts with M, D or |, so no line joins it
// to the base letter.
std::string markPath(char mark, double cx, double top) {
    auto at = [&](double dx, double dy) { return num(cx + dx) + " " + num(top + dy) + " "; };
    switch (mark) {
    case '`': return "M" + at(-1, 3.5) + "L" + at(0.5, 2);
    case '\'': return "M" + at(-0.5, 2) + "L" + at(1, 3.5);
    case '^': return "M" + at(-1.5, 2) + "L" + at(0, 3.5) + "L" + at(1.5, 2);
    case '~': return "M" + at(-2, 2) + "L" + at(-1, 3) + "L" + at(1, 2) + "L" + at(2, 3);
    case ':': return "D" + at(-1.5, 2.5) + "D" + at(1.5, 2.5);
    // The highest mark: on A the ring's centre is at 9 + 3 = 12 and its ink ends at 12 + 1.1 +
    // 0.75 = 13.85, which is 0.9 pixels below the top of the glyph's cell.
    case 'o': return "|A" + at(0, 3) + "1.1 1.1 0 360";
    // The cedilla hangs from the baseline, so -top cancels the `top` that at() adds: C, with cx 3,
    // gets "M3 0 L3.4 -1 ..." and c starts at y = 0 as well.
    default: return "M" + at(0, -top) + "L" + at(0.4, -top - 1) + "C" + at(1.8, -top - 1) + at(1.8, -top - 3) +
                    at(-0.8, -top - 3);
    }
}

// Returns a reference into the constant table, so it stays valid for the whole run.
const Design& plain(int code) {
    for (const Design& d : kPlain)
        if (d.code == code) return d;
    throw std::runtime_error("no design for a letter's base");
}

}  // namespace

// Every printable Latin-1 character but the two blanks, with its strokes.
std::vector<LetterGlyph> letterGlyphs() {
    // Ends with 191 glyphs in rising order of code: the 224 codes from 32 to 255 less the 33
    // skipped below.
    std::vector<LetterGlyph> all;
    for (int code = 32; code <= 255; ++code) {
        // DEL and the control codes 128 to 159 have no shape. Their cells stay in the sheet,
        // wholly white, because a cell's place depends on the code and not on the index in this
        // list.
        if (code >= 127 && code < 160) continue;
        if (code == ' ' || code == 0xA0) {
            // The space and the no-break space have an empty path, which gives no ink, but still
            // an advance of 4 for the sheet to mark.
            all.push_back({code, 4, ""});
            continue;
        }
        bool found = false;
        for (const Design& d : kPlain)
            if (d.code == code) {
                // The 3 is one pixel of left margin, 1.5 of stroke and half a pixel of gap. A
                // fraction is cut off: r with 3.5 gets 6, which is just where its ink ends.
                all.push_back({code, int(d.width + 3), d.path});
                found = true;
            }
        for (const Marked& m : kMarked)
            if (m.code == code) {
                // The i must lose its dot to the mark, and the stem moves from 0 to 1 because the
                // marks reach left of their centre. With width 2 the advance is 5, and the right
                // dot of the diaeresis, at 2.5, ends exactly at pixel 5.
                const bool stem = m.base == 'i' || m.base == 'I';
                // the stem at 1, with one more pixel beside it for the circumflex's arm
                const double width = stem ? (m.mark == '^' ? 3 : 2) : plain(m.base).width;
                // In ASCII the small letters come after the capitals, so one comparison tells the
                // heights apart.
                const double top = m.base >= 'a' ? 6 : 9;
                // The space at the end keeps the base's last number apart from the mark's first
                // command.
                const std::string base = stem ? (m.base == 'i' ? "M1 0 L1 6 " : "M1 0 L1 9 ") : plain(m.base).path + " ";
                all.push_back({code, int(width + 3), base + markPath(m.mark, stem ? 1 : width / 2, top)});
                found = true;
            }
        // A gap in the tables stops the run here instead of leaving an empty cell in the sheet.
        if (!found) throw std::runtime_error("a printable Latin-1 character lacks its letter");
    }
    return all;
}

namespace {

// One pass over a letter's path: the strokes, or with dots the square dots alone.
void tracePath(cairo_t* cr, const std::string& path, bool dots) {
    // glyphCoverage() calls this twice for each glyph because strokes are stroked and dots filled,
    // and one cairo path cannot have both treatments.
    std::istringstream in(path);
    std::string op;
    // Takes the next n numbers; with n = 0 it consumes nothing and returns an empty vector.
    auto read = [&in](int n) {
        std::vector<double> v(static_cast<size_t>(n));
        for (double& x : v)
            if (!(in >> x)) throw std::runtime_error("a letter's path lacks a number");
        return v;
    };
    while (in >> op) {
        const char c = op[0];
        // The word read may be "M0" or "|A2.5", of which only the first character is the command.
        // The rest is given back to the stream: "|A2.5" is read as |, then as "A2.5", then as the
        // number 2.5.
        if (op.size() > 1) in.seekg(-std::streamoff(op.size() - 1), std::ios_base::cur);
        // Handled in both passes, since the stroke pass too must read past the two numbers. It
        // leaves the pen where it was.
        if (c == 'D') {
            const auto v = read(2);
            if (dots) cairo_rectangle(cr, v[0] - kStroke / 2, v[1] - kStroke / 2, kStroke, kStroke);
            continue;
        }
        // The numbers of the strokes must be consumed, or the next one would be taken for a
        // command. An unknown command passes here, but the stroke pass runs first and has thrown
        // on it by then.
        if (dots) {
            read(c == 'M' || c == 'L' ? 2 : c == 'C' || c == 'A' ? 6 : 0);
            continue;
        }
        if (c == 'M') {
            const auto v = read(2);
            cairo_move_to(cr, v[0], v[1]);
        } else if (c == 'L') {
            const auto v = read(2);
            cairo_line_to(cr, v[0], v[1]);
        } else if (c == 'C') {
            const auto v = read(6);
            cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (c == 'A') {
            const auto v = read(6);
            // The ellipse is a unit circle under a scaled matrix. The restore comes before any
            // stroking, so the line keeps an even width; the path itself survives cairo_restore().
            cairo_save(cr);
            cairo_translate(cr, v[0], v[1]);
            cairo_scale(cr, v[2], v[3]);
            const double from = v[4] * M_PI / 180, to = v[5] * M_PI / 180;
            // cairo_arc() only runs towards larger angles. The arch of n goes from 180 to 0 over
            // the top; cairo_arc() would go on to 360 instead and draw the lower half.
            if (to >= from) cairo_arc(cr, 0, 0, 1, from, to);
            else cairo_arc_negative(cr, 0, 0, 1, from, to);
            cairo_restore(cr);
        } else if (c == '|') {
            // Forgets the current point; otherwise cairo would draw a line from the pen to the
            // start of the next arc.
            cairo_new_sub_path(cr);
        } else {
            throw std::runtime_error("unknown step in a letter's path: " + op);
        }
    }
}

// The coverage of one glyph, 0..255 per pixel, in a cell of kLetterCellW x kLetterGlyphH at scale k.
std::vector<uint8_t> glyphCoverage(const LetterGlyph& g, int k) {
    const int w = kLetterCellW * k, h = kLetterGlyphH * k;
    cairo_surface_t* s = newSurface(w, h);
    cairo_t* cr = cairo_create(s);
    // The last call acts first on a coordinate: flip, shift, then scale, so (x, y) lands on k * (x
    // + 1.75, 14.75 - y). At k = 2 a stem at x = 0 has its centre at 3.5 and covers the columns 2
    // to 5.
    cairo_scale(cr, k, k);
    cairo_translate(cr, 1 + kStroke / 2, kBaseline + kStroke / 2);
    cairo_scale(cr, 1, -1);
    cairo_set_line_width(cr, kStroke);
    // Square caps lengthen each open end by 0.75, so a stem from 0 to 9 is 10.5 pixels high and
    // its foot is level with a dot at y = 0.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // Corners sharper than 60 degrees are cut off, such as the tip of A with about 43; right
    // angles, as in L, stay pointed.
    cairo_set_miter_limit(cr, 2.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    tracePath(cr, g.path, false);
    // Stroking also clears the path, so the second pass fills the dots alone.
    cairo_stroke(cr);
    tracePath(cr, g.path, true);
    cairo_fill(cr);
    cairo_destroy(cr);
    // cairo may hold back drawing; its pixels may only be read after a flush.
    cairo_surface_flush(s);
    // Counted in bytes and possibly more than 4 * w, so each row is found through it.
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> cover(size_t(w) * h);
    // The ink is opaque black, so the alpha in the top byte is the coverage itself.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cover[size_t(y) * w + x] = uint8_t(reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24);
    // `data` points into the surface, which therefore has to outlive the copying.
    cairo_surface_destroy(s);
    return cover;
}

}  // namespace

// Draws all glyphs at scale k, each again from its strokes and not enlarged from 1x.
Pixmap makeLetterSheet(int k) {
    // The sheet starts white, so cells without a glyph need no drawing. kLetterCellH must have
    // room for the marker row above the kLetterGlyphH rows of the glyph.
    Pixmap sheet(kLetterColumns * kLetterCellW * k, kLetterRows * kLetterCellH * k, 0xFFFFFF);
    for (const LetterGlyph& g : letterGlyphs()) {
        const int cell = g.code - 32, x0 = (cell % kLetterColumns) * kLetterCellW * k;
        const int y0 = (cell / kLetterColumns) * kLetterCellH * k;
        // The widest advance is that of W, 10 + 3 = 13, so kLetterCellW must be at least 13.
        if (g.advance * k > kLetterCellW * k) throw std::runtime_error("a letter is wider than its cell");
        // The advance is a black bar from the cell's left edge, k rows high: 8 pixels wide and 2
        // high for a space at k = 2.
        for (int y = 0; y < k; ++y)
            for (int x = 0; x < g.advance * k; ++x) sheet.at(x0 + x, y0 + y) = 0x000000;
        const std::vector<uint8_t> cover = glyphCoverage(g, k);
        for (int y = 0; y < kLetterGlyphH * k; ++y)
            for (int x = 0; x < kLetterCellW * k; ++x) {
                // Full coverage gives 0 and none gives 255; a pixel covered by 64 becomes
                // 0xBFBFBF.
                const uint32_t grey = 255u - cover[size_t(y) * kLetterCellW * k + x];
                // The extra k skips the marker's rows, which the white around the glyph would
                // otherwise overwrite.
                sheet.at(x0 + x, y0 + k + y) = grey << 16 | grey << 8 | grey;
            }
    }
    return sheet;
}

}  // namespace art
