/*
 * Checks Globals helpers against a FakeMacDisk on the real file system, and runs the threaded and
 * dialog cases inside GuiTest's event loop. Table-driven suites cover name splitting, deletion
 * obstacles and the caution dialog, and each row has its own PrintTo so a failure names its row.
 * The Thread subclasses report only through shared_ptr values. The test polls these with
 * RunEventLoopUntil, so it reads a result only once the thread has written it. Dialog tests push a
 * ModalScript handler before calling the function that shows the modal, because that handler is
 * what answers it.
 */
#include "common/Globals.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/ModalScript.h"
#include "platform/threads/Cooperative.h"
#include "platform/threads/Thread.h"
#include "tests/support/FakeMacDisk.h"
#include "tests/support/ScopedImmutableEntry.h"
#include "tests/support/ScopedOrdinaryFileRights.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/support/gui/GuiTest.h"
#include "tests/support/gui/PassCounter.h"

using namespace Globals;

namespace {

// One row holds the name handed to both splitters and the body and extension expected back. An
// empty extn means the name has no extension.
struct NameSplit {
    const char* name;
    const char* body;
    const char* extn;
};

// Lets gtest label each row by its input name.
void PrintTo(const NameSplit& value, std::ostream* out) {
    *out << value.name;
}

class NameSplitTest : public ::testing::TestWithParam<NameSplit> {};

// Both entry points must agree on each row: the extension from gExtractBodyAndExtn must equal what
// gExtractExtn returns.
TEST_P(NameSplitTest, SplitsAtTheLastDot) {
    const NameSplit& row = GetParam();
    String body;
    String extn;
    // Body and extn start empty here, so they end up holding only what the call writes.
    gExtractBodyAndExtn(row.name, body, extn);
    EXPECT_EQ(body.ToUTF8(), row.body);
    EXPECT_EQ(extn.ToUTF8(), row.extn);
    EXPECT_EQ(gExtractExtn(row.name).ToUTF8(), row.extn);
}

// The split happens at the last dot, so "a.b.c" gives body "a.b" and extension "c". A trailing dot
// gives an empty extension, a leading dot gives an empty body, and multibyte names split the same
// way.
INSTANTIATE_TEST_SUITE_P(Names, NameSplitTest,
                         ::testing::Values(NameSplit{"a.b.c", "a.b", "c"},
                                           NameSplit{"temp", "temp", ""}, NameSplit{"x.", "x", ""},
                                           NameSplit{".hidden", "", "hidden"},
                                           NameSplit{"MyApp.app", "MyApp", "app"},
                                           NameSplit{"ソフト.書類.app", "ソフト.書類", "app"}));

// The outputs treat the caller's strings differently. With no dot, body becomes the whole name and
// extn is left untouched ("kept"). With a dot, body is appended to ("pre-" plus "a" gives "pre-a")
// and extn is replaced.
TEST(NameSplit, ExtendsTheBodyThatTheCallerPassedIn) {
    String body = "pre-";
    String extn = "kept";
    gExtractBodyAndExtn("plain", body, extn);
    EXPECT_EQ(body.ToUTF8(), "plain");
    EXPECT_EQ(extn.ToUTF8(), "kept");

    // Only body is reset; extn still holds "kept", which shows that the dotted case overwrites it.
    body = "pre-";
    gExtractBodyAndExtn("a.b", body, extn);
    EXPECT_EQ(body.ToUTF8(), "pre-a");
    EXPECT_EQ(extn.ToUTF8(), "b");
}

// A bundle answers with the type and creator from its package info, whether the folder inside is
// "Contents" or "contents". A folder named .app with nothing inside still counts as a package but
// answers an empty string.
TEST(TypeAndCreator, PackagesAnswerFromPkgInfoWhateverTheCaseOfContents) {
    FakeMacDisk disk;
    FolderItem upper = disk.AppBundle("Apps/Tessaro.app", "APPLqWt4", "Contents");
    FolderItem lower = disk.AppBundle("Apps/Kelmo.app", "APPLqWt5", "contents");
    FolderItem empty = disk.Folder("Apps/Empty.app");

    EXPECT_TRUE(gAppPackage(upper));
    EXPECT_EQ(gGetTypeCre(upper).ToUTF8(), "APPLqWt4");
    EXPECT_EQ(gGetTypeCre(lower).ToUTF8(), "APPLqWt5");
    EXPECT_TRUE(gAppPackage(empty));
    EXPECT_EQ(gGetTypeCre(empty).ToUTF8(), "");
}

// Finder info may be kept in an extended attribute or in an AppleDouble companion, and both give
// eight characters, type then creator. A file with neither gives "", while the folder answers the
// fixed "foldMACS".
TEST(TypeAndCreator, FilesAnswerFromFinderInformationInEitherStorage) {
    FakeMacDisk disk;
    FolderItem inAttribute = disk.TypedFile("Docs/a", "Tbx3", "qWt1", Storage::ExtendedAttribute);
    FolderItem companion = disk.TypedFile("Docs/c", "Tpxl", "qWt4", Storage::AppleDouble);
    FolderItem plain = disk.File("Docs/plain", "text");

    EXPECT_EQ(gGetTypeCre(inAttribute).ToUTF8(), "Tbx3qWt1");
    EXPECT_EQ(gGetTypeCre(companion).ToUTF8(), "TpxlqWt4");
    EXPECT_EQ(gGetTypeCre(plain).ToUTF8(), "");
    EXPECT_EQ(gGetTypeCre(disk.Folder("Docs")).ToUTF8(), "foldMACS");
}

// Being a package depends on being a folder, not on the .app suffix, so a typed file with that
// name is read as a plain file.
TEST(TypeAndCreator, AFileNamedLikeAPackageIsNoPackage) {
    FakeMacDisk disk;
    FolderItem file = disk.TypedFile("Tool.app", "APPL", "qWt1");
    EXPECT_FALSE(gAppPackage(file));
    EXPECT_EQ(gGetTypeCre(file).ToUTF8(), "APPLqWt1");
}

// Builds a String from raw bytes so that embedded zero bytes survive; a C-string literal would
// stop at the first one.
String Bytes(std::initializer_list<unsigned char> bytes) {
    return String::FromBytes(std::string(bytes.begin(), bytes.end()));
}

// The inputs are spelled byte by byte because they contain zero bytes; each expected string is
// what gAbsPath_ex must pull out of that record.
TEST(AliasFullPath, TakesThePathAfterTheFirstTagTwoHeader) {
    EXPECT_EQ(gAbsPath_ex(Bytes({0x41, 0x00, 0x02, 0x00, 0x03, 0x61, 0x3A, 0x62, 0x42})).Bytes(),
              "a:b");
    // A length byte of 0 goes on scanning to the next header.
    EXPECT_EQ(gAbsPath_ex(Bytes({0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x7A})).Bytes(),
              "z");
    // A length past the end gives the bytes that are there.
    EXPECT_EQ(gAbsPath_ex(Bytes({0x00, 0x02, 0x00, 0x05, 0x61, 0x62})).Bytes(), "ab");
}

// Input without a header comes back unchanged byte for byte, including input that holds zero bytes
// and the empty string.
TEST(AliasFullPath, GivesTheTextBackWithoutAHeader) {
    EXPECT_EQ(gAbsPath_ex("Macintosh HD:Users:").Bytes(), "Macintosh HD:Users:");
    EXPECT_EQ(gAbsPath_ex(Bytes({0x00, 0x02, 0x00})).Bytes(), std::string("\0\x02\0", 3));
    EXPECT_EQ(gAbsPath_ex("").Bytes(), "");
}

// The tree mixes a file, an empty folder, a nested folder and a file whose Finder info sits in an
// AppleDouble companion, so the recursion meets each kind of entry.
TEST(DeleteFolder, RemovesANestedTree) {
    FakeMacDisk disk;
    disk.File("victim/file", "x");
    disk.Folder("victim/empty");
    disk.File("victim/sub/inner", "y");
    disk.TypedFile("victim/sub/typed", "TEXT", "qWt1", Storage::AppleDouble);

    gDeleteFolder(disk.Item("victim"));
    EXPECT_FALSE(disk.Item("victim").Exists());
}

// The link inside victim points at a folder holding a file. Deleting victim must remove the link
// itself and leave the target's file in place.
TEST(DeleteFolder, DeletesALinkButNeverWhatItPointsTo) {
    FakeMacDisk disk;
    disk.File("outside/keep", "precious");
    disk.File("victim/file", "x");
    disk.SymbolicLink("victim/link", disk.Path("outside"));

    gDeleteFolder(disk.Item("victim"));
    EXPECT_FALSE(disk.Item("victim").Exists());
    EXPECT_TRUE(disk.Item("outside/keep").Exists());
}

// What keeps a folder's file from being deleted: an immutable flag, which
// holds even for root, or the folder being another user's, which an ordinary
// user can neither write in nor make writable.
enum class Obstacle { ImmutableFolder, FolderOfAnotherUser };

// A row pairs the label used for the test's name with the obstacle to set up.
struct ObstacleCase {
    const char* name;
    Obstacle obstacle;
};

void PrintTo(const ObstacleCase& value, std::ostream* out) {
    *out << value.name;
}

class DeleteFolderWithObstacle : public testing::TestWithParam<ObstacleCase> {};

// "nobody": a user other than the one running the tests.
constexpr uid_t kAnotherUser = 65534;

// Puts an entry that cannot be removed under victim/locked next to a deletable sibling. The
// deletion must still remove the sibling rather than stop at the first failure.
TEST_P(DeleteFolderWithObstacle, GoesOnPastAnEntryThatCannotBeDeleted) {
    FakeMacDisk disk;
    disk.File("victim/locked/file", "x");
    disk.File("victim/other", "y");
    const std::string locked = disk.Path("victim/locked");
    // Both guards are optional so that only the chosen obstacle is set up, and each is undone when
    // it goes out of scope.
    std::optional<ScopedImmutableEntry> immutable;
    std::optional<ScopedOrdinaryFileRights> ordinary;
    if (GetParam().obstacle == Obstacle::ImmutableFolder) {
        immutable.emplace(locked);
        // Set returns false where the flag cannot be set, and the test is then skipped rather than
        // failed.
        if (!immutable->Set())
            GTEST_SKIP() << "no immutable flag here: it takes root and a file system that keeps it";
    } else {
        // chown succeeds only as root; otherwise the case is skipped.
        if (chown(locked.c_str(), kAnotherUser, kAnotherUser) != 0)
            GTEST_SKIP() << "only root can give a folder to another user";
        // With mode 0755 only the owner, now the other user, may write in the folder.
        chmod(locked.c_str(), 0755);
        // Ordinary rights begin only after chown and chmod, which still needed root, so
        // gDeleteFolder runs without them.
        ordinary.emplace();
    }

    gDeleteFolder(disk.Item("victim"));
    // Ordinary rights end before the checks, while the immutable guard lasts until the test
    // returns.
    ordinary.reset();
    EXPECT_TRUE(disk.Item("victim/locked/file").Exists());
    EXPECT_FALSE(disk.Item("victim/other").Exists());
}

// The name generator uses each row's name, so the cases appear as ImmutableFolder and
// FolderOfAnotherUser.
INSTANTIATE_TEST_SUITE_P(
    Obstacles, DeleteFolderWithObstacle,
    testing::Values(ObstacleCase{"ImmutableFolder", Obstacle::ImmutableFolder},
                    ObstacleCase{"FolderOfAnotherUser", Obstacle::FolderOfAnotherUser}),
    [](const testing::TestParamInfo<ObstacleCase>& info) { return info.param.name; });

// Waits 100 ms, noting the time it took and how far another thread went meanwhile.
class Waiter : public Thread {
public:
    Waiter(std::shared_ptr<double> elapsed, std::shared_ptr<PassCounter> other,
           std::shared_ptr<int> otherPasses)
        : elapsed_(std::move(elapsed)), other_(std::move(other)),
          otherPasses_(std::move(otherPasses)) {}

protected:
    // Reads the other thread's pass count before and after gWait, and a positive difference shows
    // the wait let it run. Elapsed is converted from microseconds to milliseconds and stored last.
    // Because the test waits for it to leave -1, otherPasses has already been written when the
    // test reads it.
    void Event_Run() override {
        const double start = coop::Microseconds();
        const int passesBefore = other_->passes;
        gWait(100);
        *otherPasses_ = other_->passes - passesBefore;
        *elapsed_ = (coop::Microseconds() - start) / 1000;
    }

private:
    std::shared_ptr<double> elapsed_;
    std::shared_ptr<PassCounter> other_;
    std::shared_ptr<int> otherPasses_;
};

class GlobalsGuiTest : public GuiTest {};

// Deletes one folder, then says so.
class Deleter : public Thread {
public:
    Deleter(FolderItem folder, std::shared_ptr<int> done)
        : folder_(std::move(folder)), done_(std::move(done)) {}

protected:
    // Both Deleters share one counter, so a value of 2 means both deletions have finished.
    void Event_Run() override {
        gDeleteFolder(folder_);
        ++*done_;
    }

private:
    FolderItem folder_;
    std::shared_ptr<int> done_;
};

// Two deletions run as cooperative threads on one event loop, and each tree must vanish completely
// whatever the interleaving.
TEST_F(GlobalsGuiTest, DeletionsOnTwoThreadsAtOnceEachRemoveTheirWholeTree) {
    FakeMacDisk disk;
    // The small tree's deletion starts while the large one is still being listed.
    disk.File("a/x", "data");
    for (int i = 0; i < 20; ++i)
        disk.File("b/" + std::to_string(i), "data");
    auto done = std::make_shared<int>(0);
    std::make_shared<Deleter>(disk.Item("a"), done)->Run();
    std::make_shared<Deleter>(disk.Item("b"), done)->Run();

    // The bounded wait makes a hang fail the test instead of blocking the suite.
    ASSERT_TRUE(RunEventLoopUntil([&] { return *done == 2; }, 5000));
    EXPECT_FALSE(disk.Item("a").Exists());
    EXPECT_FALSE(disk.Item("b").Exists());
}

// Once the folder's emptying has begun, swaps it for a link to another folder.
class Swapper : public Thread {
public:
    Swapper(std::string folder, std::string linkTarget)
        : folder_(std::move(folder)), linkTarget_(std::move(linkTarget)) {}

protected:
    // Waits until fewer than 20 names remain, which means the deletion has already removed a
    // subfolder. It then renames the folder aside and puts a directory link to the outside tree at
    // its old path.
    void Event_Run() override {
        coop::WaitUntil([this] { return NamesIn(folder_).size() < 20; });
        std::filesystem::rename(folder_, folder_ + ".moved");
        std::filesystem::create_directory_symlink(linkTarget_, folder_);
    }

private:
    std::string folder_;
    std::string linkTarget_;
};

// Each outside subfolder gets mode 0750 so that any change of rights by the deletion would show
// against the snapshot taken before it starts.
TEST_F(GlobalsGuiTest, DeletionNeverFollowsAFolderSwappedForALinkMeanwhile) {
    FakeMacDisk disk;
    for (int i = 0; i < 20; ++i) {
        disk.File("temp/Doc/" + std::to_string(i) + "/Letter", "copy");
        disk.File("outside/" + std::to_string(i) + "/Letter", "precious");
        chmod(disk.Path("outside/" + std::to_string(i)).c_str(), 0750);
    }
    const auto before = SnapshotOf(disk.Path("outside"));
    auto done = std::make_shared<int>(0);
    std::make_shared<Deleter>(disk.Item("temp"), done)->Run();
    // Another user swaps the folder being emptied for a link to their own.
    std::make_shared<Swapper>(disk.Path("temp/Doc"), disk.Path("outside"))->Run();

    ASSERT_TRUE(RunEventLoopUntil([&] { return *done == 1; }, 5000));
    // Neither their entries nor the rights on them.
    EXPECT_EQ(SnapshotOf(disk.Path("outside")), before);
}

// gWait(100) must take at least 100 ms and must let the PassCounter thread advance in the
// meantime.
TEST_F(GlobalsGuiTest, WaitReturnsAfterTheTimeWhileOtherThreadsRun) {
    auto counter = std::make_shared<PassCounter>();
    auto elapsed = std::make_shared<double>(-1);
    auto otherPasses = std::make_shared<int>(0);
    counter->Run();
    std::make_shared<Waiter>(elapsed, counter, otherPasses)->Run();

    ASSERT_TRUE(RunEventLoopUntil([&] { return *elapsed >= 0; }, 5000));
    EXPECT_GE(*elapsed, 100.0);
    EXPECT_GT(*otherPasses, 0) << "the other thread stood still during the wait";
    // Stops the counter and waits for it to end so that no thread outlives the test.
    counter->stop = true;
    EXPECT_TRUE(RunEventLoopUntil([&] { return counter->ended; }, 1000));
}

// buttons is how many the dialog shows and press is how the script answers it. result is
// gCautionDlg's expected return. escape is what closing without a button counts as, Cancel unless
// the row sets it.
struct CautionCase {
    int buttons;
    Modal::Answer press;
    int result;
    EscapeAnswers escape = EscapeAnswers::Cancel;
};

void PrintTo(const CautionCase& value, std::ostream* out) {
    *out << value.buttons << " buttons, returning " << value.result;
}

class CautionTest : public GuiTest, public ::testing::WithParamInterface<CautionCase> {};

// The script checks what gCautionDlg put on the dialog: the message and explanation arguments, and
// the last of the three captions on the action button. A cancel button appears only from two
// buttons up and an alternate only from three.
TEST_P(CautionTest, ReturnsTheButtonPressed) {
    const CautionCase& row = GetParam();
    ModalScript::Push([&](Modal& modal) {
        EXPECT_EQ(modal.kind, ModalKind::MessageDialog);
        EXPECT_EQ(modal.icon, 1);
        EXPECT_EQ(modal.message, "本文");
        EXPECT_EQ(modal.explanation, "説明");
        EXPECT_EQ(modal.actionButton.caption, "終了しない");
        EXPECT_EQ(modal.cancelButton.visible, row.buttons > 1);
        EXPECT_EQ(modal.alternateButton.visible, row.buttons > 2);
        switch (row.press) {
        case Modal::Answer::ActionButton:
            modal.PressActionButton();
            break;
        case Modal::Answer::CancelButton:
            modal.PressCancelButton();
            break;
        case Modal::Answer::AlternateButton:
            modal.PressAlternateButton();
            break;
        default:
            modal.CloseWithoutButton();
            break;
        }
    });
    EXPECT_EQ(gCautionDlg(nullptr, false, row.buttons, "別", "強制終了", "終了しない", "本文",
                          "説明", row.escape),
              row.result);
}

// The action button returns 2, cancel returns 1 and alternate returns 0, even with a single
// button. Closing without a button returns 1, the cancel value, by default, and 2 when escape is
// Action.
INSTANTIATE_TEST_SUITE_P(Buttons, CautionTest,
                         ::testing::Values(CautionCase{1, Modal::Answer::ActionButton, 2},
                                           CautionCase{2, Modal::Answer::ActionButton, 2},
                                           CautionCase{2, Modal::Answer::CancelButton, 1},
                                           CautionCase{3, Modal::Answer::AlternateButton, 0},
                                           CautionCase{3, Modal::Answer::Closed, 1},
                                           CautionCase{2, Modal::Answer::Closed, 2,
                                                       EscapeAnswers::Action}));

// gCautionDlg1 shows a single button captioned OK and no cancel button; its return value is not
// checked.
TEST_F(GlobalsGuiTest, OneButtonCautionShowsOK) {
    ModalScript::Push([](Modal& modal) {
        EXPECT_EQ(modal.actionButton.caption, "OK");
        EXPECT_FALSE(modal.cancelButton.visible);
        EXPECT_EQ(modal.message, "失敗しました。");
        modal.PressActionButton();
    });
    gCautionDlg1(nullptr, false, "失敗しました。", "");
}

} // namespace
