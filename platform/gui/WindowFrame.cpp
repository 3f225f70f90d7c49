/*
 * Hosts a framework window in a Qt main window. A child content widget, sized by SetContentSize,
 * reports mouse presses to the owner. Key presses are turned into the framework's keys and offered
 * to the owner first. The close box becomes a call on the owner instead of closing the frame. The
 * first frame built installs an accessibility factory that presents any WindowFrame as a dialog
 * while it is modal. owner_ may be null, and each forwarding call checks it.
 */
#include "platform/gui/WindowFrame.h"

#include "platform/gui/Window.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// A window is told to screen readers as a modal dialog while it is modal,
// as an ordinary window otherwise.
class FrameAccessible : public QAccessibleWidget {
public:
    // The role given here is only a starting value; role() below is asked again each time, so a
    // later change of modality is reported.
    explicit FrameAccessible(QWidget* frame) : QAccessibleWidget(frame, QAccessible::Window) {}

    QAccessible::Role role() const override {
        return Modal() ? QAccessible::Dialog : QAccessible::Window;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = Modal();
        return state;
    }

private:
    // Both window-modal and application-modal count as modal.
    bool Modal() const { return widget()->windowModality() != Qt::NonModal; }
};

QAccessibleInterface* FrameAccessibleFactory(const QString& /*className*/, QObject* object) {
    // Returning nullptr for objects that are not frames leaves them to Qt's other interfaces.
    auto* frame = dynamic_cast<WindowFrame*>(object);
    return frame ? new FrameAccessible(frame) : nullptr;
}

// The framework's key: the character typed, or the code of a key without one.
String KeyOf(const QKeyEvent& event) {
    // Keys with no text (arrows, modifiers) give an empty string, which keyPressEvent never offers
    // to the owner.
    switch (event.key()) {
    case Qt::Key_Escape:
        return Window::KeyEscape;
    case Qt::Key_Return:
        return Window::KeyReturn;
    case Qt::Key_Enter:
        return Window::KeyEnter;
    default:
        return String(event.text().toStdString());
    }
}

} // namespace

class WindowFrame::ContentArea : public QWidget {
public:
    ContentArea(WindowFrame& frame) : QWidget(&frame), frame_(frame) {}

    // size_ is kept because sizeHint returns it, and updateGeometry tells the main window's layout
    // that the hint has changed.
    void SetSize(QSize size) {
        size_ = size;
        resize(size);
        updateGeometry();
    }
    QSize sizeHint() const override { return size_; }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        frame_.ContentPressed(event->position().toPoint());
    }

private:
    WindowFrame& frame_;
    QSize size_;
};

WindowFrame::WindowFrame(Window& owner) : owner_(&owner), content_(new ContentArea(*this)) {
    // A function-local static is set up once, so only the first frame installs the factory; the
    // comma operator turns the call into a bool to store.
    static const bool factoryInstalled =
        (QAccessible::installFactory(FrameAccessibleFactory), true);
    (void)factoryInstalled;
    setCentralWidget(content_);
}

QWidget* WindowFrame::Content() const {
    return content_;
}

void WindowFrame::SetContentSize(QSize size) {
    content_->SetSize(size);
}

void WindowFrame::ContentPressed(QPoint where) {
    if (owner_)
        owner_->MousePressed(where.x(), where.y());
}

void WindowFrame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the frame open, leaving the owner to decide whether to close.
    event->ignore();
    if (owner_)
        owner_->CloseBoxPressed();
}

void WindowFrame::keyPressEvent(QKeyEvent* event) {
    const String key = KeyOf(*event);
    // The default handling still runs when there is no owner, the key is empty or the owner
    // declines it.
    if (owner_ && !key.IsEmpty() && owner_->KeyPressed(key))
        return;
    QMainWindow::keyPressEvent(event);
}
