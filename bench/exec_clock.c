/* exec_clock.c -- runs a program with the real-time clock of its exec in FIRST_FRAME_START (nanoseconds)
 * usage: exec_clock program [arguments] */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    char start[32];
    snprintf(start, sizeof start, "%lld", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    setenv("FIRST_FRAME_START", start, 1);
    execv(argv[1], argv + 1);
    perror(argv[1]);
    return 127;
}
