/*
 * Tests message dialogs, MsgBox and the folder and file choosers, first through ModalScript and
 * then as real Qt dialogs. Each pushed script answers the next modal to open, in push order; a
 * modal with no answer left is recorded as a failure for TakeModalFailures and returns nullptr or
 * a nil item. A script may open further modals, and these take the following answers.
 * ShownDialogTest turns scripting off and instead polls with RunLater until a real dialog is
 * active, then acts on it through the widget tree or accessibility.
 */
#include "platform/files/FolderItem.h"
#include "platform/gui/MessageDialog.h"
#include "platform/gui/ModalScript.h"
#include "platform/gui/MsgBox.h"
#include "platform/gui/OpenDialog.h"
#include "platform/gui/SelectFolderDialog.h"
#include "tests/platform/gui/TestWindows.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TreeSnapshot.h"
#include "tests/support/gui/GuiTest.h"
#include "tests/support/gui/UserActions.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// A caution with all three buttons, as the application builds one.
class ThreeButtonCaution : public MessageDialog {
public:
    // A caution icon and three visible buttons, each with its own caption, so a press can be told
    // apart by caption or by button.
    ThreeButtonCaution() {
        SetIcon(kCautionIcon);
        SetMessage("処理を中止したままで終了しますか？");
        SetExplanation("説明");
        AlternateButton().SetVisible(true);
        AlternateButton().SetCaption("保存しない");
        CancelButton().SetVisible(true);
        CancelButton().SetCaption("強制終了");
        ActionButton().SetCaption("終了しない");
    }
};

// Nothing stands for closing without a button, which ShowModal reports as nullptr.
enum class Pressed { Action, Cancel, Alternate, Nothing };

struct DialogCase {
    const char* name;
    // The Modal member the script calls to answer the dialog.
    void (Modal::*answer)();
    Pressed expected;
};

void PrintTo(const DialogCase& value, std::ostream* out) {
    *out << value.name;
}

class MessageDialogResultTest : public GuiTest, public ::testing::WithParamInterface<DialogCase> {};

// Each parameter pushes one answer. The map turns the expected button into the address of that
// dialog's own button, so the returned pointer is compared by identity.
TEST_P(MessageDialogResultTest, ShowModalReturnsTheButtonPressed) {
    ThreeButtonCaution dialog;
    ModalScript::Push([](Modal& modal) { (modal.*GetParam().answer)(); });

    MessageDialogButton* pressed = dialog.ShowModal();

    const std::map<Pressed, MessageDialogButton*> buttons = {
        {Pressed::Action, &dialog.ActionButton()},
        {Pressed::Cancel, &dialog.CancelButton()},
        {Pressed::Alternate, &dialog.AlternateButton()},
        {Pressed::Nothing, nullptr}};
    EXPECT_EQ(pressed, buttons.at(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageDialogResultTest,
    ::testing::Values(DialogCase{"Action", &Modal::PressActionButton, Pressed::Action},
                      DialogCase{"Cancel", &Modal::PressCancelButton, Pressed::Cancel},
                      DialogCase{"Alternate", &Modal::PressAlternateButton, Pressed::Alternate},
                      DialogCase{"Closed", &Modal::CloseWithoutButton, Pressed::Nothing}),
    [](const auto& info) { return std::string(info.param.name); });

using ModalScriptTest = GuiTest;

// The script sees only what is shown: the hidden alternate button is reported as not visible,
// while captions and texts come through unchanged.
TEST_F(ModalScriptTest, TheScriptSeesTheTextsAndButtonsShown) {
    ThreeButtonCaution dialog;
    dialog.AlternateButton().SetVisible(false);
    ModalScript::Push([](Modal& modal) {
        EXPECT_EQ(modal.kind, ModalKind::MessageDialog);
        EXPECT_EQ(modal.icon, MessageDialog::kCautionIcon);
        EXPECT_EQ(modal.message, "処理を中止したままで終了しますか？");
        EXPECT_EQ(modal.explanation, "説明");
        EXPECT_EQ(modal.actionButton.caption, "終了しない");
        EXPECT_TRUE(modal.actionButton.visible);
        EXPECT_EQ(modal.cancelButton.caption, "強制終了");
        EXPECT_TRUE(modal.cancelButton.visible);
        EXPECT_FALSE(modal.alternateButton.visible);
        modal.PressCancelButton();
    });
    EXPECT_EQ(dialog.ShowModal(), &dialog.CancelButton());
}

// A default MessageDialog keeps Cancel hidden. Pressing it is recorded as a failure, and since
// nothing else answers, the modal also fails as unanswered and returns nullptr.
TEST_F(ModalScriptTest, PressingAHiddenButtonFails) {
    MessageDialog dialog;
    ModalScript::Push([](Modal& modal) { modal.PressCancelButton(); });

    EXPECT_EQ(dialog.ShowModal(), nullptr);
    EXPECT_THAT(TakeModalFailures(),
                ElementsAre(HasSubstr("hidden button \"Cancel\""), HasSubstr("unanswered")));
}

// With no answers queued, each modal kind fails once, in call order, and is cancelled. The dialogs
// return nullptr or nil, and the modal window ends up hidden.
TEST_F(ModalScriptTest, AModalWithoutAnAnswerFailsAndIsCancelled) {
    MessageDialog dialog;
    dialog.SetMessage("ディスクまたはユーザが指定されていません。");
    auto window = ButtonWindow::Instance();

    EXPECT_EQ(dialog.ShowModalWithin(*window), nullptr);
    MsgBox("失敗");
    EXPECT_TRUE(SelectFolder().IsNil());
    window->ShowModal();

    EXPECT_FALSE(window->Visible());
    EXPECT_THAT(
        TakeModalFailures(),
        ElementsAre(HasSubstr("message dialog \"ディスクまたはユーザが指定されていません。\""),
                    HasSubstr("message box \"失敗\""), HasSubstr("folder chooser"),
                    HasSubstr("modal window \"Untitled\"")));
}

// The outer window takes the first answer. Its click opens the caution within it, which takes the
// second answer; hiding the window afterwards ends the outer ShowModal.
TEST_F(ModalScriptTest, AModalOpenedByAScriptTakesTheNextAnswer) {
    auto window = ButtonWindow::Instance();
    MessageDialogButton* inner = nullptr;
    MessageDialog caution;
    window->Button->OnAction = [&] { inner = caution.ShowModalWithin(*window); };
    ModalScript::Push([&](Modal&) {
        Click(*window->Button);
        window->Hide();
    });
    ModalScript::Push([](Modal& modal) { modal.PressActionButton(); });

    window->ShowModal();

    EXPECT_EQ(inner, &caution.ActionButton());
}

TEST_F(ModalScriptTest, MsgBoxShowsItsText) {
    std::string shown;
    ModalScript::Push([&](Modal& modal) {
        EXPECT_EQ(modal.kind, ModalKind::MsgBox);
        shown = modal.message;
        modal.PressActionButton();
    });
    MsgBox("失敗");
    EXPECT_EQ(shown, "失敗");
}

// Two answers serve two ShowModal calls: the first chooses /tmp, the second cancels and yields
// nil.
TEST_F(ModalScriptTest, FolderChooserGivesTheChosenFolderOrNil) {
    const FolderItem tmp = FolderItem::AtPosixPath("/tmp");
    SelectFolderDialog dialog;
    dialog.SetTitle("フォルダを選択");
    dialog.SetInitialDirectory(tmp);
    ModalScript::Push([&](Modal& modal) {
        EXPECT_EQ(modal.kind, ModalKind::SelectFolder);
        EXPECT_EQ(modal.title, "フォルダを選択");
        EXPECT_EQ(modal.initialDirectory.PosixPath(), "/tmp");
        modal.Choose(tmp);
    });
    ModalScript::Push([](Modal& modal) { modal.CancelChooser(); });

    EXPECT_EQ(dialog.ShowModal().PosixPath(), "/tmp");
    EXPECT_TRUE(dialog.ShowModal().IsNil());
}

// The filter string reaches the script exactly as passed.
TEST_F(ModalScriptTest, OpenFileChooserPassesItsFilter) {
    const FolderItem tmp = FolderItem::AtPosixPath("/tmp");
    ModalScript::Push([&](Modal& modal) {
        EXPECT_EQ(modal.kind, ModalKind::OpenFile);
        EXPECT_EQ(modal.filter, "text/plain");
        modal.Choose(tmp);
    });
    EXPECT_EQ(GetOpenFolderItem("text/plain").PosixPath(), "/tmp");
}

// The dialogs as the user meets them, with scripting off.
class ShownDialogTest : public GuiTest {
protected:
    // Real dialogs are shown, so answers must be given by driving widgets.
    void SetUp() override {
        GuiTest::SetUp();
        ModalScript::SetScripting(false);
    }

    // Presses the caption once the dialog is up, then calls pressed.
    void PressWhenShown(
        const std::string& caption, std::function<void()> pressed = [] {}) {
        // PressModalButton reports whether it found a modal with that caption, which tells
        // WhenShown when to stop polling.
        WhenShown([caption] { return PressModalButton(caption); }, pressed,
                  "no modal dialog with the button " + caption);
    }

    // Runs act until it answers that it found the dialog, then calls done;
    // gives up after five seconds.
    void WhenShown(std::function<bool()> act, std::function<void()> done, std::string missing,
                   int attemptsLeft = 250) {
        // Polls every 20 ms; 250 attempts make about five seconds. On giving up it records the
        // failure and hides the active modal, so the test's ShowModal returns instead of blocking.
        RunLater(20, [=, this] {
            if (act())
                return done();
            if (attemptsLeft > 0)
                return WhenShown(act, done, missing, attemptsLeft - 1);
            ADD_FAILURE() << missing;
            HideActiveModal();
        });
    }
};

// A real click on the cancel caption returns the dialog's CancelButton.
TEST_F(ShownDialogTest, TheUsersButtonIsReturned) {
    ThreeButtonCaution dialog;
    PressWhenShown("強制終了");
    EXPECT_EQ(dialog.ShowModal(), &dialog.CancelButton());
}

TEST_F(ShownDialogTest, ShowModalWithinAWindowReturnsTheUsersButton) {
    auto window = ButtonWindow::Instance();
    ThreeButtonCaution dialog;
    PressWhenShown("保存しない");
    EXPECT_EQ(dialog.ShowModalWithin(*window), &dialog.AlternateButton());
}

// Escape goes to the focused button first, as a key the user types does.
TEST_F(ShownDialogTest, EscapeAndTheCloseBoxPressTheCancelOrTheActionButtonAsSet) {
    // Tries all four combinations. Escape goes to the focused widget when there is one, else to
    // the modal itself; the close box is simulated by closing the widget. Either way the result
    // follows SetEscapePressesAction.
    for (const bool pressesAction : {false, true})
        for (const bool closeBox : {false, true}) {
            ThreeButtonCaution dialog;
            dialog.SetEscapePressesAction(pressesAction);
            WhenShown(
                [closeBox] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (!modal)
                        return false;
                    if (closeBox)
                        modal->close();
                    else
                        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal,
                                        Qt::Key_Escape);
                    return true;
                },
                [] {}, "no modal dialog");
            EXPECT_EQ(dialog.ShowModal(),
                      pressesAction ? &dialog.ActionButton() : &dialog.CancelButton())
                << (closeBox ? "close box" : "Escape");
        }
}

// The callback runs inside the modal loop before MsgBox returns, so dismissed is already true
// afterwards.
TEST_F(ShownDialogTest, MsgBoxReturnsOnceDismissed) {
    bool dismissed = false;
    PressWhenShown("OK", [&dismissed] { dismissed = true; });
    MsgBox("完了");
    EXPECT_TRUE(dismissed);
}

namespace {

// The names of the push buttons under an accessible node, as a screen
// reader finds them.
void CollectButtons(QAccessibleInterface* node, std::vector<std::string>& names) {
    // Walks the tree depth first, skipping null nodes and collecting only visible buttons, so
    // hidden chooser buttons don't count.
    if (!node)
        return;
    if (node->role() == QAccessible::Button && !node->state().invisible)
        names.push_back(node->text(QAccessible::Name).toStdString());
    for (int i = 0; i < node->childCount(); ++i)
        CollectButtons(node->child(i), names);
}

} // namespace

// The standard choosers speak the interface's language, and open in the
// user's folder when the caller names none. They leave that folder as it was:
// on the old machine it is the old Mac's user's.
TEST_F(ShownDialogTest, ChoosersSpeakJapaneseOpenInTheUsersFolderAndLeaveItAsItWas) {
    // Read before HOME is changed, to check later that no settings land under the real home.
    const std::string realHome = QDir::homePath().toStdString();
    TemporaryFolder home;
    ScopedEnvironment environment;
    // HOME points at an empty temporary folder, and XDG_CONFIG_HOME is unset so that configuration
    // paths also follow HOME.
    environment.Set("HOME", home.Path()).Unset("XDG_CONFIG_HOME");
    // If the working folder were the home, a chooser opening in the working folder would pass the
    // location check too.
    ASSERT_NE(QDir::currentPath(), QDir::homePath()) << "the test could not tell them apart";
    for (const bool folder : {true, false}) {
        std::vector<std::string> buttons;
        QString openedIn;
        // Retries every 20 ms, up to 250 times, until a QFileDialog is the active modal. It then
        // records the visible buttons and the open folder, and rejects the chooser so the call
        // returns nil.
        std::function<void(int)> whenShown = [&](int attemptsLeft) {
            auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!chooser && attemptsLeft > 0)
                return RunLater(20, [&, attemptsLeft] { whenShown(attemptsLeft - 1); });
            ASSERT_NE(chooser, nullptr) << "no chooser shown";
            CollectButtons(QAccessible::queryAccessibleInterface(chooser), buttons);
            openedIn = chooser->directory().absolutePath();
            chooser->reject();
        };
        RunLater(20, [&] { whenShown(250); });

        // true runs the folder chooser, false the open-file chooser with an empty filter.
        const FolderItem chosen = folder ? SelectFolder() : GetOpenFolderItem("");

        EXPECT_TRUE(chosen.IsNil());
        EXPECT_THAT(buttons, Contains("キャンセル")) << (folder ? "folder" : "file");
        EXPECT_EQ(openedIn, QDir::homePath());
    }
    // The temporary home stays empty: neither chooser wrote anything into the user's folder.
    EXPECT_THAT(NamesIn(home.Path()), IsEmpty());
    // Where the toolkit keeps its choosers' state, whichever HOME it read first.
    const std::string kept = QSettings(QSettings::UserScope, "QtProject").fileName().toStdString();
    // The toolkit's settings file must lie under neither the real home nor the temporary one.
    EXPECT_THAT(kept, Not(StartsWith(realHome + "/")));
    EXPECT_THAT(kept, Not(StartsWith(home.Path() + "/")));
}
