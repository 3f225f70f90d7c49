#include "platform/gui/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

// The bar's own entry for a menu, which opens the menu that every bar shares:
// a screen reader finds each entry on its bar, where an entry shared by the
// bars would be told on the first bar that showed it.
void AddEntry(QMenuBar* bar, QAction* menu) {
    auto* entry = new QAction(bar);
    const auto follow = [entry, menu] {
        entry->setText(menu->text());
        entry->setEnabled(menu->isEnabled());
        entry->setVisible(menu->isVisible());
    };
    follow();
    QObject::connect(menu, &QAction::changed, entry, follow);
    entry->setMenu(menu->menu());
    bar->addAction(entry);
}

} // namespace

MenuBar::MenuBar() = default;

void MenuBar::ShowIn(QMenuBar* bar) {
    for (int i = 0; i < Count(); ++i) {
        MenuItem& menu = *Item(i);
        menu.EnsureMenu();
        AddEntry(bar, menu.Action());
    }
    if (std::find(shownIn_.begin(), shownIn_.end(), bar) != shownIn_.end())
        return;
    shownIn_.push_back(bar);
    // A window's bar goes with the window; forget it then.
    QObject::connect(bar, &QObject::destroyed, Action(), [this, bar] {
        shownIn_.erase(std::remove(shownIn_.begin(), shownIn_.end(), bar), shownIn_.end());
    });
}

void MenuBar::ChildAppended(MenuItem& menu) {
    menu.EnsureMenu();
    for (QMenuBar* bar : shownIn_)
        AddEntry(bar, menu.Action());
}
