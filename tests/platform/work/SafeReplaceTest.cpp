// The safe replace of the work layer: the old entry goes only once its
// successor is complete, and nothing but the successor is left.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/work/SafeReplace.h"
#include "tests/support/FakeMacDisk.h"
#include "tests/support/FileFacts.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/ScopedOrdinaryFileRights.h"
#include "tests/support/TreeSnapshot.h"

namespace {

namespace fs = std::filesystem;

// The fixture gives each test a fresh FakeMacDisk and keeps the reason text of the last replace.
class SafeReplace : public testing::Test {
protected:
    // Drops the first entry, the folder the snapshot starts at, so trees under different roots
    // compare by their contents alone.
    static std::vector<SnapshotEntry> Below(std::vector<SnapshotEntry> entries) {
        entries.erase(entries.begin());
        return entries;
    }
    // Replaces target with a copy of source, following a source that is a link, and keeps the
    // outcome's reason in error for the message checks.
    bool Replace(const std::string& target, const std::string& source) {
        const Outcome outcome = work::ReplaceWithCopyOf(disk.Path(target), disk.Path(source),
                                                        files::SourceLink::Followed);
        error = outcome.Reason().ToUTF8();
        return outcome.Succeeded();
    }

    FakeMacDisk disk;
    std::string error;
};

// One table row: a name and builders for the new and the old entry.
struct ReplaceCase {
    const char* name;
    void (*buildSource)(FakeMacDisk&);
    void (*buildTarget)(FakeMacDisk&);
};

void PrintTo(const ReplaceCase& value, std::ostream* out) {
    *out << value.name;
}

class SafeReplaceTable : public SafeReplace, public testing::WithParamInterface<ReplaceCase> {};

TEST_P(SafeReplaceTable, TheCopyTakesThePlaceAndNothingElseStays) {
    GetParam().buildSource(disk);
    GetParam().buildTarget(disk);
    // Taken before the replace so the source can be checked as untouched afterwards.
    const auto source = SnapshotOf(disk.Path("new"));

    // The streamed error shows the reason if the replace fails.
    ASSERT_TRUE(Replace("old/Kelmo", "new/Kelmo")) << error;
    // The entries with their companions, without the folders that hold them.
    EXPECT_EQ(Below(SnapshotOf(disk.Path("old"))), Below(source));
    // The source was copied, not moved.
    EXPECT_EQ(SnapshotOf(disk.Path("new")), source);
}

// A folder holding an app bundle, a typed file with an AppleDouble companion, and a relative link
// to that file.
void FolderTree(FakeMacDisk& disk) {
    disk.AppBundle("new/Kelmo/Kelmo.app", "APPLqWt5");
    disk.TypedFile("new/Kelmo/Plan", "Tkmo", "qWt5", Storage::AppleDouble, "v2");
    disk.SymbolicLink("new/Kelmo/Latest", "Plan");
}
// Holds a file the new tree lacks, so any leftover of the old entry would show in the comparison.
void OldFolder(FakeMacDisk& disk) {
    disk.File("old/Kelmo/Obsolete", "v1");
    disk.File("old/Kelmo/Plan", "v1");
}
void TypedFile(FakeMacDisk& disk) {
    disk.TypedFile("new/Kelmo", "Tkmo", "qWt5", Storage::AppleDouble, "v2");
}
// Other type and creator codes than the new file, so a companion carried over from the old entry
// would differ from the new one.
void OldTypedFile(FakeMacDisk& disk) {
    disk.TypedFile("old/Kelmo", "TEXT", "ttxt", Storage::AppleDouble, "v1");
}
void PlainFile(FakeMacDisk& disk) {
    disk.File("new/Kelmo", "v2");
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SafeReplaceTable,
    testing::Values(ReplaceCase{"FolderOverFolder", FolderTree, OldFolder},
                    ReplaceCase{"FileOverFolder", TypedFile, OldFolder},
                    ReplaceCase{"FolderOverFile", FolderTree, OldTypedFile},
                    // The old entry's companion must not describe the new one.
                    ReplaceCase{"PlainFileOverTypedFile", PlainFile, OldTypedFile}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; });

TEST_F(SafeReplace, FailedCopyLeavesTheOldEntryWholeAndNoTemporary) {
    // 256 KiB, four times the limit set below, so writing the copy fails partway.
    disk.File("new/Kelmo/Big", std::string(256 * 1024, 'x'));
    OldFolder(disk);
    const auto before = Below(SnapshotOf(disk.Path("old")));
    {
        // The size limit holds only within this block.
        const ScopedFileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(Replace("old/Kelmo", "new/Kelmo"));
    }
    // The reason names the entry where the user will look for it.
    EXPECT_NE(
        error.find("「" + disk.Path("old/Kelmo/Big") + "」：ファイルが大きすぎて書き込めません。"),
        std::string::npos)
        << error;
    // The old tree is exactly as before, with no partial copy and no temporary beside it.
    EXPECT_EQ(Below(SnapshotOf(disk.Path("old"))), before);
}

TEST_F(SafeReplace, AnEntryLeftOutIsAFailureThatNamesIt) {
    disk.File("new/Kelmo/Plan", "v2");
    // A named pipe, an entry the copy leaves out.
    ASSERT_EQ(mkfifo(disk.Path("new/Kelmo/pipe").c_str(), 0600), 0);
    OldFolder(disk);

    // Leaving one entry out fails the whole replace, though the rest of the copy is put in place.
    EXPECT_FALSE(Replace("old/Kelmo", "new/Kelmo"));
    EXPECT_NE(error.find("「" + disk.Path("new/Kelmo/pipe") +
                         "」：デバイスファイル、パイプ、ソケットはコピーしません。"),
              std::string::npos)
        << error;
    // The rest of the copy is in place.
    EXPECT_EQ(ContentsOf(disk.Path("old/Kelmo/Plan")), "v2");
}

// A folder of the user's where the companion goes is never replaced by it.
TEST_F(SafeReplace, ACompanionThatCannotFollowItsEntryIsAFailureThatNamesIt) {
    TypedFile(disk);
    disk.File("old/Kelmo", "v1");
    // A folder of the user's sits where the new file's companion would go.
    disk.File("old/._Kelmo/Notes", "the user's");

    EXPECT_FALSE(Replace("old/Kelmo", "new/Kelmo"));
    EXPECT_NE(error.find("「" + disk.Path("old/._Kelmo") + "」："), std::string::npos) << error;
    EXPECT_EQ(ContentsOf(disk.Path("old/._Kelmo/Notes")), "the user's");
    // The entry itself is still replaced, though its companion could not follow.
    EXPECT_EQ(ContentsOf(disk.Path("old/Kelmo")), "v2");
}

TEST_F(SafeReplace, RefusesTheSourceItselfReachedByAnotherPath) {
    disk.File("Applications/Kelmo/Plan", "only copy");
    // The link makes Elsewhere/Kelmo the same folder as Applications/Kelmo, so replacing it would
    // delete its only copy.
    disk.SymbolicLink("Elsewhere", "Applications");
    const auto before = SnapshotOf(disk.Path("Applications"));

    EXPECT_FALSE(Replace("Applications/Kelmo", "Elsewhere/Kelmo"));
    EXPECT_NE(error.find("置き換えません。"), std::string::npos) << error;
    EXPECT_EQ(SnapshotOf(disk.Path("Applications")), before);
}

TEST_F(SafeReplace, RefusesAnEntryThatHoldsTheSource) {
    disk.File("Applications/Kelmo/Kelmo/Plan", "only copy");
    const auto before = SnapshotOf(disk.Path("Applications"));

    // The source lies inside the target, so removing the target would take the source with it.
    EXPECT_FALSE(Replace("Applications/Kelmo", "Applications/Kelmo/Kelmo"));
    EXPECT_EQ(SnapshotOf(disk.Path("Applications")), before);
}

TEST_F(SafeReplace, RefusesADestinationInsideTheSource) {
    disk.File("Kelmo/Applications/Kelmo/Plan", "old");
    disk.File("Kelmo/Plan", "new");
    const auto before = SnapshotOf(disk.Path("Kelmo/Applications/Kelmo"));

    // The target lies inside the source, so copying the source would take in the target.
    EXPECT_FALSE(Replace("Kelmo/Applications/Kelmo", "Kelmo"));
    EXPECT_EQ(SnapshotOf(disk.Path("Kelmo/Applications/Kelmo")), before);
    // No scratch copy is left beside the target.
    EXPECT_EQ(NamesIn(disk.Path("Kelmo/Applications")), std::vector<std::string>{"Kelmo"});
}

TEST_F(SafeReplace, MissingTargetOrSourceIsReportedWithItsPath) {
    disk.File("new/Kelmo", "v2");
    // A missing target is named in the reason.
    EXPECT_FALSE(Replace("old/Kelmo", "new/Kelmo"));
    EXPECT_NE(error.find("old/Kelmo"), std::string::npos) << error;
    disk.File("old/Tessaro", "v1");
    // A missing source is named, and the target is kept.
    EXPECT_FALSE(Replace("old/Tessaro", "new/Tessaro"));
    EXPECT_NE(error.find("new/Tessaro"), std::string::npos) << error;
    EXPECT_EQ(ContentsOf(disk.Path("old/Tessaro")), "v1");
}

TEST_F(SafeReplace, ALinkedItemIsReplacedByWhatItPointsToAndALinkToNothingFails) {
    disk.File("Sync/Kelmo/Plan", "v2");
    // An absolute link to a folder: the replacement must be that folder, not the link.
    disk.SymbolicLink("new/Kelmo", disk.Path("Sync/Kelmo"));
    // A link to a path that does not exist.
    disk.SymbolicLink("new/Tessaro", disk.Path("Sync/Gone"));
    OldFolder(disk);
    disk.File("old/Tessaro", "v1");

    ASSERT_TRUE(Replace("old/Kelmo", "new/Kelmo")) << error;
    // symlink_status does not follow links, so this proves a real folder took the place.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(disk.Path("old/Kelmo"))));
    EXPECT_EQ(ContentsOf(disk.Path("old/Kelmo/Plan")), "v2");
    EXPECT_FALSE(Replace("old/Tessaro", "new/Tessaro"));
    EXPECT_EQ(error, "「" + disk.Path("new/Tessaro") + "」：リンク先が見つかりません。");
    EXPECT_EQ(ContentsOf(disk.Path("old/Tessaro")), "v1");
}

TEST_F(SafeReplace, ReadOnlyFoldersOfTheOldTreeGoWithTheScratch) {
    disk.File("new/Kelmo/Plan", "v2");
    disk.File("old/Kelmo/Locked/Plan", "v1");
    // 0555 leaves the folder with no write permission, so its file cannot simply be removed.
    fs::permissions(disk.Path("old/Kelmo/Locked"), fs::perms(0555));
    {
        const ScopedOrdinaryFileRights ordinary;
        ASSERT_TRUE(Replace("old/Kelmo", "new/Kelmo")) << error;
    }
    // Only the new entry is left in old; no scratch of the old tree stays.
    EXPECT_EQ(NamesIn(disk.Path("old")), std::vector<std::string>{"Kelmo"});
    EXPECT_EQ(NamesIn(disk.Path("old/Kelmo")), std::vector<std::string>{"Plan"});
}

TEST_F(SafeReplace, NamesTooLongForACompanionHaveNone) {
    // 255 bytes, so the companion's name with its ._ prefix would be longer than the entry's own.
    const std::string name(255, 'k');
    disk.File("new/" + name, "v2");
    disk.File("old/" + name, "v1");
    ASSERT_TRUE(Replace("old/" + name, "new/" + name)) << error;
    EXPECT_EQ(ContentsOf(disk.Path("old/" + name)), "v2");
}

} // namespace
