// cardset.h -- cards as bits of one word, for the rules and the computer players that count with them
#pragma once

#include <cstdint>

#include "cards.h"

// Card sets as bit masks: bit (suit - 1) * 8 + (value - 1).
using CardSet = uint32_t;
constexpr CardSet AllCards = 0xFFFFFFFFu;
constexpr int32_t cardIndex(Card c) { return (c.suit - 1) * 8 + (c.value - 1); }
constexpr Card cardAt(int32_t index) { return Card{index % 8 + 1, index / 8 + 1}; }
constexpr CardSet cardBit(Card c) { return CardSet(1) << cardIndex(c); }
constexpr CardSet suitSet(int32_t suit) { return CardSet(0xFF) << (8 * (suit - 1)); }
constexpr CardSet valueSet(int32_t value) { return CardSet(0x01010101) << (value - 1); }
constexpr CardSet bubenSet = valueSet(Bube);
