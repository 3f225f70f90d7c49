#include "scripts/demo/WindowPicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <stdexcept>

#include "platform/gui/Window.h"

namespace demo {

namespace {

constexpr qint64 kSettleLimitMs = 2000;
// Time for the window manager to draw the frames of windows just shown.
constexpr qint64 kFramingMs = 300;
constexpr int kPassMs = 20;

bool DrawingHeldBack(const std::vector<const Window*>& windows) {
    for (const Window* window : windows)
        for (const QWidget* widget : window->FrameWidget()->findChildren<QWidget*>())
            if (!widget->updatesEnabled())
                return true;
    return false;
}

bool NotYetOnScreen(const std::vector<const Window*>& windows) {
    for (const Window* window : windows) {
        const QWindow* shown = window->FrameWidget()->windowHandle();
        if (shown == nullptr || !shown->isExposed())
            return true;
    }
    return false;
}

// Whatever a step changed is laid out and painted first, once a view that
// holds its drawing back while its rows change draws again (a view held back
// is grabbed black) and the window manager has framed and mapped each window.
void Settle(const std::vector<const Window*>& windows) {
    QElapsedTimer waited;
    waited.start();
    do
        QApplication::processEvents(QEventLoop::AllEvents, kPassMs);
    while ((DrawingHeldBack(windows) || NotYetOnScreen(windows) || waited.elapsed() < kFramingMs) &&
           waited.elapsed() < kSettleLimitMs);
}

} // namespace

void SaveWindowPicture(const std::vector<const Window*>& windows, const std::string& path) {
    Settle(windows);
    QRect shown;
    for (const Window* window : windows)
        shown |= window->FrameWidget()->frameGeometry();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = shown & screen->geometry();
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (picture.isNull() || !picture.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

} // namespace demo
