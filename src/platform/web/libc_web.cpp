// libc_web.cpp -- what the browser's C library lacks of the system calls the game uses
#include <unistd.h>

#include <sys/random.h>

#include <algorithm>

// Random bytes from the browser's crypto source, 256 at a time as getentropy gives them.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int) {
    char* out = static_cast<char*>(buffer);
    for (size_t done = 0; done < length; done += 256)
        if (getentropy(out + done, std::min<size_t>(256, length - done)) != 0) return -1;
    return ssize_t(length);
}
