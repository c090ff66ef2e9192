// save_file.cpp -- replacing a file of the player's folder whole, safe from crashes, links and a second copy
#include "save_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <thread>

static std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

static std::string nameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isRegularFile(const std::string& path) {
    struct stat s {};
    return stat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// Where an ordinary write to path would land: the end of its chain of links. False for a chain too long.
static bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; hop++) {
        char link[PATH_MAX];
        const ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0) return true;                 // not a link, or nothing there yet
        const std::string to(link, size_t(n));
        target = to.starts_with('/') ? to : folderOf(target) + "/" + to;
    }
    return false;
}

// The temporary files are named <file>.<process>.<random>.tmp, and their writer holds a lock on each while
// it writes. One that nobody holds is a dead saver's and goes. The process number in the name says nothing
// here: a copy in another process namespace, sharing the folder, has numbers this one cannot see.
static void removeLeftovers(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = name + ".";
    while (const dirent* e = readdir(dir)) {
        const std::string entry = e->d_name;
        if (!entry.starts_with(prefix) || !entry.ends_with(".tmp")) continue;
        const int fd = openat(dirfd(dir), entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat s {};
        if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirfd(dir), entry.c_str(), 0);   // its writer is gone
        close(fd);
    }
    closedir(dir);
}

uint32_t randomTag() {
    uint32_t tag = 0;
    if (getrandom(&tag, sizeof tag, GRND_NONBLOCK) != sizeof tag)
        tag = uint32_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return tag;
}

// The writer's lock on its temporary file, which tells every other copy that it still writes; the file must
// still be there once the lock is held.
static bool holdWhileWriting(int fd) {
    struct stat s {};
    return flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &s) == 0 && s.st_nlink > 0;
}

// A new file that nobody else has had a hand on: created here, not through a link, never an old file.
static int createTemporary(const std::string& target, std::string& temp, const struct stat* old) {
    for (int attempt = 0; attempt < 16; attempt++) {
        char tag[40];
        std::snprintf(tag, sizeof tag, ".%ld.%08x.tmp", long(getpid()), unsigned(randomTag()));
        temp = target + tag;
        // a new file gets the modes the player's umask allows; a replaced one keeps its own
        const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, old ? 0600 : 0666);
        if (fd >= 0 && !holdWhileWriting(fd)) {   // taken for a dead saver's between its making and the lock
            close(fd);
            continue;
        }
        if (fd >= 0) {
            if (old && fchmod(fd, old->st_mode & 07777) != 0) {
                close(fd);
                unlink(temp.c_str());
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

size_t writeWhole(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    return done;
}

static void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool replaceFile(const std::string& path, const std::string& bytes) {
    std::string target;
    if (!followLinks(path, target)) return false;
    struct stat old {};
    const bool exists = lstat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;   // a FIFO, a device or a folder is not replaced
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;                           // a write-protected file stays as it is
    const std::string folder = folderOf(target);
    std::string temp;
    const int fd = createTemporary(target, temp, exists ? &old : nullptr);
    if (fd < 0) return false;
    const bool written = writeWhole(fd, bytes) == bytes.size() && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    syncFolder(folder);
    return true;
}

int makeFolders(const std::string& path) {
    int error = 0;
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        error = mkdir(path.substr(0, slash).c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
        if (slash == std::string::npos) return error;
    }
}

void removeDeadSavers(const std::string& path) {
    std::string target;
    if (followLinks(path, target)) removeLeftovers(folderOf(target), nameOf(target));
}

int lockFolder(const std::string& folder, int waitMs) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    for (int waited = 0;; waited += 5) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;   // a folder that cannot be locked at all
        if (waited >= waitMs) {
            close(fd);
            return LockBusy;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return fd;
}

void unlockFolder(int lock) {
    if (lock >= 0) close(lock);                 // closing lets go of the lock
}

bool saveLocked(const std::string& folder, std::initializer_list<std::string> paths, int waitMs,
                const std::function<void()>& save) {
    const int lock = lockFolder(folder, waitMs);
    if (lock == LockBusy) return false;
    for (const std::string& path : paths) removeDeadSavers(path);
    save();
    unlockFolder(lock);
    return true;
}
