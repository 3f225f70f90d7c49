#include "platform/files/Scratch.h"

#include "platform/files/CompanionPair.h"
#include "platform/files/Descriptor.h"
#include "platform/files/EntryMoves.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/FolderListing.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ProcessIdentity.h"
#include "platform/files/TreeRemoval.h"
#include "platform/files/WalkedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <tuple>

namespace files {

namespace {

constexpr std::string_view kPrefix = ".dravo-scratch-";
// Inside a folder that set an entry aside: the entry, and the record of its name.
constexpr const char* kAsideEntry = ".dravo-aside-entry";
constexpr const char* kAsideRecord = ".dravo-aside-name";

struct Owner {
    int processId = 0;
    std::uint64_t startTime = 0;
};

// Takes one run of decimal digits and the separator after it, if any.
template <typename Number> bool TakeNumber(std::string_view& text, Number& number, bool last) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (failure != std::errc() || end == text.data())
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (last)
        return text.empty();
    if (!text.starts_with('-'))
        return false;
    text.remove_prefix(1);
    return true;
}

std::optional<Owner> OwnerOf(std::string_view name) {
    if (!name.starts_with(kPrefix))
        return std::nullopt;
    name.remove_prefix(kPrefix.size());
    Owner owner;
    unsigned serial = 0;
    if (!TakeNumber(name, owner.processId, false) || !TakeNumber(name, owner.startTime, false) ||
        !TakeNumber(name, serial, true))
        return std::nullopt;
    return owner;
}

int WriteRecord(int folderFd, const char* name, const std::string& text) {
    Descriptor record(openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!record.IsOpen())
        return errno;
    if (write(record.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return errno != 0 ? errno : EIO;
    return record.Close();
}

// The name recorded in a folder that set an entry aside; nullopt, with the
// reason in errno, when it can't be read.
std::optional<std::string> RecordedName(int asideFd) {
    auto name = ReadScratchRecord(asideFd, kAsideRecord);
    if (name && !IsValidEntryName(*name)) {
        errno = EINVAL;
        return std::nullopt;
    }
    return name;
}

// Whether the folder was looked at already in this process.
bool FirstVisit(const std::string& path, const struct stat& folder) {
    static std::set<std::tuple<dev_t, ino_t, std::string>> visited;
    return visited.emplace(folder.st_dev, folder.st_ino, path).second;
}

bool LeftByEndedRun(const Owner& owner) {
    return !ProcessIsRunning(owner.processId, owner.startTime);
}

bool MadeByThisProcess(const Owner& owner) {
    return owner.processId == getpid() && owner.startTime == OwnStartTime();
}

// Removes from the open folder the scratch of the owners that `whose` picks.
void ClearScratch(int folderFd, const std::string& folderPath, bool (*whose)(const Owner&)) {
    int listError = 0;
    for (const auto& name : ReadEntryNames(folderFd, listError)) {
        const auto owner = OwnerOf(name);
        if (!owner || !whose(*owner))
            continue;
        struct stat entry {};
        if (fstatat(folderFd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        // A companion follows the entry it was paired with, an entry set aside
        // goes back; where that fails the scratch stays, lest the user's go with it.
        if (S_ISDIR(entry.st_mode) &&
            (SettlePair(folderFd, name) != 0 || PutBack(folderFd, name) != 0))
            continue;
        std::string error;
        RemoveTree(folderFd, folderPath, name, error);
    }
}

// The folders in which this process has made scratch.
std::mutex gNotedMutex;
std::set<std::string> gNotedFolders;

} // namespace

std::string NewScratchName() {
    static std::atomic<unsigned> serial{0};
    return ScratchNameOf(getpid(), OwnStartTime(), ++serial);
}

std::string ScratchNameOf(int processId, std::uint64_t startTime, unsigned serial) {
    return std::string(kPrefix) + std::to_string(processId) + "-" + std::to_string(startTime) +
           "-" + std::to_string(serial);
}

std::optional<std::string> ReadScratchRecord(int folderFd, const char* name) {
    const Descriptor record(openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!record.IsOpen() || fstat(record.get(), &info) != 0)
        return std::nullopt;
    char text[512];
    const ssize_t length = S_ISREG(info.st_mode) ? read(record.get(), text, sizeof text) : -1;
    if (length <= 0) {
        errno = EINVAL;
        return std::nullopt;
    }
    return std::string(text, static_cast<std::size_t>(length));
}

int MakeRecordedScratch(int folderFd, const char* recordName, const std::string& record,
                        const std::string& entry, const char* entryName, std::string& scratchName) {
    scratchName = NewScratchName();
    if (mkdirat(folderFd, scratchName.c_str(), 0700) != 0)
        return errno;
    const Descriptor scratch(OpenWalkedFolder(folderFd, scratchName));
    int failure = scratch.IsOpen() ? WriteRecord(scratch.get(), recordName, record) : errno;
    if (failure == 0 && !entry.empty())
        failure = MoveIn(folderFd, entry, scratch.get(), entryName);
    if (failure != 0) {
        std::string ignored; // the entry was not moved: only the scratch folder goes
        RemoveTree(folderFd, "", scratchName, ignored);
    }
    return failure;
}

int SetAside(int folderFd, const std::string& name, std::string& asideName) {
    return MakeRecordedScratch(folderFd, kAsideRecord, name, name, kAsideEntry, asideName);
}

int PutBack(int folderFd, const std::string& asideName) {
    const Descriptor aside(OpenWalkedFolder(folderFd, asideName));
    if (!aside.IsOpen())
        return errno;
    struct stat entry {};
    if (fstatat(aside.get(), kAsideEntry, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno; // nothing was set aside, or it is back
    const auto name = RecordedName(aside.get());
    if (!name)
        return errno == ENOENT ? 0 : errno; // no record: the new entry took the place
    return MoveIn(aside.get(), kAsideEntry, folderFd, *name);
}

bool DiscardSetAside(int folderFd, const std::string& folderPath, const std::string& asideName,
                     std::string& error) {
    const Descriptor aside(OpenWalkedFolder(folderFd, asideName));
    if (aside.IsOpen())
        unlinkat(aside.get(), kAsideRecord, 0);
    return RemoveTree(folderFd, folderPath, asideName, error);
}

std::string SetAsidePath(const std::string& folderPath, const std::string& asideName) {
    return JoinPath(JoinPath(folderPath, asideName), kAsideEntry);
}

void ClearStaleScratch(const std::string& folderPath) {
    // A second clean-up of the folder waits until the first one is done.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    const Descriptor folder(OpenWalkedFolder(folderPath));
    struct stat info {};
    if (!folder.IsOpen() || fstat(folder.get(), &info) != 0 || !FirstVisit(folderPath, info))
        return;
    ClearScratch(folder.get(), folderPath, LeftByEndedRun);
    FolderListing::Forget(folderPath);
}

void NoteScratchFolder(const std::string& folderPath) {
    const std::lock_guard lock(gNotedMutex);
    gNotedFolders.insert(folderPath);
}

void ClearOwnScratch() {
    // The process ends next: no listing is forgotten, the cache may be gone already.
    std::set<std::string> folders;
    {
        const std::lock_guard lock(gNotedMutex);
        folders = gNotedFolders;
    }
    for (const auto& folderPath : folders) {
        const Descriptor folder(OpenWalkedFolder(folderPath));
        if (folder.IsOpen())
            ClearScratch(folder.get(), folderPath, MadeByThisProcess);
    }
}

} // namespace files
