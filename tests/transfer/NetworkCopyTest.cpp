// STEP 3 of the network method: the ticked items go from the old machine's
// disk straight into this machine's folders.

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gui/Listbox.h"
#include "tests/support/FileFacts.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/transfer/TransferTest.h"

namespace {

using Names = std::vector<std::string>;

// Fixture for the network copy step. SetUp adds a second volume that stands for the old machine's
// disk. It fills a home folder on that volume with two installed applications, an application
// bundle on the Desktop and a typed document. Tests reach the copy step through GatherFromOldDisk
// and then pick replace or keep.
class NetworkCopy : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        // The volume stays owned by the machine, and old only points at it, so every helper that
        // reads old works only after SetUp has run.
        old = &Machine().AddVolume("Old Mac");
        InstallKelmo(*old, "Users/hanako");
        InstallTessaro(*old, "Users/hanako");
        // The bundle sits on the Desktop rather than in Applications, so it enters the list only
        // through AddByHand, yet the tests expect it to land under Applications.
        old->AppBundle("Users/hanako/Desktop/Brisko.app", "APPLqWtm");
        old->TypedFile("Users/hanako/Documents/Plan", "Tbx3", "qWt1", Storage::AppleDouble, "plan");
    }

    // Picker, gathering on the old disk, the two items added by hand, STEP 3.
    void GatherFromOldDisk() {
        ChooseNetwork("hanako");
        PressNextAndWaitForScan();
        // The second argument is true for the application bundle and false for the document. These
        // match the folders each item is later expected in: Applications and the home Documents
        // folder.
        AddByHand(old->Item("Users/hanako/Desktop/Brisko.app"), true);
        AddByHand(old->Item("Users/hanako/Documents/Plan"), false);
        GoToCopyStep();
        // An ASSERT inside a void helper leaves only this helper, so a caller keeps running after
        // it fails here.
        ASSERT_EQ(wizard->PushButton2->Caption(), String("終了"));
    }
    // RadioButton3 is the replace choice on the copy page and RadioButton4 the keep choice.
    // Setting one to true does what the user's click would.
    void ChooseReplace(bool replace) {
        (replace ? wizard->RadioButton3 : wizard->RadioButton4)->SetValue(true);
    }
    void ExpectCopied(const std::string& original, const std::string& place) {
        // Whole-tree snapshots are compared, so a missing or extra nested entry fails too. The
        // destination is streamed so a failure names which item differed.
        EXPECT_EQ(SnapshotOf(old->Path(original)), SnapshotOf(DiskPath(place))) << place;
    }

    FakeMacDisk* old = nullptr;
};

// The bool parameter is the overwrite choice: true replaces existing entries, false keeps them.
class NetReplaceOrKeep : public NetworkCopy, public testing::WithParamInterface<bool> {};

TEST_P(NetReplaceOrKeep, EveryKindLandsInItsFolderAndTheOldDiskStaysAsItWas) {
    const bool replace = GetParam();
    // This machine already has the application folder, with content that differs from the old
    // disk's copy, so replace and keep give results that can be told apart.
    Disk().File("Applications/Kelmo/Read Me", "Kelmo 4");
    const auto existingBefore = SnapshotOf(DiskPath("Applications/Kelmo"));
    // The old disk's whole tree is captured before the run to prove later that the copy only read
    // from it.
    const auto oldDiskBefore = SnapshotOf(old->Path());
    GatherFromOldDisk();
    ChooseReplace(replace);
    PressCopy();

    EXPECT_EQ(InstructionText(), texts::kNetDone);
    EXPECT_FALSE(wizard->PushButton5->Enabled());
    EXPECT_FALSE(wizard->PushButton7->Visible());
    EXPECT_FALSE(wizard->RadioButton3->Enabled());
    EXPECT_EQ(wizard->StaticText21->Text(), String(""));
    // Seven items were gathered: two application folders, the Desktop bundle, two preference
    // folders, one Application Support folder and the document. So a finished run leaves the bar
    // at 7.
    EXPECT_EQ(wizard->ProgressBar1->Value(), 7);
    // No caution for either choice: an existing entry that is kept does not count as a failure.
    EXPECT_EQ(caution.count, 0);
    if (replace)
        ExpectCopied("Applications/Kelmo", "Applications/Kelmo");
    else
        EXPECT_EQ(SnapshotOf(DiskPath("Applications/Kelmo")), existingBefore);
    ExpectCopied("Applications/Tessaro", "Applications/Tessaro");
    // The Desktop bundle is placed in Applications, not copied back to its old Desktop path.
    ExpectCopied("Users/hanako/Desktop/Brisko.app", "Applications/Brisko.app");
    ExpectCopied("Users/hanako/Library/Preferences/Kelmo初期設定",
                 Home("Library/Preferences/Kelmo初期設定"));
    ExpectCopied("Users/hanako/Library/Preferences/Tessaro初期設定",
                 Home("Library/Preferences/Tessaro初期設定"));
    ExpectCopied("Users/hanako/Library/Application Support/Kelmo",
                 Home("Library/Application Support/Kelmo"));
    ExpectCopied("Users/hanako/Documents/Plan", Home("Documents/Plan"));
    // Exactly these three entries, so no scratch or set-aside entry is left beside them.
    EXPECT_EQ(EntryNamesIn(DiskPath("Applications")), (Names{"Brisko.app", "Kelmo", "Tessaro"}));
    // The network method writes straight into the destination folders and never creates the
    // transfer folder.
    EXPECT_FALSE(std::filesystem::exists(TransferPath()));
    EXPECT_EQ(SnapshotOf(old->Path()), oldDiskBefore);
}

INSTANTIATE_TEST_SUITE_P(Choices, NetReplaceOrKeep, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Replace" : "Keep";
                         });

// Renaming the old volume after gathering makes every gathered path missing when the copy starts,
// so every item fails.
TEST_F(NetworkCopy, OldDiskGoneBeforeTheCopyIsReportedNotCompleted) {
    GatherFromOldDisk();
    std::filesystem::rename(old->Path(), old->Path() + " gone");
    ChooseReplace(true);
    ExpectCaution();
    PressCopy();

    EXPECT_EQ(caution.message, "ネットコピーできなかったアイテムがあります。");
    // Every item is listed one name per line, in gathering order. A blank line follows, then the
    // cause, which quotes the missing path.
    EXPECT_TRUE(caution.explanation.starts_with(
        "Kelmo\nKelmo初期設定\nKelmo\nTessaro\nTessaro初期設定\nBrisko.app\nPlan\n\n原因：「"))
        << caution.explanation;
    EXPECT_TRUE(caution.explanation.ends_with("」が見つかりません。")) << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kNetIncomplete);
    EXPECT_TRUE(wizard->PushButton5->Enabled());
    EXPECT_TRUE(wizard->PushButton7->Enabled());
    // The bar's maximum is 0, not 7.
    EXPECT_EQ(wizard->ProgressBar1->Maximum(), 0);
    EXPECT_TRUE(wizard->RadioButton3->Enabled());
    EXPECT_TRUE(wizard->RadioButton4->Enabled());
    // Nothing arrived, so Applications stays empty.
    EXPECT_EQ(EntryNamesIn(DiskPath("Applications")), Names{});
    // The volume goes back under its own path before the test ends.
    std::filesystem::rename(old->Path() + " gone", old->Path());
}

class SourceIsDestination : public NetworkCopy, public testing::WithParamInterface<bool> {};

TEST_P(SourceIsDestination, TheEntryIsNeverDeleted) {
    const bool replace = GetParam();
    // This puts the application on this machine's own disk, so choosing it by hand makes the
    // source and the destination the same folder.
    InstallKelmo(Disk(), Machine().Home());
    const auto before = SnapshotOf(DiskPath("Applications/Kelmo"));
    ChooseNetwork("hanako");
    PressNextAndWaitForScan();
    // This machine's own application, chosen by hand.
    AddByHand(Disk().Item("Applications/Kelmo"), true);
    // Only the row of that item stays ticked.
    Listbox& list = List();
    for (int row = 0; row < list.ListCount(); ++row) {
        // Column 2 holds, as text, the row's index into wizard->pFI. Rows whose column 1 is empty
        // are never ticked, and every other row is ticked only when its item is this machine's
        // application folder.
        const auto index = static_cast<std::size_t>(Val(list.Cell(row, 2)));
        list.SetCellCheck(row, 0,
                          list.Cell(row, 1) != "" && wizard->pFI[index].item.AbsolutePath() ==
                                                         String(DiskPath("Applications/Kelmo")));
    }
    GoToCopyStep();
    ChooseReplace(replace);
    // Only replace raises a caution, because replacing would delete the very source it copies
    // from. Keeping skips the entry without a warning.
    if (replace)
        ExpectCaution();
    PressCopy();

    // Under either choice the folder must match its snapshot exactly.
    EXPECT_EQ(SnapshotOf(DiskPath("Applications/Kelmo")), before);
    // No set-aside or scratch entry is left beside the kept folder.
    EXPECT_EQ(NamesIn(DiskPath("Applications")), Names{"Kelmo"});
    if (replace) {
        EXPECT_EQ(InstructionText(), texts::kNetIncomplete);
        EXPECT_NE(caution.explanation.find("置き換えません。"), std::string::npos)
            << caution.explanation;
    } else {
        EXPECT_EQ(InstructionText(), texts::kNetDone);
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, SourceIsDestination, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Replace" : "Keep";
                         });

TEST_F(NetworkCopy, AStoppedCopyOffersTheChoiceAgain) {
    GatherFromOldDisk();
    ChooseReplace(true);
    StartCopy();
    // The status text appears only once the run is under way, so the press that follows lands
    // mid-run.
    WaitForStatus(*wizard->StaticText21);
    EXPECT_FALSE(wizard->RadioButton3->Enabled());
    // While the run is going, PushButton5 stops it. Its caption outside a run is the copy caption.
    wizard->PushButton5->Push();
    WaitForRunEnd();

    EXPECT_EQ(InstructionText(), texts::kNetStopped);
    EXPECT_TRUE(wizard->RadioButton3->Enabled());
    EXPECT_TRUE(wizard->RadioButton4->Enabled());
}

TEST_F(NetworkCopy, WithoutAnOverwriteChoiceNothingStarts) {
    GatherFromOldDisk();
    // With neither radio button set, pressing copy must warn before anything starts.
    ExpectCaution();
    wizard->PushButton5->Push();

    EXPECT_EQ(caution.message, texts::kNoChoice);
    EXPECT_EQ(caution.explanation, "どちらかを選択して下さい。");
    // No run object was created.
    EXPECT_FALSE(wizard->pRunningCP);
    EXPECT_EQ(wizard->PushButton5->Caption(), String("コピー"));
    EXPECT_EQ(EntryNamesIn(DiskPath("Applications")), Names{});
}

} // namespace

namespace {

// The parameter is the overwrite choice together with a pair of names that this machine's folders
// take for one entry.
class NetSameName : public NetworkCopy,
                    public testing::WithParamInterface<std::tuple<bool, SameNameCase>> {};

TEST_P(NetSameName, ASecondItemOfANameCopiedInTheSameRunIsAFailureAndTheFirstStays) {
    const auto& [replace, row] = GetParam();
    // The two files sit in different folders of the old disk so that both can exist there, and
    // both head for the same home Documents folder.
    old->TypedFile(std::string("Elsewhere/A/") + row.first, "Tbx3", "qWt1",
                   Storage::ExtendedAttribute, "first");
    old->TypedFile(std::string("Elsewhere/B/") + row.second, "Tbx3", "qWt1",
                   Storage::ExtendedAttribute, "second");
    ChooseNetwork("hanako");
    PressNextAndWaitForScan();
    AddByHand(old->Item(std::string("Elsewhere/A/") + row.first), false);
    AddByHand(old->Item(std::string("Elsewhere/B/") + row.second), false);
    GoToCopyStep();
    ChooseReplace(replace);
    // A caution is expected for both choices: replace never overwrites an entry that this same run
    // has just made.
    ExpectCaution();
    PressCopy();

    const std::string first = DiskPath(Home(std::string("Documents/") + row.first));
    // Only the second name is listed. The cause comes from SameRunFailure and names the path that
    // the first item created.
    EXPECT_EQ(caution.explanation, std::string(row.second) + "\n\n原因：" + SameRunFailure(first));
    EXPECT_EQ(ContentsOf(first), "first");
    EXPECT_EQ(InstructionText(), texts::kNetIncomplete);
}

INSTANTIATE_TEST_SUITE_P(Choices, NetSameName,
                         testing::Combine(testing::Bool(), testing::ValuesIn(kSameNames)),
                         ChoiceAndNameCaseName);

class NetApartName : public NetworkCopy,
                     public testing::WithParamInterface<std::tuple<bool, SameNameCase>> {};

// These names are kept apart by this machine, so under either choice the existing document and the
// incoming one end up side by side.
TEST_P(NetApartName, TheNewMacsOwnEntryStaysAndTheOldMacsArrivesBesideIt) {
    const auto& [replace, row] = GetParam();
    Disk().File(Home(std::string("Documents/") + row.first), "the new Mac's");
    old->TypedFile(std::string("Elsewhere/") + row.second, "Tbx3", "qWt1",
                   Storage::ExtendedAttribute, "the old Mac's");
    ChooseNetwork("hanako");
    PressNextAndWaitForScan();
    AddByHand(old->Item(std::string("Elsewhere/") + row.second), false);
    GoToCopyStep();
    ChooseReplace(replace);
    PressCopy();

    EXPECT_EQ(caution.count, 0) << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kNetDone);
    EXPECT_EQ(ContentsOf(DiskPath(Home(std::string("Documents/") + row.first))), "the new Mac's");
    EXPECT_EQ(ContentsOf(DiskPath(Home(std::string("Documents/") + row.second))), "the old Mac's");
}

INSTANTIATE_TEST_SUITE_P(Choices, NetApartName,
                         testing::Combine(testing::Bool(), testing::ValuesIn(kApartNames)),
                         ChoiceAndNameCaseName);

// The new machine already has a Plan, and two incoming files are both named Plan. With keep, both
// are kept back against the existing entry. The run made nothing, so the second is not a same-run
// collision, and no caution appears.
TEST_F(NetworkCopy, KeptEntriesOfTheNewMacAreNoneThatTheRunMade) {
    Disk().File(Home("Documents/Plan"), "the new Mac's");
    old->TypedFile("Elsewhere/A/Plan", "Tbx3", "qWt1", Storage::ExtendedAttribute, "first");
    old->TypedFile("Elsewhere/B/Plan", "Tbx3", "qWt1", Storage::ExtendedAttribute, "second");
    ChooseNetwork("hanako");
    PressNextAndWaitForScan();
    AddByHand(old->Item("Elsewhere/A/Plan"), false);
    AddByHand(old->Item("Elsewhere/B/Plan"), false);
    GoToCopyStep();
    ChooseReplace(false);
    PressCopy();

    EXPECT_EQ(caution.count, 0) << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kNetDone);
    EXPECT_EQ(ContentsOf(DiskPath(Home("Documents/Plan"))), "the new Mac's");
}

// A gathered folder of the old disk that is a link: read as the old Mac reads
// it, never as a path of this machine.
struct LinkedItemCase {
    // Name of the case, used for the test name and by PrintTo.
    const char* name;
    // Target written into the link, as the old machine would resolve it.
    const char* target;
    const char* failure; // nullptr: the item arrives
};

// Without this, gtest would print the struct as raw bytes in failure messages.
void PrintTo(const LinkedItemCase& value, std::ostream* out) {
    *out << value.name;
}

class NetLinkedItem : public NetworkCopy, public testing::WithParamInterface<LinkedItemCase> {};

TEST_P(NetLinkedItem, IsWhatItPointsToOnTheOldDiskOrANamedFailure) {
    const std::string preferences = "Users/hanako/Library/Preferences/Kelmo初期設定";
    old->Folder("Sync");
    // The real preferences folder moves into Sync, and a link with the case's target takes its old
    // place.
    std::filesystem::rename(old->Path(preferences), old->Path("Sync/Kelmo初期設定"));
    old->SymbolicLink(preferences, GetParam().target);
    // An existing destination holding a file named mine shows that a failing case leaves this
    // machine's entry untouched.
    Disk().File(Home("Library/Preferences/Kelmo初期設定/mine"), "the new Mac's");
    GatherFromOldDisk();
    ChooseReplace(true);
    if (GetParam().failure != nullptr)
        ExpectCaution();
    PressCopy();

    const std::string copy = DiskPath(Home("Library/Preferences/Kelmo初期設定"));
    if (GetParam().failure == nullptr) {
        EXPECT_EQ(InstructionText(), texts::kNetDone);
        // symlink_status does not follow links, so this passes only if the copy is a real folder
        // and not a copied link.
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(copy)));
        ExpectCopied("Sync/Kelmo初期設定", Home("Library/Preferences/Kelmo初期設定"));
    } else {
        // Format: the item's name, a blank line, then the link's path on the old disk in quotes
        // and the case's failure text.
        EXPECT_EQ(caution.explanation, "Kelmo初期設定\n\n原因：「" + old->Path(preferences) +
                                           "」：" + GetParam().failure);
        EXPECT_EQ(ContentsOf(copy + "/mine"), "the new Mac's");
    }
}

// The link lives in Users/hanako/Library/Preferences. Four ".." steps go Library, hanako, Users,
// then the disk root, so the relative case reaches Sync. Five steps climb above the old disk's
// root. The last case points the link at itself.
INSTANTIATE_TEST_SUITE_P(
    Targets, NetLinkedItem,
    testing::Values(LinkedItemCase{"AbsoluteOnTheOldMac", "/Sync/Kelmo初期設定", nullptr},
                    LinkedItemCase{"Relative", "../../../../Sync/Kelmo初期設定", nullptr},
                    LinkedItemCase{"OutOfTheOldDisk", "../../../../../Sync/Kelmo初期設定",
                                   "リンク先が、このディスクの外にあります。"},
                    // A copy that never ends otherwise.
                    LinkedItemCase{"InACircleOnTheOldMac",
                                   "/Users/hanako/Library/Preferences/Kelmo初期設定",
                                   "シンボリックリンクをたどれません。"}),
    [](const testing::TestParamInfo<LinkedItemCase>& info) { return info.param.name; });

} // namespace
