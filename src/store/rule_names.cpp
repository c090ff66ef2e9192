// rule_names.cpp -- the house rules by name: each switch with its example, the presets, the switches in force
#include "rule_names.h"

// Ties each house rule's field in HouseRules to its texts, so that code can walk the switches by
// number, as switchesNamed does. Row 0 only fills the place before number 1: its field is a null
// member pointer, which must not be applied to a HouseRules.
const RuleSwitch ruleSwitches[RuleSwitchCount + 1] = {
    {nullptr, TextId::RuleOff, TextId::RuleOff, TextId::RuleOff},
    {&HouseRules::sevensAdd, TextId::RuleSevensAdd, TextId::RuleSevensAddExample,
     TextId::RulesHouseSevens},
    {&HouseRules::eightsPassOn, TextId::RuleEightsPassOn, TextId::RuleEightsPassOnExample,
     TextId::RulesHouseEights},
    {&HouseRules::noBubeOnBube, TextId::RuleNoBubeOnBube, TextId::RuleNoBubeOnBubeExample,
     TextId::RulesHouseNoBube},
    {&HouseRules::asSkips, TextId::RuleAsSkips, TextId::RuleAsSkipsExample,
     TextId::RulesHouseAs},
    {&HouseRules::layDrawnCard, TextId::RuleLayDrawnCard, TextId::RuleLayDrawnCardExample,
     TextId::RulesHouseLayDrawn},
    {&HouseRules::drawUntilFits, TextId::RuleDrawUntilFits, TextId::RuleDrawUntilFitsExample,
     TextId::RulesHouseUntilFits},
    {&HouseRules::sayMau, TextId::RuleSayMau, TextId::RuleSayMauExample,
     TextId::RulesHouseMau},
    {&HouseRules::bubeLastDouble, TextId::RuleBubeLastDouble, TextId::RuleBubeLastDoubleExample,
     TextId::RulesHouseBubeDouble},
};

// Any difference from a default-constructed HouseRules counts.
bool anyHouseRule(const HouseRules& r) { return !(r == HouseRules()); }

std::string_view presetName(int32_t preset) {
    constexpr TextId names[] = {TextId::PresetStandard, TextId::PresetKneipe, TextId::PresetFamilie,
                                TextId::PresetEigene};
    // The preset is the index itself, so names must keep the order of the preset constants; a
    // number outside them gets PresetEigene's name instead of reading beyond the array.
    return preset >= PresetStandard && preset <= PresetEigene ? text(names[preset]) : text(TextId::PresetEigene);
}

Sentence switchesNamed(const HouseRules& r) {
    Sentence names;
    for (int32_t i = 1; i <= RuleSwitchCount; i++) {
        if (r.*ruleSwitches[i].field == 0) continue;
        // Asks for text already there, not for i: with switches 1 and 7 on, one gap stands between
        // the two names and none in front.
        if (names.size > 0) append(names, text(TextId::CardListGap));
        append(names, text(ruleSwitches[i].name));
    }
    return names;
}
