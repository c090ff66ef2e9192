// house_rules.h -- the house rules a family may play by: single switches, and the presets that set them
#pragma once

#include <cstdint>

// Each switch 0 or 1; all 0 is the game as it always was (STANDARD).
struct HouseRules {
    int32_t sevensAdd = 0;                      // 7er addieren: a 7 answers a 7, the draw grows by two
    int32_t eightsPassOn = 0;                   // 8er weitergeben: an 8 answers an 8 and passes the skip back
    int32_t noBubeOnBube = 0;                   // Kein Bube auf Bube
    int32_t asSkips = 0;                        // Ass setzt aus: an As skips the next player, as an 8 does
    int32_t layDrawnCard = 0;                   // Gezogene Karte legen: a drawn card that fits may be laid at once
    int32_t drawUntilFits = 0;                  // Bis eine passt: drawing goes on until a card fits or the stock is out
    int32_t sayMau = 0;                         // Mau sagen: who lays the second-last card says "Mau", else draws two
    int32_t bubeLastDouble = 0;                 // Bube zum Schluss zählt doppelt: a win on a Bube scores double
    bool operator==(const HouseRules&) const = default;
};

// The named sets of switches, as the options page offers them; EIGENE keeps the switches as set one by one.
enum RulePreset : int32_t { PresetStandard = 0, PresetKneipe = 1, PresetFamilie = 2, PresetEigene = 3 };

// The switches a preset sets; EIGENE has none of its own and gives STANDARD's.
constexpr HouseRules presetRules(int32_t preset) {
    HouseRules r;
    if (preset == PresetKneipe) r.sevensAdd = r.asSkips = r.noBubeOnBube = 1;
    if (preset == PresetFamilie) r.sevensAdd = r.sayMau = 1;
    return r;
}
