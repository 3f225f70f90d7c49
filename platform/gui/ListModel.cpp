/*
 * Keeps a tree of ListRow objects under a hidden root_, plus a flat vector shown_ of every row in
 * display order, and presents the tree to Qt through the QAbstractItemModel overrides. Each
 * QModelIndex carries its ListRow as the internal pointer, the row's place among its siblings as
 * the row, and a place in shownColumns_ as the column; ListColumnOf and CellIndex translate
 * between those places and the list's own columns. Append and RemoveChildren change the tree and
 * shown_ between Qt's begin/end notifications, then call Renumber so that each row's displayIndex
 * matches its slot in shown_.
 */
#include "platform/gui/ListModel.h"

#include "platform/gui/Listbox.h"
#include "platform/gui/QtText.h"

#include <algorithm>

namespace {

// Stores the framework's text together with its QString form, so data() returns the stored string
// instead of converting it on every call.
void Write(ListCell& cell, const String& text) {
    cell.text = text;
    cell.shown = ToQString(text);
}

// For a count of 3 this gives {0, 1, 2}: every list column shown, in its own order.
std::vector<int> AllColumns(int count) {
    std::vector<int> columns(count);
    for (int column = 0; column < count; ++column)
        columns[column] = column;
    return columns;
}

// Qt's bridge to the desktop's screen readers does not pass on that a cell
// can be ticked, so an unticked one would be read as its name alone: the
// tick is said in words, in the language of the interface.
QString TickInWords(bool checked) {
    return checked ? QStringLiteral("チェックあり") : QStringLiteral("チェックなし");
}

} // namespace

// Numbers out of range, negative ones included, give nullptr instead of reading past shown_.
ListRow* ListModel::RowAt(int displayIndex) const {
    if (displayIndex < 0 || displayIndex >= DisplayCount())
        return nullptr;
    return shown_[displayIndex];
}

ListRow* ListModel::RowOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<ListRow*>(index.internalPointer()) : nullptr;
}

// The hidden root and nullptr both map to the invalid index, which Qt takes as the top level.
QModelIndex ListModel::IndexOf(const ListRow* row) const {
    if (!row || row == &root_)
        return {};
    return createIndex(row->childIndex, 0, const_cast<ListRow*>(row));
}

// Finds the view place of a list column: with shownColumns_ {2, 0}, list column 0 is at place 1. A
// hidden column gives an invalid index.
QModelIndex ListModel::CellIndex(const ListRow* row, int column) const {
    const auto place = std::find(shownColumns_.begin(), shownColumns_.end(), column);
    if (!row || row == &root_ || place == shownColumns_.end())
        return {};
    return createIndex(row->childIndex, static_cast<int>(place - shownColumns_.begin()),
                       const_cast<ListRow*>(row));
}

// The reverse of CellIndex: with shownColumns_ {2, 0}, place 1 gives list column 0. A place
// outside shownColumns_ gives -1.
int ListModel::ListColumnOf(const QModelIndex& index) const {
    const int place = index.column();
    return place >= 0 && place < ShownColumnCount() ? shownColumns_[place] : -1;
}

const ListCell* ListModel::CellOf(const QModelIndex& index) const {
    return index.isValid() ? Cell(RowOf(index), ListColumnOf(index)) : nullptr;
}

// The new row goes into shown_ just past the owner's last shown descendant, so it follows its
// earlier siblings and their subtrees. For example, an owner at 3 whose child at 4 has a child at
// 5 gives position 6. Renumber then shifts the new row and every row below it.
ListRow* ListModel::Append(ListRow* parent, const String& text, bool folder) {
    ListRow* owner = parent ? parent : &root_;
    const int position = EndOfSubtree(owner);
    const int childIndex = static_cast<int>(owner->children.size());

    // Qt requires this notice before children changes, so that views still see the old count while
    // they prepare.
    beginInsertRows(IndexOf(owner), childIndex, childIndex);
    auto row = std::make_unique<ListRow>();
    row->folder = folder;
    row->parent = owner;
    row->childIndex = childIndex;
    row->cells.resize(1);
    Write(row->cells[0], text);
    ListRow* added = row.get();
    owner->children.push_back(std::move(row));
    shown_.insert(shown_.begin() + position, added);
    Renumber(position);
    endInsertRows();
    return added;
}

// A row's descendants fill one unbroken run of shown_, from just below the row up to EndOfSubtree,
// so a single erase removes all of them. Qt is told only of the direct children, since
// grandchildren go with their parents.
void ListModel::RemoveChildren(ListRow* row) {
    if (row->children.empty())
        return;
    const int first = row->displayIndex + 1;
    const int end = EndOfSubtree(row);

    beginRemoveRows(IndexOf(row), 0, static_cast<int>(row->children.size()) - 1);
    shown_.erase(shown_.begin() + first, shown_.begin() + end);
    row->children.clear();
    Renumber(first);
    endRemoveRows();
}

// A reset is used instead of row removals because every row goes. The rows are destroyed when
// root_'s owning children are cleared.
void ListModel::Clear() {
    beginResetModel();
    shown_.clear();
    root_.children.clear();
    endResetModel();
}

// Counts below 1 become 1, so column 0 always exists for each row's text. A change resets the
// model and shows every column again, which drops any earlier SetShownColumns choice.
void ListModel::SetColumnCount(int count) {
    count = std::max(count, 1);
    if (count == columnCount_)
        return;
    beginResetModel();
    columnCount_ = count;
    shownColumns_ = AllColumns(count);
    headings_.resize(count);
    endResetModel();
}

// Out-of-range columns are dropped first, so the comparison and the stored set hold only valid
// list columns. Duplicates are kept.
bool ListModel::SetShownColumns(std::vector<int> columns) {
    std::erase_if(columns, [this](int column) { return column < 0 || column >= columnCount_; });
    if (columns == shownColumns_)
        return false;
    beginResetModel();
    shownColumns_ = std::move(columns);
    endResetModel();
    return true;
}

String ListModel::Heading(int column) const {
    return column >= 0 && column < static_cast<int>(headings_.size()) ? headings_[column]
                                                                      : String();
}

void ListModel::SetHeading(int column, const String& heading) {
    if (column < 0 || column >= columnCount_)
        return;
    // headings_ starts empty even though column 0 exists, so it is grown here before being
    // written.
    headings_.resize(columnCount_);
    headings_[column] = heading;
    const auto place = std::find(shownColumns_.begin(), shownColumns_.end(), column);
    // Only a shown column has a header section to refresh.
    if (place != shownColumns_.end()) {
        const int section = static_cast<int>(place - shownColumns_.begin());
        emit headerDataChanged(Qt::Horizontal, section, section);
    }
}

// The row must not be null. A cell never written, which lies past row->cells, gives nullptr. So
// does a stored cell past a column count that has since shrunk.
const ListCell* ListModel::Cell(const ListRow* row, int column) const {
    if (column < 0 || column >= columnCount_ || column >= static_cast<int>(row->cells.size()))
        return nullptr;
    return &row->cells[column];
}

void ListModel::SetText(ListRow* row, int column, const String& text) {
    if (ListCell* cell = WritableCell(row, column)) {
        Write(*cell, text);
        CellChanged(row, column);
    }
}

// Only a real change notifies the view, so setting the same state twice emits nothing.
void ListModel::SetChecked(ListRow* row, int column, bool checked) {
    ListCell* cell = WritableCell(row, column);
    if (cell && cell->checked != checked) {
        cell->checked = checked;
        CellChanged(row, column);
    }
}

void ListModel::SetType(ListRow* row, int column, int type) {
    ListCell* cell = WritableCell(row, column);
    if (cell && cell->type != type) {
        cell->type = type;
        CellChanged(row, column);
    }
}

// Writing column 3 on a row with one cell grows cells to 4. Columns 1 and 2 take default values,
// and from then on Cell reports them as present.
ListCell* ListModel::WritableCell(ListRow* row, int column) {
    if (column < 0 || column >= columnCount_)
        return nullptr;
    if (column >= static_cast<int>(row->cells.size()))
        row->cells.resize(column + 1);
    return &row->cells[column];
}

// A cell in a hidden column changes silently. Showing the column later goes through
// SetShownColumns, which resets the model, so the view reads the new value then.
void ListModel::CellChanged(const ListRow* row, int column) {
    const QModelIndex index = CellIndex(row, column);
    if (index.isValid())
        emit dataChanged(index, index);
}

// Follows the last child down to the deepest last descendant, whose slot is the last one under the
// row in shown_. With no children, the end is just past the row itself.
int ListModel::EndOfSubtree(const ListRow* row) {
    while (!row->children.empty())
        row = row->children.back().get();
    return row->displayIndex + 1;
}

// Rows before `from` keep their numbers, so an insert or removal costs time only for the rows
// below it.
void ListModel::Renumber(int from) {
    for (int i = from; i < DisplayCount(); ++i)
        shown_[i]->displayIndex = i;
}

// As in Qt tree models, only column 0 of a parent has children. The internal pointer is the child
// row itself.
QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const {
    const ListRow* owner = parent.isValid() ? RowOf(parent) : &root_;
    if (parent.column() > 0 || row < 0 || row >= static_cast<int>(owner->children.size()) ||
        column < 0 || column >= ShownColumnCount())
        return {};
    return createIndex(row, column, owner->children[row].get());
}

QModelIndex ListModel::parent(const QModelIndex& child) const {
    const ListRow* row = RowOf(child);
    return row ? IndexOf(row->parent) : QModelIndex();
}

int ListModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    const ListRow* owner = parent.isValid() ? RowOf(parent) : &root_;
    return static_cast<int>(owner->children.size());
}

int ListModel::columnCount(const QModelIndex&) const {
    return ShownColumnCount();
}

// A folder reports children even while it is collapsed and has none. This makes the view draw a
// disclosure triangle, which the user can open to raise the expand.
bool ListModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return !root_.children.empty();
    const ListRow* row = RowOf(parent);
    return parent.column() == 0 && (row->folder || !row->children.empty());
}

// Display text is given for every cell. The check state and its spoken description are given only
// for check box cells.
QVariant ListModel::data(const QModelIndex& index, int role) const {
    const ListCell* cell = CellOf(index);
    if (!cell)
        return {};
    if (role == Qt::DisplayRole)
        return cell->shown;
    if (cell->type != Listbox::TypeCheckbox)
        return {};
    if (role == Qt::CheckStateRole)
        return cell->checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::AccessibleDescriptionRole)
        return TickInWords(cell->checked);
    return {};
}

void ListModel::SetUnheadedName(const String& name) {
    unheadedName_ = name;
    if (ShownColumnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, ShownColumnCount() - 1);
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= ShownColumnCount())
        return {};
    // A heading left empty falls back to unheadedName_, so no column is announced without a name
    // when the list has one.
    const String heading = Heading(shownColumns_[section]);
    return ToQString(heading.IsEmpty() ? unheadedName_ : heading);
}

// After storing the new state, onUserCheck receives the same index so the list can raise its
// event. Checks set from code call SetChecked directly and never pass through here.
bool ListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid())
        return false;
    ListRow* row = RowOf(index);
    const ListCell* cell = CellOf(index);
    if (!cell || cell->type != Listbox::TypeCheckbox)
        return false;
    SetChecked(row, ListColumnOf(index), value.toInt() == Qt::Checked);
    if (onUserCheck)
        onUserCheck(index);
    return true;
}

// Rows that are not folders are marked as never having children, so the view need not ask. Check
// box cells become user-checkable, which is what lets the view call setData.
Qt::ItemFlags ListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ListRow* row = RowOf(index);
    if (!row->folder)
        flags |= Qt::ItemNeverHasChildren;
    const ListCell* cell = CellOf(index);
    if (cell && cell->type == Listbox::TypeCheckbox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
