/*
 * Records window shows and hides by installing an application-wide event filter for as long as the
 * ShowLog lives. The filter appends one line per Show or Hide event on a top-level widget and
 * never consumes the event.
 */
#include "tests/support/gui/ShowLog.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

class ShowLog::Filter : public QObject {
public:
    std::vector<std::string> entries;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* window = qobject_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        if (!window || !window->isWindow() || (type != QEvent::Show && type != QEvent::Hide))
            return false;
        // The accessible name wins; the title is used only when that name is empty.
        const QString name =
            window->accessibleName().isEmpty() ? window->windowTitle() : window->accessibleName();
        const char* what = type == QEvent::Hide                       ? "hidden"
                           : window->windowModality() == Qt::NonModal ? "shown"
                                                                      : "shown modal";
        entries.push_back(name.toStdString() + ": " + what);
        // Returning false lets every event reach its widget as usual.
        return false;
    }
};

ShowLog::ShowLog() : filter_(std::make_unique<Filter>()) {
    QApplication::instance()->installEventFilter(filter_.get());
}

ShowLog::~ShowLog() {
    QApplication::instance()->removeEventFilter(filter_.get());
}

const std::vector<std::string>& ShowLog::Entries() const {
    return filter_->entries;
}
