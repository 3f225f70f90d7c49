/*
 * Tests how Quit, Run, the unhandled-exception hook and the menu bar behave, each under the
 * GuiTest fixture. Quit asks every open window's CancelClose and ends the application only if none
 * refuses; QuitCount records how many times it ended. Exceptions thrown from handlers are
 * collected as "class: message" strings by TakeUnhandledExceptions, unless a plain Application's
 * default handler alerts and quits. MenuTest builds one shared bar and checks lookup by name,
 * handler dispatch, auto-enabling, where windows show the bar, and what a screen reader finds on
 * it.
 */
#include "platform/gui/Application.h"
#include "platform/Nil.h"
#include "platform/gui/MenuBar.h"
#include "platform/gui/ModalScript.h"
#include "tests/platform/gui/TestWindows.h"
#include "tests/support/gui/GuiTest.h"
#include "tests/support/gui/UserActions.h"

#include <gmock/gmock.h>

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRect>

#include <initializer_list>
#include <stdexcept>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using QuitTest = GuiTest;

// Quit runs synchronously inside the handler. The refusing CancelClose is logged between the
// handler's two steps, Quit then returns, and the handler's second step still runs.
TEST_F(QuitTest, ARefusedQuitReturnsToItsCallerWhoseStepsGoOn) {
    auto window = PagedWindow::Instance();
    window->refuseClose = true;
    window->Next->OnAction = [&] {
        window->log.push_back("before Quit");
        Quit();
        window->log.push_back("after Quit");
    };
    window->log.clear();

    Click(*window->Next);

    // The order proves CancelClose is called from within Quit, with the quitting flag set.
    EXPECT_THAT(window->log, ElementsAre("before Quit", "CancelClose quitting", "after Quit"));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(QuitCount(), 0);
}

// One window's refusal keeps even the agreeing window open: no window closes unless all agree.
TEST_F(QuitTest, OneRefusingWindowKeepsEveryWindowOpen) {
    auto agreeing = ButtonWindow::Instance();
    auto refusing = PagedWindow::Instance();
    refusing->refuseClose = true;

    Quit();

    EXPECT_FALSE(agreeing->IsClosed());
    EXPECT_FALSE(refusing->IsClosed());
    EXPECT_EQ(QuitCount(), 0);
}

TEST_F(QuitTest, AnAcceptedQuitClosesEveryWindowAndEndsTheApplication) {
    auto first = ButtonWindow::Instance();
    auto second = PagedWindow::Instance();
    second->log.clear();

    Quit();

    // Each window is asked exactly once before every window closes and the application ends once.
    EXPECT_EQ(first->cancelCloseCount, 1);
    EXPECT_THAT(second->log, ElementsAre("CancelClose quitting"));
    EXPECT_TRUE(first->IsClosed());
    EXPECT_TRUE(second->IsClosed());
    EXPECT_TRUE(Window::OpenWindows().empty());
    EXPECT_EQ(QuitCount(), 1);
}

// The 10 ms delay puts Quit inside the running loop. RunUntilTheApplicationEnds reports true only
// if that loop actually ended.
TEST_F(QuitTest, QuitEndsTheRunningEventLoop) {
    auto application = MakeApplication();
    auto window = ButtonWindow::Instance();
    RunLater(10, [] { Quit(); });

    EXPECT_TRUE(RunUntilTheApplicationEnds(*application));
}

// Counts the Open and EnableMenuItems events. Open quits at once, so Run returns soon after the
// loop starts.
class OpenCountingApplication : public Application {
public:
    int opened = 0;
    int menusPrepared = 0;

protected:
    void Event_Open() override {
        ++opened;
        Quit();
    }
    void Event_EnableMenuItems() override { ++menusPrepared; }
};

// The 5000 ms EndApplication only stops the loop if Open never quits it. Then opened would stay 0
// and the test would fail instead of hanging.
TEST_F(QuitTest, RunRaisesOpenOnceWhenTheLoopStarts) {
    auto application = MakeApplication<OpenCountingApplication>();
    RunLater(5000, [] { EndApplication(); });
    application->Run();
    EXPECT_EQ(application->opened, 1);
}

using UnhandledExceptionTest = GuiTest;

// Neither exception escapes the test. Both reach the hook in the order thrown, and the page change
// still takes effect although OnChange threw.
TEST_F(UnhandledExceptionTest, ExceptionsEscapingHandlersReachTheHandlerHook) {
    auto window = PagedWindow::Instance();
    window->Next->OnAction = [] { throw NilObjectException(); };
    window->Pages->OnChange = [] { throw std::runtime_error("page"); };

    Click(*window->Next);
    window->Pages->SetValue(1);

    EXPECT_THAT(TakeUnhandledExceptions(),
                ElementsAre("NilObjectException: NilObjectException", "std::runtime_error: page"));
    EXPECT_EQ(window->Pages->Value(), 1);
}

class ThrowingCancelClose : public Window {
protected:
    bool Event_CancelClose(bool) override { throw NilObjectException(); }
};

// A thrown CancelClose counts as a refusal: the window stays open, and the exception goes to the
// hook.
TEST_F(UnhandledExceptionTest, ACancelCloseThatThrowsKeepsTheWindow) {
    auto window = Window::New<ThrowingCancelClose>();
    PressCloseBox(*window);
    EXPECT_FALSE(window->IsClosed());
    EXPECT_THAT(TakeUnhandledExceptions(), ElementsAre(HasSubstr("NilObjectException")));
}

// With a plain Application, the default handler shows an alert naming the exception's class. Once
// its button is pressed, it closes the window and quits exactly once.
TEST_F(UnhandledExceptionTest, TheDefaultHandlerAlertsAndEndsTheApplication) {
    auto application = std::make_unique<Application>();
    auto window = ButtonWindow::Instance();
    window->Button->OnAction = [] { throw NilObjectException(); };
    std::string alert;
    ModalScript::Push([&](Modal& modal) {
        alert = modal.message;
        modal.PressActionButton();
    });

    Click(*window->Button);

    EXPECT_EQ(alert, "An exception of class NilObjectException was not handled. The application "
                     "must shut down.");
    EXPECT_TRUE(window->IsClosed());
    EXPECT_EQ(QuitCount(), 1);
}

// Builds File with Quit (Cmd+Q), and Edit with Undo, a "-" separator and About. Every item is
// auto-enabled and the bar is installed on an OpenCountingApplication.
class MenuTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        application = MakeApplication<OpenCountingApplication>();
        bar = std::make_shared<MenuBar>();
        fileMenu = AddItem<MenuItem>(*bar, "FileMenu", "File");
        quitItem = AddItem<QuitMenuItem>(*fileMenu, "FileQuit", "&Quit");
        quitItem->SetKeyboardShortcut("Cmd+Q");
        editMenu = AddItem<MenuItem>(*bar, "EditMenu", "Edit");
        undoItem = AddItem<MenuItem>(*editMenu, "EditUndo", "Undo");
        separator = AddItem<MenuItem>(*editMenu, "UntitledMenu1", "-");
        aboutItem =
            AddItem<AppleMenuItem>(*editMenu, "AppleAbout", "About DRAVO Migration Assistant…");
        application->SetMenuBar(bar);
    }

    // Returns the item it appended, so tests can compare lookups by identity.
    template <class Item>
    std::shared_ptr<Item> AddItem(MenuItem& menu, const std::string& name, const char* text) {
        auto item = std::make_shared<Item>();
        item->SetName(name);
        item->SetAutoEnable(true);
        item->SetText(text);
        menu.Append(item);
        return item;
    }

    std::unique_ptr<OpenCountingApplication> application;
    std::shared_ptr<MenuBar> bar;
    std::shared_ptr<MenuItem> fileMenu, quitItem, editMenu, undoItem, separator, aboutItem;
};

// Child looks only at direct children, so AppleAbout is found only by FindItem's deeper search.
// Edit holds 3 items, with the separator at index 1.
TEST_F(MenuTest, ItemsAreFoundByNameAmongChildrenAndBelow) {
    EXPECT_EQ(bar->Child("EditMenu"), editMenu);
    EXPECT_EQ(bar->Child("AppleAbout"), nullptr);
    EXPECT_EQ(bar->FindItem("AppleAbout"), aboutItem);
    EXPECT_EQ(editMenu->Count(), 3);
    EXPECT_EQ(editMenu->Item(1), separator);
}

// The item keeps "-" as its text, yet its accessible child reports the Separator role with an
// empty name.
TEST_F(MenuTest, ASeparatorIsToldAsOneWithoutText) {
    EXPECT_EQ(separator->Text(), String("-"));
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(editMenu->Action()->menu());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->childCount(), 3);
    EXPECT_EQ(menu->child(1)->role(), QAccessible::Separator);
    EXPECT_EQ(menu->child(1)->text(QAccessible::Name).toStdString(), "");
    EXPECT_EQ(menu->child(0)->text(QAccessible::Name).toStdString(), "Undo");
}

// Only AppleAbout has a handler, so choosing Undo leaves the count at 1.
TEST_F(MenuTest, ChoosingAnItemRunsTheHandlerInstalledUnderItsName) {
    int chosen = 0;
    application->AddMenuHandler("AppleAbout", [&] {
        ++chosen;
        return true;
    });
    Choose(*aboutItem);
    Choose(*undoItem);
    EXPECT_EQ(chosen, 1);
}

// With no handler the Quit item quits (count 1). Once a handler returns true it takes the choice,
// and the count stays at 1.
TEST_F(MenuTest, TheQuitItemQuitsUnlessAHandlerTakesIt) {
    Choose(*quitItem);
    EXPECT_EQ(QuitCount(), 1);

    application->AddMenuHandler("FileQuit", [] { return true; });
    Choose(*quitItem);
    EXPECT_EQ(QuitCount(), 1);
}

// Opening the menu re-enables the disabled auto-enable item, leaves the manually disabled Undo
// off, and raises EnableMenuItems exactly once.
TEST_F(MenuTest, OpeningAMenuEnablesAutoEnableItemsThenRaisesEnableMenuItems) {
    aboutItem->SetEnabled(false);
    undoItem->SetAutoEnable(false);
    undoItem->SetEnabled(false);

    OpenMenu(*editMenu);

    EXPECT_TRUE(aboutItem->Enabled());
    EXPECT_FALSE(undoItem->Enabled());
    EXPECT_EQ(application->menusPrepared, 1);
}

// The paged window shows the application's bar; the button window, a dialog, shows no menus.
TEST_F(MenuTest, WindowsShowTheApplicationsMenuBarExceptDialogs) {
    auto document = PagedWindow::Instance();
    auto sheet = ButtonWindow::Instance();

    EXPECT_THAT(MenusShown(*document), ElementsAre("File", "Edit"));
    EXPECT_THAT(MenusShown(*sheet), ElementsAre());
}

// A screen reader finds each bar's menus on that bar, though every bar that
// shows them opens the same menus.
TEST_F(MenuTest, EachBarsMenusAreToldWhereThatBarIs) {
    // The panel gets the same bar and is moved 40 px right of and 120 px below the document. The
    // two bars then sit apart, so a menu placed on the wrong bar falls outside its rectangle.
    auto document = PagedWindow::Instance();
    auto panel = ButtonWindow::Instance();
    panel->SetMenuBar(bar);
    const QRect first = document->FrameWidget()->frameGeometry();
    panel->FrameWidget()->move(first.right() + 40, first.top() + 120);
    for (const Window* window : std::initializer_list<const Window*>{document.get(), panel.get()}) {
        auto* shown = window->FrameWidget()->findChild<QMenuBar*>();
        const QRect where(shown->mapToGlobal(QPoint(0, 0)), shown->size());
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(shown);
        ASSERT_EQ(seen->childCount(), 2);
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* menu = seen->child(i);
            // Each menu's rectangle must lie within its own bar's global rectangle, and its
            // accessible parent must be that bar.
            EXPECT_TRUE(where.contains(menu->rect())) << menu->text(QAccessible::Name).toStdString()
                                                      << " of " << window->Title().ToUTF8();
            EXPECT_EQ(menu->parent()->object(), shown);
        }
    }
}

// Set as Cmd+Q, the shortcut displays as Ctrl+Q here, while the stored string stays unchanged.
TEST_F(MenuTest, TheCommandKeyIsControlOffTheMac) {
    EXPECT_EQ(ShortcutText(*quitItem), "Ctrl+Q");
    EXPECT_EQ(quitItem->KeyboardShortcut(), String("Cmd+Q"));
}
