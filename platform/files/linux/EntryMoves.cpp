/*
 * Linux renames between folder descriptors: MoveIn never replaces an entry that already has the
 * target name when the kernel takes RENAME_NOREPLACE, and ReplaceFile lets renameat replace one.
 * Both return 0 or the errno.
 */
#include "platform/files/EntryMoves.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace files {

int MoveIn(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    if (renameat2(fromFolder, from.c_str(), toFolder, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the file system or kernel doesn't take RENAME_NOREPLACE; any other
    // error is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: check, then rename.
    struct stat existing {};
    if (fstatat(toFolder, to.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

int ReplaceFile(int fromFolder, const std::string& from, int toFolder, const std::string& to) {
    return renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

} // namespace files
