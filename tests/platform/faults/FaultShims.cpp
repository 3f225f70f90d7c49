// Linked into the tests of this folder in front of the C library's own
// calls: a file system that can't swap two entries in one step, as many
// can't, and, when a test asks for it by an environment variable, another
// program that takes a name the moment a replace has set its entry aside
// (NOSWAP_TAKE_THE_PLACE: with an empty file, or with an empty folder when
// it is "folder"), a device that fails to read a folder (FAULT_LISTING_FAILS:
// at once, or once some entries are read when it is "halfway"), a file system that swaps after all
// (FAULT_SWAPS), a slow disk that takes its time to put back an entry set aside, saying so by a
// file made at the path given (FAULT_SLOW_PUT_BACK), a kill right after the given number of
// renames and removals (FAULT_KILLED_AFTER_STEPS: the process ends with kKilledStatus), or a
// full disk that has no room for a scratch folder (FAULT_SCRATCH_FOLDER_FAILS).

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kKilledStatus = 86;

template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Counts one rename or removal; the process ends here once the count asked for is reached.
int Step(int result) {
    static int steps = 0;
    if (const char* limit = std::getenv("FAULT_KILLED_AFTER_STEPS");
        limit && ++steps >= std::atoi(limit))
        _exit(kKilledStatus);
    return result;
}

// A slow disk: the entry set aside comes back only after a while.
void SlowPutBack(const char* from) {
    const char* saying = std::getenv("FAULT_SLOW_PUT_BACK");
    if (saying == nullptr || std::strcmp(from, ".dravo-aside-entry") != 0)
        return;
    close(open(saying, O_WRONLY | O_CREAT, 0644));
    usleep(300'000);
}

// Another program takes the name that a replace has just set aside.
void TakeThePlaceOf(int fromFolder, const char* from, const char* to) {
    const char* intruder = std::getenv("NOSWAP_TAKE_THE_PLACE");
    if (intruder == nullptr || std::strcmp(to, ".dravo-aside-entry") != 0)
        return;
    if (std::strcmp(intruder, "folder") == 0) {
        mkdirat(fromFolder, from, 0755);
        return;
    }
    const int file = openat(fromFolder, from, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (file >= 0)
        close(file);
}

} // namespace

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                         unsigned int flags) {
    if ((flags & RENAME_EXCHANGE) != 0 && std::getenv("FAULT_SWAPS") == nullptr) {
        errno = EINVAL;
        return -1;
    }
    using Renameat2 = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto next = Next<Renameat2>("renameat2");
    SlowPutBack(from);
    const int result = next(fromFolder, from, toFolder, to, flags);
    if (result == 0)
        TakeThePlaceOf(fromFolder, from, to);
    return Step(result);
}

extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    using Renameat = int (*)(int, const char*, int, const char*);
    static const auto next = Next<Renameat>("renameat");
    const int result = next(fromFolder, from, toFolder, to);
    if (result == 0)
        TakeThePlaceOf(fromFolder, from, to);
    return Step(result);
}

extern "C" int unlinkat(int folder, const char* name, int flags) {
    using Unlinkat = int (*)(int, const char*, int);
    static const auto next = Next<Unlinkat>("unlinkat");
    return Step(next(folder, name, flags));
}

extern "C" int mkdirat(int folder, const char* name, mode_t mode) {
    if (std::getenv("FAULT_SCRATCH_FOLDER_FAILS") != nullptr &&
        std::strncmp(name, ".dravo-scratch-", 15) == 0) {
        errno = ENOSPC;
        return -1;
    }
    using Mkdirat = int (*)(int, const char*, mode_t);
    static const auto next = Next<Mkdirat>("mkdirat");
    return next(folder, name, mode);
}

extern "C" ssize_t getdents64(int folder, void* buffer, size_t size) {
    const char* failing = std::getenv("FAULT_LISTING_FAILS");
    if (failing != nullptr &&
        (std::strcmp(failing, "halfway") != 0 || lseek(folder, 0, SEEK_CUR) != 0)) {
        errno = EIO;
        return -1;
    }
    using Getdents64 = ssize_t (*)(int, void*, size_t);
    static const auto next = Next<Getdents64>("getdents64");
    return next(folder, buffer, size);
}
