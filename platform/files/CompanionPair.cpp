#include "platform/files/CompanionPair.h"

#include "platform/files/AppleDouble.h"
#include "platform/files/Descriptor.h"
#include "platform/files/EntryMoves.h"
#include "platform/files/PosixPath.h"
#include "platform/files/Scratch.h"
#include "platform/files/WalkedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>

namespace files {

namespace {

// Inside the pair's folder: the record, and the new companion until it has
// taken its place. The record reads "<inode of the new entry> <1 when it has
// a companion, else 0>", a line ending, then the entry's final name.
constexpr const char* kPairRecord = ".dravo-pair-record";
constexpr const char* kPairCompanion = ".dravo-pair-companion";

struct PairRecord {
    ino_t newEntry = 0;
    bool hasCompanion = false;
    std::string finalName;
};

std::optional<PairRecord> Parse(std::string_view text) {
    PairRecord record;
    const auto [end, failure] =
        std::from_chars(text.data(), text.data() + text.size(), record.newEntry);
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (failure != std::errc() || text.size() < 3 || text[0] != ' ' || text[2] != '\n' ||
        (text[1] != '0' && text[1] != '1'))
        return std::nullopt;
    record.hasCompanion = text[1] == '1';
    record.finalName = std::string(text.substr(3));
    if (!IsValidEntryName(record.finalName))
        return std::nullopt;
    return record;
}

} // namespace

int PairCompanion(int folderFd, const std::string& entryScratch,
                  const std::string& companionScratch, const std::string& finalName,
                  std::string& pairName) {
    struct stat entry {};
    if (fstatat(folderFd, entryScratch.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;
    const std::string record =
        std::to_string(entry.st_ino) + (companionScratch.empty() ? " 0\n" : " 1\n") + finalName;
    return MakeRecordedScratch(folderFd, kPairRecord, record, companionScratch, kPairCompanion,
                               pairName);
}

int SettlePair(int folderFd, const std::string& pairName) {
    const Descriptor pair(OpenWalkedFolder(folderFd, pairName));
    if (!pair.IsOpen())
        return errno;
    const auto text = ReadScratchRecord(pair.get(), kPairRecord);
    if (!text)
        return errno == ENOENT ? 0 : errno; // no pair, or one whose entry was never committed
    const auto record = Parse(*text);
    if (!record)
        return EINVAL;
    struct stat standing {};
    if (fstatat(folderFd, record->finalName.c_str(), &standing, AT_SYMLINK_NOFOLLOW) != 0 ||
        standing.st_ino != record->newEntry)
        return 0; // the old entry stands, with its own companion
    const std::string companion = AppleDoubleCompanionName(record->finalName);
    if (!record->hasCompanion)
        return unlinkat(folderFd, companion.c_str(), 0) == 0 || IsNoCompanionError(errno) ? 0
                                                                                          : errno;
    struct stat waiting {};
    if (fstatat(pair.get(), kPairCompanion, &waiting, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? 0 : errno; // in its place already
    return ReplaceFile(pair.get(), kPairCompanion, folderFd, companion);
}

} // namespace files
