/*
 * Checks AliasPath::gAbsPath_dc, which turns a stored entry into a path on a FakeMachine that has
 * a volume "Data"; the entry may be empty, an absolute path, or an alias record from
 * AliasRecordBytes. A record that resolves gives a colon-separated Mac path. One that does not
 * shows a message box and then a chooser, and the chooser's answer becomes the result. Tests
 * script those modals with ExpectMessageThenChooser before calling, and TearDown checks that the
 * count of handles in use matches the count taken in SetUp. The same-named disk cases decide which
 * of two "Macintosh HD" volumes a record lands on.
 */
#include "gather/AliasPath.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/alias/MacMemory.h"
#include "platform/files/GetFolderItem.h"
#include "platform/files/SameNamedVolumes.h"
#include "platform/files/Volumes.h"
#include "platform/gui/ModalScript.h"
#include "tests/support/FakeMachine.h"
#include "tests/support/gui/GuiTest.h"
#include "tests/support/prefs/AliasRecordWriter.h"

using testprefs::AliasFieldsFor;
using testprefs::AliasRecordBytes;
using testprefs::AliasRecordFields;
using testprefs::AliasTargetKind;

namespace {

// Turns writer bytes into the String that gAbsPath_dc takes. The second form builds the fields for
// a target on Data, with record version 3 unless one is given.
String Record(const AliasRecordFields& fields) {
    return String::FromBytes(AliasRecordBytes(fields));
}

String Record(const std::string& path, AliasTargetKind kind, int version = 3) {
    return Record(AliasFieldsFor("Data", path, kind, version));
}

} // namespace

class AliasPathTest : public GuiTest {
protected:
    // The handle count is taken after GuiTest's own setup, so TearDown compares only handles the
    // test itself left behind.
    void SetUp() override {
        GuiTest::SetUp();
        handlesBefore_ = HandlesInUse();
    }
    void TearDown() override {
        EXPECT_EQ(HandlesInUse(), handlesBefore_) << "a handle was not released";
        GuiTest::TearDown();
    }

    // Answers the message box, then the chooser with `choice` (Nil: cancel);
    // keeps the message shown.
    void ExpectMessageThenChooser(ModalKind chooser, const FolderItem& choice) {
        // Handlers answer modals in the order they are pushed: the message box first, whose text
        // is saved for the test, then the chooser.
        ModalScript::Push([this](Modal& m) {
            EXPECT_EQ(m.kind, ModalKind::MsgBox);
            message_ = m.message;
            m.PressActionButton();
        });
        ModalScript::Push([chooser, choice](Modal& m) {
            EXPECT_EQ(m.kind, chooser);
            if (choice.IsNil())
                m.CancelChooser();
            else
                m.Choose(choice);
        });
    }

    // machine_ must be declared before data_, because data_'s initializer calls AddVolume on it.
    FakeMachine machine_;
    FakeMacDisk& data_ = machine_.AddVolume("Data");
    std::string message_;

private:
    std::size_t handlesBefore_ = 0;
};

TEST_F(AliasPathTest, EmptyEntryGivesEmptyPath) {
    EXPECT_TRUE(AliasPath::gAbsPath_dc("", false).IsEmpty());
}

// An existing path and a missing one both come back byte for byte; the missing one also has a null
// encoding.
TEST_F(AliasPathTest, AbsolutePathComesBackUnchanged) {
    const String existing = String(data_.Folder("Projects").AbsolutePath().ToUTF8());
    EXPECT_EQ(AliasPath::gAbsPath_dc(existing, false).Bytes(), existing.Bytes());
    const String missing = String::FromBytes("/nowhere/書類"); // no label, no item: still a path
    const String result = AliasPath::gAbsPath_dc(missing, false);
    EXPECT_EQ(result.Bytes(), missing.Bytes());
    EXPECT_EQ(result.Encoding(), nullptr);
}

// Every resolution test runs for record versions 2 and 3.
class ResolvedAliasPath : public AliasPathTest, public testing::WithParamInterface<int> {};

// A folder target ends with a colon after the volume name and each component, so Projects/Docs on
// Data gives "Data:Projects:Docs:".
TEST_P(ResolvedAliasPath, FolderPathEndsInColon) {
    data_.Folder("Projects/Docs");
    const String path =
        AliasPath::gAbsPath_dc(Record("Projects/Docs", AliasTargetKind::Folder, GetParam()), false);
    EXPECT_EQ(path.ToUTF8(), "Data:Projects:Docs:");
}

TEST_P(ResolvedAliasPath, FilePathHasNoFinalColon) {
    data_.File("Projects/notes.txt");
    const String path = AliasPath::gAbsPath_dc(
        Record("Projects/notes.txt", AliasTargetKind::File, GetParam()), false);
    EXPECT_EQ(path.ToUTF8(), "Data:Projects:notes.txt");
}

TEST_P(ResolvedAliasPath, ItemInTheVolumeRootFollowsTheVolumeName) {
    data_.File("notes.txt");
    data_.Folder("Projects");
    EXPECT_EQ(AliasPath::gAbsPath_dc(Record("notes.txt", AliasTargetKind::File, GetParam()), false)
                  .ToUTF8(),
              "Data:notes.txt");
    EXPECT_EQ(AliasPath::gAbsPath_dc(Record("Projects", AliasTargetKind::Folder, GetParam()), false)
                  .ToUTF8(),
              "Data:Projects:");
}

// GetFolderItem on the returned Mac path must find the folder again, so the path is usable and not
// just readable.
TEST_P(ResolvedAliasPath, ShiftJISNamesComeBackInUTF8) {
    data_.Folder("書類/2024年/報告");
    const String path = AliasPath::gAbsPath_dc(
        Record("書類/2024年/報告", AliasTargetKind::Folder, GetParam()), false);
    EXPECT_EQ(path.Bytes(), "Data:書類:2024年:報告:");
    EXPECT_FALSE(GetFolderItem(path, 0).IsNil());
}

INSTANTIATE_TEST_SUITE_P(Versions, ResolvedAliasPath, testing::Values(2, 3));

// For a missing target, the message quotes the record's path in Mac form. The result is the chosen
// item as AbsolutePath gives it, with no trailing colon added.
TEST_F(AliasPathTest, UnresolvedRecordShowsItsPathAndTakesTheChosenFolder) {
    const FolderItem chosen = data_.Folder("Elsewhere");
    ExpectMessageThenChooser(ModalKind::SelectFolder, chosen);
    const String path = AliasPath::gAbsPath_dc(Record("書類/Gone", AliasTargetKind::Folder), false);
    EXPECT_EQ(message_, "「Data:書類:Gone」が見つかりません。再指定して下さい。");
    EXPECT_EQ(path.Bytes(), chosen.AbsolutePath().Bytes()); // as the chooser gives it, no ":"
}

// Passing true as the second argument offers the file chooser instead of the folder chooser.
TEST_F(AliasPathTest, FileModeOffersTheFileChooser) {
    const FolderItem chosen = data_.File("Elsewhere/notes.txt");
    ExpectMessageThenChooser(ModalKind::OpenFile, chosen);
    const String path = AliasPath::gAbsPath_dc(Record("Gone.txt", AliasTargetKind::File), true);
    EXPECT_EQ(path.Bytes(), chosen.AbsolutePath().Bytes());
}

// A cancelled chooser makes the result empty.
TEST_F(AliasPathTest, CancelledChooserGivesEmptyPath) {
    ExpectMessageThenChooser(ModalKind::SelectFolder, FolderItem());
    EXPECT_TRUE(AliasPath::gAbsPath_dc(Record("Gone", AliasTargetKind::Folder), false).IsEmpty());
}

// A record without an absolute path still puts some text between the brackets, but the exact text
// is not fixed by the test.
TEST_F(AliasPathTest, RecordWithoutFullPathShowsTheEntryItself) {
    AliasRecordFields fields = AliasFieldsFor("Data", "Gone", AliasTargetKind::Folder, 3);
    fields.absolutePath.reset();
    ExpectMessageThenChooser(ModalKind::SelectFolder, FolderItem());
    AliasPath::gAbsPath_dc(Record(fields), false);
    EXPECT_TRUE(message_.starts_with("「"));
    EXPECT_TRUE(message_.ends_with("」が見つかりません。再指定して下さい。"));
    EXPECT_GT(message_.size(), std::string("「」が見つかりません。再指定して下さい。").size());
}

// Cutting the last 9 bytes damages the record. Although the folder exists, the call asks as it
// would for a missing target and returns empty once cancelled.
TEST_F(AliasPathTest, DamagedRecordIsAskedForLikeAMissingOne) {
    data_.Folder("Projects/Docs");
    const std::string bytes =
        AliasRecordBytes(AliasFieldsFor("Data", "Projects/Docs", AliasTargetKind::Folder, 3));
    ExpectMessageThenChooser(ModalKind::SelectFolder, FolderItem());
    EXPECT_TRUE(AliasPath::gAbsPath_dc(String::FromBytes(bytes.substr(0, bytes.size() - 9)), false)
                    .IsEmpty());
}

// This machine's start-up disk and the old machine's disk beside it, both
// "Macintosh HD", each with the folder that a classic folder record names.
constexpr std::uint32_t kNewDiskDate = 3'700'000'000;
// These are two distinct volume creation dates; a record that keeps one of them points at the disk
// with that date.
constexpr std::uint32_t kOldDiskDate = 3'300'000'000;

struct SameNameCase {
    const char* name;
    std::uint32_t recordDate; // 0: the record keeps none
    int preferredVolume;      // the picker's choice; -1 none
    const char* foundOn;      // "new", "old", or "" when not found
    // By default the old disk's date differs from the new disk's and is stored in AppleDouble.
    std::uint32_t oldDiskDate = kOldDiskDate;
    Storage oldDateKept = Storage::AppleDouble; // ExtendedAttribute: by netatalk
    int resolvedBefore = -1; // the picker's choice when the record was found before; -1 never
    int placesKeptAfter = 0; // places found elsewhere after the record, before its Mac path is read
};

void PrintTo(const SameNameCase& value, std::ostream* out) {
    *out << value.name;
}

// Both disks are named "Macintosh HD" and both hold kFolder, so the path alone cannot tell them
// apart.
class SameNamedDisks : public AliasPathTest, public testing::WithParamInterface<SameNameCase> {
protected:
    static constexpr const char* kFolder = "Users/taro/Documents/Kelmo書類";

    // The start-up disk gets the new date, and the added disk gets the row's date in the row's
    // storage.
    void SetUp() override {
        AliasPathTest::SetUp();
        machine_.StartupDisk().Folder(kFolder);
        machine_.StartupDisk().SetVolumeCreationDate(kNewDiskDate);
        old_.Folder(kFolder);
        old_.SetVolumeCreationDate(GetParam().oldDiskDate, GetParam().oldDateKept);
    }

    FakeMacDisk& old_ = machine_.AddVolume("Macintosh HD"); // Volume(2), after "Data"
};

// An optional first resolution with another preferred volume sets up an earlier choice. The test
// then resolves with the row's preference, clears it, and keeps placesKeptAfter further places.
// GetFolderItem on the returned path must land on the expected disk, which shows that the path
// still carries the disk chosen.
TEST_P(SameNamedDisks, TheRecordsDiskKeepsItsPlaceThroughItsMacPath) {
    const SameNameCase& c = GetParam();
    AliasRecordFields fields = AliasFieldsFor("Macintosh HD", kFolder, AliasTargetKind::Folder, 2);
    fields.volumeCreated = c.recordDate;
    if (c.resolvedBefore >= 0) {
        SetPreferredVolume(Volume(c.resolvedBefore));
        ASSERT_FALSE(AliasPath::gAbsPath_dc(Record(fields), false).IsEmpty());
    }
    // A row value of -1 clears the preference by passing a nil FolderItem.
    SetPreferredVolume(c.preferredVolume < 0 ? FolderItem() : Volume(c.preferredVolume));
    const std::string foundOn = c.foundOn;
    if (foundOn.empty())
        ExpectMessageThenChooser(ModalKind::SelectFolder, FolderItem());

    const String path = AliasPath::gAbsPath_dc(Record(fields), false);
    // The preference is cleared before GetFolderItem so that the lookup cannot rely on the picker.
    SetPreferredVolume(FolderItem());
    for (int i = 0; i < c.placesKeptAfter; ++i)
        files::KeepPlaceOnVolume(machine_.StartupDisk().Path("Elsewhere/" + std::to_string(i)));

    if (foundOn.empty()) {
        EXPECT_TRUE(path.IsEmpty());
        EXPECT_EQ(
            message_,
            "「Macintosh HD:Users:taro:Documents:Kelmo書類」が見つかりません。再指定して下さい。");
        return;
    }
    EXPECT_EQ(path.ToUTF8(), "Macintosh HD:Users:taro:Documents:Kelmo書類:");
    const FakeMacDisk& disk = foundOn == "old" ? old_ : machine_.StartupDisk();
    EXPECT_EQ(GetFolderItem(path, 0).PosixPath(), disk.Path(kFolder));
}

// A record date that matches one disk outweighs the picker. When the date is absent, matches
// neither disk or matches both, the picker decides. An earlier resolution makes the Mac path lead
// to the disk found last. With no date and no picker, nothing is found and the chooser appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameNamedDisks,
    testing::Values(SameNameCase{"DateTellsTheOldDisk", kOldDiskDate, -1, "old"},
                    SameNameCase{"DateOutweighsThePicker", kNewDiskDate, 2, "new"},
                    SameNameCase{"PickerFirstWithoutDate", 0, 2, "old"},
                    SameNameCase{"PickerFirstWhenNoDateMatches", 12345, 2, "old"},
                    SameNameCase{"UndecidableIsNotFound", 0, -1, ""},
                    SameNameCase{"NetatalkDateTellsTheOldDisk", kOldDiskDate, -1, "old",
                                 kOldDiskDate, Storage::ExtendedAttribute},
                    SameNameCase{"SharedDateTakesThePicker", kNewDiskDate, 2, "old", kNewDiskDate},
                    SameNameCase{"SharedDateLeadsTheMacPathToTheDiskFoundLast", kNewDiskDate, 2,
                                 "old", kNewDiskDate, Storage::AppleDouble, 0},
                    // Past the bound the oldest place goes: the path falls back to the first disk.
                    SameNameCase{"PlaceForgottenOncePastTheBound", kNewDiskDate, 2, "new",
                                 kNewDiskDate, Storage::AppleDouble, -1, 64}),
    [](const testing::TestParamInfo<SameNameCase>& info) { return info.param.name; });
