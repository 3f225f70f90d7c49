/*
 * Removes one entry by path, or a whole tree below an open folder, and clears the AppleDouble
 * companions that would otherwise keep a folder from going or stay behind after their file.
 * RemoveEntry removes a file or an empty folder, then that entry's companion, and has
 * FolderListing forget the parent. RemoveTree works depth first through folder descriptors, making
 * read-only folders writable so that their entries can go, and it reports the first failure it
 * meets.
 */
#include "platform/files/TreeRemoval.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/Descriptor.h"
#include "platform/files/FileError.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FolderRights.h"
#include "platform/files/PosixPath.h"
#include "platform/files/WalkedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files {

namespace {

// A folder whose only entries are companions left behind by their files is
// empty to a Mac user; those companions go so that the folder can.
bool RemoveLeftoverCompanions(const std::string& path) {
    // The failures of unlinkat are not checked here; the caller's second rmdir reports anything
    // that is left.
    const int folderFd = OpenWalkedFolder(path);
    if (folderFd < 0)
        return false;
    int listError = 0;
    const auto names = ReadEntryNames(folderFd, listError);
    bool onlyCompanions = true;
    for (const auto& name : names)
        onlyCompanions = onlyCompanions && IsAppleDoubleName(name);
    if (onlyCompanions)
        for (const auto& name : names)
            unlinkat(folderFd, name.c_str(), 0);
    close(folderFd);
    return onlyCompanions;
}

} // namespace

bool RemoveEntry(const std::string& path, std::string& error) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        error = SystemError(path, errno);
        return false;
    }
    int failure = 0;
    if (S_ISDIR(info.st_mode)) {
        failure = rmdir(path.c_str()) == 0 ? 0 : errno;
        // A non-empty folder is reported as either ENOTEMPTY or EEXIST, so both lead to clearing
        // companions and one more try.
        if ((failure == ENOTEMPTY || failure == EEXIST) && RemoveLeftoverCompanions(path))
            failure = rmdir(path.c_str()) == 0 ? 0 : errno;
    } else {
        failure = unlink(path.c_str()) == 0 ? 0 : errno;
    }
    if (failure != 0) {
        error = SystemError(path, failure);
        return false;
    }
    const std::string parent(ParentPath(path));
    // The removed entry's companion goes too; its removal may fail, for example where none exists,
    // and that failure is ignored.
    unlink(JoinPath(parent, AppleDoubleCompanionName(BaseName(path))).c_str());
    FolderListing::Forget(parent);
    return true;
}

bool RemoveTree(int folderFd, const std::string& folderPath, const std::string& name,
                std::string& error, const std::function<void()>& betweenEntries) {
    const std::string path = JoinPath(folderPath, name);
    // ENOENT counts as removed, so an entry already gone is no error; a folder here fails with
    // EISDIR or EPERM, depending on the system.
    if (unlinkat(folderFd, name.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM) {
        error = SystemError(path, errno);
        return false;
    }
    // A read-only folder that a copy brought along is still ours to empty.
    Descriptor child(OpenWalkedFolder(folderFd, name));
    if (!child.IsOpen() && errno == EACCES && MakeFolderWritable(folderFd, name))
        child.Reset(OpenWalkedFolder(folderFd, name));
    if (!child.IsOpen()) {
        error = SystemError(path, errno);
        return false;
    }
    // Gives the owner full rights on the opened folder so its entries can be unlinked; a failure
    // is left for the removals below to report.
    fchmod(child.get(), S_IRWXU);
    bool removed = true;
    int listError = 0;
    // Every entry is tried, even after a failure, and only the first error is kept; betweenEntries
    // runs after each entry, failed ones included.
    for (const auto& entry : ReadEntryNames(child.get(), listError)) {
        std::string entryError;
        if (!RemoveTree(child.get(), path, entry, entryError, betweenEntries) && removed) {
            removed = false;
            error = std::move(entryError);
        }
        if (betweenEntries)
            betweenEntries();
    }
    if (!removed)
        return false;
    if (unlinkat(folderFd, name.c_str(), AT_REMOVEDIR) != 0) {
        // When the listing failed, entries may remain, and the folder's removal is then reported
        // with the listing's error.
        error = SystemError(path, listError != 0 ? listError : errno);
        return false;
    }
    return true;
}

} // namespace files
