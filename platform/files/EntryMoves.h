#pragma once
// Giving an entry a new name. A move goes in, never over: an entry that
// already has the new name is never replaced. The one exception is the last
// step of a replace, one file in place of another (and a companion in place
// of the old one's), which ReplaceFile names.

#include <string>

namespace files {

// Renames fromFolder/from to toFolder/to (open folders of one file system).
// 0 or the errno; EEXIST when an entry named `to` is there.
int MoveIn(int fromFolder, const std::string& from, int toFolder, const std::string& to);

// The exception: renames the file fromFolder/from over the file toFolder/to,
// which it replaces in one step. 0 or the errno.
int ReplaceFile(int fromFolder, const std::string& from, int toFolder, const std::string& to);

} // namespace files
