/*
 * Builds a copy of an entry and its AppleDouble companion under two scratch names, then gives them
 * their final names. Make copies the entry, and the companion when one lies beside the source,
 * each into its own ScratchEntry. Commit names the entry through ScratchEntry::Commit and pairs
 * the companion with it, so that the companion is settled only once the entry stands. Make comes
 * first; any scratch that never reaches Commit is removed when the two ScratchEntry members go.
 */
#include "platform/files/ScratchCopy.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/CompanionPair.h"
#include "platform/files/EntryCopier.h"
#include "platform/files/ExtendedAttributes.h"
#include "platform/files/FileError.h"
#include "platform/files/PosixPath.h"
#include "platform/files/TreeRemoval.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace files {

ScratchCopy::ScratchCopy(int folderFd, const std::string& folderPath)
    : folderPath_(folderPath), entry_(folderFd, folderPath), companion_(folderFd, folderPath) {}

bool ScratchCopy::Make(const CopySource& source, const std::string& finalPath, std::string& error,
                       const StopRequest* stop) {
    // The source's stat is checked against the destination folder before anything is written, so a
    // refused copy leaves nothing to clean up.
    if (S_ISDIR(source.info.st_mode) && IsSameOrInside(entry_.Folder(), source.info)) {
        error = PathError(folderPath_, "フォルダをそれ自身の中にはコピーできません。");
        return false;
    }
    EntryCopier copier(FinderInfoAttributeFor(folderPath_), stop);
    const std::string name(BaseName(source.path));
    const std::string companion = AppleDoubleCompanionName(name);
    const int from = source.parent.get();
    struct stat companionInfo {};
    // When fstatat can't stat a companion beside the source, for any reason, the copy counts as
    // made without one. Message paths for the companion come from finalPath's parent and base
    // name, not from the scratch name.
    const bool made = copier.Copy(from, name, entry_.Folder(), entry_.Name(), companion_.Name(),
                                  source.path, finalPath) &&
                      (fstatat(from, companion.c_str(), &companionInfo, AT_SYMLINK_NOFOLLOW) != 0 ||
                       copier.Copy(from, companion, companion_.Folder(), companion_.Name(), "",
                                   JoinPath(ParentPath(source.path), companion),
                                   JoinPath(ParentPath(finalPath),
                                            AppleDoubleCompanionName(BaseName(finalPath)))));
    if (!made) {
        error = copier.Error();
        return false;
    }
    // Set only on success; after a failed Make it keeps its earlier value.
    leftOut_ = copier.LeftOut();
    return true;
}

bool ScratchCopy::Commit(const std::string& finalName, ScratchEntry::Existing existing,
                         std::string& error) {
    const int folder = entry_.Folder();
    const std::string companionName = AppleDoubleCompanionName(finalName);
    // A name so long leaves no room for a companion. One left there without
    // its file describes what is copied now; a replaced entry's goes with it.
    const bool carried = companion_.Made() && IsValidEntryName(companionName);
    // The old companion goes only on a replace whose copy brings none and where a companion
    // already stands under the final companion name.
    struct stat old {};
    const bool oldGoes = !carried && existing == ScratchEntry::Existing::Replaced &&
                         fstatat(folder, companionName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (!carried && !oldGoes)
        return entry_.Commit(finalName, existing, error);
    std::string pair;
    // An empty companion name pairs the final name with no new companion, so settling the pair
    // takes the old companion away.
    if (const int failure = PairCompanion(folder, entry_.Name(), carried ? companion_.Name() : "",
                                          finalName, pair)) {
        error = SystemError(JoinPath(folderPath_, companionName), failure);
        return false;
    }
    // The companion is settled only after the entry has its final name, inside the step that
    // reports the commit.
    const bool committed =
        entry_.Commit(finalName, existing, error, [&](std::string& companionError) {
            const int failure = SettlePair(folder, pair);
            if (failure != 0)
                companionError = SystemError(JoinPath(folderPath_, companionName), failure);
            return failure == 0;
        });
    std::string ignored; // settled, or its entry was never committed
    // The pair folder is removed whether or not the commit succeeded.
    RemoveTree(folder, folderPath_, pair, ignored);
    return committed;
}

} // namespace files
