// What screen readers are told of windows and of the controls that show no
// text of their own, through the accessibility interface that Qt offers.

#include "tests/support/gui/Accessibility.h"
#include "platform/gui/ModalScript.h"
#include "platform/gui/ProgressBar.h"
#include "platform/gui/Separator.h"
#include "tests/platform/gui/TestWindows.h"
#include "tests/support/gui/GuiTest.h"
#include "tests/support/gui/UserActions.h"

#include <gtest/gtest.h>

namespace {

using AccessibilityTest = GuiTest;

// A plain window rather than a dialog frame. Its Layout override leaves it invisible, so it is on
// screen only while the test shows it modally, and its role is "window" at every other time.
class DocumentWindow : public Window {
protected:
    void Layout() override { SetVisible(false); }
};

// The accessible name falls back to the title "Untitled" until a name is set. Setting the name
// changes only what a screen reader hears; the title stays "Untitled".
TEST_F(AccessibilityTest, AWindowIsCalledByItsNameElseByItsTitle) {
    auto window = ButtonWindow::Instance();
    EXPECT_EQ(AccessibleOf(*window).name, "Untitled");
    window->SetAccessibleName("旧マシンのディスクとユーザの選択");
    EXPECT_EQ(AccessibleOf(*window).name, "旧マシンのディスクとユーザの選択");
    EXPECT_EQ(window->Title(), String("Untitled"));
}

// A dialog's frame is modal whenever shown; another window is modal while
// it is shown modally. A screen reader hears a modal dialog then.
TEST_F(AccessibilityTest, AModalWindowIsToldAsAModalDialog) {
    // Each row gives the window and the role it reports before its modal run and after it.
    struct Row {
        std::shared_ptr<Window> window;
        std::string before, after;
    };
    for (const Row& row : {
             Row{ButtonWindow::Instance(), "dialog", "dialog"},
             Row{Window::New<DocumentWindow>(), "window", "window"},
         }) {
        EXPECT_EQ(AccessibleOf(*row.window).role, row.before);
        AccessibleFacts whileModal;
        // The pushed script runs once the window is up modally. It records what a screen reader
        // hears at that moment, then hides the window, which ends ShowModal.
        ModalScript::Push([&](Modal& modal) {
            whileModal = AccessibleOf(*modal.window);
            modal.window->Hide();
        });
        row.window->ShowModal();
        EXPECT_EQ(whileModal.role, "dialog");
        EXPECT_TRUE(whileModal.modal);
        // After hiding, the dialog still reports "dialog" and modal. The plain window drops back
        // to "window" and non-modal.
        EXPECT_EQ(AccessibleOf(*row.window).role, row.after);
        EXPECT_EQ(AccessibleOf(*row.window).modal, row.after == "dialog");
    }
}

// The separator and bar show no text. The status label's text becomes its description under the
// set name, and the Label's text becomes its name.
TEST_F(AccessibilityTest, ControlsWithoutTextOfTheirOwnAreToldWhatTheyAre) {
    auto window = ButtonWindow::Instance();
    auto* line = window->Add<Separator>("Separator1", -1, 50, 302, 4);
    auto* bar = window->Add<ProgressBar>("ProgressBar1", 50, 100, 200, 20);
    bar->SetAccessibleName("コピーの進行状況");
    auto* status = window->Add<StaticText>("StaticText21", 0, 130, 300, 20);
    status->SetAccessibleName("コピーの状況");
    status->SetText("/Users/taro/Documents をコピー中...");
    window->Label->SetText("STEP 2");
    window->Label->SetAccessibleDescription("現在のステップ");

    struct Row {
        const Control& control;
        std::string role, name, description;
    };
    for (const Row& row : {
             Row{*line, "separator", "", ""},
             Row{*bar, "progress bar", "コピーの進行状況", ""},
             Row{*status, "label", "コピーの状況", "/Users/taro/Documents をコピー中..."},
             Row{*window->Label, "label", "STEP 2", "現在のステップ"},
         }) {
        const AccessibleFacts seen = AccessibleOf(row.control);
        // Streaming the control's name makes a failure say which row it was.
        EXPECT_EQ(seen.role, row.role) << row.control.Name();
        EXPECT_EQ(seen.name, row.name) << row.control.Name();
        EXPECT_EQ(seen.description, row.description) << row.control.Name();
    }
}

} // namespace
