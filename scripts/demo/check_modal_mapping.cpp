// Opens the disk and user picker and the About panel again and again as a
// user does, on the display it runs on, and asks the X server each time
// whether the window is mapped and stays so (xwininfo: "IsViewable"), as a
// desktop with a window manager shows it. The wizard runs on the new Mac of
// a demo world, the modals shown for real. Prints the figures; the exit
// status is 1 when any opening was not mapped. Run it under Xvfb with a
// window manager: scripts/check_modal_mapping.sh.

#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/AboutPanel.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "platform/gui/ModalScript.h"
#include "platform/gui/Window.h"
#include "platform/threads/EventLoop.h"
#include "scripts/demo/DemoSession.h"
#include "scripts/demo/DemoWorld.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/gui/UserActions.h"
#include "wizard/Window1.h"
#include "wizard/Window3.h"

namespace {

constexpr auto kMapLimit = std::chrono::milliseconds(3000);
constexpr auto kStep = std::chrono::milliseconds(20);
// Long enough for a window manager to act on a request that came late.
constexpr auto kSettle = std::chrono::milliseconds(150);

bool Viewable(const QWidget& window) {
    const std::string command = "xwininfo -id " + std::to_string(window.winId()) + " 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    if (!output)
        return false;
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, output.get()))
        text += buffer;
    return text.find("Map State: IsViewable") != std::string::npos;
}

// Lets the program run meanwhile, so that its requests reach the X server.
void RunFor(std::chrono::milliseconds time) {
    coop::RunEventLoopUntil([] { return false; }, static_cast<int>(time.count()));
}

// Mapped within the limit, and still mapped a moment later.
bool MappedAndStays(const QWidget& window) {
    for (auto waited = std::chrono::milliseconds(0); !Viewable(window); waited += kStep) {
        if (waited > kMapLimit)
            return false;
        RunFor(kStep);
    }
    RunFor(kSettle);
    return Viewable(window);
}

// The open window of class W, shown; nullptr while there is none.
template <class W> W* ShownWindow() {
    for (const auto& window : Window::OpenWindows())
        if (auto* found = dynamic_cast<W*>(window.get()); found && found->Visible())
            return found;
    return nullptr;
}

struct Figures {
    int openings = 0;
    int mapped = 0;
};

// Opens the modal window of class W by `open`, which returns once the window
// has been left; while it is shown, checks its mapping and leaves it by `leave`.
template <class W>
void OpenAndCheck(Figures& figures, const std::function<void()>& open,
                  const std::function<void(W&)>& leave) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        W* window = ShownWindow<W>();
        if (!window || seen)
            return;
        seen = true;
        poll.stop();
        if (MappedAndStays(*window->FrameWidget()))
            ++figures.mapped;
        leave(*window);
    });
    poll.start();
    open();
    ++figures.openings;
    if (!seen)
        throw std::runtime_error("the window did not show");
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::stoi(argv[1]) : 50;
    Figures picker, about;
    try {
        TemporaryFolder folder;
        const demo::DemoWorld world(folder.Path("demo"));
        world.Make(ASSISTANT_BUNDLE);
        demo::DemoSession session(world.NewMacOnNetwork());
        // Shown to the user, not answered by script.
        ModalScript::SetScripting(false);
        Window1& wizard = session.Wizard();
        auto& app = static_cast<App&>(*TheApplication());
        app.AddMenuHandler("AppleAbout", [&app] { return app._AppleAbout_Action(); });
        for (int i = 0; i < count; ++i) {
            OpenAndCheck<Window3>(
                picker, [&] { Click(*wizard.RadioButton2); },
                [](Window3& window) { Click(*window.PushButton1); });
            OpenAndCheck<AboutPanel>(
                about, [] { Choose(*MenuBar1::Instance()->FindItem("AppleAbout")); },
                [](AboutPanel& window) { PressKey(window, Key::Escape); });
        }
    } catch (const std::exception& error) {
        std::cerr << "check_modal_mapping: " << error.what() << "\n";
        return 1;
    }
    std::cout << "picker: " << picker.openings << " openings, " << picker.mapped << " mapped\n"
              << "About panel: " << about.openings << " openings, " << about.mapped << " mapped\n";
    return picker.mapped == picker.openings && about.mapped == about.openings ? 0 : 1;
}
