// The external-device route from end to end: the copy on the old machine,
// the quit that marks the device, the start on the new machine from the same
// device, the paste and the quit that unmarks it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/FileFacts.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedOrdinaryFileRights.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/transfer/ScopedUnreadableFile.h"
#include "tests/transfer/TransferTest.h"
#include "transfer/TransferRecord.h"

namespace {

class RoundTrip : public TransferTest {
protected:
    // Copies Kelmo to the device on an old machine whose start-up disk was
    // made at diskDate (seconds since 1904), and quits with Next.
    void CopyKelmoFromDiskMadeAt(std::uint32_t diskDate) {
        Disk().SetVolumeCreationDate(diskDate);
        InstallKelmo(Disk(), Machine().Home());
        CopyToDevice();
        ASSERT_EQ(InstructionText(), texts::kCopyDone);
        QuitWithNext();
    }
};

TEST_F(RoundTrip, EveryItemArrivesWholeInItsFolderOnTheNewMachine) {
    InstallKelmo(Disk(), Machine().Home());
    InstallTessaro(Disk(), Machine().Home());
    Disk().AppBundle("Elsewhere/Brisko.app", "APPLqWtm");
    Disk().TypedFile("Elsewhere/Plan", "Tbx3", "qWt1", Storage::AppleDouble, "plan");
    GatherByDevice();
    AddByHand(Disk().Item("Elsewhere/Brisko.app"), true);
    AddByHand(Disk().Item("Elsewhere/Plan"), false);
    // Where each item lies on the old machine and must lie on the new one.
    const std::map<std::string, std::string> places{
        {"Applications/Kelmo", "Applications/Kelmo"},
        {"Applications/Tessaro", "Applications/Tessaro"},
        {"Elsewhere/Brisko.app", "Applications/Brisko.app"},
        {Home("Library/Preferences/Kelmo初期設定"), "Library/Preferences/Kelmo初期設定"},
        {Home("Library/Preferences/Tessaro初期設定"), "Library/Preferences/Tessaro初期設定"},
        {Home("Library/Application Support/Kelmo"), "Library/Application Support/Kelmo"},
        {"Elsewhere/Plan", "Documents/Plan"}};
    std::map<std::string, std::vector<SnapshotEntry>> originals;
    for (const auto& [old, place] : places)
        originals[place] = SnapshotOf(DiskPath(old));
    GoToCopyStep();
    PressCopy();
    ASSERT_EQ(InstructionText(), texts::kCopyDone);
    QuitWithNext();
    ASSERT_TRUE(HasMarker());

    StartAgainOnNewMachine();
    EXPECT_EQ(wizard->PagePanel1->Value(), 3);
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    wizard->RadioButton5->SetValue(true);
    PressPaste();
    EXPECT_EQ(InstructionText(), texts::kPasteDone);
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteFinished);
    EXPECT_EQ(wizard->ProgressBar2->Maximum(), 7);
    for (const auto& [place, original] : originals) {
        const std::string path =
            place.starts_with("Applications") ? DiskPath(place) : DiskPath(Home(place));
        EXPECT_EQ(SnapshotOf(path), original) << place;
    }

    QuitWithNext();
    EXPECT_FALSE(HasMarker(kBundle));
    EXPECT_FALSE(HasMarker(kSecondBundle));
    EXPECT_EQ(question.count, 0);
}

TEST_F(RoundTrip, EveryEntryTheCopyPutThereIsPastedWhateverItsVisibility) {
    InstallKelmo(Disk(), Machine().Home());
    InstallTessaro(Disk(), Machine().Home());
    Disk().SetInvisible(Home("Library/Preferences/Kelmo初期設定"));
    Disk().TypedFile("Elsewhere/.plan", "Tbx3", "qWt1", Storage::AppleDouble, "plan");
    GatherByDevice();
    AddByHand(Disk().Item("Elsewhere/.plan"), false);
    const auto prefs = SnapshotOf(DiskPath(Home("Library/Preferences/Kelmo初期設定")));
    GoToCopyStep();
    PressCopy();
    ASSERT_EQ(InstructionText(), texts::kCopyDone);
    QuitWithNext();
    // On the way: the Finder leaves its own files, and one copied entry is lost.
    device.File("temp/Doc/.DS_Store", "view");
    std::filesystem::remove_all(TransferPath("Pref/Tessaro初期設定"));

    StartAgainOnNewMachine();
    wizard->RadioButton5->SetValue(true);
    ExpectCaution();
    PressPaste();
    EXPECT_EQ(SnapshotOf(DiskPath(Home("Library/Preferences/Kelmo初期設定"))), prefs);
    // The companion travels with its document and is never an item of its own.
    EXPECT_EQ(NamesIn(DiskPath(Home("Documents"))), (std::vector<std::string>{"._.plan", ".plan"}));
    EXPECT_EQ(wizard->ProgressBar2->Maximum(), 5);
    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
    EXPECT_TRUE(caution.explanation.starts_with("Tessaro初期設定\n\n原因：「" +
                                                TransferPath("Pref/Tessaro初期設定")))
        << caution.explanation;
}

TEST_F(RoundTrip, APasteOnTheMachineTheCopyCameFromChangesNothing) {
    InstallKelmo(Disk(), Machine().Home());
    GatherByDevice();
    GoToCopyStep();
    PressCopy();
    ASSERT_EQ(InstructionText(), texts::kCopyDone);
    QuitWithNext();
    // The user goes on working on the old machine, then starts the assistant
    // there again while the mark can't be read: the marker alone opens STEP 4.
    Disk().File("Applications/Kelmo/Kelmo Plan", "edited after the copy");
    const auto before = SnapshotOf(Disk().Path());
    {
        const ScopedUnreadableFile unreadable(TransferPath(kTransferMark));
        wizard.reset();
        wizard = Window1::Instance();
    }
    ASSERT_EQ(wizard->PagePanel1->Value(), 3);
    const std::string instruction = InstructionText();
    wizard->RadioButton5->SetValue(true);
    ExpectCaution();
    wizard->PushButton6->Push();

    EXPECT_EQ(caution.message, "このマシンは、コピーを作成したマシン（旧マシン）です。");
    EXPECT_EQ(caution.explanation,
              "ペーストは、新規マシンで本ソフトウェアを起動して行ってください。");
    EXPECT_EQ(SnapshotOf(Disk().Path()), before);
    EXPECT_EQ(wizard->PushButton6->Caption(), String("ペースト"));
    EXPECT_TRUE(wizard->PushButton6->Enabled());
    EXPECT_EQ(InstructionText(), instruction);
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    Quit();
    EXPECT_TRUE(HasMarker());
}

// The old machine after its copy: which account starts the assistant there
// again, the form of the mark's machine line, and what the user then does.
struct AgainOnTheOldMachine {
    const char* name;
    bool anotherAccount;
    bool earlierMark; // an earlier version recorded the user's folder as well
    enum { kQuit, kStoppedCopy, kFinishedCopy } then;
    bool markedAfter;
};

void PrintTo(const AgainOnTheOldMachine& value, std::ostream* out) {
    *out << value.name;
}

class StartedAgainOnTheOldMachine : public RoundTrip,
                                    public testing::WithParamInterface<AgainOnTheOldMachine> {};

TEST_P(StartedAgainOnTheOldMachine, OpensOnStep1AndKeepsTheDeviceReadyUnlessACopyStarts) {
    const AgainOnTheOldMachine& c = GetParam();
    constexpr std::uint32_t kOldDiskDate = 3'300'000'000;
    ASSERT_NO_FATAL_FAILURE(CopyKelmoFromDiskMadeAt(kOldDiskDate));
    ASSERT_TRUE(HasMarker());
    if (c.earlierMark) {
        std::string mark = ContentsOf(TransferPath(kTransferMark));
        mark.replace(0, mark.find('\n'),
                     "Machine/Macintosh HD:" + std::to_string(kOldDiskDate) +
                         ":Macintosh HD:Users:taro:");
        device.File(std::string("temp/") + kTransferMark, mark);
    }
    ScopedEnvironment account;
    if (c.anotherAccount) {
        Disk().Folder("Users/hanako/Documents");
        account.Set("HOME", DiskPath("Users/hanako"));
    }
    wizard.reset();
    wizard = Window1::Instance();

    EXPECT_EQ(wizard->PagePanel1->Value(), 0);
    EXPECT_EQ(wizard->pPastePhase, Window1::kCopySide);
    if (c.then == AgainOnTheOldMachine::kQuit) {
        Quit();
    } else {
        GatherByDevice();
        GoToCopyStep();
        StartCopy();
        if (c.then == AgainOnTheOldMachine::kStoppedCopy) {
            WaitForStatus(*wizard->StaticText21);
            wizard->PushButton5->Push();
        }
        WaitForRunEnd();
        if (c.then == AgainOnTheOldMachine::kStoppedCopy) {
            ASSERT_EQ(InstructionText(), texts::kCopyStopped);
            AnswerQuitQuestion(true);
            Quit();
        } else {
            ASSERT_EQ(InstructionText(), texts::kCopyDone);
            QuitWithNext();
        }
    }
    EXPECT_EQ(HasMarker(), c.markedAfter);
    EXPECT_EQ(HasMarker(kSecondBundle), c.markedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartedAgainOnTheOldMachine,
    testing::Values(
        AgainOnTheOldMachine{"QuitAtOnce", false, false, AgainOnTheOldMachine::kQuit, true},
        AgainOnTheOldMachine{"AnotherAccount", true, false, AgainOnTheOldMachine::kQuit, true},
        AgainOnTheOldMachine{"AnotherAccountEarlierMark", true, true, AgainOnTheOldMachine::kQuit,
                             true},
        AgainOnTheOldMachine{"SecondCopyStopped", false, false, AgainOnTheOldMachine::kStoppedCopy,
                             false},
        AgainOnTheOldMachine{"SecondCopyFinished", false, false,
                             AgainOnTheOldMachine::kFinishedCopy, true}),
    [](const testing::TestParamInfo<AgainOnTheOldMachine>& info) { return info.param.name; });

// A second copy on the old machine starts only once the device no longer
// says it is ready: where the marker can't go, the first copy stays whole.
TEST_F(RoundTrip, ASecondCopyWhoseMarkerCannotGoChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(CopyKelmoFromDiskMadeAt(3'300'000'000));
    const auto copied = SnapshotOf(TransferPath());
    wizard.reset();
    wizard = Window1::Instance();
    const std::string resources = device.Path(std::string(kBundle) + "/contents/Resources");
    std::filesystem::permissions(resources, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    {
        const ScopedOrdinaryFileRights ordinary;
        GatherByDevice();
        GoToCopyStep();
        ExpectCaution();
        PressCopy();
    }
    std::filesystem::permissions(resources, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);

    EXPECT_EQ(caution.message, "コピー完了の記録を削除できませんでした。");
    EXPECT_EQ(SnapshotOf(TransferPath()), copied);
    EXPECT_TRUE(HasMarker());
}

// Start-up disks that keep no creation date (their file system reports the
// Unix epoch) can't be told apart: no machine is recorded, and the new
// machine's paste goes ahead although its disk has the old one's name.
TEST_F(RoundTrip, DisksWithoutACreationDateRefuseNoPaste) {
    constexpr std::uint32_t kUnixEpoch = 2'082'844'800;
    ASSERT_NO_FATAL_FAILURE(CopyKelmoFromDiskMadeAt(kUnixEpoch));
    EXPECT_EQ(RecordedMachine(device.Item("temp")), String(""));

    StartAgainOnNewMachine(kUnixEpoch);
    ASSERT_EQ(wizard->PagePanel1->Value(), 3);
    wizard->RadioButton5->SetValue(true);
    PressPaste();
    EXPECT_EQ(InstructionText(), texts::kPasteDone);
}

} // namespace
