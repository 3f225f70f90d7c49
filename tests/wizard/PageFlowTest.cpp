// Moving through the wizard: the method buttons with the picker, Back from
// STEP 3 and Next again, and Next on STEP 4.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gather/Window2.h"
#include "tests/support/FakeMachine.h"
#include "tests/support/gui/ShowLog.h"
#include "tests/support/gui/UserActions.h"
#include "tests/wizard/WizardTest.h"
#include "wizard/Window3.h"

namespace {

// Instruction of page 1 (STEP 2), which Back from STEP 3 restores.
constexpr const char* kGatherDone = "取得が完了したら、「次へ」ボタンを押して下さい。";
constexpr const char* kMissingItems =
    "不足のアイテムがあれば、前のステップに戻って追加して下さい。";
// On the device route STEP 3 shows kMissingItems, the framework's line ending, then this line; the
// network route shows kMissingItems alone.
constexpr const char* kCopyFirst = "コピーが完了するまで、次のステップへは進めません。";
// What page 3 (STEP 4) shows again after a stopped paste.
constexpr const char* kPasteFirst = "ペーストが完了するまで、次のステップへは進めません。";

class PageFlowTest : public WizardTest {
protected:
    // One extra volume with one user folder, so the picker lists it as row 1 after the start-up
    // disk and its user as row 0.
    void SetUp() override {
        WizardTest::SetUp();
        InstallAssistant();
        machine.AddVolume("Old Mac").Folder("Users/hanako");
    }

    // The picker answered as the user would: a way out of it.
    void AnswerPicker(std::function<void(Window3&)> leave) {
        // The next modal is taken to be the picker: its window is cast to Window3.
        ModalScript::Push([leave](Modal& modal) { leave(static_cast<Window3&>(*modal.window)); });
    }
    void ChooseOldMac() {
        AnswerPicker([](Window3& picker) {
            picker.Listbox1->SetListIndex(1);
            picker.Listbox2->SetListIndex(0);
            // PushButton2 is the picker's Execute, so this hands back volume 1 and its user.
            picker.PushButton2->Push();
        });
    }

    FakeMachine machine;
};

TEST_F(PageFlowTest, NetworkMethodTakesTheChosenDiskAndUser) {
    auto wizard = Window1::Instance();
    // Queued before the click, since the click shows the picker modally and the log must see it
    // shown and hidden within that click.
    ChooseOldMac();
    ShowLog log;
    Click(*wizard->RadioButton2);
    EXPECT_EQ(log.Entries(),
              (std::vector<std::string>{"旧マシンのディスクとユーザの選択: shown modal",
                                        "旧マシンのディスクとユーザの選択: hidden"}))
        << "modal from its first showing, never shown twice";
    EXPECT_TRUE(wizard->RadioButton2->Value());
    // Volume index 1 is the row ChooseOldMac selected.
    EXPECT_EQ(Window1TestAccess::VolNo(*wizard), 1);
    EXPECT_EQ(Window1TestAccess::User(*wizard).ToUTF8(), "hanako");
    EXPECT_FALSE(wizard->StaticText4->Visible());
    EXPECT_TRUE(wizard->StaticText10->Enabled());
    EXPECT_TRUE(wizard->PushButton2->Enabled());
    // Every showing starts from a new picker.
    EXPECT_EQ(Window::OpenWindows().size(), 1u);

    // Switching back to the device method needs no picker and shows StaticText4 again.
    Click(*wizard->RadioButton1);
    EXPECT_TRUE(wizard->StaticText4->Visible());
    EXPECT_TRUE(wizard->PushButton2->Enabled());
}

// One way of leaving the picker, together with the method state before it opened.
struct PickerExit {
    const char* name;
    bool deviceBefore; // the device method was chosen before the picker opened
    bool byArrow;      // the network method reached with the arrow key from the device one
    std::function<void(Window3&)> leave;
};

void PrintTo(const PickerExit& value, std::ostream* out) {
    *out << value.name;
}

// A row is chosen first so the test proves that Cancel discards a choice made inside the picker.
void CancelAfterChoosing(Window3& picker) {
    picker.Listbox1->SetListIndex(1);
    picker.Listbox2->SetListIndex(0);
    picker.PushButton1->Push();
}

// The same choice, left through the close box instead of Cancel.
void CloseBoxAfterChoosing(Window3& picker) {
    picker.Listbox1->SetListIndex(1);
    picker.Listbox2->SetListIndex(0);
    PressCloseBox(picker);
}

class PickerCancelTest : public PageFlowTest, public ::testing::WithParamInterface<PickerExit> {};

TEST_P(PickerCancelTest, GivesBackTheMethodChosenBefore) {
    const PickerExit& row = GetParam();
    auto wizard = Window1::Instance();
    if (row.deviceBefore)
        Click(*wizard->RadioButton1);
    AnswerPicker(row.leave);
    // Down from a focused device radio reaches the network radio and opens the picker just as a
    // click does.
    if (row.byArrow) {
        FocusOn(*wizard->RadioButton1);
        PressKey(*wizard->RadioButton1, Key::Down);
    } else {
        Click(*wizard->RadioButton2);
    }
    // Whatever the exit, the earlier method comes back, the volume stays negative, and the
    // instruction and Next are usable only if the device method was chosen before.
    EXPECT_EQ(wizard->RadioButton1->Value(), row.deviceBefore);
    EXPECT_EQ(ShownChecked(*wizard->RadioButton1), row.deviceBefore);
    EXPECT_FALSE(wizard->RadioButton2->Value());
    EXPECT_LT(Window1TestAccess::VolNo(*wizard), 0);
    EXPECT_EQ(wizard->StaticText10->Enabled(), row.deviceBefore);
    EXPECT_EQ(wizard->PushButton2->Enabled(), row.deviceBefore);
    EXPECT_TRUE(wizard->StaticText4->Visible());
    // Still STEP 1 and no quit, whichever way the picker closed.
    EXPECT_EQ(wizard->PagePanel1->Value(), 0);
    EXPECT_EQ(QuitCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, PickerCancelTest,
    ::testing::Values(PickerExit{"CancelButtonAfterTheDevice", true, false, CancelAfterChoosing},
                      PickerExit{"CloseBoxWithNoMethodBefore", false, false, CloseBoxAfterChoosing},
                      PickerExit{"ArrowFromTheDeviceThenCancel", true, true, CancelAfterChoosing}),
    [](const auto& info) { return std::string(info.param.name); });

// "none" keeps a missing focus readable in the comparison.
std::string FocusedName(const Window1& wizard) {
    const Control* focused = FocusedControl(wizard);
    return focused ? focused->Name() : "none";
}

// The keyboard meets the page as the eye does: STEP 1 opens on the first
// method, not on 終了, and Tab goes top to bottom, left to right.
TEST_F(PageFlowTest, FocusStartsOnTheFirstMethodAndTabFollowsThePage) {
    auto wizard = Window1::Instance();
    // Focus is checked only in an active window, so activation must succeed first.
    ASSERT_TRUE(Activate(*wizard));
    EXPECT_EQ(FocusedName(*wizard), "RadioButton1");

    // STEP 2 as Back shows it, with every button of the page usable.
    Click(*wizard->RadioButton1);
    wizard->PagePanel1->SetValue(2);
    Click(*wizard->PushButton7);
    // Gather buttons enabled by hand so Tab can reach them.
    wizard->PushButton3->SetEnabled(true);
    wizard->PushButton4->SetEnabled(true);
    // Starting on PushButton8, four Tabs visit PushButton3, PushButton4, PushButton2 and wrap back
    // to PushButton8.
    FocusOn(*wizard->PushButton8);
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        PressTab(*wizard);
        visited.push_back(FocusedName(*wizard));
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"PushButton3", "PushButton4", "PushButton2",
                                                 "PushButton8"}));
}

// Return presses the wizard's focused button, as Space does.
TEST_F(PageFlowTest, ReturnPressesTheFocusedButton) {
    auto wizard = Window1::Instance();
    // Return on PushButton1 must lead to exactly one quit, as Space would.
    FocusOn(*wizard->PushButton1);
    PressKey(*wizard->PushButton1, Key::Return);
    EXPECT_EQ(QuitCount(), 1);
}

struct Route {
    const char* name;
    bool network;
};

void PrintTo(const Route& value, std::ostream* out) {
    *out << value.name;
}

class BackAndNextTest : public PageFlowTest, public ::testing::WithParamInterface<Route> {
protected:
    // Checks shared by both routes, then the route-specific texts, Next caption and GroupBox3.
    void ExpectStep3(const Window1& wizard) {
        EXPECT_EQ(wizard.PagePanel1->Value(), 2);
        EXPECT_TRUE(wizard.StaticText10->Enabled());
        EXPECT_TRUE(wizard.StaticText21->Text().IsEmpty());
        EXPECT_FALSE(wizard.PushButton2->Enabled());
        EXPECT_TRUE(wizard.PushButton7->Visible());
        EXPECT_EQ(wizard.StaticText3->TextColor(), RGB(0, 0, 255));
        if (GetParam().network) {
            EXPECT_EQ(wizard.StaticText10->Text().ToUTF8(), kMissingItems);
            EXPECT_EQ(wizard.StaticText12->Text().ToUTF8(),
                      "必要なアイテムを、ネットワーク経由でコピーします。");
            EXPECT_EQ(wizard.PushButton2->Caption().ToUTF8(), "終了");
            EXPECT_TRUE(wizard.GroupBox3->Visible());
        } else {
            EXPECT_EQ(wizard.StaticText10->Text().ToUTF8(),
                      std::string(kMissingItems) + EndOfLine().ToUTF8() + kCopyFirst);
            EXPECT_EQ(wizard.StaticText12->Text().ToUTF8(),
                      "必要なアイテムを、外部デバイスにコピーします。");
            EXPECT_EQ(wizard.PushButton2->Caption().ToUTF8(), "次へ");
            EXPECT_FALSE(wizard.GroupBox3->Visible());
            EXPECT_FALSE(wizard.RadioButton3->Visible());
            EXPECT_FALSE(wizard.RadioButton4->Visible());
        }
    }
};

TEST_P(BackAndNextTest, BackKeepsTheListAndNextEntersStep3Again) {
    auto wizard = Window1::Instance();
    if (GetParam().network) {
        ChooseOldMac();
        Click(*wizard->RadioButton2);
    } else {
        Click(*wizard->RadioButton1);
    }
    // STEP 3 is entered by setting the page, not through a scan.
    wizard->PagePanel1->SetValue(2);
    ExpectStep3(*wizard);
    // A leftover status line; ExpectStep3 after Next requires it cleared.
    wizard->StaticText21->SetText("/old/path をコピー中...");

    Click(*wizard->PushButton7);
    EXPECT_EQ(wizard->PagePanel1->Value(), 1);
    EXPECT_EQ(wizard->StaticText10->Text().ToUTF8(), kGatherDone);
    EXPECT_TRUE(wizard->StaticText10->Enabled());
    EXPECT_TRUE(wizard->PushButton2->Enabled());
    EXPECT_EQ(wizard->PushButton2->Caption().ToUTF8(), "次へ");
    EXPECT_FALSE(wizard->PushButton7->Visible());
    EXPECT_EQ(wizard->StaticText2->TextColor(), RGB(0, 0, 255));
    // No new scan: the item list window was never made.
    EXPECT_EQ(Window::OpenWindows().size(), 1u);

    // Next from STEP 2 re-enters STEP 3 and must meet the same expectations.
    Click(*wizard->PushButton2);
    ExpectStep3(*wizard);
}

INSTANTIATE_TEST_SUITE_P(Routes, BackAndNextTest,
                         ::testing::Values(Route{"Device", false}, Route{"Network", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageFlowTest, ARefusedQuitAfterTheCopyLeavesStep3AsItWas) {
    auto wizard = Window1::Instance();
    Click(*wizard->RadioButton1);
    wizard->PagePanel1->SetValue(2);
    // Fakes a copy that was stopped and has ended: run started, stop flag set, Next showing "終了"
    // and enabled.
    Window1TestAccess::StartRun(*wizard);
    wizard->pStopThread1 = true;
    wizard->StaticText10->SetText("コピーが中止されました。");
    wizard->PushButton2->SetCaption("終了");
    wizard->PushButton2->SetEnabled(true);
    // The quit question gets its action button, which here keeps the wizard open.
    AnswerAlert(&Modal::PressActionButton);

    Click(*wizard->PushButton2);

    EXPECT_EQ(QuitCount(), 0);
    EXPECT_EQ(wizard->PagePanel1->Value(), 2);
    EXPECT_EQ(wizard->StaticText3->TextColor(), RGB(0, 0, 255));
    // STEP 4's label stays gray while STEP 3's stays blue.
    EXPECT_EQ(wizard->StaticText4->TextColor(), RGB(128, 128, 128));
    EXPECT_EQ(wizard->StaticText10->Text().ToUTF8(), "コピーが中止されました。");
    EXPECT_TRUE(wizard->PushButton2->Enabled());
    EXPECT_EQ(wizard->PushButton2->Caption().ToUTF8(), "終了");
    EXPECT_FALSE(OnScreen(*wizard->PushButton6));
}

TEST_F(PageFlowTest, TheCloseBoxAfterStep2EndsTheApplicationLoop) {
    // A real application loop, so closing the wizard can end it.
    auto application = MakeApplication();
    auto wizard = Window1::Instance();
    Click(*wizard->RadioButton1);
    // Next from STEP 1 opens the item list window, Window2.
    Click(*wizard->PushButton2);
    ASSERT_TRUE(Window2::Instance()->Visible());
    // Scheduled 10 ms later so the close box is pressed while the application loop runs.
    RunLater(10, [&] { PressCloseBox(*wizard); });

    EXPECT_TRUE(RunUntilTheApplicationEnds(*application));
    // Closing the wizard closed the item list window too.
    EXPECT_TRUE(Window::OpenWindows().empty());
}

class Step4NextTest : public PageFlowTest {
protected:
    // Opens on STEP 4 as on the new machine; the paste run ended as the test says.
    std::shared_ptr<Window1> AfterPaste(Window1::PastePhase pastePhase, bool stopped) {
        // The marker placed before Instance makes the wizard open on the paste side.
        PutMarker();
        auto wizard = Window1::Instance();
        Window1TestAccess::StartRun(*wizard);
        // pPastePhase and pStopThread1 decide what Next does; the texts only make the page look
        // like a run that ended.
        wizard->pPastePhase = pastePhase;
        wizard->pStopThread1 = stopped;
        wizard->StaticText25->SetText("/temp/App をペースト中...");
        wizard->PushButton2->SetCaption("終了");
        wizard->PushButton2->SetEnabled(true);
        wizard->StaticText10->SetText("ペーストが完了しました。");
        return wizard;
    }
};

TEST_F(Step4NextTest, AfterACompletedPasteQuitsAndUnmarks) {
    auto wizard = AfterPaste(Window1::kPasteFinished, false);
    Click(*wizard->PushButton2);
    EXPECT_EQ(QuitCount(), 1);
    // A finished paste removes the copy-done marker on quitting.
    EXPECT_FALSE(HasMarker());
}

TEST_F(Step4NextTest, AfterAStoppedPasteWaitsAgain) {
    // Stopped in kPasteSide: Next returns to waiting, clears the status line, disables Next and
    // keeps the marker.
    auto wizard = AfterPaste(Window1::kPasteSide, true);
    Click(*wizard->PushButton2);
    EXPECT_EQ(QuitCount(), 0);
    EXPECT_EQ(wizard->PagePanel1->Value(), 3);
    EXPECT_EQ(wizard->StaticText10->Text().ToUTF8(), kPasteFirst);
    EXPECT_FALSE(wizard->StaticText10->Enabled());
    EXPECT_TRUE(wizard->StaticText25->Text().IsEmpty());
    EXPECT_FALSE(wizard->PushButton2->Enabled());
    EXPECT_TRUE(HasMarker());
}

TEST_F(Step4NextTest, AfterACompletedNetworkCopyQuitsWithoutMarking) {
    // Network route through STEP 3 with a run started; no marker was ever put, and Next quits
    // leaving none.
    auto wizard = Window1::Instance();
    ChooseOldMac();
    Click(*wizard->RadioButton2);
    wizard->PagePanel1->SetValue(2);
    Window1TestAccess::StartRun(*wizard);
    wizard->PushButton2->SetEnabled(true);
    Click(*wizard->PushButton2);
    EXPECT_EQ(QuitCount(), 1);
    EXPECT_FALSE(HasMarker());
}

} // namespace
