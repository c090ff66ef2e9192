// plain_bitmap_fuzz.cpp -- arbitrary BMP bytes through the browser's decoder and the row-by-row reader of the
// sheets at twice the size: both take the same picture or both refuse it, and every row arrives once
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/display.h"

static void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

static uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// The readers that take a path read each input from one file in memory, written anew every time.
static int memoryFile = -1;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    memoryFile = memfd_create("bitmap", 0);
    require(memoryFile >= 0, "a file in memory");
    return 0;
}

static std::string asFile(const uint8_t* data, size_t size) {
    require(ftruncate(memoryFile, 0) == 0, "the file emptied");
    require(size == 0 || pwrite(memoryFile, data, size, 0) == ssize_t(size), "the file written");
    return "/proc/self/fd/" + std::to_string(memoryFile);
}

// Asked for a picture of width x height, the rows must be the whole decode's (when there is one), each once.
static bool rowsAgree(const std::string& path, int width, int height, const Image& whole, bool decoded) {
    std::vector<int> arrived(size_t(height > 0 && height <= 4096 ? height : 0), 0);
    const bool read = readBitmapRows(path, width, height, [&](int y, const uint32_t* row) {
        require(decoded && width == whole.width && height == whole.height, "rows only of a picture decoded whole");
        require(y >= 0 && y < height, "a row inside the picture");
        require(++arrived[size_t(y)] == 1, "no row twice");
        for (int x = 0; x < width; x++)
            require(row[x] == whole.pixels[size_t(y) * width + x], "the rows hold the whole decode's pixels");
    });
    if (!read) {
        for (int n : arrived) require(n == 0, "a refused file hands over no row");
        return false;
    }
    for (int n : arrived) require(n == 1, "every row arrives");
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Image whole;
    const bool decoded = decodeBmpPixels(data, size, whole);
    if (decoded) {
        const int64_t height = int32_t(le32(data + 22));
        require(whole.width == int32_t(le32(data + 18)) && whole.height == (height < 0 ? -height : height),
                "the picture has the header's size");
        require(whole.pixels.size() == size_t(whole.width) * size_t(whole.height), "one pixel per place");
        for (uint32_t p : whole.pixels) require((p & ~ColourMask) == 0, "no pixel has a top byte");
    } else {
        require(whole.pixels.empty() && whole.width == 0, "a refused file leaves the picture as it was");
    }

    const std::string path = asFile(data, size);
    Image fromFile;
    decodeBitmap(path, fromFile);
    require(fromFile.width == whole.width && fromFile.height == whole.height && fromFile.pixels == whole.pixels,
            "the file decodes as its bytes do");

    // The size the reader is asked for is the header's, as the game knows its sheets' sizes: then, and only
    // then, it reads what the whole decode reads. Asked for another, it refuses.
    int width = 1, height = 1;
    if (size >= 26) {
        width = int32_t(le32(data + 18));
        const int32_t stored = int32_t(le32(data + 22));
        height = stored == INT32_MIN ? 1 : stored < 0 ? -stored : stored;
    }
    require(rowsAgree(path, width, height, whole, decoded) == decoded, "the rows are read where the whole is");
    if (decoded) {
        require(!rowsAgree(path, width + 1, height, whole, decoded), "a wider picture is refused");
        require(!rowsAgree(path, width, height - 1, whole, decoded), "a lower picture is refused");
    }
    return 0;
}
