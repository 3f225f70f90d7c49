/*
 * Reads what Qt's accessibility layer reports for a window's frame, for a control, or for the
 * headings and cells of a list, and turns each interface into plain facts that tests can compare.
 * Every path ends in FactsOf, which copies text, a role word and state bits. List queries first go
 * through TableOf, which forces the pending layout so the table interface counts current rows and
 * columns.
 */
#include "tests/support/gui/Accessibility.h"

#include "platform/gui/Control.h"
#include "platform/gui/Window.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QWidget>

#include <map>

namespace {

std::string RoleName(QAccessible::Role role) {
    static const std::map<QAccessible::Role, std::string> names = {
        {QAccessible::Window, "window"},
        {QAccessible::Dialog, "dialog"},
        {QAccessible::Separator, "separator"},
        {QAccessible::StaticText, "label"},
        {QAccessible::Button, "push button"},
        {QAccessible::RadioButton, "radio button"},
        {QAccessible::ProgressBar, "progress bar"},
        {QAccessible::List, "list"},
        {QAccessible::Tree, "tree"},
        {QAccessible::Cell, "cell"},
        {QAccessible::TreeItem, "cell"},
        {QAccessible::ColumnHeader, "column header"},
    };
    const auto found = names.find(role);
    // A role missing from the map comes back as its number, so a role value of 42 gives "42".
    return found != names.end() ? found->second : std::to_string(static_cast<int>(role));
}

AccessibleFacts FactsOf(QAccessibleInterface* seen) {
    AccessibleFacts facts;
    // A null interface gives the struct's defaults: empty strings, an empty role and every flag
    // false.
    if (!seen)
        return facts;
    facts.name = seen->text(QAccessible::Name).toStdString();
    facts.description = seen->text(QAccessible::Description).toStdString();
    facts.role = RoleName(seen->role());
    const QAccessible::State state = seen->state();
    facts.checkable = state.checkable;
    facts.checked = state.checked;
    facts.selected = state.selected;
    facts.focused = state.focused;
    facts.modal = state.modal;
    return facts;
}

// The list as laid out, as the screen reader finds it once the program is idle.
QAccessibleTableInterface* TableOf(const Control& list) {
    // Only item views get a forced layout; other widgets are queried as they stand.
    if (auto* view = qobject_cast<QAbstractItemView*>(list.Widget()))
        view->doItemsLayout();
    QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(list.Widget());
    // No interface, or one without table support, gives nullptr, and both callers then return
    // empty results.
    return seen ? seen->tableInterface() : nullptr;
}

} // namespace

AccessibleFacts AccessibleOf(const Window& window) {
    return FactsOf(QAccessible::queryAccessibleInterface(window.FrameWidget()));
}

AccessibleFacts AccessibleOf(const Control& control) {
    return FactsOf(QAccessible::queryAccessibleInterface(control.Widget()));
}

std::vector<std::string> AccessibleHeadings(const Control& list) {
    std::vector<std::string> headings;
    if (QAccessibleTableInterface* table = TableOf(list))
        for (int column = 0; column < table->columnCount(); ++column)
            headings.push_back(table->columnDescription(column).toStdString());
    return headings;
}

std::vector<std::vector<AccessibleFacts>> AccessibleCells(const Control& list) {
    std::vector<std::vector<AccessibleFacts>> rows;
    if (QAccessibleTableInterface* table = TableOf(list))
        for (int row = 0; row < table->rowCount(); ++row) {
            std::vector<AccessibleFacts> cells;
            for (int column = 0; column < table->columnCount(); ++column)
                cells.push_back(FactsOf(table->cellAt(row, column)));
            rows.push_back(cells);
        }
    return rows;
}
