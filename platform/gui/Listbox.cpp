/*
 * Wraps a ListModel in a ListView and turns the view's signals into the control's events. The
 * user's checks, expansions and selection changes are queued to the event loop through
 * SignalContext, so the handlers run after Qt's input handling has returned. While OnExpandRow
 * runs, Expand keeps an ExpandScope for the calling cooperative thread, and Add looks that scope
 * up to choose the parent of each new row; Collapse and DeleteAllRows null a scope's row so later
 * adds are dropped. selected_ holds the last reported selection so OnChange fires only on a real
 * change. ShowStateAgain restores expansion and selection after the model is reset.
 */
#include "platform/gui/Listbox.h"

#include "platform/gui/ColumnWidths.h"
#include "platform/gui/HandlerGuard.h"
#include "platform/gui/LayoutFont.h"
#include "platform/gui/ListModel.h"
#include "platform/gui/ListView.h"
#include "platform/threads/Cooperative.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>

#include <algorithm>

namespace {

// The cooperative thread running now (null on the event loop's own stack):
// an expand's handler runs on the thread that raised it.
const void* CurrentCaller() {
    return coop::CurrentThreadKey();
}

// True when `row` lies somewhere below `ancestor` (not when it is `ancestor`).
bool IsUnder(const ListRow* row, const ListRow* ancestor) {
    // Starts at the row's parent and walks up; a null row gives false. With C under B under A,
    // IsUnder(C, A) is true and IsUnder(A, A) is false.
    for (row = row ? row->parent : nullptr; row; row = row->parent)
        if (row == ancestor)
            return true;
    return false;
}

} // namespace

Listbox::Listbox(Window& window, std::string name)
    : Control(window, std::move(name)), view_(new ListView(ContentWidget())),
      model_(new ListModel) {
    // With the view as its QObject parent, the model is deleted along with the view.
    model_->setParent(view_);
    view_->setModel(model_);
    view_->setHeaderHidden(true);
    view_->setRootIsDecorated(false);
    // Rows stay unexpandable by the user until SetHierarchical turns this on.
    view_->setItemsExpandable(false);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setUniformRowHeights(true);
    view_->header()->setStretchLastSection(false);
    Attach(view_);

    view_->paintCellBackground = [this](QPainter& painter, const QRect& cell,
                                        const QModelIndex& index) {
        return PaintCellBackground(painter, cell, index);
    };
    view_->onViewportResized = [this] { ApplyColumnWidths(); };

    // The view reports the user's actions from inside its own input handling;
    // the events are raised from the event loop once that has returned.
    model_->onUserCheck = [this](const QModelIndex& index) {
        // A persistent index follows its row when rows above it are inserted or removed before the
        // queued call runs, and it turns invalid if the row goes. The receiving methods check for
        // that.
        const QPersistentModelIndex cell(index);
        QMetaObject::invokeMethod(
            SignalContext(), [this, cell] { UserChangedCheck(cell); }, Qt::QueuedConnection);
    };
    const auto toggled = [this](const QModelIndex& index) {
        const QPersistentModelIndex row(index);
        QMetaObject::invokeMethod(
            SignalContext(), [this, row] { UserToggledExpansion(row); }, Qt::QueuedConnection);
    };
    // One handler serves both signals. It reads the view's current state, so it need not know
    // which signal fired.
    QObject::connect(view_, &QTreeView::expanded, SignalContext(), toggled);
    QObject::connect(view_, &QTreeView::collapsed, SignalContext(), toggled);
    QObject::connect(
        view_->selectionModel(), &QItemSelectionModel::selectionChanged, SignalContext(), [this] {
            QMetaObject::invokeMethod(
                SignalContext(), [this] { SelectionMayHaveChanged(); }, Qt::QueuedConnection);
        });
}

// The callbacks capture this and could outlive the control inside the view, so they are cleared
// here.
Listbox::~Listbox() {
    // Qt deletes the view later, after this control has gone.
    view_->paintCellBackground = nullptr;
    view_->onViewportResized = nullptr;
    model_->onUserCheck = nullptr;
}

void Listbox::DeleteAllRows() {
    // Running expands lose their row, so their handlers' later adds are dropped instead of
    // touching freed rows. lastAdded_ is cleared for the same reason before the model frees the
    // rows.
    for (ExpandScope* scope : expanding_)
        scope->row = nullptr;
    lastAdded_ = nullptr;
    model_->Clear();
    SelectionMayHaveChanged();
}

void Listbox::AddRow(const String& text) {
    Add(text, false);
}

void Listbox::AddFolder(const String& text) {
    Add(text, true);
}

void Listbox::Add(const String& text, bool folder) {
    ListRow* parent = nullptr;
    // Only the caller that raised a running expand adds under its row. Other cooperative threads
    // find no scope and add at the top level. A scope whose row is gone drops the row and makes
    // LastIndex -1.
    if (const ExpandScope* scope = ScopeOf(CurrentCaller())) {
        if (!scope->row) {
            lastAdded_ = nullptr;
            return;
        }
        parent = scope->row;
    }
    lastAdded_ = model_->Append(parent, text, folder);
}

int Listbox::LastIndex() const {
    return lastAdded_ ? lastAdded_->displayIndex : -1;
}

int Listbox::ListCount() const {
    return model_->DisplayCount();
}

int Listbox::ListIndex() const {
    const ListRow* row = SelectedRow();
    return row ? row->displayIndex : -1;
}

// A number out of range other than -1 leaves the selection as it is, yet the change check still
// runs.
void Listbox::SetListIndex(int row) {
    QItemSelectionModel* selection = view_->selectionModel();
    if (row == -1) {
        selection->clear();
    } else if (const ListRow* target = model_->RowAt(row)) {
        const QModelIndex index = model_->IndexOf(target);
        selection->setCurrentIndex(index,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view_->scrollTo(index);
    }
    SelectionMayHaveChanged();
}

const ListCell* Listbox::CellAt(int row, int column) const {
    const ListRow* target = model_->RowAt(row);
    return target ? model_->Cell(target, column) : nullptr;
}

String Listbox::Cell(int row, int column) const {
    const ListCell* cell = CellAt(row, column);
    return cell ? cell->text : String();
}

void Listbox::SetCell(int row, int column, const String& text) {
    if (ListRow* target = model_->RowAt(row))
        model_->SetText(target, column, text);
}

bool Listbox::CellCheck(int row, int column) const {
    const ListCell* cell = CellAt(row, column);
    return cell && cell->checked;
}

void Listbox::SetCellCheck(int row, int column, bool checked) {
    if (ListRow* target = model_->RowAt(row))
        model_->SetChecked(target, column, checked);
}

int Listbox::CellType(int row, int column) const {
    const ListCell* cell = CellAt(row, column);
    return cell ? cell->type : 0;
}

void Listbox::SetCellType(int row, int column, int type) {
    if (ListRow* target = model_->RowAt(row))
        model_->SetType(target, column, type);
}

bool Listbox::Expanded(int row) const {
    const ListRow* target = model_->RowAt(row);
    return target && target->expanded;
}

void Listbox::SetExpanded(int row, bool expanded) {
    ListRow* target = model_->RowAt(row);
    // Rows that are not folders, and rows already in the requested state, are ignored, so
    // OnExpandRow fires once per expand.
    if (!target || !target->folder || target->expanded == expanded)
        return;
    if (expanded)
        Expand(target);
    else
        Collapse(target);
}

void Listbox::Expand(ListRow* row) {
    // The flag and the view are updated before the handler runs. The expanded signal the view
    // emits is then queued, and it finds the row already expanded, so the handler is not raised
    // twice.
    row->expanded = true;
    view_->expand(model_->IndexOf(row));
    // The scope lives in this stack frame and is found by address. A nested expand pushes its
    // scope after this one, and ScopeOf picks the innermost. The handler receives the row's number
    // as it stands when it is raised.
    ExpandScope scope{row, CurrentCaller()};
    expanding_.push_back(&scope);
    if (OnExpandRow)
        Raise([handler = OnExpandRow, number = row->displayIndex] { handler(number); });
    expanding_.erase(std::find(expanding_.begin(), expanding_.end(), &scope));
}

void Listbox::Collapse(ListRow* row) {
    row->expanded = false;
    // Every running expand that fills this row, or a row beneath it, loses its row before
    // RemoveChildren frees those rows.
    for (ExpandScope* scope : expanding_)
        if (scope->row == row || IsUnder(scope->row, row))
            scope->row = nullptr;
    if (IsUnder(lastAdded_, row))
        lastAdded_ = nullptr;
    // Qt would move the selection of a removed row to a neighbour; the
    // framework leaves no row selected instead.
    if (IsUnder(selected_, row) || IsUnder(model_->RowOf(view_->currentIndex()), row))
        view_->selectionModel()->clear();
    // The children are removed from the model before the view collapses, so the view never shows
    // the freed rows.
    model_->RemoveChildren(row);
    view_->collapse(model_->IndexOf(row));
    SelectionMayHaveChanged();
}

Listbox::ExpandScope* Listbox::ScopeOf(const void* caller) const {
    // The search runs from the innermost scope, so a nested expand on the same caller gets its own
    // row.
    const auto scope = std::find_if(expanding_.rbegin(), expanding_.rend(),
                                    [caller](const ExpandScope* s) { return s->caller == caller; });
    return scope == expanding_.rend() ? nullptr : *scope;
}

void Listbox::UserToggledExpansion(const QPersistentModelIndex& index) {
    if (!index.isValid())
        return;
    ListRow* row = model_->RowOf(index);
    const bool shown = view_->isExpanded(index);
    // When code made the change, the row's flag already matches the view, so nothing happens.
    if (!row->folder || row->expanded == shown)
        return;
    if (shown)
        Expand(row);
    else
        Collapse(row);
}

void Listbox::UserChangedCheck(const QPersistentModelIndex& index) {
    if (!index.isValid() || !OnCellAction)
        return;
    // The row number and list column are read when the queued call runs, not when the user
    // clicked.
    Raise([handler = OnCellAction, row = model_->RowOf(index)->displayIndex,
           column = model_->ListColumnOf(index)] { handler(row, column); });
}

const ListRow* Listbox::SelectedRow() const {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    return rows.isEmpty() ? nullptr : model_->RowOf(rows.first());
}

void Listbox::SelectionMayHaveChanged() {
    const ListRow* now = SelectedRow();
    // Repeated calls after changes that leave the same row selected raise nothing.
    if (now == selected_)
        return;
    selected_ = now;
    if (OnChange)
        Raise(OnChange);
}

bool Listbox::PaintCellBackground(QPainter& painter, const QRect& cell, const QModelIndex& index) {
    if (!OnCellBackgroundPaint)
        return false;
    Graphics g(painter, cell);
    // The handler runs through GuardedAnswer, which gives false as the fallback, so the list then
    // draws the cell as usual.
    return GuardedAnswer<bool>(
        [&g, handler = OnCellBackgroundPaint, row = model_->RowOf(index)->displayIndex,
         column = model_->ListColumnOf(index)] { return handler(g, row, column); },
        false);
}

int Listbox::ColumnCount() const {
    return model_->ColumnCount();
}

void Listbox::SetColumnCount(int count) {
    // Resetting the model makes the view forget its expansion and selection, and the shown columns
    // depend on the count. This is why the state is restored and the widths are applied again.
    model_->SetColumnCount(count);
    ShowStateAgain();
    ApplyColumnWidths();
    SelectionMayHaveChanged();
}

void Listbox::SetColumnWidths(const String& widths) {
    columnWidths_ = widths;
    ApplyColumnWidths();
}

String Listbox::Heading(int column) const {
    return model_->Heading(column);
}

void Listbox::SetHeading(int column, const String& heading) {
    model_->SetHeading(column, heading);
}

void Listbox::ApplyColumnWidths() {
    const std::string text = columnWidths_.ToUTF8();
    const std::vector<int> shown = ShownColumnsFor(text, ColumnCount());
    // A change in the set of shown columns resets the model, so the view's state is restored.
    if (model_->SetShownColumns(shown))
        ShowStateAgain();
    const std::vector<int> widths =
        ColumnWidthsFor(text, ColumnCount(), view_->viewport()->width());
    // Widths are indexed by list column, while sections are indexed by view place. With shown {0,
    // 3}, section 1 gets widths[3].
    for (int place = 0; place < static_cast<int>(shown.size()); ++place)
        view_->header()->resizeSection(place, widths[shown[place]]);
}

void Listbox::ShowStateAgain() {
    // Parents come before their children in shown_, so each row's parent is already expanded by
    // the time the row itself is expanded again.
    for (int i = 0; i < model_->DisplayCount(); ++i)
        if (const ListRow* row = model_->RowAt(i); row->expanded)
            view_->expand(model_->IndexOf(row));
    if (selected_)
        view_->selectionModel()->setCurrentIndex(model_->IndexOf(selected_),
                                                 QItemSelectionModel::ClearAndSelect |
                                                     QItemSelectionModel::Rows);
}

void Listbox::SetHierarchical(bool hierarchical) {
    hierarchical_ = hierarchical;
    view_->setRootIsDecorated(hierarchical);
    view_->setItemsExpandable(hierarchical);
}

void Listbox::SetHasHeading(bool hasHeading) {
    hasHeading_ = hasHeading;
    view_->setHeaderHidden(!hasHeading);
    ApplyAccessibleTexts();
}

// A list without headings names its column as the list is named.
void Listbox::ApplyAccessibleTexts() {
    Control::ApplyAccessibleTexts();
    // Runs after Control's own texts, so the AccessibleName passed on is the current one.
    model_->SetUnheadedName(hasHeading_ ? String() : AccessibleName());
}

void Listbox::SetTextSize(double points) {
    textSize_ = points;
    view_->setFont(LayoutFont(points));
}
