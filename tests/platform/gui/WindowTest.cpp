/*
 * Tests the Window lifecycle through the GuiTest fixture. It covers the order of the subclass
 * steps at creation, the single-instance accessor and the fresh instance it gives after Close, how
 * long a closed window lives, the close box's CancelClose question and the quit once no window is
 * left shown. ShowModal is answered by ModalScript entries pushed before the call; with scripting
 * off, RunLater timers play the user instead. Key and mouse routing and the placement of a second
 * window beside the first are checked from outside, through frame geometry and the test windows'
 * own logs.
 */
#include "platform/gui/ModalScript.h"
#include "platform/gui/PushButton.h"
#include "tests/platform/gui/TestWindows.h"
#include "tests/support/gui/GuiTest.h"
#include "tests/support/gui/ShowLog.h"
#include "tests/support/gui/UserActions.h"

#include <gmock/gmock.h>

#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

using WindowTest = GuiTest;

// The expected log puts every subclass step before the open step, and the open step's entry
// records that the controls already existed by then; the window is checked as visible only after
// all of that.
TEST_F(WindowTest, ConstructionRunsTheSubclassStepsThenOpenThenShows) {
    auto window = Window::New<PagedWindow>();

    EXPECT_THAT(window->log,
                ElementsAre("Layout", "CreateControls", "AddMenuHandlers", "Open with controls"));
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(window->Title(), String("ページ"));
}

class HiddenOnCreation : public Window {
protected:
    // Hiding during Layout keeps creation from showing the window, as the test below expects.
    void Layout() override { SetVisible(false); }
};

TEST_F(WindowTest, AWindowNotVisibleOnCreationStaysHiddenUntilShown) {
    auto window = Window::New<HiddenOnCreation>();
    EXPECT_FALSE(window->Visible());
    // Only this explicit Show makes it visible; creation left the hidden state from Layout alone.
    window->Show();
    EXPECT_TRUE(window->Visible());
}

TEST_F(WindowTest, ControlsAreFoundByName) {
    auto window = Window::New<PagedWindow>();
    // FindControl gives back the same pointer the subclass keeps for the control, and nullptr, not
    // an exception, for a name no control has.
    EXPECT_EQ(window->FindControl("CopyKeep"), window->CopyKeep);
    EXPECT_EQ(window->FindControl("NoSuchControl"), nullptr);
}

TEST_F(WindowTest, TheAccessorGivesTheLiveInstanceAndANewOneAfterClose) {
    // The first call creates the window; later calls return that same live window.
    auto first = PagedWindow::Instance();
    EXPECT_EQ(PagedWindow::Instance(), first);

    // Once closed, the window is no longer handed out, so the next call makes a new one.
    first->Close();
    auto second = PagedWindow::Instance();

    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsClosed());
    EXPECT_FALSE(first->Visible());
    // The test still holds a shared_ptr, so the closed window and its controls can be looked up
    // and changed without harm to the new instance.
    EXPECT_EQ(first->FindControl("Next"), first->Next) << "a closed window stays usable";
    first->Next->SetVisible(false);
}

class OpensItsOwnAccessor : public Window {
public:
    // SingleInstance keeps at most one live window of the type; the test below shows it already
    // returns the window while that window's Event_Open is running.
    static std::shared_ptr<OpensItsOwnAccessor> Instance() {
        return SingleInstance<OpensItsOwnAccessor>();
    }
    // Holds a shared_ptr to the window itself, a cycle the test has to break by hand.
    std::shared_ptr<OpensItsOwnAccessor> seenInOpen;

protected:
    // Runs during creation, before the first Instance call has returned to its caller.
    void Event_Open() override { seenInOpen = Instance(); }
};

TEST_F(WindowTest, TheAccessorInsideOpenGivesTheWindowBeingOpened) {
    auto window = OpensItsOwnAccessor::Instance();
    EXPECT_EQ(window->seenInOpen, window);
    // Breaks the self-reference made in Event_Open so the window can be released.
    window->seenInOpen.reset();
}

TEST_F(WindowTest, AClosedWindowOutlivesTheEventThatClosedIt) {
    // A weak_ptr watches the window without keeping it alive, so its expiry shows when the
    // framework lets go of it.
    std::weak_ptr<ButtonWindow> watched;
    {
        auto window = ButtonWindow::Instance();
        watched = window;
        // A raw pointer, not a shared_ptr, is captured so the handler holds no reference of its
        // own; after the block ends only the framework keeps the window.
        window->Button->OnAction = [raw = window.get()] { raw->Close(); };
    }
    // The click runs the handler that closes the window while the test holds no strong reference.
    Click(*watched.lock()->Button);

    EXPECT_FALSE(watched.expired()) << "released only after the event";
    // The release comes later, from the event loop, which this turns until the weak_ptr expires.
    EXPECT_TRUE(RunEventLoopUntil([&] { return watched.expired(); }));
}

TEST_F(WindowTest, AWindowClosedByItsHandlerLivesUntilTheHandlerReturnsThoughItYields) {
    std::weak_ptr<ButtonWindow> watched;
    bool aliveAfterYielding = false;
    {
        auto window = ButtonWindow::Instance();
        watched = window;
        window->Button->OnAction = [&watched, &aliveAfterYielding, raw = window.get()] {
            raw->Close();
            // A never-true condition turns the event loop until its limit of 50, giving any
            // deferred release its chance; the window must still survive while this handler is on
            // the stack.
            RunEventLoopUntil([] { return false; }, 50);
            aliveAfterYielding = !watched.expired();
        };
    }
    // The button pointer is taken first so no shared_ptr from lock() is held across the click.
    PushButton* button = watched.lock()->Button;
    Click(*button);

    EXPECT_TRUE(aliveAfterYielding);
    EXPECT_TRUE(RunEventLoopUntil([&] { return watched.expired(); }));
}

TEST_F(WindowTest, TheCloseBoxAsksCancelCloseAndTrueKeepsTheWindow) {
    auto window = PagedWindow::Instance();
    // Set so the close box is refused; the log is cleared so only what the press causes is
    // checked.
    window->refuseClose = true;
    window->log.clear();

    PressCloseBox(*window);

    EXPECT_THAT(window->log, ElementsAre("CancelClose"));
    EXPECT_TRUE(window->Visible());
    EXPECT_FALSE(window->IsClosed());
    // The accessor still returns this window because it was never closed.
    EXPECT_EQ(PagedWindow::Instance(), window);
}

TEST_F(WindowTest, TheCloseBoxClosesWhenCancelCloseAnswersFalse) {
    // A second shown window is what keeps the application from quitting when the first one closes.
    auto other = ButtonWindow::Instance();
    auto window = PagedWindow::Instance();

    PressCloseBox(*window);

    EXPECT_TRUE(window->IsClosed());
    // A closed window is no longer given out by the accessor.
    EXPECT_NE(PagedWindow::Instance(), window);
    EXPECT_EQ(QuitCount(), 0) << "another window is still shown";
}

TEST_F(WindowTest, ClosingTheLastShownWindowEndsTheApplication) {
    auto window = ButtonWindow::Instance();
    PressCloseBox(*window);
    // CancelClose is asked once per press, even for a window that lets itself close.
    EXPECT_EQ(window->cancelCloseCount, 1);
    // With no shown window left, the application quits once.
    EXPECT_EQ(QuitCount(), 1);
}

TEST_F(WindowTest, ShowModalReturnsOnceTheScriptHidesTheWindow) {
    auto window = ButtonWindow::Instance();
    // Hiding the window is what ends ShowModal, so the button does exactly that.
    window->Button->OnAction = [&] { window->Hide(); };
    // Hidden first so the script can show that ShowModal itself made the window visible.
    window->Hide();
    bool shownToTheScript = false;
    // The pushed script answers the next modal; it runs while ShowModal waits and is given the
    // modal's kind and window.
    ModalScript::Push([&](Modal& modal) {
        ASSERT_EQ(modal.kind, ModalKind::Window);
        ASSERT_EQ(modal.window, window.get());
        // Recorded inside the script, while the window is modal.
        shownToTheScript = window->Visible();
        // Clicking hides the window, which lets ShowModal return.
        Click(*window->Button);
    });

    window->ShowModal();

    EXPECT_TRUE(shownToTheScript);
    EXPECT_FALSE(window->Visible());
    EXPECT_FALSE(window->IsClosed()) << "hidden, not closed: its state stays readable";
}

TEST_F(WindowTest, AScriptThatLeavesTheModalWindowShownFailsAndTheWindowIsHidden) {
    auto window = ButtonWindow::Instance();
    // A script that does nothing leaves the modal window shown; ShowModal must still return,
    // hiding the window and recording a failure.
    ModalScript::Push([](Modal&) {});

    window->ShowModal();

    EXPECT_FALSE(window->Visible());
    // TakeModalFailures returns the recorded failures: here exactly one, whose text mentions the
    // unanswered modal.
    EXPECT_THAT(TakeModalFailures(), ElementsAre(HasSubstr("unanswered")));
}

// A document window that is not visible on creation.
class HiddenDocument : public Window {
protected:
    // The title names the window in the show log; hiding keeps creation from showing it, so its
    // first showing is the modal one.
    void Layout() override {
        SetTitle("書類");
        SetVisible(false);
    }
};

// A window is modal from its first showing on. It is never hidden and shown
// again to become modal: a window manager may take that in the wrong order
// and leave the window unmapped yet modal, the program dead to the mouse.
TEST_F(WindowTest, AModalWindowIsModalFromItsFirstShowing) {
    // Each row gives a maker for the window, the show log it must produce, and whether ShowModal
    // is meant to succeed.
    struct Row {
        std::function<std::shared_ptr<Window>()> make;
        std::vector<std::string> shown;
        bool becomesModal;
    };
    // ButtonWindow is checked under its default title, HiddenDocument has never been shown, and
    // PagedWindow, already shown plainly on creation, must refuse ShowModal and log nothing beyond
    // that first show.
    for (const Row& row : {
             Row{[] { return std::shared_ptr<Window>(ButtonWindow::Instance()); },
                 {"Untitled: shown modal", "Untitled: hidden"},
                 true},
             Row{[] { return std::shared_ptr<Window>(Window::New<HiddenDocument>()); },
                 {"書類: shown modal", "書類: hidden"},
                 true},
             Row{[] { return std::shared_ptr<Window>(PagedWindow::Instance()); },
                 {"ページ: shown"},
                 false},
         }) {
        // A fresh ShowLog per row, created before the window, so each row sees only its own
        // entries.
        ShowLog log;
        auto window = row.make();
        if (row.becomesModal) {
            // The script hides the modal window at once, so ShowModal returns and the log ends
            // with that hide.
            ModalScript::Push([](Modal& modal) { modal.window->Hide(); });
            window->ShowModal();
        } else {
            // A window already shown plainly could become modal only by being hidden and shown
            // again, so ShowModal throws a logic_error instead.
            EXPECT_THROW(window->ShowModal(), std::logic_error);
        }
        // The modal show must be the first entry, with no hide and re-show before it.
        EXPECT_EQ(log.Entries(), row.shown);
        // Closed so the single-instance windows do not carry over into the next row.
        window->Close();
    }
}

TEST_F(WindowTest, ShowModalRunsTheEventLoopUntilTheUserHidesTheWindow) {
    // With scripting off, ShowModal runs the real event loop instead of taking a pushed script.
    ModalScript::SetScripting(false);
    auto window = ButtonWindow::Instance();
    window->Button->OnAction = [&] { window->Hide(); };
    bool timedOut = false;
    // The timer fires from within ShowModal's loop, standing in for the user's click.
    RunLater(50, [&] { Click(*window->Button); });
    // A far later timer still ends the loop if the click went missing, and timedOut marks that
    // failure.
    RunLater(5000, [&] {
        timedOut = true;
        window->Hide();
    });

    window->ShowModal();

    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(window->Visible());
}

TEST_F(WindowTest, ReturnPressesTheDefaultButton) {
    auto window = ButtonWindow::Instance();
    int pressed = 0;
    window->Button->OnAction = [&] { ++pressed; };

    // No default button yet, so Return presses nothing.
    PressReturn(*window);
    window->Button->SetDefault(true);
    // Now the default button takes Return: the one counted press.
    PressReturn(*window);
    window->Button->SetEnabled(false);
    // A disabled default button is not pressed.
    PressReturn(*window);

    EXPECT_EQ(pressed, 1);
}

TEST_F(WindowTest, ReturnPressesTheFocusedButtonThoughItIsNotTheDefault) {
    auto window = PagedWindow::Instance();
    // Cleared so only what the Return causes is checked.
    window->log.clear();

    FocusOn(*window->Next);
    // The key is sent to the focused button, which takes Return itself though it is not the
    // default.
    PressKey(*window->Next, Key::Return);

    EXPECT_THAT(window->log, ElementsAre("Next"));
}

class KeyWindow : public ButtonWindow {
public:
    std::vector<std::string> keys;

protected:
    // Records each key, naming Escape and Return, and claims only the space; an unclaimed key goes
    // on, so Return still reaches the default button.
    bool Event_KeyDown(const String& key) override {
        keys.push_back(key == KeyEscape ? "Escape" : key == KeyReturn ? "Return" : key.ToUTF8());
        return key == " ";
    }
};

TEST_F(WindowTest, KeysThatNoControlTakesAreTheWindowsKeyDownBeforeTheDefaultButton) {
    auto window = Window::New<KeyWindow>();
    int pressed = 0;
    window->Button->OnAction = [&] { ++pressed; };
    window->Button->SetDefault(true);

    // None of these keys is taken by a control, so each first reaches Event_KeyDown; only the
    // unclaimed Return goes on to press the default button.
    for (Key key : {Key::Escape, Key::Space, Key::A, Key::Return})
        PressKey(*window, key);

    EXPECT_THAT(window->keys, ElementsAre("Escape", " ", "a", "Return"));
    EXPECT_EQ(pressed, 1);
}

TEST_F(WindowTest, APressOutsideTheControlsOrOnALabelIsTheWindowsMouseDown) {
    auto window = PagedWindow::Instance();
    // Set before the log is cleared, so anything it logs is left out of the check.
    window->Pages->SetValue(2);
    window->log.clear();

    // A press at window coordinates with no control under it goes to the window's MouseDown.
    ClickInWindow(*window, 10, 20);
    // A label does not take the press, so it also becomes the window's MouseDown, while the button
    // press below runs its action.
    Click(*window->CopyHeading);
    Click(*window->Next);

    EXPECT_THAT(window->log, ElementsAre("MouseDown 10,20", "MouseDown 226,79", "Next"));
}

class SmallWindow : public Window {
protected:
    // A small content size leaves room on the screen for a second window beside the first.
    void Layout() override { SetContentSize(200, 150); }
};

class SmallDialog : public Window {
protected:
    void Layout() override {
        SetContentSize(100, 80);
        // The modal dialog frame is what exempts this window from being placed beside the first.
        SetFrame(kModalDialogFrame);
    }
};

TEST_F(WindowTest, ASecondWindowOpensBesideTheFirstInsteadOfOverIt) {
    auto first = Window::New<SmallWindow>();
    auto second = Window::New<SmallWindow>();
    // Frame geometry includes the decorations, so the checks cover each window's whole outer
    // rectangle.
    const QRect a = first->FrameWidget()->frameGeometry();
    const QRect b = second->FrameWidget()->frameGeometry();
    EXPECT_FALSE(a.intersects(b));
    // Beside the first, at the same top, not cascaded below it.
    EXPECT_GT(b.left(), a.right());
    EXPECT_EQ(b.top(), a.top());
}

TEST_F(WindowTest, DialogsAreNotMovedBesideTheirWindow) {
    auto first = Window::New<SmallWindow>();
    auto dialog = Window::New<SmallDialog>();
    // Had it been moved beside the first, its left edge would lie past the first window's right
    // edge.
    EXPECT_LE(dialog->FrameWidget()->frameGeometry().left(),
              first->FrameWidget()->frameGeometry().right());
}

// A window of the given content size with a push button whose right edge
// lies at buttonRight, and a label held at its foot. It may be shortened to
// minHeight, when one is given.
class WideWindow : public Window {
public:
    // Only stores the sizes; Layout and CreateControls read them while Window::New builds the
    // window.
    WideWindow(int width, int buttonRight, int height = 300, int minHeight = 0)
        : width_(width), buttonRight_(buttonRight), height_(height), minHeight_(minHeight) {}

    StaticText* Foot = nullptr;

protected:
    void Layout() override {
        SetContentSize(width_, height_);
        // A minimum height lets placement shorten the window; with none given, nothing lower is
        // allowed.
        if (minHeight_ > 0)
            SetMinimumSize(width_, minHeight_);
        SetResizable(false);
    }
    void CreateControls() override {
        // A buttonRight of zero leaves the button out, as the second window in the placement test
        // is built.
        if (buttonRight_ > 0)
            Add<PushButton>("Next", buttonRight_ - 80, 260, 80, 20)->SetCaption("次へ");
        // Top at height - 20 with height 20 puts the label's bottom on the content's foot.
        Foot = Add<StaticText>("Foot", 10, height_ - 20, 100, 20);
        // Locked to the bottom instead of the top, the label moves up with the foot when the
        // window is shortened.
        Foot->SetLockTop(false);
        Foot->SetLockBottom(true);
    }

private:
    int width_;
    int buttonRight_;
    int height_;
    int minHeight_;
};

// One layout: the first window's width and left edge, its button's right edge, and the second
// window's width, height and minimum height.
struct PlaceCase {
    const char* name;
    int firstWidth, firstLeft, buttonRight, secondWidth;
    int secondHeight = 300;
    int secondMinHeight = 0;
};

// Names a case in test output by its name alone.
void PrintTo(const PlaceCase& value, std::ostream* out) {
    *out << value.name;
}

class BesidePlacement : public GuiTest, public testing::WithParamInterface<PlaceCase> {};

// The second window goes to the right of the first, which moves left when
// that lets the screen hold both; on a screen too narrow for both, the first
// goes to the left edge and the second stays whole on the screen, clear of
// the first's title bar and buttons, shortened when it may be and must.
TEST_P(BesidePlacement, TheSecondWindowGoesRightOfTheFirst) {
    const PlaceCase& c = GetParam();
    auto first = Window::New<WideWindow>(c.firstWidth, c.buttonRight);
    // Moved after creation, so the second window is placed from this left edge at top 40.
    first->FrameWidget()->move(c.firstLeft, 40);
    auto second = Window::New<WideWindow>(c.secondWidth, 0, c.secondHeight, c.secondMinHeight);

    // The available geometry is the screen without its panels, the room both windows must fit in.
    const QRect room = first->FrameWidget()->screen()->availableGeometry();
    const QRect a = first->FrameWidget()->frameGeometry();
    const QRect b = second->FrameWidget()->frameGeometry();
    EXPECT_GT(b.left(), a.left());
    EXPECT_TRUE(room.contains(b));
    // Which rule is checked depends on whether the two frames fit side by side within the room.
    if (a.width() + b.width() < room.width()) {
        EXPECT_EQ(b.top(), a.top());
        EXPECT_FALSE(a.intersects(b));
        EXPECT_TRUE(room.contains(a));
        // The first moves left only enough for the pair to end at the room's right edge. The pair
        // spans b.right() + 1 - a.left() pixels, so with room 0..1023 and a span of 720, firstLeft
        // 400 gives min(400, 1024 - 720) = 304.
        EXPECT_EQ(a.left(), std::min(c.firstLeft, room.right() + 1 - (b.right() + 1 - a.left())))
            << "the first moves only as far as it must";
    } else {
        // The first window is at the room's left edge; the second may overlap it, but only below
        // its title bar.
        EXPECT_EQ(a.left(), room.left());
        // The title bar is the strip from the frame's top to the top of geometry(), the area
        // inside the frame.
        const QRect titleBar(a.topLeft(),
                             QPoint(a.right(), first->FrameWidget()->geometry().top()));
        EXPECT_FALSE(b.intersects(titleBar));
        // The button's screen rectangle, from its mapped origin and size, must be clear too; one
        // row puts its right edge at the first window's right edge.
        const QWidget* next = first->FindControl("Next")->Widget();
        EXPECT_FALSE(b.intersects(QRect(next->mapToGlobal(QPoint(0, 0)), next->size())));
    }
    // Shortened exactly when a minimum height was given, and never below that minimum.
    EXPECT_EQ(second->Height() < c.secondHeight, c.secondMinHeight > 0);
    EXPECT_GE(second->Height(), c.secondMinHeight);
    // The bottom-locked label followed the shortening, ending at the window's new height.
    EXPECT_EQ(second->Foot->Top() + second->Foot->Height(), second->Height());
}

// Rows: room on the right, a first window that must move left, two 600 and 360 wide with the
// button inside or at the right edge, and a second 520 tall whose minimum of 300 lets it be
// shortened.
INSTANTIATE_TEST_SUITE_P(Screen, BesidePlacement,
                         testing::Values(PlaceCase{"RoomOnTheRight", 300, 0, 280, 200},
                                         PlaceCase{"CentredFirstMovesLeft", 400, 200, 380, 300},
                                         PlaceCase{"TooNarrowForBoth", 600, 100, 560, 360, 200},
                                         PlaceCase{"TooNarrowButtonsAtTheEdge", 600, 100, 600, 360,
                                                   200},
                                         PlaceCase{"TooNarrowAndTooTallShortensTheSecond", 600, 100,
                                                   560, 360, 520, 300}),
                         [](const auto& info) { return std::string(info.param.name); });
