/*
 * Opens existing regular files for streamed reading or writing, reads a bounded head of a file,
 * and writes a new file under a scratch name beside its final path, so that it takes that path
 * only on Commit. OpenStreamFile tests the type of the descriptor it opened, and ReadUpTo loops
 * over short reads. NewStreamFile::Create opens the target's folder, makes the scratch file
 * exclusively and wraps it in a stdio stream. Commit flushes and closes that stream before the
 * scratch entry is renamed over the final name, so the file takes no writes after Commit.
 */
#include "platform/files/StreamFile.h"

#include "platform/files/Descriptor.h"
#include "platform/files/FileError.h"
#include "platform/files/FolderEntries.h"
#include "platform/files/FolderListing.h"
#include "platform/files/PosixPath.h"
#include "platform/files/TestSeams.h"
#include "platform/files/WalkedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace files {

namespace {

// Never wait on the file, never take it as a terminal, never hand it on to
// programs started later.
constexpr int kOpenFlags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// O_EXCL with O_CREAT makes the open fail with EEXIST rather than open anything already under the
// scratch name, and O_NOFOLLOW refuses a link there.
constexpr int kNewFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

} // namespace

int OpenStreamFile(const std::string& path, bool writable, long long& size, std::string& error) {
    // O_NONBLOCK keeps opening a FIFO from waiting for the other end; the type checks below then
    // turn such a file away.
    Descriptor fd(open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | kOpenFlags));
    struct stat info {};
    // fstat on the descriptor rather than stat on the path, so the type tested is that of the file
    // actually opened, even if the path is changed meanwhile.
    if (!fd.IsOpen() || fstat(fd.get(), &info) != 0) {
        error = SystemError(path, errno);
        return -1;
    }
    // A folder gets the system's EISDIR message; every other non-regular type gets a message of
    // its own.
    if (S_ISDIR(info.st_mode)) {
        error = SystemError(path, EISDIR);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        error = PathError(path, "通常のファイルではありません。");
        return -1;
    }
    size = static_cast<long long>(info.st_size);
    // On every failure above, the Descriptor closes the file; on success, ownership passes to the
    // caller, who must close it.
    return fd.Release();
}

// Returns the bytes read, which fall short of count only at end of file, or -1 with errno on any
// error other than EINTR, and then the bytes already read are not counted. For example, with count
// 100, reads of 60 and then 0 return 60.
long long ReadUpTo(int fd, char* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t read = seams::Read(fd, buffer + done, count - done);
        if (read == 0)
            break;
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<std::size_t>(read);
    }
    return static_cast<long long>(done);
}

// The scratch name is chosen in the path's parent folder, whose descriptor Create passes in.
NewStreamFile::NewStreamFile(int folderFd, const std::string& path)
    : path_(path), scratch_(folderFd, std::string(ParentPath(path))) {}

std::unique_ptr<NewStreamFile> NewStreamFile::Create(const std::string& path, std::string& error) {
    const std::string folderPath(ParentPath(path));
    const Descriptor folder(OpenWalkedFolder(folderPath));
    if (!folder.IsOpen()) {
        error = SystemError(folderPath, errno);
        return nullptr;
    }
    // Gives an early EISDIR before anything is made; Commit checks again, since a folder may
    // appear in between.
    if (HoldsFolderNamed(folder.get(), std::string(BaseName(path)))) {
        error = SystemError(path, EISDIR);
        return nullptr;
    }
    // From here, the ScratchEntry inside file removes the scratch file when an early return drops
    // file.
    auto file = std::make_unique<NewStreamFile>(folder.get(), path);
    // Mode 0666 is narrowed by the process umask as usual.
    Descriptor fd(openat(folder.get(), file->scratch_.Name().c_str(), kNewFileFlags, 0666));
    if (!fd.IsOpen()) {
        error = SystemError(path, errno);
        return nullptr;
    }
    // The Descriptor keeps ownership until fdopen succeeds, so a failure still closes the file;
    // afterwards the FILE owns it, and Release avoids a second close.
    file->file_.reset(fdopen(fd.get(), "wb"));
    if (!file->file_) {
        error = SystemError(path, errno);
        return nullptr;
    }
    fd.Release();
    return file;
}

bool NewStreamFile::Commit(std::string& error) {
    // Both steps run even when the flush fails, so the stream is closed in every case; the flush's
    // error is the one reported.
    const int written = std::fflush(file_.get()) == 0 ? 0 : errno;
    const int closed = std::fclose(file_.release()) == 0 ? 0 : errno;
    if (written != 0 || closed != 0) {
        error = SystemError(path_, written != 0 ? written : closed);
        return false;
    }
    // A file takes the place of a file; a folder of that name is never replaced.
    const std::string name(BaseName(path_));
    if (HoldsFolderNamed(scratch_.Folder(), name)) {
        error = SystemError(path_, EISDIR);
        return false;
    }
    // A file already under the name is replaced, and it is removed only once the new one stands in
    // its place.
    return scratch_.Commit(name, ScratchEntry::Existing::Replaced, error);
}

// At most limit bytes from the start of a regular file, or nullopt when it can't be opened or
// read; the reason is dropped.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t limit) {
    std::string ignored;
    long long size = 0;
    const Descriptor fd(OpenStreamFile(path, false, size, ignored));
    if (!fd.IsOpen())
        return std::nullopt;
    // The buffer is sized from fstat's size: a file of 10 bytes with a limit of 4096 gets a
    // 10-byte buffer, and a file that grew since then is read only that far.
    std::string bytes(std::min(static_cast<std::size_t>(size), limit), '\0');
    const long long read = ReadUpTo(fd.get(), bytes.data(), bytes.size());
    if (read < 0)
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(read));
    return bytes;
}

} // namespace files
