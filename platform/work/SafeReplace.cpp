/*
 * Replaces the entry at targetPath with a copy of itemPath. It opens the source and refuses a
 * target that is the source itself or a folder holding it. It then builds the copy as a scratch
 * entry in the target's folder and commits it under the target's name, replacing what was there.
 * Each failure becomes Outcome::Failure with its error text. CopyOutcome sorts a copy's result
 * into success, stopped or failure.
 */
#include "platform/work/SafeReplace.h"

#include "platform/files/Descriptor.h"
#include "platform/files/FileError.h"
#include "platform/files/PosixPath.h"
#include "platform/files/ScratchCopy.h"
#include "platform/files/TreeCopy.h"
#include "platform/files/WalkedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace work {

namespace {

using files::Descriptor;

// The same entry reached by two paths, or a folder with the source somewhere inside.
bool IsOrHolds(const struct stat& target, const files::CopySource& source) {
    // The same device and inode mean the same entry, however it was reached.
    if (target.st_dev == source.info.st_dev && target.st_ino == source.info.st_ino)
        return true;
    // Only a folder can hold the source, so the check looks for the target among the source's
    // parent and that parent's ancestors.
    return S_ISDIR(target.st_mode) && files::IsSameOrInside(source.parent.get(), target);
}

} // namespace

Outcome ReplaceWithCopyOf(const std::string& targetPath, const std::string& itemPath,
                          files::SourceLink sourceLink, const files::StopRequest* stop) {
    std::string error;
    const auto source = files::OpenCopySource(itemPath, sourceLink, error);
    if (!source)
        return Outcome::Failure(String(error));
    struct stat target {};
    // lstat examines a link at the target itself, not what it points to.
    if (lstat(targetPath.c_str(), &target) != 0)
        return Outcome::Failure(String(files::SystemError(targetPath, errno)));
    // Replacing such a target would delete the very item being copied.
    if (IsOrHolds(target, *source))
        return Outcome::Failure(String(files::PathError(
            targetPath,
            "コピーするアイテムそのものか、それを含むフォルダなので、置き換えません。")));
    // The copy is made beside the target, on its file system.
    const std::string folderPath(files::ParentPath(targetPath));
    const Descriptor folder(files::OpenWalkedFolder(folderPath));
    if (!folder.IsOpen())
        return Outcome::Failure(String(files::SystemError(folderPath, errno)));
    files::ScratchCopy copy(folder.get(), folderPath);
    // A failed Make goes through CopyOutcome, so an empty error, as left by a stop, reads as
    // Stopped.
    if (!copy.Make(*source, targetPath, error, stop))
        return CopyOutcome(false, error);
    if (!copy.Commit(std::string(files::BaseName(targetPath)),
                     files::ScratchEntry::Existing::Replaced, error))
        return Outcome::Failure(String(error));
    // Entries left out make the replace incomplete, though the copy is in place.
    return CopyOutcome(copy.LeftOut().empty(), copy.LeftOut());
}

// For example, (false, "") gives Stopped, (false, "disk full") gives Failure("disk full") and
// (true, anything) gives Success.
Outcome CopyOutcome(bool copied, const std::string& error) {
    if (copied)
        return Outcome::Success();
    return error.empty() ? Outcome::Stopped() : Outcome::Failure(String(error));
}

} // namespace work
