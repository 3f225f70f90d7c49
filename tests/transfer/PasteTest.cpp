// STEP 4 on the new machine: the paste of what the copy left in the transfer
// folder, driven through the wizard's buttons.

#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files/Scratch.h"
#include "platform/gui/Application.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/FileFacts.h"
#include "tests/support/ScopedFileSizeLimit.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/transfer/ScopedUnreadableFile.h"
#include "tests/transfer/TransferTest.h"
#include "transfer/LeftoverScratch.h"
#include "transfer/TransferRecord.h"

namespace {

using Names = std::vector<std::string>;

// Fixture for the paste step. The wizard starts on the paste page, and device holds a temp folder
// whose App, Pref, AS and Doc sub-folders each feed one destination folder on this machine.
class Paste : public TransferTest {
protected:
    // This makes TransferTest open the wizard on the paste side, which SetUp then checks.
    bool StartsOnPasteSide() const override { return true; }

    void SetUp() override {
        TransferTest::SetUp();
        ASSERT_EQ(wizard->PagePanel1->Value(), 3);
        // The paste phase must be kPasteSide before any test presses a button.
        ASSERT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    }

    // The transfer folder as a copy leaves it: an application folder and a
    // package in "App", a preference folder, an Application Support folder,
    // a document folder and a document file.
    void FillTransferFolder() {
        device.AppBundle("temp/App/Kelmo/Kelmo.app", "APPLqWt5");
        device.TypedFile("temp/App/Kelmo/Kelmo Plan", "Tkmo", "qWt5", Storage::AppleDouble,
                         "plan 2");
        // A relative link inside an application folder. It points at a sibling, so it resolves
        // inside the pasted folder.
        device.SymbolicLink("temp/App/Kelmo/Latest Plan", "Kelmo Plan");
        device.AppBundle("temp/App/Tessaro.app", "APPLqWt4");
        device.File("temp/Pref/Kelmo初期設定/Kelmo Prefs", "prefs 2");
        device.File("temp/AS/Kelmo/Templates/Letter", "letter");
        device.File("temp/Doc/Letters/To Taro", "hello");
        device.TypedFile("temp/Doc/Plan", "Tbx3", "qWt1", Storage::AppleDouble, "plan");
    }
    // Entries of those names that the new machine has already.
    void FillExistingEntries() {
        Disk().File("Applications/Kelmo/Kelmo Plan", "plan 1");
        // This file exists only on this machine. After a replace the folder must equal the
        // transferred one, so the replace has to drop it and not merge.
        Disk().File("Applications/Kelmo/Old Notes", "notes");
        Disk().File(Home("Library/Preferences/Kelmo初期設定/Kelmo Prefs"), "prefs 1");
    }
    // RadioButton5 is the replace choice on the paste page and RadioButton6 the keep choice.
    void ChooseReplace(bool replace) {
        (replace ? wizard->RadioButton5 : wizard->RadioButton6)->SetValue(true);
    }

    void ExpectPasted(const std::string& transferred, const std::string& destination) {
        EXPECT_EQ(SnapshotOf(TransferPath(transferred)), SnapshotOf(DiskPath(destination)))
            << destination;
    }
    // The finished state: the paste button disabled with its caption back, the bar hidden, quit
    // offered, the phase kPasteFinished, not incomplete, and no caution shown.
    void ExpectCompleted() {
        EXPECT_EQ(InstructionText(), texts::kPasteDone);
        EXPECT_FALSE(wizard->PushButton6->Enabled());
        EXPECT_EQ(wizard->PushButton6->Caption(), String("ペースト"));
        EXPECT_FALSE(wizard->ProgressBar2->Visible());
        EXPECT_EQ(wizard->StaticText25->Text(), String(""));
        EXPECT_TRUE(wizard->PushButton2->Enabled());
        EXPECT_EQ(wizard->PushButton2->Caption(), String("終了"));
        EXPECT_EQ(wizard->pPastePhase, Window1::kPasteFinished);
        EXPECT_FALSE(wizard->pIncompleteCP);
        EXPECT_EQ(caution.count, 0);
    }
    std::string Applications() const { return DiskPath("Applications"); }
};

TEST_F(Paste, EveryVisibleEntryGoesIntoItsFolderAndHiddenOnesStay) {
    FillTransferFolder();
    device.Folder("temp/App/Secret");
    // A folder with the invisible flag, a dot-named folder and a .DS_Store file are all hidden and
    // must stay behind.
    device.SetInvisible("temp/App/Secret");
    device.Folder("temp/App/.cache");
    device.File("temp/Doc/.DS_Store", "view");
    ChooseReplace(true);
    PressPaste();

    ExpectCompleted();
    // Six visible top-level entries: two under App and one each under Pref, AS and Doc/Letters and
    // Doc/Plan. Hidden entries are not counted.
    EXPECT_EQ(wizard->ProgressBar2->Maximum(), 6);
    EXPECT_EQ(wizard->ProgressBar2->Value(), 6);
    EXPECT_EQ(EntryNamesIn(Applications()), (Names{"Kelmo", "Tessaro.app"}));
    EXPECT_EQ(EntryNamesIn(DiskPath(Home("Documents"))), (Names{"Letters", "Plan"}));
    ExpectPasted("App/Kelmo", "Applications/Kelmo");
    ExpectPasted("App/Tessaro.app", "Applications/Tessaro.app");
    ExpectPasted("Pref/Kelmo初期設定", Home("Library/Preferences/Kelmo初期設定"));
    ExpectPasted("AS/Kelmo", Home("Library/Application Support/Kelmo"));
    ExpectPasted("Doc/Letters", Home("Documents/Letters"));
    ExpectPasted("Doc/Plan", Home("Documents/Plan"));
    // The transfer folder is only read.
    EXPECT_EQ(EntryNamesIn(TransferPath("App")),
              (Names{".cache", "Kelmo", "Secret", "Tessaro.app"}));
}

class PasteReplaceOrKeep : public Paste, public testing::WithParamInterface<bool> {};

TEST_P(PasteReplaceOrKeep, ExistingEntriesAreReplacedWholeOrKeptUntouched) {
    const bool replace = GetParam();
    FillTransferFolder();
    FillExistingEntries();
    const auto kelmoBefore = SnapshotOf(DiskPath("Applications/Kelmo"));
    const auto prefsBefore = SnapshotOf(DiskPath(Home("Library/Preferences/Kelmo初期設定")));
    ChooseReplace(replace);
    PressPaste();

    // Keeping is the user's choice: the run completes and counts the kept items.
    ExpectCompleted();
    // Kept items still count toward the bar, so it reaches 6 under either choice.
    EXPECT_EQ(wizard->ProgressBar2->Value(), 6);
    if (replace) {
        ExpectPasted("App/Kelmo", "Applications/Kelmo");
        ExpectPasted("Pref/Kelmo初期設定", Home("Library/Preferences/Kelmo初期設定"));
    } else {
        EXPECT_EQ(SnapshotOf(DiskPath("Applications/Kelmo")), kelmoBefore);
        EXPECT_EQ(SnapshotOf(DiskPath(Home("Library/Preferences/Kelmo初期設定"))), prefsBefore);
    }
    ExpectPasted("App/Tessaro.app", "Applications/Tessaro.app");
    // Only the two expected names, so a replace leaves no set-aside copy behind.
    EXPECT_EQ(NamesIn(Applications()), (Names{"Kelmo", "Tessaro.app"}));
}

INSTANTIATE_TEST_SUITE_P(Choices, PasteReplaceOrKeep, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Replace" : "Keep";
                         });

// Two folders of the transfer folder whose names the new machine's folders
// take for one, as a device that tells them apart can hold them.
class PasteSameName : public Paste,
                      public testing::WithParamInterface<std::tuple<bool, SameNameCase>> {};

TEST_P(PasteSameName, ASecondFolderOfANameIsAFailureAndTheFirstStaysAsItArrived) {
    const auto& [replace, row] = GetParam();
    // Names a Mac disk takes for one are listed in the order of their bytes.
    const std::string firstName = std::min<std::string>(row.first, row.second);
    const std::string secondName = std::max<std::string>(row.first, row.second);
    // The two folders differ only in ways that this machine's folders ignore. The byte order
    // decides which one the paste meets first.
    device.File("temp/Doc/" + firstName + "/Notes", "first");
    device.File("temp/Doc/" + secondName + "/Notes", "second");
    ChooseReplace(replace);
    ExpectCaution();
    PressPaste();

    const std::string first = DiskPath(Home("Documents/" + firstName));
    // The second folder is named, with a cause that points at the path the first one made.
    EXPECT_EQ(caution.explanation, secondName + "\n\n原因：" + SameRunFailure(first));
    EXPECT_EQ(ContentsOf(first + "/Notes"), "first");
    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
}

// The cases start at the second element of kSameNames.
INSTANTIATE_TEST_SUITE_P(Choices, PasteSameName,
                         testing::Combine(testing::Bool(),
                                          testing::ValuesIn(kSameNames + 1, std::end(kSameNames))),
                         ChoiceAndNameCaseName);

// The new Mac's own document and the device's, of names that a Mac keeps
// apart: whatever the choice, both stay side by side.
class PasteApartName : public Paste,
                       public testing::WithParamInterface<std::tuple<bool, SameNameCase>> {};

TEST_P(PasteApartName, TheNewMacsOwnEntryStaysAndTheDevicesArrivesBesideIt) {
    const auto& [replace, row] = GetParam();
    Disk().File(Home(std::string("Documents/") + row.first), "the new Mac's");
    device.File(std::string("temp/Doc/") + row.second, "the device's");
    ChooseReplace(replace);
    PressPaste();

    ExpectCompleted();
    EXPECT_EQ(ContentsOf(DiskPath(Home(std::string("Documents/") + row.first))), "the new Mac's");
    EXPECT_EQ(ContentsOf(DiskPath(Home(std::string("Documents/") + row.second))), "the device's");
}

INSTANTIATE_TEST_SUITE_P(Choices, PasteApartName,
                         testing::Combine(testing::Bool(), testing::ValuesIn(kApartNames)),
                         ChoiceAndNameCaseName);

TEST_F(Paste, StoppedPasteCanBeResumedToTheEnd) {
    FillTransferFolder();
    ChooseReplace(false);
    StartPaste();
    WaitForStatus(*wizard->StaticText25);
    // The status names the destination folder of the item being pasted.
    EXPECT_EQ(wizard->StaticText25->Text().ToUTF8(), Applications() + " にペースト中...");
    EXPECT_EQ(wizard->PushButton6->Caption(), String("中止"));
    EXPECT_FALSE(wizard->RadioButton5->Enabled());
    // While the run is going, PushButton6 stops it.
    wizard->PushButton6->Push();
    WaitForRunEnd();

    EXPECT_EQ(InstructionText(), texts::kPasteStopped);
    EXPECT_TRUE(wizard->PushButton6->Enabled());
    EXPECT_EQ(wizard->PushButton6->Caption(), String("ペースト"));
    EXPECT_FALSE(wizard->PushButton7->Enabled());
    // The next run may take the other choice.
    EXPECT_TRUE(wizard->RadioButton5->Enabled());
    EXPECT_TRUE(wizard->RadioButton6->Enabled());
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    // Only the first entry had arrived when the stop landed.
    EXPECT_EQ(EntryNamesIn(Applications()), Names{"Kelmo"});

    // Keep is still chosen, so the folder pasted before the stop is kept and the rest follows.
    PressPaste();
    ExpectCompleted();
    EXPECT_EQ(EntryNamesIn(Applications()), (Names{"Kelmo", "Tessaro.app"}));
    ExpectPasted("Doc/Plan", Home("Documents/Plan"));
    QuitWithNext();
    // Quitting after a completed paste removes the marker.
    EXPECT_FALSE(HasMarker());
}

TEST_F(Paste, AnEntryThatAKilledRunSetAsideIsBackBeforeItsNameIsLookedUp) {
    FillTransferFolder();
    FillExistingEntries();
    const auto kelmoBefore = SnapshotOf(DiskPath("Applications/Kelmo"));
    // A replace of an earlier paste, killed between its two renames.
    ASSERT_NE(SetAsideByKilledRun(Applications(), "Kelmo", EndedProcess()), "");
    // With keep, an entry that was not put back first would look absent, and the device's folder
    // would be pasted in its place.
    ChooseReplace(false);
    PressPaste();

    ExpectCompleted();
    EXPECT_EQ(SnapshotOf(DiskPath("Applications/Kelmo")), kelmoBefore);
    EXPECT_EQ(NamesIn(Applications()), (Names{"Kelmo", "Tessaro.app"}));
}

// The start-up clean-up: a killed run's half copy goes from every folder that
// runs write into, wherever the next item lands.
TEST_F(Paste, WhatAKilledRunLeftHalfMadeGoesAtTheNextStart) {
    const ProcessOwner killed = EndedProcess();
    // The scratch name comes from the ended process's id and start time, with sequence 1, which is
    // the name a killed run would have left.
    const std::string scratch = files::ScratchNameOf(killed.processId, killed.startTime, 1);
    std::vector<std::string> folders;
    // A half copy goes into each of the four transfer sub-folders.
    for (const char* subFolder : {"App", "Pref", "AS", "Doc"}) {
        device.File(std::string("temp/") + subFolder + "/" + scratch + "/Movie", "half");
        folders.push_back(TransferPath(subFolder));
    }
    // And into each of the four destination folders on this machine.
    for (const std::string& destination :
         {std::string("Applications"), Home("Library/Preferences"),
          Home("Library/Application Support"), Home("Documents")}) {
        Disk().File(destination + "/" + scratch + "/Movie", "half");
        folders.push_back(DiskPath(destination));
    }

    ClearScratchOfEndedRuns();

    // All eight folders must end up empty.
    for (const std::string& folder : folders)
        EXPECT_EQ(NamesIn(folder), Names{}) << folder;
}

// What the copy recorded and is gone from the transfer folder at paste time.
class RecordedButGone : public Paste, public testing::WithParamInterface<const char*> {};

TEST_P(RecordedButGone, IsAFailureNeverAPasteComplete) {
    FillTransferFolder();
    TransferRecord record;
    // The record lists the preference folder and the Letters folder as copied.
    record.Add("Pref", "Kelmo初期設定");
    record.Add("Doc", "Letters");
    ASSERT_TRUE(record.Write(device.Item("temp")).Succeeded());
    // Removes either the whole Pref sub-folder or only the recorded entry in it.
    std::filesystem::remove_all(TransferPath(GetParam()));
    ChooseReplace(true);
    ExpectCaution();
    PressPaste();

    EXPECT_EQ(caution.message, "ペーストできなかったアイテムがあります。");
    // The recorded but missing entry is named first.
    EXPECT_TRUE(caution.explanation.starts_with("Kelmo初期設定\n")) << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
    // The other recorded entry is still pasted.
    ExpectPasted("Doc/Letters", Home("Documents/Letters"));
}

INSTANTIATE_TEST_SUITE_P(Gone, RecordedButGone, testing::Values("Pref", "Pref/Kelmo初期設定"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "Pref" ? "SubFolder" : "Entry";
                         });

TEST_F(Paste, AFolderThatFailsWhileItIsWalkedIsReported) {
    for (const char* name : {"A", "B", "C"})
        device.File(std::string("temp/Doc/") + name + "/Notes", name);
    ChooseReplace(true);
    ExpectCaution();
    StartPaste();
    // The device fails once the first folder is in place.
    WaitUntil([this] { return std::filesystem::exists(DiskPath(Home("Documents/A"))); });
    {
        // Doc stays unreadable only for this scope. The wait sits inside it so the run meets the
        // failure before Doc is readable again.
        const ScopedUnreadableFile failing(TransferPath("Doc"));
        WaitForRunEnd();
    }

    // Named whether or not an item still in the walk failed with it.
    EXPECT_EQ(caution.message, "ペーストできなかったアイテムがあります。");
    // A leading newline is added so a match also counts when Doc is the first line of the
    // explanation.
    EXPECT_NE(("\n" + caution.explanation).find("\nDoc\n"), std::string::npos)
        << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
}

// Links in the transfer folder, which anyone with the device may have put
// there, are never followed into this machine's own folders.
TEST_F(Paste, ALinkAmongTheItemsTravelsAsALink) {
    Disk().File(Home("Private/secret"), "the new Mac's own");
    // The link points into a private folder of this machine.
    device.SymbolicLink("temp/Pref/Kelmo初期設定", DiskPath(Home("Private")));
    ChooseReplace(true);
    PressPaste();

    ExpectCompleted();
    const std::string pasted = DiskPath(Home("Library/Preferences/Kelmo初期設定"));
    // Only the link is pasted; the private folder's contents are not copied through it.
    EXPECT_TRUE(std::filesystem::is_symlink(pasted));
}

TEST_F(Paste, ASubFolderThatIsALinkIsAFailure) {
    Disk().File(Home("Private/Kelmo初期設定/secret"), "the new Mac's own");
    // The whole Pref sub-folder is a link to a folder that holds a same-named entry.
    device.SymbolicLink("temp/Pref", DiskPath(Home("Private")));
    ChooseReplace(true);
    ExpectCaution();
    PressPaste();

    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
    // Nothing is pasted through the linked sub-folder.
    EXPECT_FALSE(std::filesystem::exists(DiskPath(Home("Library/Preferences/Kelmo初期設定"))));
}

// With no FillTransferFolder call, the temp folder is absent.
TEST_F(Paste, MissingTransferFolderShowsTheCautionAndLeavesThePage) {
    ChooseReplace(true);
    ExpectCaution();
    wizard->PushButton6->Push();
    WaitForRunEnd();

    EXPECT_EQ(caution.message, "ペースト用のフォルダがないので処理できません。");
    EXPECT_EQ(caution.explanation, "");
    EXPECT_EQ(wizard->PagePanel1->Value(), 3);
    EXPECT_EQ(InstructionText(), texts::kPasteWaiting);
    EXPECT_EQ(wizard->PushButton6->Caption(), String("ペースト"));
    EXPECT_TRUE(wizard->PushButton6->Enabled());
    EXPECT_TRUE(wizard->RadioButton5->Enabled());
    EXPECT_FALSE(wizard->ProgressBar2->Visible());
    // Quit stays disabled, and the page stays on waiting.
    EXPECT_FALSE(wizard->PushButton2->Enabled());
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    // No paste can come from this device: quitting asks nothing and unmarks it.
    Quit();
    EXPECT_EQ(question.count, 0);
    EXPECT_EQ(QuitCount(), 1);
    EXPECT_FALSE(HasMarker());
}

TEST_F(Paste, WithoutAnOverwriteChoiceNothingStarts) {
    FillTransferFolder();
    ExpectCaution();
    wizard->PushButton6->Push();

    EXPECT_EQ(caution.message, texts::kNoChoice);
    EXPECT_EQ(caution.explanation, "どちらかを選択して下さい。");
    EXPECT_FALSE(wizard->pRunningCP);
    WaitUntil([] { return true; });
    EXPECT_EQ(NamesIn(Applications()), Names{});
    EXPECT_EQ(wizard->PushButton6->Caption(), String("ペースト"));
}

TEST_F(Paste, FailedReplaceKeepsTheOldEntryWholeAndLeavesNoTemporary) {
    FillTransferFolder();
    FillExistingEntries();
    // 2 << 20 is 2,097,152 bytes. That is over the 1 << 20 (1,048,576-byte) limit set below, so
    // writing this file fails partway.
    device.File("temp/App/Kelmo/Movie", std::string(2 << 20, 'm'));
    const auto kelmoBefore = SnapshotOf(DiskPath("Applications/Kelmo"));
    ChooseReplace(true);
    ExpectCaution();
    {
        const ScopedFileSizeLimit limit(1 << 20);
        PressPaste();
    }

    EXPECT_EQ(caution.message, "ペーストできなかったアイテムがあります。");
    // The cause names the destination path of the file that was too large.
    EXPECT_EQ(caution.explanation, "Kelmo\n\n原因：「" + DiskPath("Applications/Kelmo/Movie") +
                                       "」：ファイルが大きすぎて書き込めません。");
    // The replace fails, and the old folder survives whole, including its Old Notes.
    EXPECT_EQ(SnapshotOf(DiskPath("Applications/Kelmo")), kelmoBefore);
    // No temporary or set-aside entry is left beside it.
    EXPECT_EQ(NamesIn(Applications()), (Names{"Kelmo", "Tessaro.app"}));
    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
    EXPECT_TRUE(wizard->PushButton6->Enabled());
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    // The run is marked incomplete, and the quit question below relies on this.
    EXPECT_TRUE(wizard->pIncompleteCP);
    // Next leads back to the waiting page; a quit asks and keeps the marker.
    wizard->PushButton2->Push();
    EXPECT_EQ(InstructionText(), texts::kPasteWaiting);
    AnswerQuitQuestion(true);
    Quit();
    EXPECT_EQ(question.message, texts::kPasteFailedQuestion);
    EXPECT_EQ(QuitCount(), 1);
    EXPECT_TRUE(HasMarker());
}

// What of the transfer folder can't be read: "temp" itself, a sub-folder, or
// the mark, which is never taken for no mark.
struct UnlistableCase {
    const char* name;
    // Path relative to temp. An empty string means temp itself.
    const char* folder; // in the transfer folder
    // If true, the folder is swapped for a plain file instead of being made unreadable.
    bool replacedByFile;
};

void PrintTo(const UnlistableCase& value, std::ostream* out) {
    *out << value.name;
}

class UnlistableFolder : public Paste, public testing::WithParamInterface<UnlistableCase> {};

TEST_P(UnlistableFolder, IsAFailureNamingItsPathNeverAnEmptyFolder) {
    FillTransferFolder();
    // A mark file listing one entry, so the mark case has content that cannot be read.
    device.File(std::string("temp/") + kTransferMark, "Doc/Plan\n");
    const std::string folder = TransferPath(GetParam().folder);
    if (GetParam().replacedByFile) {
        std::filesystem::remove_all(folder);
        device.File(std::string("temp/") + GetParam().folder, "not a folder");
    }
    ChooseReplace(true);
    ExpectCaution();
    {
        // An optional is used so the unreadable guard exists only when the folder was not swapped
        // for a file. Its scope ends after the paste.
        std::optional<ScopedUnreadableFile> unreadable;
        if (!GetParam().replacedByFile)
            unreadable.emplace(folder);
        PressPaste();
    }

    EXPECT_EQ(caution.message, "ペーストできなかったアイテムがあります。");
    // The cause quotes the path that could not be read.
    EXPECT_NE(caution.explanation.find("原因：「" + folder + "」："), std::string::npos)
        << caution.explanation;
    EXPECT_EQ(InstructionText(), texts::kPasteIncomplete);
    EXPECT_EQ(wizard->pPastePhase, Window1::kPasteSide);
    EXPECT_TRUE(wizard->pIncompleteCP);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnlistableFolder,
                         testing::Values(UnlistableCase{"TransferFolder", "", false},
                                         UnlistableCase{"SubFolder", "Pref", false},
                                         UnlistableCase{"SubFolderReplacedByAFile", "Doc", true},
                                         UnlistableCase{"Mark", ".dravo-transfer", false}),
                         [](const testing::TestParamInfo<UnlistableCase>& info) {
                             return info.param.name;
                         });

TEST_F(Paste, StoppedRunWithFailuresNamesThemAndOffersTheChoiceAgain) {
    FillTransferFolder();
    FillExistingEntries();
    device.File("temp/App/Kelmo/Movie", std::string(2 << 20, 'm'));
    ChooseReplace(true);
    ExpectCaution();
    {
        // 1 << 20 bytes caps writes, so the 2 << 20-byte file fails before the stop.
        const ScopedFileSizeLimit limit(1 << 20);
        StartPaste();
        WaitForStatus(*wizard->StaticText25);
        wizard->PushButton6->Push();
        WaitForRunEnd();
    }

    EXPECT_EQ(InstructionText(), texts::kPasteStopped);
    EXPECT_EQ(caution.message, "ペーストできなかったアイテムがあります。");
    // The failure from before the stop is still reported.
    EXPECT_TRUE(caution.explanation.starts_with("Kelmo\n")) << caution.explanation;
    EXPECT_TRUE(wizard->RadioButton5->Enabled());
    EXPECT_TRUE(wizard->RadioButton6->Enabled());
    // Keeping what is there now lets the rest through.
    ChooseReplace(false);
    // The caution record is reset so ExpectCompleted counts only cautions from the second run.
    caution = {};
    PressPaste();
    ExpectCompleted();
}

} // namespace
