/*
 * Ties the application object to the Qt event loop. The constructor makes sure a Qt application
 * exists, records itself as the global application, and routes uncaught exceptions to an alert
 * that ends the program. Run posts Event_Open so that it runs once the loop has started, and menu
 * commands are dispatched by item name to handlers, each run under the cooperative guard. Quit
 * lets any window refuse; EndApplication closes all windows, leaves the loop if it is running, and
 * calls the quit hook. The hooks live in function-local statics, so they exist before any
 * application object does.
 */
#include "platform/gui/Application.h"

#include "platform/gui/ExceptionName.h"
#include "platform/gui/HandlerGuard.h"
#include "platform/gui/MenuBar.h"
#include "platform/gui/MessageDialog.h"
#include "platform/gui/QtApplication.h"
#include "platform/gui/Window.h"
#include "platform/threads/Cooperative.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

namespace {

// The most recently constructed application; a destructor clears it only while it still points at
// that object.
Application* gApplication = nullptr;

std::function<void()>& QuitHook() {
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& BeepHook() {
    static std::function<void()> hook;
    return hook;
}

// The framework's answer to an exception that nothing caught: say so and end.
void AlertAndEnd(std::exception_ptr error) {
    // An exception raised while the alert is up returns at once instead of stacking a second
    // alert.
    static bool alerting = false;
    if (alerting)
        return;
    alerting = true;
    MessageDialog alert;
    alert.SetIcon(MessageDialog::kStopIcon);
    alert.SetMessage(String("An exception of class ") + String(ExceptionClassName(error)) +
                     String(" was not handled. The application must shut down."));
    alert.ShowModal();
    alerting = false;
    EndApplication();
}

} // namespace

Application::Application() {
    EnsureQtApplication();
    gApplication = this;
    coop::SetUnhandledExceptionHandler(AlertAndEnd);
}

Application::~Application() {
    Window::CloseAll();
    if (gApplication == this)
        gApplication = nullptr;
}

Application* TheApplication() {
    return gApplication;
}

int Application::Run() {
    running_ = true;
    // A zero-delay single shot is delivered only once exec is processing events, so Event_Open
    // runs inside the loop.
    QTimer::singleShot(0, QApplication::instance(),
                       [this] { coop::Guard([this] { Event_Open(); }); });
    const int exitCode = QApplication::exec();
    running_ = false;
    // Windows still open when the loop has ended are closed before Run returns.
    Window::CloseAll();
    return exitCode;
}

void Application::SetMenuBar(std::shared_ptr<MenuBar> bar) {
    menuBar_ = std::move(bar);
    InstallAppMenuBar();
}

void Application::InstallAppMenuBar() {
#ifdef Q_OS_MACOS
    // A menu bar without a parent is the one shown while no window has its own.
    static QMenuBar* applicationBar = new QMenuBar(nullptr);
    applicationBar->clear();
    if (menuBar_)
        menuBar_->ShowIn(applicationBar);
#endif
}

void Application::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
    menuHandlers_[itemName] = std::move(handler);
}

bool Application::HandleMenuCommand(const std::string& itemName) {
    const auto found = menuHandlers_.find(itemName);
    if (found == menuHandlers_.end())
        return false;
    // A copy, so the handler stays alive even if it replaces or removes its own entry in
    // menuHandlers_ while it runs.
    const std::function<bool()> handler = found->second;
    // A handler that throws has been reported; nothing else is to act on the command.
    return GuardedAnswer<bool>(handler, true);
}

void Application::EnableMenuItems() {
    coop::Guard([this] { Event_EnableMenuItems(); });
}

void Application::SetQuitHook(std::function<void()> hook) {
    QuitHook() = std::move(hook);
}

void Quit() {
    // The first window that cancels stops the quit, and windows asked before it stay open.
    for (const auto& window : Window::OpenWindows())
        if (window->CancelClose(true))
            return;
    EndApplication();
}

void EndApplication() {
    Window::CloseAll();
    // When no loop is running, for example before Run, only the windows close and the hook runs.
    if (gApplication && gApplication->running_)
        QCoreApplication::exit(0);
    if (const auto hook = QuitHook())
        hook();
}

void Beep() {
    if (const auto& hook = BeepHook())
        hook();
    else
        QApplication::beep();
}

void SetBeepHook(std::function<void()> hook) {
    BeepHook() = std::move(hook);
}
