// extras.cpp -- the options added since the first release, kept in data/extras.dat beside settings.dat
#include "extras.h"

#include <iterator>

#include "items.h"
#include "player_files.h"
#include "platform/display.h"

Extras extras;
static Extras stored;                           // as this copy last read or wrote the file

constexpr size_t MaxExtrasBytes = 64 * 1024;

void resetExtras() {
    extras = Extras();
    stored = Extras();
}

std::string extrasPath() { return playerFolder() + "/data/extras.dat"; }

static int32_t within(int32_t value, int32_t highest) { return value >= 0 && value <= highest ? value : 0; }

// The items of extras.dat in their order, each with its highest value: a field of Extras, or one of the
// switches set one by one.
struct ExtrasItem { int32_t Extras::*field; int32_t HouseRules::*rule; int32_t highest; };

static const ExtrasItem extrasItems[] = {
    {&Extras::computerLevel, nullptr, LevelMeister}, {&Extras::fourColourDeck, nullptr, 1},
    {&Extras::readAloud, nullptr, 1},                {&Extras::view, nullptr, ViewKlassisch},
    {&Extras::rulePreset, nullptr, PresetEigene},    {nullptr, &HouseRules::sevensAdd, 1},
    {nullptr, &HouseRules::eightsPassOn, 1},         {nullptr, &HouseRules::noBubeOnBube, 1},
    {nullptr, &HouseRules::asSkips, 1},              {nullptr, &HouseRules::layDrawnCard, 1},
    {nullptr, &HouseRules::drawUntilFits, 1},        {nullptr, &HouseRules::sayMau, 1},
    {nullptr, &HouseRules::bubeLastDouble, 1},
};

static int32_t& itemOf(Extras& e, const ExtrasItem& item) { return item.rule ? e.ownRules.*item.rule : e.*item.field; }
static int32_t itemOf(const Extras& e, const ExtrasItem& item) { return item.rule ? e.ownRules.*item.rule : e.*item.field; }

HouseRules rulesOf(const Extras& e) { return e.rulePreset == PresetEigene ? e.ownRules : presetRules(e.rulePreset); }

// The first two items are always written.
constexpr size_t FirstRelease = 2;

static Extras parseExtras(const std::string& text) {
    ItemReader r{text};
    Extras e;
    for (const ExtrasItem& item : extrasItems) itemOf(e, item) = within(readInteger(r), item.highest);
    return e;
}

void readExtras(const std::string& text) { extras = parseExtras(text); }

static std::string fileText(const Extras& e) {
    size_t count = FirstRelease;
    for (size_t i = FirstRelease; i < std::size(extrasItems); i++)
        if (itemOf(e, extrasItems[i]) != 0) count = i + 1;
    std::string line;
    for (size_t i = 0; i < count; i++) line += (i == 0 ? "" : ",") + std::to_string(itemOf(e, extrasItems[i]));
    return line + "\r\n";
}

std::string extrasFileText() { return fileText(extras); }

void loadExtras() {
    readExtras(readPlayerFile(extrasPath(), MaxExtrasBytes));
    stored = extras;
}

const Extras& storedExtras() { return stored; }

// Another copy may have stored options since this one read the file: only the items this copy changed
// replace the file's, the others stay as the other copy left them.
Extras storeExtras(const Extras& wanted) {
    if (wanted == stored) return stored;
    Extras merged = playerFileThere(extrasPath()) ? parseExtras(readPlayerFile(extrasPath(), MaxExtrasBytes)) : Extras();
    for (const ExtrasItem& item : extrasItems)
        if (itemOf(wanted, item) != itemOf(stored, item)) itemOf(merged, item) = itemOf(wanted, item);
    if (writePlayerFile(extrasPath(), fileText(merged))) stored = merged;
    return stored;
}

int32_t rulesMark(const HouseRules& rules) {
    if (rules == HouseRules()) return 0;
    for (int32_t preset : {PresetKneipe, PresetFamilie})
        if (rules == presetRules(preset)) return preset;
    return PresetEigene;
}
