/*
 * Holds one entry under a fresh scratch name inside a folder and gives it its final name in a
 * single step. The constructor duplicates the folder's descriptor, picks the name and notes the
 * folder so that ClearOwnScratch can find it. Commit takes one of three routes. With nothing to
 * replace, it moves the entry in. A file over a file is a single rename. Otherwise the two entries
 * swap, or, where the swap is refused, the old entry is set aside. The destructor removes the
 * scratch unless Committed has run.
 */
#include "platform/files/ScratchEntry.h"

#include "platform/files/EntryMoves.h"
#include "platform/files/EntrySwap.h"
#include "platform/files/FileError.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/FolderListing.h"
#include "platform/files/PosixPath.h"
#include "platform/files/Scratch.h"
#include "platform/files/TreeRemoval.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files {

namespace {

// These three errnos send the commit to the set-aside route instead of failing it; any other swap
// failure is reported.
bool CannotSwap(int failure) {
    return failure == EINVAL || failure == ENOTSUP || failure == ENOSYS;
}

} // namespace

ScratchEntry::ScratchEntry(int folderFd, std::string folderPath)
    : folder_(fcntl(folderFd, F_DUPFD_CLOEXEC, 0)), folderPath_(std::move(folderPath)),
      name_(NewScratchName()) {
    NoteScratchFolder(folderPath_);
}

ScratchEntry::~ScratchEntry() {
    // committed_ is set even when the placed step or the removal of the replaced entry fails, so
    // an entry already at its final name is never removed here.
    if (committed_ || !folder_.IsOpen())
        return;
    std::string ignored; // what the caller reports is the failure that brought us here
    RemoveTree(folder_.get(), folderPath_, name_, ignored);
}

std::string ScratchEntry::Path() const {
    return JoinPath(folderPath_, name_);
}

bool ScratchEntry::Made() const {
    struct stat info {};
    return fstatat(folder_.get(), name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ScratchEntry::Commit(const std::string& finalName, Existing existing, std::string& error,
                          const Placed& placed) {
    if (!folder_.IsOpen())
        return Fail(finalName, EBADF, error);
    struct stat old {};
    // Replaced with nothing at finalName falls back to a plain move.
    const bool replacing =
        existing == Existing::Replaced &&
        fstatat(folder_.get(), finalName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    bool done = false;
    if (!replacing) {
        const int failure = MoveIn(folder_.get(), name_, folder_.get(), finalName);
        done = failure == 0 ? Committed(error, placed, {}) : Fail(finalName, failure, error);
    } else if (!S_ISDIR(old.st_mode) && !HoldsFolderNamed(folder_.get(), name_)) {
        // One file in place of another: a rename replaces it in one step.
        const int failure = ReplaceFile(folder_.get(), name_, folder_.get(), finalName);
        done = failure == 0 ? Committed(error, placed, {}) : Fail(finalName, failure, error);
    } else {
        done = CommitInPlaceOf(finalName, error, placed);
    }
    // The listing is forgotten on failure too, since a half-done route may still have changed the
    // folder.
    FolderListing::Forget(folderPath_);
    return done;
}

// The two change places; the old entry, now under the scratch name, goes.
bool ScratchEntry::CommitInPlaceOf(const std::string& finalName, std::string& error,
                                   const Placed& placed) {
    // After a swap, the scratch name holds the old entry, which the removal callback deletes.
    const int swapped = SwapEntries(folder_.get(), name_, folder_.get(), finalName);
    if (CannotSwap(swapped))
        return CommitBySettingAside(finalName, error, placed);
    if (swapped != 0)
        return Fail(finalName, swapped, error);
    return Committed(error, placed, [this](std::string& removalError) {
        return RemoveTree(folder_.get(), folderPath_, name_, removalError);
    });
}

// The old entry steps aside first and comes back when the new one can't take its place.
bool ScratchEntry::CommitBySettingAside(const std::string& finalName, std::string& error,
                                        const Placed& placed) {
    std::string asideName;
    // If SetAside fails, the old entry is still in its place and nothing has moved.
    if (const int failure = SetAside(folder_.get(), finalName, asideName))
        return Fail(finalName, failure, error);
    const int failure = MoveIn(folder_.get(), name_, folder_.get(), finalName);
    if (failure == 0)
        return Committed(error, placed, [this, &asideName](std::string& removalError) {
            return DiscardSetAside(folder_.get(), folderPath_, asideName, removalError);
        });
    // The error is written first; a failed put-back then adds where the old entry now lies.
    Fail(finalName, failure, error);
    if (PutBack(folder_.get(), asideName) != 0) {
        error += "元のアイテムは「" + SetAsidePath(folderPath_, asideName) + "」に残っています。";
        return false;
    }
    std::string ignored; // only the empty scratch folder is left to go
    RemoveTree(folder_.get(), folderPath_, asideName, ignored);
    return false;
}

bool ScratchEntry::Committed(std::string& error, const Placed& placed,
                             const std::function<bool(std::string&)>& removeReplaced) {
    committed_ = true;
    // placed runs before the removal, and its error wins. For example, if placed fails and the
    // removal also fails, error keeps placed's message. The removal still runs either way.
    const bool followed = !placed || placed(error);
    std::string removalError;
    const bool removed = !removeReplaced || removeReplaced(removalError);
    if (followed && !removed)
        error = std::move(removalError);
    return followed && removed;
}

bool ScratchEntry::Fail(const std::string& finalName, int failure, std::string& error) const {
    error = SystemError(JoinPath(folderPath_, finalName), failure);
    return false;
}

} // namespace files
