/*
 * Wraps a QPushButton subclass in the framework's Control and turns its clicked signal into
 * OnAction. Every route to clicked() ends in the same handler: mouse, keys and Push.
 */
#include "platform/gui/PushButton.h"

#include "platform/gui/QtText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleHints>

// Refuses a press that comes within the double-click interval after the
// press before it, when the caption changed in between. Return and Enter
// press the button that has the focus, as Space does, in every window.
class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(QWidget* parent) : QPushButton(parent) {}

    void SetCaption(const QString& caption) {
        // Setting the same text again does not arm the double-click guard.
        if (caption == text())
            return;
        setText(caption);
        changedSincePress_ = true;
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Example: with a 400 ms interval, a press 250 ms after one that changed the caption is
        // swallowed; 450 ms after it, the press goes through.
        if (changedSincePress_ && lastPress_.isValid() && lastPress_.elapsed() < interval) {
            event->accept();
            return;
        }
        // A taken press clears the flag and restarts the timer, so only the next press is checked
        // against it.
        changedSincePress_ = false;
        lastPress_.start();
        QPushButton::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->accept();
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    QElapsedTimer lastPress_;
    bool changedSincePress_ = false;
};

PushButton::PushButton(Window& window, std::string name)
    : Control(window, std::move(name)), button_(new ButtonWidget(ContentWidget())) {
    button_->setAutoDefault(false);
    Attach(button_);
    QObject::connect(button_, &QPushButton::clicked, SignalContext(), [this] { Raise(OnAction); });
}

void PushButton::SetCaption(const String& caption) {
    caption_ = caption;
    button_->SetCaption(ToQString(caption));
}

void PushButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    button_->setDefault(isDefault);
}

void PushButton::Push() {
    // click() bypasses mousePressEvent, so the double-click guard does not apply here.
    if (Shown() && Enabled())
        button_->click();
}
