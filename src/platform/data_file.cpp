// data_file.cpp -- opening the game's data files for reading, whatever else may lie in their place
#include "data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

// Looked at before it is opened, since opening some devices already does something; looked at again
// once open, since the name may have changed hands in between.
static int openRegular(const std::string& path, int64_t& size) {
    struct stat before {};
    if (stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return -1;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat opened {};
    if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        close(fd);
        return -1;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = int64_t(opened.st_size);
    return fd;
}

FILE* openDataFile(const std::string& path, int64_t& size) {
    const int fd = openRegular(path, size);
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, "rb");
    if (!f) close(fd);
    return f;
}

std::string readDataFile(const std::string& path, size_t maxBytes) {
    int64_t size = 0;
    const int fd = openRegular(path, size);
    std::string bytes;
    if (fd < 0) return bytes;
    char chunk[4096];
    while (bytes.size() < maxBytes) {
        const ssize_t n = read(fd, chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
        if (n <= 0) break;
        bytes.append(chunk, size_t(n));
    }
    close(fd);
    return bytes;
}
