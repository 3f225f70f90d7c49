#pragma once
// How the layer opens a folder that it walks or works in: for reading its
// entries, never through a link at its own name (one swapped in would lead
// the work elsewhere), and never handed on to programs started later.

#include <fcntl.h>

#include <string>

namespace files {

inline constexpr int kWalkedFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The descriptor, or -1 with errno.
inline int OpenWalkedFolder(const std::string& path) {
    return open(path.c_str(), kWalkedFolderFlags);
}

inline int OpenWalkedFolder(int folderFd, const std::string& name) {
    return openat(folderFd, name.c_str(), kWalkedFolderFlags);
}

} // namespace files
