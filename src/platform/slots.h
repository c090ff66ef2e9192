// slots.h -- fixed arrays numbered from 1, as the game's tables number them
#pragma once

#include <cassert>

template <class T, int N>
struct Slots {
    T at[N + 1]{};                              // at[0] unused
    T& operator[](int i) { assert(i >= 1 && i <= N); return at[i]; }
    const T& operator[](int i) const { assert(i >= 1 && i <= N); return at[i]; }
    static constexpr int size() { return N; }
};
