// Items that the copy to the device can't copy: the run goes on, reports
// them with the cause, and never counts as complete.

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/TestSeams.h"
#include "platform/gui/Application.h"
#include "tests/support/FileFacts.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/ScopedImmutableEntry.h"
#include "tests/support/ScopedOrdinaryFileRights.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/transfer/ScopedUnreadableFile.h"
#include "tests/transfer/TransferTest.h"

namespace {

using Names = std::vector<std::string>;

// Each value is one way to make Kelmo's application folder fail. Inject sets it up and RemoveCause
// undoes it.
enum class Injection { UnreadableFile, WriteLimit, ItemGone, FileSwappedForAPipe };

// The file that another process swaps for a named pipe between the copy's
// listing of its folder and its open, and where it keeps the file meanwhile.
std::string gSwapped;
std::string gAside;

// Installed as the hook before each copy open, it acts only on the one swapped path: it moves the
// real file aside and puts a FIFO in its place, so the open meets a pipe where the listing saw a
// file.
void SwapForAPipe(const std::string& path) {
    if (path != gSwapped)
        return;
    std::filesystem::rename(gSwapped, gAside);
    ASSERT_EQ(mkfifo(gSwapped.c_str(), 0644), 0);
}

struct FailureCase {
    const char* name;
    Injection injection;
    const char* cause; // what the caution's reason says
};

// Gives gtest the case name to print instead of the struct's bytes.
void PrintTo(const FailureCase& value, std::ostream* out) {
    *out << value.name;
}

class CopyFailures : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        InstallKelmo(Disk(), Machine().Home());
        InstallTessaro(Disk(), Machine().Home());
        // The 2 MiB movie (2 << 20 bytes) is larger than the 1 MiB limit (1 << 20) that WriteLimit
        // sets, so that case fails on it.
        Disk().File("Applications/Kelmo/Movie", std::string(2 << 20, 'k'));
    }
};

class CopyFailure : public CopyFailures, public testing::WithParamInterface<FailureCase> {
protected:
    // Makes Kelmo's application folder fail to copy until the cause is removed.
    void Inject() {
        switch (GetParam().injection) {
        case Injection::UnreadableFile:
            // The guard keeps the movie unreadable until it is reset.
            unreadable.emplace(DiskPath("Applications/Kelmo/Movie"));
            break;
        case Injection::WriteLimit:
            limit.emplace(1 << 20);
            break;
        case Injection::ItemGone:
            // The folder is moved after gathering, so the listed item is gone when the copy
            // reaches it.
            std::filesystem::rename(DiskPath("Applications/Kelmo"), DiskPath("Kelmo moved"));
            break;
        case Injection::FileSwappedForAPipe:
            gSwapped = DiskPath("Applications/Kelmo/Movie");
            gAside = DiskPath("Movie aside");
            // The globals are set before the hook is installed, because the hook reads them on
            // every call.
            files::seams::SetBeforeCopyOpen(SwapForAPipe);
            break;
        }
    }
    void RemoveCause() {
        // Resetting an empty optional does nothing, so every case can reset both guards.
        unreadable.reset();
        limit.reset();
        if (GetParam().injection == Injection::ItemGone)
            std::filesystem::rename(DiskPath("Kelmo moved"), DiskPath("Applications/Kelmo"));
        if (GetParam().injection == Injection::FileSwappedForAPipe) {
            files::seams::SetBeforeCopyOpen(nullptr);
            // The rename replaces the FIFO with the real movie again, ready for the second Copy.
            std::filesystem::rename(gAside, gSwapped);
        }
    }

    std::optional<ScopedUnreadableFile> unreadable;
    std::optional<ScopedFileSizeLimit> limit;
};

TEST_P(CopyFailure, IsReportedWithItsCauseAndTheCopyCanBeMadeAgain) {
    GatherByDevice();
    GoToCopyStep();
    // The fault is injected only after the copy step is reached, so gathering saw the item whole.
    Inject();
    ExpectCaution();
    PressCopy();
    // The cause is removed only after the first run, so the second PressCopy below can succeed.
    RemoveCause();

    EXPECT_EQ(caution.count, 1);
    EXPECT_EQ(caution.message, "コピーできなかったアイテムがあります。");
    // The failing row's name leads the explanation, and its cause follows.
    EXPECT_TRUE(caution.explanation.starts_with("Kelmo\n\n原因：")) << caution.explanation;
    EXPECT_NE(caution.explanation.find(GetParam().cause), std::string::npos) << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kCopyIncomplete);
    EXPECT_TRUE(wizard->PushButton5->Enabled());
    EXPECT_EQ(wizard->PushButton5->Caption(), String("コピー"));
    EXPECT_TRUE(wizard->PushButton7->Visible());
    EXPECT_TRUE(wizard->PushButton7->Enabled());
    EXPECT_EQ(wizard->PushButton2->Caption(), String("終了"));
    EXPECT_TRUE(wizard->pIncompleteCP);
    // Nothing of the failed item is left, not even a hidden temporary; the others are there.
    EXPECT_EQ(NamesIn(TransferPath("App")), Names{"Tessaro"});
    // Kelmo's preferences and support folder still arrive, so a failure stays with its own item.
    EXPECT_EQ(EntryNamesIn(TransferPath("Pref")), (Names{"Kelmo初期設定", "Tessaro初期設定"}));
    EXPECT_EQ(EntryNamesIn(TransferPath("AS")), Names{"Kelmo"});

    // Quitting now would take the transfer folder for done: the guard asks.
    AnswerQuitQuestion(false);
    // Answering no keeps the program running, so QuitCount stays 0 and no marker is written.
    Quit();
    EXPECT_EQ(question.message, texts::kCopyFailedQuestion);
    EXPECT_EQ(QuitCount(), 0);
    EXPECT_FALSE(HasMarker());

    // With the cause gone, a second run completes and clears pIncompleteCP. The caution count
    // stays 1 because this run reports nothing new.
    PressCopy();
    EXPECT_EQ(InstructionText(), texts::kCopyDone);
    EXPECT_FALSE(wizard->pIncompleteCP);
    EXPECT_EQ(caution.count, 1);
    EXPECT_EQ(EntryNamesIn(TransferPath("App")), (Names{"Kelmo", "Tessaro"}));
    QuitWithNext();
    // The question was asked only once: after a complete copy, quitting asks nothing more.
    EXPECT_EQ(question.count, 1);
    EXPECT_TRUE(HasMarker());
}

// Causes are matched as substrings, so each one starts at the end of a quoted path, after the path
// itself.
INSTANTIATE_TEST_SUITE_P(
    Causes, CopyFailure,
    testing::Values(FailureCase{"UnreadableFile", Injection::UnreadableFile,
                                "Movie」：アクセス権がありません。"},
                    FailureCase{"WriteLimit", Injection::WriteLimit,
                                "Movie」：ファイルが大きすぎて書き込めません。"},
                    FailureCase{"ItemGone", Injection::ItemGone,
                                "/Applications/Kelmo」が見つかりません。"},
                    FailureCase{"FileSwappedForAPipe", Injection::FileSwappedForAPipe,
                                "Movie」：デバイスファイル、パイプ、ソケットはコピーしません。"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// Two documents of the old Mac, in two folders, added by hand with the row's names.
class TwoDocumentsCopy : public CopyFailures, public testing::WithParamInterface<SameNameCase> {
protected:
    void AddBothAndGoToCopyStep() {
        const SameNameCase& row = GetParam();
        // Both files share type and creator, kept in extended attributes. Only their folders,
        // their names and their contents differ.
        Disk().TypedFile(std::string("Elsewhere/A/") + row.first, "Tbx3", "qWt1",
                         Storage::ExtendedAttribute, "first");
        Disk().TypedFile(std::string("Elsewhere/B/") + row.second, "Tbx3", "qWt1",
                         Storage::ExtendedAttribute, "second");
        GatherByDevice();
        // Both are documents bound for Doc, so the row's names alone decide whether they clash.
        AddByHand(Disk().Item(std::string("Elsewhere/A/") + row.first), false);
        AddByHand(Disk().Item(std::string("Elsewhere/B/") + row.second), false);
        GoToCopyStep();
    }
};

class SameNameCopy : public TwoDocumentsCopy {};

TEST_P(SameNameCopy, SecondItemIsReportedAndTheFirstKept) {
    const SameNameCase& row = GetParam();
    AddBothAndGoToCopyStep();
    ExpectCaution();
    PressCopy();

    const std::string first = TransferPath(std::string("Doc/") + row.first);
    // The second item is named, with SameRunFailure of the first one's transfer path as the cause.
    EXPECT_EQ(caution.explanation, std::string(row.second) + "\n\n原因：" + SameRunFailure(first));
    EXPECT_EQ(ContentsOf(first), "first");
    EXPECT_EQ(NamesIn(TransferPath("Doc")), Names{row.first});
    EXPECT_EQ(InstructionText(), texts::kCopyIncomplete);
}

INSTANTIATE_TEST_SUITE_P(Names, SameNameCopy, testing::ValuesIn(kSameNames), SameNameCaseName);

class ApartNameCopy : public TwoDocumentsCopy {};

// kApartNames rows must stay apart, so both files land in Doc with their own contents and no
// caution.
TEST_P(ApartNameCopy, BothItemsArrive) {
    const SameNameCase& row = GetParam();
    AddBothAndGoToCopyStep();
    PressCopy();

    EXPECT_EQ(caution.count, 0) << caution.explanation;
    EXPECT_EQ(ContentsOf(TransferPath(std::string("Doc/") + row.first)), "first");
    EXPECT_EQ(ContentsOf(TransferPath(std::string("Doc/") + row.second)), "second");
    EXPECT_EQ(InstructionText(), texts::kCopyDone);
}

INSTANTIATE_TEST_SUITE_P(Names, ApartNameCopy, testing::ValuesIn(kApartNames), SameNameCaseName);

TEST_F(CopyFailures, TransferFolderThatCanNotBeEmptiedIsReported) {
    // With every subfolder present, temp is emptied rather than refused as foreign, and the stuck
    // file then blocks the emptying.
    EverySubFolder(device);
    device.File("temp/App/Stuck", "from an earlier run");
    const ScopedImmutableEntry stuck(TransferPath("App/Stuck"));
    // Set() reports whether the flag took. Without it the file could be removed, and the test
    // would show nothing.
    if (!stuck.Set())
        GTEST_SKIP() << "no immutable flag here: it takes root and a file system that keeps it";
    GatherByDevice();
    GoToCopyStep();
    ExpectCaution();
    PressCopy();

    // Here the row named is temp itself, and the cause quotes the whole transfer folder path.
    EXPECT_EQ(caution.explanation, "temp\n\n原因：「" + TransferPath() + "」を空にできません。");
    EXPECT_EQ(InstructionText(), texts::kCopyIncomplete);
    EXPECT_TRUE(wizard->pIncompleteCP);
}

TEST_F(CopyFailures, AReadOnlyFolderOfAnEarlierCopyIsEmptied) {
    EverySubFolder(device);
    device.File("temp/App/Kelmo/Locked/inside", "from an earlier run");
    // Mode 0555 keeps inside from being removed by the usual means, yet the run still empties the
    // folder.
    std::filesystem::permissions(TransferPath("App/Kelmo/Locked"), std::filesystem::perms(0555));
    GatherByDevice();
    GoToCopyStep();
    {
        // The scope confines the guard to this one PressCopy.
        const ScopedOrdinaryFileRights ordinary;
        PressCopy();
    }

    EXPECT_EQ(InstructionText(), texts::kCopyDone);
    EXPECT_FALSE(std::filesystem::exists(TransferPath("App/Kelmo/Locked")));
}

TEST_F(CopyFailures, APipeAddedByHandIsNamedAsOne) {
    Disk().Folder("Elsewhere");
    ASSERT_EQ(mkfifo(DiskPath("Elsewhere/Plan").c_str(), 0600), 0);
    // Finder info in an AppleDouble file lets the pipe be added as a document; the copy then
    // refuses it by its kind.
    Disk().SetFinderInfo("Elsewhere/Plan", "Tbx3", "qWt1", 0, Storage::AppleDouble);
    GatherByDevice();
    AddByHand(Disk().Item("Elsewhere/Plan"), false);
    GoToCopyStep();
    ExpectCaution();
    PressCopy();

    EXPECT_EQ(caution.explanation, "Plan\n\n原因：「" + DiskPath("Elsewhere/Plan") +
                                       "」：デバイスファイル、パイプ、ソケットはコピーしません。");
    EXPECT_EQ(InstructionText(), texts::kCopyIncomplete);
}

TEST_F(CopyFailures, APipeInAnItemIsLeftOutAndNamedAndTheRestArrives) {
    // The movie arrives byte for byte beside the left-out pipe, yet the row counts as a failure,
    // so the run stays incomplete.
    ASSERT_EQ(mkfifo(DiskPath("Applications/Kelmo/pipe").c_str(), 0600), 0);
    GatherByDevice();
    GoToCopyStep();
    ExpectCaution();
    PressCopy();

    EXPECT_EQ(caution.explanation, "Kelmo\n\n原因：「" + DiskPath("Applications/Kelmo/pipe") +
                                       "」：デバイスファイル、パイプ、ソケットはコピーしません。");
    EXPECT_EQ(InstructionText(), texts::kCopyIncomplete);
    EXPECT_EQ(NamesIn(TransferPath("App")), (Names{"Kelmo", "Tessaro"}));
    EXPECT_EQ(ContentsOf(TransferPath("App/Kelmo/Movie")), std::string(2 << 20, 'k'));
    EXPECT_FALSE(std::filesystem::exists(TransferPath("App/Kelmo/pipe")));
}

} // namespace
