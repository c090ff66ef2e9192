// rule_names.h -- the house rules by name: each switch with its example, the presets, the switches in force
#pragma once

#include <cstdint>

#include "game/rules/house_rules.h"
#include "text/texts.h"

struct RuleSwitch {
    int32_t HouseRules::*field;
    TextId name;
    TextId example;
    TextId explained;                           // on the rules' page of house rules: the example and its decision
};

constexpr int32_t RuleSwitchCount = 8;
// In the order the options page lists them.
extern const RuleSwitch ruleSwitches[RuleSwitchCount + 1];   // numbered from 1

bool anyHouseRule(const HouseRules& r);
std::string_view presetName(int32_t preset);
Sentence switchesNamed(const HouseRules& r);    // "7er addieren, Mau sagen": the switches on, by name
