// The painter library base: clicks reach the subclass once, nothing is ever selected, and a drag
// carries the row under the press, only for entries that may be dragged.
#include "widgets/painter_library_view.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

namespace painter_library_view_test {

class FixedRows : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(100, 20);
    }
};

class RecordingLibraryView : public PainterLibraryView
{
public:
    std::vector<int> clicked;
    std::vector<int> dragged;
    using PainterLibraryView::selectedIndexes;
    using PainterLibraryView::startDrag;

protected:
    void indexClicked(const QModelIndex& index) override { clicked.push_back(index.row()); }
    void startIndexDrag(const QModelIndex& index) override { dragged.push_back(index.row()); }
};

class PainterLibraryViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int row = 0; row < 3; ++row) {
            auto* item = new QStandardItem(QString("Entry %1").arg(row));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            model.appendRow(item);
        }
        view.setItemDelegate(&rows);
        view.setModel(&model);
        view.resize(200, 200);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QPoint centreOf(int row) { return view.visualRect(model.index(row, 0)).center(); }
    void dragFrom(int from, int over)
    {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOf(from));
        // Moves carry the pressed button, as a real drag does.
        const QPoint target = centreOf(over);
        QMouseEvent move(QEvent::MouseMove, target, view.viewport()->mapToGlobal(target),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        QApplication::sendEvent(view.viewport(), &move);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, target);
    }

    QStandardItemModel model;
    FixedRows rows;
    RecordingLibraryView view;
};

TEST_F(PainterLibraryViewTest, AClickReachesTheSubclassOnceAndSelectsNothing)
{
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centreOf(1));
    EXPECT_EQ(view.clicked, std::vector<int>{1});
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(view.dragged.empty());
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(view.frameShape(), QFrame::NoFrame);
}

// From the keyboard: the arrows choose the entry, Return, Enter and Space act as its click.
TEST_F(PainterLibraryViewTest, ReturnEnterAndSpaceActAsAClickOnTheCurrentEntry)
{
    view.setFocus(Qt::TabFocusReason);
    view.setCurrentIndex(model.index(0, 0));
    QTest::keyClick(&view, Qt::Key_Down);
    ASSERT_EQ(view.currentIndex().row(), 1);
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(&view, key);
    EXPECT_EQ(view.clicked, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    // With a modifier the keys are not a click.
    QTest::keyClick(&view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(view.clicked.size(), 3u);
}

TEST_F(PainterLibraryViewTest, ADragCarriesThePressedRow)
{
    dragFrom(0, 2);
    EXPECT_EQ(view.dragged, std::vector<int>{0});
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(PainterLibraryViewTest, EntriesThatMayNotBeDraggedStartNoDrag)
{
    model.item(0)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    dragFrom(0, 2);
    EXPECT_TRUE(view.dragged.empty());
}

TEST_F(PainterLibraryViewTest, AStartedDragNeedsAPressedDraggableEntry)
{
    model.item(0)->setFlags(Qt::ItemIsEnabled);
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOf(0));
    view.startDrag(Qt::CopyAction);
    EXPECT_TRUE(view.dragged.empty());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centreOf(0));
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOf(1));
    view.startDrag(Qt::CopyAction);
    EXPECT_EQ(view.dragged, std::vector<int>{1});
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centreOf(1));
    view.startDrag(Qt::CopyAction);
    EXPECT_EQ(view.dragged, std::vector<int>{1});
}

TEST_F(PainterLibraryViewTest, TheHeightFollowsTheRows)
{
    const int before = view.sizeHint().height();
    auto* item = new QStandardItem("Entry 3");
    model.appendRow(item);
    EXPECT_EQ(view.sizeHint().height(), before + 20);
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
}

TEST_F(PainterLibraryViewTest, RowsAddedAboveDuringThePressKeepThePressedEntry)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOf(1));
    model.insertRow(0, new QStandardItem("New entry"));
    view.startDrag(Qt::CopyAction);
    // "Entry 1" now sits in row 2.
    EXPECT_EQ(view.dragged, std::vector<int>{2});
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centreOf(1));
}

TEST_F(PainterLibraryViewTest, APressedEntryRemovedBeforeTheDragStartsNoDrag)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, centreOf(2));
    model.removeRow(2);
    view.startDrag(Qt::CopyAction);
    EXPECT_TRUE(view.dragged.empty());
    EXPECT_TRUE(view.selectedIndexes().isEmpty());
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, centreOf(1));
}

} // namespace painter_library_view_test
