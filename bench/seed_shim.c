/* seed_shim.c -- preloaded into the game: the system's randomness gives the seed in BENCH_SEED, so that a
 * measured game deals the same cards in every run (the game draws its seed once, through getentropy). */
#define _GNU_SOURCE
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

int getentropy(void* buffer, size_t length) {
    uint64_t seed = strtoull(getenv("BENCH_SEED") ? getenv("BENCH_SEED") : "1", NULL, 10);
    for (size_t i = 0; i < length; i++) ((unsigned char*)buffer)[i] = (unsigned char)(seed >> (8 * (i % 8)));
    return 0;
}
