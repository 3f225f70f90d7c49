/*
 * Resolves an item to copy, opens it and its folder, and copies it under its own name into a
 * destination folder through a scratch copy that appears under the final name only on commit.
 * OpenCopySource picks the source path by the SourceLink mode: the item as it stands, its
 * realpath, or a resolution kept within the item's own volume by ResolveItemOnDisk. It then stats
 * the source and opens its parent folder. CopyIntoFolder refuses an existing name, has ScratchCopy
 * make the copy, and commits it while refusing any entry that has appeared meanwhile.
 * IsSameOrInside climbs ".." from a folder to tell whether an entry is that folder or holds it.
 */
#include "platform/files/TreeCopy.h"

#include "platform/files/Descriptor.h"
#include "platform/files/EntryCopier.h"
#include "platform/files/FileError.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ScratchCopy.h"
#include "platform/files/VolumeRoots.h"
#include "platform/files/WalkedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <vector>

namespace files {

namespace {

// As many links as the system itself follows on one path.
constexpr int kMaxLinks = 40;

// Device and inode together identify one file-system entry, whatever path reaches it.
bool SameEntry(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// Works on a duplicate, so the caller's descriptor stays where it is. The top is reached when ".."
// is the same entry as the current folder; the answer is then false, as it is when any folder on
// the way can't be opened or stat'd.
bool IsSameOrInside(int folderFd, const struct stat& entry) {
    Descriptor walker(dup(folderFd));
    struct stat current {};
    if (!walker.IsOpen() || fstat(walker.get(), &current) != 0)
        return false;
    for (;;) {
        if (SameEntry(current, entry))
            return true;
        walker.Reset(OpenWalkedFolder(walker.get(), ".."));
        struct stat above {};
        if (!walker.IsOpen() || fstat(walker.get(), &above) != 0 || SameEntry(above, current))
            return false;
        current = above;
    }
}

// Only a link at the item's own name is resolved, and then realpath resolves every link on the
// way. A path that is not a link is returned as given, and a dangling link gets a message of its
// own.
bool ResolveItem(const std::string& path, std::string& resolved, std::string& error) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
        error = SystemError(path, errno);
        return false;
    }
    if (!S_ISLNK(info.st_mode)) {
        resolved = path;
        return true;
    }
    char* target = realpath(path.c_str(), nullptr);
    if (target == nullptr) {
        error = errno == ENOENT ? PathError(path, "リンク先が見つかりません。")
                                : SystemError(path, errno);
        return false;
    }
    resolved = target;
    free(target);
    return true;
}

// Follows each link by hand, one name at a time under root, so that neither ".." nor an absolute
// target leads above root. For example, with root "/mnt/d" and path "/mnt/d/x/l", where l links to
// "../y": reached is [x] and the steps "..", "y" are queued, ".." pops x, and the result is
// "/mnt/d/y".
bool ResolveItemOnDisk(const std::string& path, const std::string& root, std::string& resolved,
                       std::string& error) {
    std::deque<std::string> pending;
    // With root "/", the whole path is split; otherwise the root prefix is cut off, so path must
    // begin with root.
    for (auto& name : SplitPath(std::string_view(path).substr(root == "/" ? 0 : root.size())))
        pending.push_back(std::move(name));
    std::vector<std::string> reached;
    std::string at = root;
    for (int links = 0; !pending.empty();) {
        std::string name = std::move(pending.front());
        pending.pop_front();
        // at is rebuilt from root and the names reached, all of which are non-links, instead of
        // from the textual parent.
        if (name == "..") {
            if (reached.empty()) {
                error = PathError(path, "リンク先が、このディスクの外にあります。");
                return false;
            }
            reached.pop_back();
            at = root;
            for (const auto& step : reached)
                at = JoinPath(at, step);
            continue;
        }
        const std::string next = JoinPath(at, name);
        struct stat info {};
        if (lstat(next.c_str(), &info) != 0) {
            // ENOENT after a link has been followed means that a link target is missing; before
            // any link, the system's own error is reported.
            error = errno == ENOENT && links > 0 ? PathError(path, "リンク先が見つかりません。")
                                                 : SystemError(path, errno);
            return false;
        }
        if (!S_ISLNK(info.st_mode)) {
            reached.push_back(std::move(name));
            at = next;
            continue;
        }
        std::string target(PATH_MAX, '\0');
        const ssize_t length = readlink(next.c_str(), target.data(), target.size());
        // links counts every link followed across the whole walk, so a cycle ends with ELOOP after
        // kMaxLinks.
        if (length < 0 || ++links > kMaxLinks) {
            error = SystemError(path, length < 0 ? errno : ELOOP);
            return false;
        }
        target.resize(static_cast<std::size_t>(length));
        const auto steps = SplitPath(target);
        // The target's names go before what remains, so they are walked next: from the link's
        // folder for a relative target, or from root for an absolute one.
        pending.insert(pending.begin(), steps.begin(), steps.end());
        if (target.starts_with('/')) {
            reached.clear();
            at = root;
        }
    }
    resolved = at;
    return true;
}

// Keeps a link at the item as a link. Entries left out of the copy make this overload fail, with
// their description as the error.
bool CopyIntoFolder(const std::string& sourcePath, const std::string& destinationFolder,
                    std::string& error) {
    std::string leftOut;
    if (!CopyIntoFolder(sourcePath, destinationFolder, SourceLink::Kept, error, leftOut))
        return false;
    error = leftOut;
    return leftOut.empty();
}

std::optional<CopySource> OpenCopySource(const std::string& itemPath, SourceLink sourceLink,
                                         std::string& error) {
    // source.path begins as the item's path, which is used as given for any mode other than the
    // two resolving ones.
    CopySource source{itemPath, {}, Descriptor(-1)};
    if (sourceLink == SourceLink::Followed && !ResolveItem(itemPath, source.path, error))
        return std::nullopt;
    if (sourceLink == SourceLink::FollowedOnItsDisk &&
        !ResolveItemOnDisk(itemPath, VolumeRootHolding(itemPath), source.path, error))
        return std::nullopt;
    // lstat, so that when the source path is itself a link, the link is what gets copied.
    if (lstat(source.path.c_str(), &source.info) != 0) {
        error = SystemError(source.path, errno);
        return std::nullopt;
    }
    // An entry type that EntryCopier doesn't copy fails here, with its reason, before anything is
    // made.
    if (!EntryCopier::Copies(source.info.st_mode)) {
        error = EntryCopier::LeftOutReason(source.path);
        return std::nullopt;
    }
    // The path names the item as the user sees it, through whatever links lead to its folder.
    const std::string parentPath(ParentPath(source.path));
    source.parent.Reset(open(parentPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!source.parent.IsOpen()) {
        error = SystemError(parentPath, errno);
        return std::nullopt;
    }
    return source;
}

bool CopyIntoFolder(const std::string& itemPath, const std::string& destinationFolder,
                    SourceLink sourceLink, std::string& error, std::string& leftOut,
                    const StopRequest* stop) {
    const auto source = OpenCopySource(itemPath, sourceLink, error);
    if (!source)
        return false;
    const Descriptor destination(OpenWalkedFolder(destinationFolder));
    if (!destination.IsOpen()) {
        error = SystemError(destinationFolder, errno);
        return false;
    }
    // The copy bears the item's own name, also where the item is a link.
    const std::string name(BaseName(itemPath));
    const std::string finalPath = JoinPath(destinationFolder, name);
    struct stat existing {};
    // An early refusal; committing with Refused also refuses an entry that appears between here
    // and the commit.
    if (fstatat(destination.get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        error = SystemError(finalPath, EEXIST);
        return false;
    }
    ScratchCopy copy(destination.get(), destinationFolder);
    if (!copy.Make(*source, finalPath, error, stop) ||
        !copy.Commit(name, ScratchEntry::Existing::Refused, error))
        return false;
    // Entries that Make skipped are reported to the caller, while the copy itself still stands
    // committed.
    leftOut = copy.LeftOut();
    return true;
}

} // namespace files
