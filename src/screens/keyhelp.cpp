// keyhelp.cpp -- F1's panel of keys, in the options panel's frame over the current screen
#include "keyhelp.h"

#include "gfx/assets.h"
#include "gfx/text.h"

// At most 42 characters to stay on the panel.
static const char* const helpLines[] = {
    "---------------- TASTEN ----------------",
    "Tab, Umschalt+Tab  zum naechsten, vorigen",
    "Pfeiltasten        Auswahl bewegen",
    "Eingabe, Leertaste Auswahl druecken",
    "F2, Strg+N         neues Spiel",
    "",
    "Am Tisch:",
    "Pfeile, Pos1, Ende Karte waehlen",
    "Eingabe            Karte legen",
    "Z                  Karte ziehen",
    "H, O               Hand, Tisch vorlesen",
    "",
    "F4  Vorlesen an/aus     F11  Vollbild",
    "Esc  Spiel beenden",
    "",
    "Eine beliebige Taste schliesst die Hilfe.",
};

void drawKeyHelp() {
    drawImage(panelOptionsImage, 165, 145, DrawMode::Transparent);
    int y = 165;
    for (const char* line : helpLines) {
        drawText(180, y, line, 255);
        y += 22;
    }
}
