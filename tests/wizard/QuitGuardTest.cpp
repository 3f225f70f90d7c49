// The quit guard: which quits ask, and what they do to the copy-done marker
// in the assistant's bundles beside the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/MenuBar1.h"
#include "platform/gui/Application.h"
#include "tests/support/FileFacts.h"
#include "tests/support/gui/UserActions.h"
#include "tests/wizard/WizardTest.h"
#include "wizard/Window3.h"

namespace {

// A second copy of the assistant beside the program: every quit must mark or unmark it exactly as
// it does the first bundle.
constexpr const char* kSecondBundle = "DRAVO Migration Assistant copy.app";
// A bundle that is not the assistant's: whatever a quit does, its marker stays as the test left
// it.
constexpr const char* kForeignBundle = "Solvane.app";

// The question a quit asks on the copy side after a stop; StayingKeepsTheStopAndAsksAgain checks
// that the second quit asks it again.
constexpr const char* kCopyQuestion =
    "処理を中止したままで終了すると、ペーストができません。それでも終了しますか？";
constexpr const char* kCopyAdvice =
    "ペースト処理したい場合は、終了しないで戻り、コピー処理を継続してください。";

struct Question {
    const char* message;
    const char* explanation;
};

// The words of the question, by the run and the side: stopped, running, failed.
Question Expected(bool copySide, bool stopped, bool running) {
    // The stop is tested first, so StopUnderWay, which sets both flags, gets the stop question. A
    // running run gets the same words on either side, and the last case is the failed run, whose
    // words depend on the side.
    if (stopped)
        return copySide ? Question{kCopyQuestion, kCopyAdvice}
                        : Question{"処理を中止したままで終了すると、ペーストが不完全で終わります。"
                                   "それでも終了しますか？",
                                   "ペースト処理を完了したい場合は、終了しないで戻り、"
                                   "ペースト処理を継続してください。"};
    if (running)
        return {"処理中に終了すると、処理が不完全で終わります。それでも終了しますか？",
                "処理の終了を待つ場合は、終了しないで戻ってください。"};
    return copySide
               ? Question{"コピーが完了していないまま終了すると、ペーストができません。"
                          "それでも終了しますか？",
                          "ペースト処理したい場合は、終了しないで戻り、"
                          "原因を取り除いてからコピーし直してください。"}
               : Question{"ペーストが完了していないまま終了すると、ペーストが不完全で終わります。"
                          "それでも終了しますか？",
                          "ペースト処理を完了したい場合は、終了しないで戻り、"
                          "原因を取り除いてからペーストし直してください。"};
}

// Each test starts with the menu bar set, two assistant bundles and one foreign bundle on the fake
// device, and no marker in any of them.
class QuitGuardTest : public WizardTest {
protected:
    void SetUp() override {
        // The base setup runs first, before the bundles are installed on device.
        WizardTest::SetUp();
        // The application's menu bar, which the wizard shows, as at start-up.
        app_ = MakeApplication();
        app_->SetMenuBar(MenuBar1::Instance());
        InstallAssistant();
        InstallAssistant(kSecondBundle);
        // The foreign bundle gets a type of its own and some contents, so the guard has to tell it
        // apart from the assistant's bundles.
        device.AppBundle(kForeignBundle, "APPLqWt1", "contents");
    }

    // Teardown runs in the reverse order of SetUp: the menu bar singleton is released only after
    // the application that showed it is gone.
    void TearDown() override {
        WizardTest::TearDown();
        app_.reset();
        MenuBar1::Release();
    }

    // Marks all three bundles, the foreign one included, so that a row can show the guard removes
    // only the assistant's markers.
    void MarkAll() {
        PutMarker();
        PutMarker(kSecondBundle);
        PutMarker(kForeignBundle);
    }

    std::unique_ptr<Application> app_;
};

// StopUnderWay: the user stopped the run, which has still to reach its next item.
enum class Run { None, Finished, Stopped, Running, StopUnderWay, Incomplete };
// Escape answers as the close box does: it stays on the questions asked
// while a run goes on or after it failed, and quits on those after a stop.
enum class Reply { NotAsked, ForceQuit, Stay, EscapeStays, EscapeQuits };

// One row of the table: the state the wizard is put in, the answer given if a question comes, and
// the marker expected afterwards.
struct GuardCase {
    const char* name;
    bool markedBefore; // every bundle, the foreign one too
    // Which side the wizard is on. kPasteFinished takes the paste-side words in Expected, because
    // only kCopySide counts as the copy side.
    Window1::PastePhase pastePhase;
    Run run;
    Reply reply;
    // Expected for both assistant bundles together; the foreign bundle is checked against
    // markedBefore instead.
    bool assistantMarkedAfter;
};

// Lets gtest name a failing row by its name instead of printing its bytes.
void PrintTo(const GuardCase& value, std::ostream* out) {
    *out << value.name;
}

class MarkerTableTest : public QuitGuardTest, public ::testing::WithParamInterface<GuardCase> {};

// Puts the wizard's flags in place directly instead of running a transfer, scripts the answer to
// the quit question, quits once, then checks the quit, the markers and the words asked.
TEST_P(MarkerTableTest, QuitLeavesTheMarkerAsTheTableSays) {
    const GuardCase& row = GetParam();
    if (row.markedBefore)
        MarkAll();
    auto wizard = Window1::Instance();
    wizard->pPastePhase = row.pastePhase;
    // Every row except Run::None starts a run, so the guard sees a run that has happened. Finished
    // sets no flags after that.
    if (row.run != Run::None)
        Window1TestAccess::StartRun(*wizard);
    // Example: StopUnderWay makes both stopped and running true, while Incomplete leaves both
    // false and sets only pIncompleteCP.
    const bool stopped = row.run == Run::Stopped || row.run == Run::StopUnderWay;
    const bool running = row.run == Run::Running || row.run == Run::StopUnderWay;
    wizard->pStopThread1 = stopped;
    wizard->pRunningCP = running;
    wizard->pIncompleteCP = row.run == Run::Incomplete;
    // ForceQuit presses the cancel button, whose caption is checked below as the force-quit one.
    // Stay presses the action button.
    if (row.reply == Reply::ForceQuit)
        AnswerAlert(&Modal::PressCancelButton);
    if (row.reply == Reply::Stay)
        AnswerAlert(&Modal::PressActionButton);
    // Both escape replies close the box without a button. Whether that quits depends on the
    // question, and the row's reply says which outcome to expect.
    if (row.reply == Reply::EscapeStays || row.reply == Reply::EscapeQuits)
        AnswerAlert(&Modal::CloseWithoutButton);

    Quit();

    // A row that is never asked must still quit exactly once.
    const bool stays = row.reply == Reply::Stay || row.reply == Reply::EscapeStays;
    EXPECT_EQ(QuitCount(), stays ? 0 : 1);
    EXPECT_EQ(HasMarker(), row.assistantMarkedAfter);
    EXPECT_EQ(HasMarker(kSecondBundle), row.assistantMarkedAfter);
    // The foreign bundle keeps its starting state on every row.
    EXPECT_EQ(HasMarker(kForeignBundle), row.markedBefore);
    // The words are checked only when a question was expected.
    if (row.reply != Reply::NotAsked) {
        const Question asked = Expected(row.pastePhase == Window1::kCopySide, stopped, running);
        EXPECT_EQ(alertMessage, asked.message);
        EXPECT_EQ(alertExplanation, asked.explanation);
        EXPECT_EQ(alertCancelCaption, "強制終了");
        EXPECT_EQ(alertActionCaption, "終了しない");
    }
}

// For example, CopySideFinishedCopy has no marker before and leaves one in both assistant bundles
// without asking. PasteSideFinishedPaste starts marked and ends unmarked.
// PasteSideStoppedForceQuit keeps the marker.
INSTANTIATE_TEST_SUITE_P(
    Rows, MarkerTableTest,
    ::testing::Values(
        GuardCase{"CopySideNoRun", false, Window1::kCopySide, Run::None, Reply::NotAsked, false},
        GuardCase{"CopySideFinishedCopy", false, Window1::kCopySide, Run::Finished, Reply::NotAsked,
                  true},
        GuardCase{"CopySideStoppedForceQuit", false, Window1::kCopySide, Run::Stopped,
                  Reply::ForceQuit, false},
        GuardCase{"CopySideStoppedStay", false, Window1::kCopySide, Run::Stopped, Reply::Stay,
                  false},
        GuardCase{"CopySideRunningForceQuit", false, Window1::kCopySide, Run::Running,
                  Reply::ForceQuit, false},
        GuardCase{"CopySideIncompleteForceQuit", false, Window1::kCopySide, Run::Incomplete,
                  Reply::ForceQuit, false},
        GuardCase{"PasteSideFinishedPaste", true, Window1::kPasteSide, Run::Finished,
                  Reply::NotAsked, false},
        GuardCase{"PasteDone", true, Window1::kPasteFinished, Run::Finished, Reply::NotAsked,
                  false},
        GuardCase{"PasteSideStoppedForceQuit", true, Window1::kPasteSide, Run::Stopped,
                  Reply::ForceQuit, true},
        GuardCase{"PasteSideRunningForceQuit", true, Window1::kPasteSide, Run::Running,
                  Reply::ForceQuit, true},
        GuardCase{"PasteSideIncompleteStay", true, Window1::kPasteSide, Run::Incomplete,
                  Reply::Stay, true},
        GuardCase{"CopySideRunningStay", false, Window1::kCopySide, Run::Running, Reply::Stay,
                  false},
        GuardCase{"PasteSideNoPaste", true, Window1::kPasteSide, Run::None, Reply::NotAsked, true},
        GuardCase{"CopySideStopUnderWayForceQuit", false, Window1::kCopySide, Run::StopUnderWay,
                  Reply::ForceQuit, false},
        GuardCase{"PasteSideStopUnderWayStay", true, Window1::kPasteSide, Run::StopUnderWay,
                  Reply::Stay, true},
        GuardCase{"CopySideRunningEscapeStays", false, Window1::kCopySide, Run::Running,
                  Reply::EscapeStays, false},
        GuardCase{"PasteSideIncompleteEscapeStays", true, Window1::kPasteSide, Run::Incomplete,
                  Reply::EscapeStays, true},
        GuardCase{"CopySideStoppedEscapeQuits", false, Window1::kCopySide, Run::Stopped,
                  Reply::EscapeQuits, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The run starts on the default phase, which must be the copy side, because the second quit is
// expected to ask kCopyQuestion.
TEST_F(QuitGuardTest, StayingKeepsTheStopAndAsksAgain) {
    auto wizard = Window1::Instance();
    Window1TestAccess::StartRun(*wizard);
    wizard->pStopThread1 = true;
    AnswerAlert(&Modal::PressActionButton);
    Quit();
    EXPECT_EQ(QuitCount(), 0);
    // Staying leaves the stop flag set and the window open, so the next quit still sees a stopped
    // run.
    EXPECT_TRUE(wizard->pStopThread1);
    EXPECT_FALSE(wizard->IsClosed());

    // Cleared so that the next check proves the question was asked again, and not merely left over
    // from the first quit.
    alertMessage.clear();
    AnswerAlert(&Modal::PressCancelButton);
    Quit();
    EXPECT_EQ(alertMessage, kCopyQuestion);
    EXPECT_EQ(QuitCount(), 1);
    // A forced quit after a stop on the copy side leaves no marker.
    EXPECT_FALSE(HasMarker());
}

// A bundle with contents and a PkgInfo but no Resources folder. The quit reports one caution for
// it and still marks both assistant bundles.
TEST_F(QuitGuardTest, BundleWithoutResourcesIsReportedAndTheOthersAreMarked) {
    device.Folder("Broken.app/contents");
    device.File("Broken.app/contents/PkgInfo", "APPLqWts");
    auto wizard = Window1::Instance();
    Window1TestAccess::StartRun(*wizard);
    std::string said;
    // Scripts the next modal box: it records the message and presses the action button.
    ModalScript::Push([&said](Modal& box) {
        said = box.message;
        box.PressActionButton();
    });
    Quit();
    EXPECT_EQ(said, "失敗");
    EXPECT_TRUE(HasMarker());
    EXPECT_TRUE(HasMarker(kSecondBundle));
    EXPECT_EQ(QuitCount(), 1);
}

// A marker that can't be written or deleted: the caution names the path and
// why, the bundle is left as it was, and the others are marked or unmarked.
struct MarkerTrouble {
    const char* name;
    Window1::PastePhase pastePhase;
    // Reshapes the device before the run, given the Resources path of the first assistant bundle.
    std::function<void(FakeMacDisk&, const std::string& resources)> arrange;
    const char* namedPath; // below the bundle
    const char* message;
};

void PrintTo(const MarkerTrouble& value, std::ostream* out) {
    *out << value.name;
}

class MarkerTroubleTest : public QuitGuardTest,
                          public ::testing::WithParamInterface<MarkerTrouble> {};

// Copy-side rows expect the marker write to fail, and the paste-side row expects the delete to
// fail. The second bundle starts unmarked on the copy side and marked on the paste side, so that
// marking or unmarking it can be seen.
TEST_P(MarkerTroubleTest, IsCautionedAndLeavesTheBundleAsItWas) {
    const MarkerTrouble& row = GetParam();
    const std::string resources = std::string(kBundle) + "/contents/Resources";
    if (row.pastePhase != Window1::kCopySide)
        PutMarker(kSecondBundle);
    row.arrange(device, resources);
    // Read after arrange, so that it holds whatever the reshaped bundle now shows.
    const bool markedBefore = HasMarker();
    auto wizard = Window1::Instance();
    wizard->pPastePhase = row.pastePhase;
    Window1TestAccess::StartRun(*wizard);
    // Answers the caution that the quit raises. Its words are captured in alertMessage and
    // alertExplanation.
    AnswerAlert(&Modal::PressActionButton);

    Quit();

    EXPECT_EQ(alertMessage, row.message);
    // The explanation has to name the full device path of the entry below the first bundle.
    EXPECT_NE(alertExplanation.find(device.Path(std::string(kBundle) + row.namedPath)),
              std::string::npos)
        << alertExplanation;
    EXPECT_EQ(HasMarker(), markedBefore);
    EXPECT_EQ(HasMarker(kSecondBundle), row.pastePhase == Window1::kCopySide);
    // On the link row, nothing may be written through the link into the folder it points at.
    EXPECT_FALSE(std::filesystem::exists(device.Path("Elsewhere/CopyDone")));
    // The trouble is reported, but the quit still happens.
    EXPECT_EQ(QuitCount(), 1);
}

// Wraps a put step: it removes Resources entirely, then lets put build what takes its place.
const auto kResourcesReplacedBy = [](std::function<void(FakeMacDisk&, const std::string&)> put) {
    return [put](FakeMacDisk& disk, const std::string& resources) {
        std::filesystem::remove_all(disk.Path(resources));
        put(disk, resources);
    };
};

INSTANTIATE_TEST_SUITE_P(
    Rows, MarkerTroubleTest,
    ::testing::Values(
        MarkerTrouble{"ResourcesIsAFile", Window1::kCopySide,
                      kResourcesReplacedBy([](FakeMacDisk& disk, const std::string& resources) {
                          // A plain file where the Resources folder should be.
                          disk.File(resources);
                      }),
                      "/contents/Resources", "コピー完了の記録を作成できませんでした。"},
        MarkerTrouble{"ResourcesIsALink", Window1::kCopySide,
                      kResourcesReplacedBy([](FakeMacDisk& disk, const std::string& resources) {
                          disk.Folder("Elsewhere");
                          // A link where the Resources folder should be, pointing at a real folder
                          // outside the bundle.
                          disk.SymbolicLink(resources, disk.Path("Elsewhere"));
                      }),
                      "/contents/Resources", "コピー完了の記録を作成できませんでした。"},
        MarkerTrouble{"MarkerIsAFolderWithAFile", Window1::kPasteSide,
                      [](FakeMacDisk& disk, const std::string& resources) {
                          // A non-empty folder stands where the marker file would be.
                          disk.File(resources + "/CopyDone/left");
                      },
                      "/contents/Resources/CopyDone", "コピー完了の記録を削除できませんでした。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuitGuardTest, MarkerLinkedToAFileOutsideIsReplacedAndTheFileKept) {
    device.File("outside.txt", "the user's notes");
    // The marker path is a link to a file of the user's. A quit after a copy-side run must write a
    // file of its own there and leave the target untouched.
    device.SymbolicLink(MarkerOf(kBundle), device.Path("outside.txt"));
    auto wizard = Window1::Instance();
    wizard->pPastePhase = Window1::kCopySide;
    Window1TestAccess::StartRun(*wizard);

    Quit();

    EXPECT_EQ(ContentsOf(device.Path("outside.txt")), "the user's notes");
    // symlink_status looks at the marker path itself, not at its target, so this proves the link
    // was replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(device.Path(MarkerOf(kBundle)))));
    EXPECT_EQ(QuitCount(), 1);
}

// Every way out of the wizard passes the guard: after a finished copy each
// of them leaves the marker.
struct WayOut {
    const char* name;
    // Takes this way out on the wizard.
    std::function<void(Window1&)> take;
};

void PrintTo(const WayOut& value, std::ostream* out) {
    *out << value.name;
}

class WayOutTest : public QuitGuardTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, PassesTheGuard) {
    auto wizard = Window1::Instance();
    // RadioButton1 is set, unlike the RadioButton2 of NetworkMethodQuitsWithoutAskingOrMarking,
    // whose quit leaves no marker.
    wizard->RadioButton1->SetValue(true);
    Window1TestAccess::StartRun(*wizard);
    GetParam().take(*wizard);
    // Some ways out quit only through the event loop, so this runs the loop until exactly one quit
    // is seen, up to the 2000 limit.
    EXPECT_TRUE(RunEventLoopUntil([this] { return QuitCount() == 1; }, 2000));
    EXPECT_TRUE(HasMarker());
    EXPECT_TRUE(HasMarker(kSecondBundle));
    EXPECT_FALSE(HasMarker(kForeignBundle));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, WayOutTest,
    ::testing::Values(WayOut{"QuitButtonOfStep1", [](Window1& w) { Click(*w.PushButton1); }},
                      WayOut{"CloseBox", [](Window1& w) { PressCloseBox(w); }},
                      WayOut{"MenuQuit", [](Window1& w) { Choose(*w.FileQuit()); }},
                      WayOut{"NextAfterTheCopy",
                             [](Window1& w) {
                                 // This brings the wizard to page 2 with PushButton2 captioned and
                                 // enabled as Perform leaves it after a finished run, then presses
                                 // that button.
                                 w.PagePanel1->SetValue(2);
                                 w.PushButton2->SetCaption("終了");
                                 w.PushButton2->SetEnabled(true);
                                 Click(*w.PushButton2);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuitGuardTest, NetworkMethodQuitsWithoutAskingOrMarking) {
    auto wizard = Window1::Instance();
    // Answers the picker that choosing the network method opens: it sets the volume number on the
    // Window3 and hides it.
    ModalScript::Push([](Modal& picker) {
        // The cast relies on the picker's window being a Window3.
        auto& window = static_cast<Window3&>(*picker.window);
        window.pVolNo = 1;
        window.Hide();
    });
    wizard->RadioButton2->SetValue(true);
    // The rest of the test would otherwise check the other method, so it stops here if the choice
    // did not take.
    ASSERT_TRUE(wizard->RadioButton2->Value());
    Window1TestAccess::StartRun(*wizard);
    wizard->pStopThread1 = true;
    // No answer is scripted: the quit must go through without a question, even with the stop flag
    // set.
    Quit();
    EXPECT_EQ(QuitCount(), 1);
    EXPECT_FALSE(HasMarker());
}

} // namespace
