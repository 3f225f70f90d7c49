// The item list window: children made on expand, tick spreading, the tint
// of even rows, and the close box.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "gather/Window2.h"
#include "platform/gui/PushButton.h"
#include "tests/gather/GatheringTest.h"
#include "tests/support/gui/Accessibility.h"
#include "tests/support/gui/UserActions.h"

namespace {

// Fixture for the item list window. The base SetUp provides the wizard and the store, and the
// helpers write rows in the cell layout the gathering uses: column 0 a check box, column 1 the
// kind code, column 2 the store index or index list.
class ItemList : public GatheringTest {
protected:
    // The base SetUp must run first so that wizard exists before it is handed to the window. pWin1
    // can expire, and the last test of this file relies on that.
    void SetUp() override {
        GatheringTest::SetUp();
        window = Window2::Instance();
        window->pWin1 = wizard;
    }
    // Drops the fixture's hold on the window before the base tears down the wizard and the rest.
    void TearDown() override {
        window.reset();
        GatheringTest::TearDown();
    }

    // A record of the store for a new folder of that name.
    std::int32_t Record(const std::string& name, const char* kind) {
        // Returns the store index of the new record. Records count up from 0 in the order they are
        // made, so in the first test the sixth record made, the AD folder, gets index 5.
        return wizard->AddFIlist(Disk().Folder("Items/" + name), kind);
    }
    // A GroupRow as the gathering writes it.
    void AddGroup(const char* name, const char* indexList) {
        // Column 2 holds the colon-terminated index list; for example, "0:1:" names records 0 and
        // 1. Column 1 stays empty, as the expected rows show.
        List().AddFolder(name);
        List().SetCellType(List().LastIndex(), 0, Listbox::TypeCheckbox);
        List().SetCellCheck(List().LastIndex(), 0, true);
        List().SetCell(List().LastIndex(), 2, indexList);
    }
    void AddDocumentRow(const std::string& name) {
        // Makes its own record of kind DD, so it takes the next store index. It puts that single
        // index, not a list, in column 2, and the row is a plain row with nothing to expand.
        const std::int32_t index = Record(name, "DD");
        List().AddRow(String(name));
        List().SetCellType(List().LastIndex(), 0, Listbox::TypeCheckbox);
        List().SetCellCheck(List().LastIndex(), 0, true);
        List().SetCell(List().LastIndex(), 1, "DD");
        List().SetCell(List().LastIndex(), 2, Str(index));
    }
    // The user changes a check box: the list has set it, then raises CellAction.
    void UserSetsCheck(int row, bool checked) {
        // The check is set before the handler is called, the order the list itself uses, so the
        // handler reads the new state from the cell.
        List().SetCellCheck(row, 0, checked);
        window->Listbox1_CellAction(row, 0);
    }
    // The ticked flag of every shown row, children included, from top to bottom.
    std::vector<bool> Ticks() {
        std::vector<bool> ticks;
        for (const ShownRow& row : Rows())
            ticks.push_back(row.ticked);
        return ticks;
    }

    std::shared_ptr<Window2> window;
};

// The children follow the index list, not the order the records were made, so "5:1:0:..." puts
// record 5, the AD folder, first. Column 3 gets a label from the kind: AD and A share one, DD and
// D share another, and the unknown kind X gets none. Every child starts ticked.
TEST_F(ItemList, ExpandMakesTheChildrenInIndexListOrderWithTheirLabels) {
    for (const auto& [name, kind] :
         std::vector<std::pair<std::string, const char*>>{{"pref", "P"},
                                                          {"package", "A"},
                                                          {"support", "AS"},
                                                          {"documents", "DD"},
                                                          {"document", "D"},
                                                          {"folder", "AD"},
                                                          {"other", "X"}})
        Record(name, kind);
    AddGroup("Solvane II", "5:1:0:2:3:4:6:");
    List().SetExpanded(0, true);
    EXPECT_EQ(Rows(), (std::vector<ShownRow>{{"Solvane II", "", "5:1:0:2:3:4:6:", "", true},
                                             {"folder", "AD", "5", "アプリ", true},
                                             {"package", "A", "1", "アプリ", true},
                                             {"pref", "P", "0", "初期設定", true},
                                             {"support", "AS", "2", "App. Support", true},
                                             {"documents", "DD", "3", "書類", true},
                                             {"document", "D", "4", "書類", true},
                                             {"other", "X", "6", "", true}}));
}

// After expanding, the rows are the group at 0 and its children at 1 and 2. Unticking row 2,
// collapsing to one row and expanding again gives three ticks, so a child's tick is not remembered
// across a collapse.
TEST_F(ItemList, CollapseAndExpandMakeTheChildrenAnewAllTicked) {
    Record("app", "AD");
    Record("pref", "P");
    AddGroup("Kelmo", "0:1:");
    List().SetExpanded(0, true);
    UserSetsCheck(2, false);
    List().SetExpanded(0, false);
    EXPECT_EQ(List().ListCount(), 1);
    List().SetExpanded(0, true);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true}));
}

// Rows: Kelmo, its two children, a document, Brisko, its child, a document.
class TickSpreading : public ItemList {
protected:
    // Records 0 to 2 are made here, and the two document rows make records 3 and 4. The lower
    // group, at row 2, is expanded first, because expanding row 0 adds two rows and would move it
    // to row 4. The final rows are 0 group, 1 and 2 its children, 3 document, 4 group, 5 its child
    // and 6 document.
    void SetUp() override {
        ItemList::SetUp();
        Record("kelmo", "AD");
        Record("kelmo pref", "P");
        Record("brisko", "AD");
        AddGroup("Kelmo", "0:1:");
        AddDocumentRow("plans");
        AddGroup("Brisko", "2:");
        AddDocumentRow("notes");
        List().SetExpanded(2, true);
        List().SetExpanded(0, true);
    }
};

// Unticking row 0 clears rows 0 to 3 and stops at the group row at 4. Ticking it again brings all
// seven back.
TEST_F(TickSpreading, GroupRowTickReachesEveryRowUpToTheNextGroupRow) {
    UserSetsCheck(0, false);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false, false, true, true, true}));
    UserSetsCheck(0, true);
    EXPECT_EQ(Ticks(), (std::vector<bool>(7, true)));
}

// With no group row after row 4, the tick reaches rows 5 and 6 at the end of the list.
TEST_F(TickSpreading, LastGroupRowReachesTheEndOfTheList) {
    UserSetsCheck(4, false);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, true, true, true, false, false, false}));
}

// Collapsed, the rows are 0 group, 1 document, 2 group, 3 its child and 4 document. The tick of
// row 0 reaches only row 1 before the group row at 2.
TEST_F(TickSpreading, CollapsedGroupRowReachesTheDocumentsRightBelowIt) {
    List().SetExpanded(0, false);
    UserSetsCheck(0, false);
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, true, true}));
}

// Rows 1 and 3 are a child and a document. Unticking them leaves the group row at 0 ticked and
// spreads nowhere.
TEST_F(TickSpreading, ItemRowTickChangesOnlyItself) {
    UserSetsCheck(1, false);
    UserSetsCheck(3, false);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, false, true, true, true}));
}

// Each row is painted as four cells side by side in a 340 by 20 image, with columns 1 and 2
// getting zero width, and every cell's handler call must return false. Sampling x 0 and 239 checks
// both edges of column 0, and x 240 and 339 both edges of column 3, so a tint covering only part
// of a cell fails.
TEST_F(ItemList, EvenRowsAreTintedAcrossAllColumns) {
    const QColor tint(237, 243, 254);
    const int columnWidths[] = {240, 0, 0, 100};
    for (int row = 0; row < 4; ++row) {
        QImage image(340, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        int left = 0;
        for (int column = 0; column < 4; ++column) {
            Graphics g(painter, QRect(left, 0, columnWidths[column], 20));
            EXPECT_FALSE(window->Listbox1_CellBackgroundPaint(g, row, column));
            left += columnWidths[column];
        }
        painter.end();
        // Rows count from 0, so rows 0 and 2 are tinted and rows 1 and 3 stay white.
        const QColor expected = row % 2 == 0 ? tint : QColor(Qt::white);
        for (int x : {0, 239, 240, 339})
            EXPECT_EQ(image.pixelColor(x, 10), expected) << "row " << row << " x " << x;
    }
}

// A screen reader hears what the window and its list are, the headings the
// user sees, no item codes or store indexes, and each row's tick.
TEST_F(ItemList, AScreenReaderHearsTheListAsTheUserSeesIt) {
    Record("app", "AD");
    AddGroup("Kelmo", "0:");
    List().SetExpanded(0, true);
    // Leaves one ticked group row and one unticked child, so both check states are heard.
    UserSetsCheck(1, false);

    // The window's accessible name is its own and differs from its title, which stays Untitled.
    EXPECT_EQ(AccessibleOf(*window).name, "取得したアイテムの一覧");
    EXPECT_EQ(window->Title(), String("Untitled"));
    EXPECT_EQ(AccessibleOf(*window->Listbox1).name, "取得したアイテム");
    EXPECT_EQ(AccessibleHeadings(*window->Listbox1),
              (std::vector<std::string>{"アイテム名", "種別"}));
    // Each cell is heard as its name, then a mark only when it is checkable, then its description
    // when it has one. The expected rows show the kind's label in the second column, never the
    // code or the index, and an empty second cell for the group row.
    std::vector<std::vector<std::string>> heard;
    for (const auto& row : AccessibleCells(*window->Listbox1)) {
        std::vector<std::string> cells;
        for (const AccessibleFacts& cell : row)
            cells.push_back(cell.name + (cell.checkable ? cell.checked ? " ✓" : " ☐" : "") +
                            (cell.description.empty() ? "" : " " + cell.description));
        heard.push_back(cells);
    }
    EXPECT_EQ(heard, (std::vector<std::vector<std::string>>{{"Kelmo ✓ チェックあり", ""},
                                                            {"app ☐ チェックなし", "アプリ"}}));
}

// On a screen too narrow for both windows side by side, the list stays whole
// on it, its headings and busy line in view, clear of the wizard's title bar
// and of every button of the wizard's steps.
TEST_F(ItemList, StaysWholeOnANarrowScreenClearOfTheWizardsTitleBarAndButtons) {
    // room is the usable area of the list's screen. list and beside are the outer frames of the
    // two windows, title bars included.
    const QRect room = window->FrameWidget()->screen()->availableGeometry();
    const QRect list = window->FrameWidget()->frameGeometry();
    const QRect beside = wizard->FrameWidget()->frameGeometry();
    // Precondition: the two frames together are wider than the screen, otherwise the windows could
    // sit side by side and the test would prove nothing.
    ASSERT_GT(beside.width() + list.width(), room.width()) << "the screen holds both";

    EXPECT_TRUE(room.contains(list));
    // The strip from the top of the wizard's frame down to the top of its content area is its
    // title bar.
    EXPECT_FALSE(list.intersects(
        QRect(beside.topLeft(), QPoint(beside.right(), wizard->FrameWidget()->geometry().top()))));
    // Only push buttons are checked. Each one's rectangle is taken in screen coordinates from its
    // top-left corner and its size.
    for (const auto& control : wizard->Controls()) {
        if (!dynamic_cast<const PushButton*>(control.get()))
            continue;
        const QWidget* button = control->Widget();
        EXPECT_FALSE(list.intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
            << control->Name();
    }
    // The busy line starts 20 above the window's bottom and the list ends 26 above it, so the list
    // stops 6 above the busy line.
    EXPECT_EQ(window->StaticText1->Top() + 20, window->Height());
    EXPECT_EQ(window->Listbox1->Top() + window->Listbox1->Height() + 26, window->Height());
}

// While the wizard is open, the close box leaves the window open, keeps the same instance and
// keeps its row. CancelClose(true) returns false, leaving a quit to go ahead. Once the wizard is
// closed, the close box closes the list.
TEST_F(ItemList, CloseBoxIsRefusedWhileTheWizardLives) {
    AddDocumentRow("notes");
    PressCloseBox(*window);
    EXPECT_FALSE(window->IsClosed());
    EXPECT_EQ(Window2::Instance(), window);
    EXPECT_EQ(List().ListCount(), 1);
    EXPECT_FALSE(window->CancelClose(true)) << "quitting decides for itself";

    wizard->Close();
    PressCloseBox(*window);
    EXPECT_TRUE(window->IsClosed());
}

// Index 99 names no record, so expanding adds one child and the count is 2. After the wizard
// closes and the fixture drops its pointer, the event loop runs until pWin1 expires, with a limit
// of 2000. Expanding then adds nothing, leaving the group row alone.
TEST_F(ItemList, WithoutTheWizardOrItsRecordsExpandAddsNothing) {
    Record("app", "AD");
    AddGroup("Kelmo", "0:99:");
    List().SetExpanded(0, true);
    EXPECT_EQ(List().ListCount(), 2) << "only the record the store holds";
    List().SetExpanded(0, false);
    wizard->Close();
    wizard.reset();
    EXPECT_TRUE(RunEventLoopUntil([this] { return window->pWin1.expired(); }, 2000))
        << "the list does not keep the wizard alive";
    List().SetExpanded(0, true);
    EXPECT_EQ(List().ListCount(), 1);
}

} // namespace
