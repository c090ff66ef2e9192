// The small pieces (items.bmp) and the panels (boxes.bmp).
//
// One style for all of them: a dark walnut outline, a gold rim and an
// ivory face on which the game's blue letters read well.
#include "art.hpp"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

// Draws interface pieces one at a time into their own pixmaps and packs them into sprite sheets at
// fixed positions. The cairo pieces are described in base units: the surface is made k times
// larger and the context scaled by k, so one set of coordinates serves any scale. Shapes are
// painted from the outside in, each smaller one covering the middle of the last, and the result is
// flattened while the surface still exists. The sheet builders multiply their positions by k as
// well, so a piece keeps its relative place at any scale.
const double pi = 3.14159265358979323846;

// Offsets run from 0 to 1 along the gradient and colours are packed as 0xRRGGBB. For example
// 0xF4DC94 splits into 244, 220 and 148, which become about 0.957, 0.863 and 0.580 for cairo.
void stops(cairo_pattern_t* g, std::initializer_list<std::pair<double, uint32_t>> list) {
    for (const auto& [o, c] : list)
        cairo_pattern_add_color_stop_rgb(g, o, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0,
                                         (c & 255) / 255.0);
}

// Fills the current path with a vertical gradient, offset 0 lying at y0 and offset 1 at y1 in base
// units. The path is used up unless preserve is set. The gradient stays behind as the context's
// source, so a later flat fill has to set its own colour first.
void fillLinear(cairo_t* cr, double y0, double y1, std::initializer_list<std::pair<double, uint32_t>> list,
                bool preserve = false) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    stops(g, list);
    cairo_set_source(cr, g);
    if (preserve) cairo_fill_preserve(cr);
    else cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up just the one made here.
    cairo_pattern_destroy(g);
}

// --- panels ------------------------------------------------------------------

Pixmap panel(int w, int h, double radius, int k) {
    cairo_surface_t* s = newSurface(w * k, h * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    roundedRect(cr, 0, 0, w, h, radius);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
    // The nested shapes leave a 1 unit outline, gold from 1 to 4, a brown line from 4 to 5 and the
    // face from 5 inwards. The radius shrinks by the same inset to keep the corners concentric:
    // radius 10 gives 9, 6 and 5. The two inner radii are held at 1 or more.
    roundedRect(cr, 1, 1, w - 2, h - 2, radius - 1);
    fillLinear(cr, 0, h, {{0, 0xF4DC94}, {0.5, 0xD3AA50}, {1, 0xA9822E}});
    // a bright line on the gold
    roundedRect(cr, 1.5, 1.5, w - 3, h - 3, radius - 1.5);
    cairo_set_line_width(cr, 1);
    setRgb(cr, 0xFFF2C0, 0.55);
    cairo_stroke(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, std::max(1.0, radius - 4));
    setRgb(cr, 0x6E4E1C);
    cairo_fill(cr);
    roundedRect(cr, 5, 5, w - 10, h - 10, std::max(1.0, radius - 5));
    setRgb(cr, pal::panelFace);
    cairo_fill(cr);
    // a whisper of shade under the rim at the top and left
    cairo_rectangle(cr, 5, 5, w - 10, 1);
    setRgb(cr, 0x8A6A30, 0.16);
    cairo_fill(cr);
    // Starts at y = 6 because the strip above has already tinted y = 5. Overlapping the two
    // translucent strips would darken the corner.
    cairo_rectangle(cr, 5, 6, 1, h - 11);
    setRgb(cr, 0x8A6A30, 0.10);
    cairo_fill(cr);
    // The surface outlives its context, since both hold references. It is released separately once
    // flatten has read it.
    cairo_destroy(cr);
    Pixmap p = flatten(s, pal::ink, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// --- buttons -------------------------------------------------------------------

Pixmap buttonBase(int k) {
    const int w = 100, h = 34;
    cairo_surface_t* s = newSurface(w * k, h * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    roundedRect(cr, 0, 0, w, h, 7);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
    // The gold here is 2 units wide, from 1 to 3, against 3 on the panels. A brown line and then
    // the face follow at 3 and 4.
    roundedRect(cr, 1, 1, w - 2, h - 2, 6);
    fillLinear(cr, 1, h - 1, {{0, 0xF6E2A0}, {0.5, 0xD8B15A}, {1, 0x9E7828}});
    roundedRect(cr, 3, 3, w - 6, h - 6, 4);
    setRgb(cr, 0x8A6522);
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 8, 3);
    fillLinear(cr, 4, h - 4, {{0, 0xFFFBEA}, {0.55, 0xFAF0D2}, {1, 0xEEDDAE}});
    cairo_rectangle(cr, 6, 4, w - 12, 1);
    setRgb(cr, 0xFFFFFF, 0.8);
    cairo_fill(cr);
    cairo_destroy(cr);
    Pixmap p = flatten(s, pal::ink, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// Uses the same 100 x 34 size and corner radius 7 as buttonBase, so the two silhouettes coincide
// when one is laid over the other.
Pixmap buttonGlow(int k) {
    const int w = 100, h = 34;
    cairo_surface_t* s = newSurface(w * k, h * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    roundedRect(cr, 0, 0, w, h, 7);
    setRgb(cr, 0xFFD23C);
    cairo_fill(cr);
    roundedRect(cr, 2, 2, w - 4, h - 4, 5);
    // The outer radius of 52 reaches beyond the inner shape, whose side edges lie 48 from the
    // centre. There the offset is (48 - 4) / (52 - 4), about 0.92, so the last colour is
    // approached but not held as a flat band.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 4, w / 2.0, h / 2.0, 52);
    stops(g, {{0, 0xFFFFF4}, {0.6, 0xFFF4C4}, {1, 0xFFDC60}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_destroy(cr);
    Pixmap p = flatten(s, 0xFFD23C, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// A solid arrow head: gold with a walnut outline, or the bright version
// laid over it on hover. dir: 0 up, 1 down, 2 left, 3 right.
Pixmap arrow(int dir, bool glow, int k) {
    const bool upright = dir < 2;
    const int w = upright ? 32 : 16, h = upright ? 16 : 32;
    // tip and the two base corners
    double pts[3][2];
    switch (dir) {
        case 0: pts[0][0] = 16; pts[0][1] = 2; pts[1][0] = 28; pts[1][1] = 14; pts[2][0] = 4; pts[2][1] = 14; break;
        case 1: pts[0][0] = 16; pts[0][1] = 14; pts[1][0] = 4; pts[1][1] = 2; pts[2][0] = 28; pts[2][1] = 2; break;
        case 2: pts[0][0] = 2; pts[0][1] = 16; pts[1][0] = 14; pts[1][1] = 4; pts[2][0] = 14; pts[2][1] = 28; break;
        default: pts[0][0] = 14; pts[0][1] = 16; pts[1][0] = 2; pts[1][1] = 28; pts[2][0] = 2; pts[2][1] = 4; break;
    }
    cairo_surface_t* s = newSurface(w * k, h * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    // Round joins keep the outline in the cell. The tip is 2 units from the edge and half the 3
    // unit stroke reaches 1.5 of them, whereas a mitred right-angled tip would reach about 2.12
    // and be cut off.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    auto tri = [&]() {
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        cairo_line_to(cr, pts[1][0], pts[1][1]);
        cairo_line_to(cr, pts[2][0], pts[2][1]);
        cairo_close_path(cr);
    };
    tri();
    cairo_set_line_width(cr, 3);
    setRgb(cr, glow ? 0xFFD23C : pal::ink);
    // The path is kept for the fill that follows. That fill covers the inner half of the stroke,
    // leaving about 1.5 units of outline visible.
    cairo_stroke_preserve(cr);
    if (glow) fillLinear(cr, 0, h, {{0, 0xFFFFFF}, {1, 0xFFF0A0}});
    else fillLinear(cr, 1, h - 1, {{0, 0xFBE8A8}, {0.55, 0xD6AE54}, {1, 0xA47C2C}});
    cairo_destroy(cr);
    Pixmap p = flatten(s, glow ? 0xFFD23C : pal::ink, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// --- frame, markers, pointer -----------------------------------------------------

Pixmap iconFrame(int k) {
    const int n = 39;
    cairo_surface_t* s = newSurface(n * k, n * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    roundedRect(cr, 0, 0, n, n, 5);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, n - 2, n - 2, 4);
    fillLinear(cr, 0, n, {{0, 0xF4DC94}, {0.5, 0xD3AA50}, {1, 0xA9822E}});
    // The opening has square corners and runs from 3 to 36, which makes it 33 units wide and
    // leaves room for a 32 unit suit cell.
    cairo_rectangle(cr, 3, 3, n - 6, n - 6);
    setRgb(cr, pal::panelFace);
    cairo_fill(cr);
    cairo_rectangle(cr, 3, 3, n - 6, 1);
    setRgb(cr, 0x8A6A30, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, 3, 4, 1, n - 7);
    setRgb(cr, 0x8A6A30, 0.15);
    cairo_fill(cr);
    cairo_destroy(cr);
    Pixmap p = flatten(s, pal::ink, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// The lit and unlit versions share their size and rim and differ just in the glass gradient and
// the strength of the glint, so swapping them does not shift anything.
Pixmap turnMarker(bool lit, int k) {
    const int n = 32;
    cairo_surface_t* s = newSurface(n * k, n * k);
    cairo_t* cr = cairo_create(s);
    if (k != 1) cairo_scale(cr, k, k);
    const double c = 16;
    cairo_arc(cr, c, c, 16, 0, 2 * pi);
    setRgb(cr, pal::ink);
    cairo_fill(cr);
    // The fill before this cleared the path, so the new arc starts afresh with no line joining it
    // to the old circle.
    cairo_arc(cr, c, c, 15, 0, 2 * pi);
    fillLinear(cr, 1, 31, {{0, 0xF6E2A0}, {0.5, 0xD3AA50}, {1, 0x8E6A22}});
    cairo_arc(cr, c, c, 11.5, 0, 2 * pi);
    setRgb(cr, 0x4A3410);
    cairo_fill(cr);
    cairo_arc(cr, c, c, 10.5, 0, 2 * pi);
    // The inner circle is centred at (13, 13) rather than (16, 16), which moves the bright spot up
    // and left. The outer radius 11 just exceeds the 10.5 of the glass.
    cairo_pattern_t* g = cairo_pattern_create_radial(c - 3, c - 3, 1, c, c, 11);
    if (lit) stops(g, {{0, 0xFFFFF0}, {0.35, 0xFFF080}, {0.75, 0xFFC020}, {1, 0xE07A00}});
    else stops(g, {{0, 0x6A7A6E}, {0.5, 0x3C4A40}, {1, 0x1C2620}});
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // a glint on the glass
    cairo_save(cr);
    cairo_translate(cr, c - 4, c - 5);
    cairo_scale(cr, 4, 2.6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * pi);
    // Restoring undoes the stretch but not the path, which cairo keeps outside the saved state.
    // The unit circle therefore remains an ellipse 4 by 2.6 units in half-axes, centred at (12,
    // 11).
    cairo_restore(cr);
    setRgb(cr, 0xFFFFFF, lit ? 0.75 : 0.35);
    cairo_fill(cr);
    cairo_destroy(cr);
    Pixmap p = flatten(s, pal::ink, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// The mouse pointer: a classic arrow with its tip on the top-left pixel,
// drawn pixel by pixel ('#' outline, 'o' fill).
Pixmap pointer() {
    static const char* rows[] = {
        "#",
        "##",
        "#o#",
        "#oo#",
        "#ooo#",
        "#oooo#",
        "#ooooo#",
        "#oooooo#",
        "#ooooooo#",
        "#oooooooo#",
        "#ooooooooo#",
        "#oooooooooo#",
        "#ooooooo#####",
        "#ooo#oo#",
        "#oo##oo#",
        "#o#  #oo#",
        "##   #oo#",
        "#     #oo#",
        "      #oo#",
        "       ##",
    };
    Pixmap p(26, 26);
    // The row count comes from the table, and each row ends at its terminating zero, so rows may
    // differ in length. Spaces write nothing. The drawing is 13 x 20 at its widest and tallest,
    // and must stay within 26 x 26.
    for (int y = 0; y < int(sizeof rows / sizeof rows[0]); ++y)
        for (int x = 0; rows[y][x]; ++x) {
            if (rows[y][x] == '#') p.at(x, y) = 0x101010;
            else if (rows[y][x] == 'o') p.at(x, y) = y < 12 ? 0xFFFFFF : 0xF4F1EA;
        }
    return p;
}

// The same arrow for the larger screen, as an outline traced along the
// pixel one: the walnut rim one pixel of the small pointer wide, the tip on
// the top-left pixel.
Pixmap pointerOutline(int k) {
    static const double outline[][2] = {{0, 0},    {13, 12.6}, {8.4, 12.8}, {10.4, 18.8},
                                        {8.2, 20}, {5.4, 14.2}, {0, 18.6}};
    cairo_surface_t* s = newSurface(26 * k, 26 * k);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, k, k);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // With no current point, the first cairo_line_to acts as a move, so the loop needs no special
    // case for the tip.
    for (const auto& p : outline) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    setRgb(cr, 0xFFFFFF);
    cairo_paint(cr);
    // The slightly darker lower part begins at y = 12, the same row where pointer() changes its
    // fill.
    cairo_rectangle(cr, 0, 12, 26, 14);
    setRgb(cr, 0xF4F1EA);
    cairo_fill(cr);
    cairo_restore(cr);
    // twice the width, half of it clipped away outside the outline
    cairo_save(cr);
    // The outline has to be traced again: the first clip consumed the path, and the restore
    // brought back the clip state but not the path.
    for (const auto& p : outline) cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    cairo_set_line_width(cr, 2);
    setRgb(cr, 0x101010);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_destroy(cr);
    Pixmap p = flatten(s, 0x101010, 0.5);
    cairo_surface_destroy(s);
    return p;
}

// A suit symbol on the ivory of the icon frame and of the wish box, in a
// 32 x 32 cell.
Pixmap suitIcon(int suit, Deck deck, int k) {
    Pixmap p(32 * k, 32 * k);
    // No cairo scaling applies here, so the sizes and the offset are multiplied by k directly.
    blit(p, suitSprite(suit, 26 * k, 27 * k, pal::panelFace, 0, true, deck), 3 * k, 3 * k);
    return p;
}

}  // namespace

// Returns the cell's top-left corner in base units, leaving the scaling to the caller. The suit
// indexes the table directly and must be 0 to 4; suit 1, for instance, gives (67, 105).
void itemsSuitCell(int suit, int& x, int& y) {
    static const int cells[5][2] = {{0, 0}, {67, 105}, {67, 1}, {69, 139}, {68, 172}};
    x = cells[suit][0];
    y = cells[suit][1];
}

Pixmap makeItems(int k) {
    Pixmap sheet(102 * k, 212 * k);
    // Positions below are in base units. At k = 2 the lit marker, placed at x = 34, lands on pixel
    // 68, while the unlit one ends at pixel 66, so a gap of one base unit remains.
    auto put = [&](const Pixmap& p, int x, int y) { blit(sheet, p, x * k, y * k); };
    put(turnMarker(false, k), 1, 1);
    put(turnMarker(true, k), 34, 1);
    for (int s = Herz; s <= Kreuz; ++s) {
        int x, y;
        itemsSuitCell(s, x, y);
        put(suitIcon(s, Deck::TwoColour, k), x, y);
    }
    put(buttonBase(k), 1, 34);
    put(buttonGlow(k), 1, 70);
    put(arrow(0, false, k), 1, 105);
    put(arrow(0, true, k), 34, 105);
    put(arrow(1, false, k), 1, 122);
    put(arrow(1, true, k), 34, 122);
    put(arrow(2, false, k), 1, 139);
    put(arrow(2, true, k), 18, 139);
    put(arrow(3, false, k), 35, 139);
    put(arrow(3, true, k), 52, 139);
    put(iconFrame(k), 1, 172);
    // pointer() has a fixed size of 26 x 26 pixels and fits the sheet just at k = 1. Other scales
    // take the traced outline, which grows to 26 * k.
    put(k == 1 ? pointer() : pointerOutline(k), 41, 172);
    return sheet;
}

// Places the suits side by side in enum order, the first at x = 0. With k = 2, suit 3 starts at 32
// * 2 * 2 = 128 in a row 256 pixels wide.
Pixmap makeSuitRow(Deck deck, int k) {
    Pixmap row(128 * k, 32 * k);
    for (int s = Herz; s <= Kreuz; ++s) blit(row, suitIcon(s, deck, k), 32 * k * (s - 1), 0);
    return row;
}

// Panels are packed with at least one base unit between them and at the sheet's edges. The 402
// wide panel spans 1 to 403, so the right column starts at 404, and its 470 wide panel ends at 874
// of 875. Changing a panel's size means checking its neighbours' positions too.
Pixmap makeBoxes(int k) {
    Pixmap sheet(875 * k, 506 * k);
    blit(sheet, panel(400, 354, 10, k), k, k);
    blit(sheet, panel(402, 149, 10, k), k, 356 * k);
    blit(sheet, panel(470, 403, 10, k), 404 * k, k);
    blit(sheet, panel(150, 45, 7, k), 404 * k, 405 * k);
    blit(sheet, panel(268, 96, 9, k), 606 * k, 405 * k);
    return sheet;
}

}  // namespace art
