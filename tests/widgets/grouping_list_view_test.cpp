// The grouping list view: runs of equal grouping values, header and gap geometry, hit tests,
// selection only by single clicks, no keyboard movement and the hover and grouped row states.
#include "widgets/grouping_list_view.h"
#include "zelkor_widgets/cursor_position_source.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHoverEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTest>

#include <cmath>
#include <map>

#include <gtest/gtest.h>

namespace grouping_list_view_test {

constexpr int rowHeight = 20;

// Rows of a fixed size that paint nothing and remember the state each row was painted with.
class RecordingDelegate : public QStyledItemDelegate
{
public:
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(120, rowHeight);
    }
    void paint(QPainter*, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        states[index.row()] = option.state;
        groups[index.row()] = option.palette.currentColorGroup();
    }
    mutable std::map<int, QStyle::State> states;
    mutable std::map<int, QPalette::ColorGroup> groups;
};

class GroupingListViewTest : public ::testing::Test
{
protected:
    void fill(const QStringList& values)
    {
        model.clear();
        for (const QString& value : values) {
            auto* item = new QStandardItem(value);
            item->setData(value, Qt::UserRole);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            model.appendRow(item);
        }
    }
    void show(int height = 400)
    {
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.resize(200, height);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        header = int(std::ceil(QFontMetricsF(view.font()).height()));
    }
    std::map<int, QStyle::State> paintedStates()
    {
        delegate.states.clear();
        view.viewport()->repaint();
        return delegate.states;
    }
    // Whether any pixel of the viewport's rows [top, top + height) differs from the base colour.
    bool inked(const QImage& image, int top, int height)
    {
        const QRgb base = image.pixel(image.width() - 1, image.height() - 1);
        for (int y = std::max(0, top); y < std::min(image.height(), top + height); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != base)
                    return true;
        return false;
    }

    QStandardItemModel model;
    RecordingDelegate delegate;
    GroupingListView view;
    int header = 0;
};

TEST_F(GroupingListViewTest, RunsOfEqualValuesFormGroupsWithHeadersAndGaps)
{
    fill({"A", "A", "B", "A"});
    show();
    const int f = header;
    const int g = 6;
    // Group 1 at 0: header, rows 0 and 1. Group 2 at f + 40 + g. Group 3 after another row.
    EXPECT_EQ(view.visualRect(model.index(0, 0)), QRect(0, f, view.viewport()->width(), 20));
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), f + 20);
    EXPECT_EQ(view.visualRect(model.index(2, 0)).top(), 2 * f + 40 + g);
    EXPECT_EQ(view.visualRect(model.index(3, 0)).top(), 3 * f + 60 + 2 * g);
    EXPECT_FALSE(view.indexAt(QPoint(5, 0)).isValid());
    EXPECT_FALSE(view.indexAt(QPoint(5, f + 40)).isValid());             // gap
    EXPECT_FALSE(view.indexAt(QPoint(5, f + 40 + g + f - 1)).isValid()); // second header
    EXPECT_EQ(view.indexAt(QPoint(5, 2 * f + 40 + g)).row(), 2);
    EXPECT_EQ(view.indexAt(QPoint(5, 3 * f + 60 + 2 * g + 19)).row(), 3);
    EXPECT_FALSE(view.indexAt(QPoint(5, 3 * f + 60 + 2 * g + 20)).isValid());

    // Three headers are drawn, each in its band above its group's first row.
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    view.setPalette(palette);
    const QImage image = view.viewport()->grab().toImage();
    EXPECT_TRUE(inked(image, 0, f));
    EXPECT_TRUE(inked(image, f + 40 + g, f));
    EXPECT_TRUE(inked(image, 2 * f + 60 + 2 * g, f));
    EXPECT_FALSE(inked(image, f, 40 + g));
    EXPECT_FALSE(inked(image, 3 * f + 80 + 2 * g, 50));

    // Every row of a grouped view is painted as a sibling.
    for (const auto& [row, state] : paintedStates())
        EXPECT_TRUE(state & QStyle::State_Sibling) << row;
}

TEST_F(GroupingListViewTest, OneValueShowsNoHeaderNoGapAndRowsBackToBack)
{
    fill({"A", "A", "A"});
    show(30);
    EXPECT_EQ(view.visualRect(model.index(0, 0)).top(), 0);
    EXPECT_EQ(view.visualRect(model.index(2, 0)).top(), 40);
    EXPECT_EQ(view.indexAt(QPoint(0, 0)).row(), 0);
    // Content of 60 pixels in a viewport of 30 - frame: the range covers the difference.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 60 - view.viewport()->height());
    EXPECT_EQ(view.verticalScrollBar()->singleStep(), rowHeight);
    const auto states = paintedStates();
    ASSERT_FALSE(states.empty());
    for (const auto& [row, state] : states)
        EXPECT_FALSE(state & QStyle::State_Sibling) << row;
}

TEST_F(GroupingListViewTest, ContentHeightSetsTheScrollRange)
{
    fill({"A", "A", "B", "A"});
    show(60);
    const int content = 80 + 3 * header + 2 * 6;
    EXPECT_EQ(view.verticalScrollBar()->maximum(), content - view.viewport()->height());
    view.verticalScrollBar()->setValue(header);
    EXPECT_EQ(view.visualRect(model.index(0, 0)).top(), 0);
    EXPECT_EQ(view.indexAt(QPoint(0, 0)).row(), 0);
    // Rows scrolled out of sight are not painted.
    const auto states = paintedStates();
    EXPECT_EQ(states.count(3), 0u);
    EXPECT_EQ(states.count(0), 1u);
}

TEST_F(GroupingListViewTest, OnlyClicksOnRowsSelect)
{
    fill({"A", "A", "B", "A"});
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    show();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, header + 25));
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList{model.index(1, 0)});
    // Header of the second group, then the gap before it: nothing is selected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, header + 40 + 6 + 2));
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(10, header + 42));
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());

    // A rubber band from below the rows up over all of them selects nothing.
    const int below = 3 * header + 80 + 12 + 30;
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(10, below));
    QTest::mouseMove(view.viewport(), QPoint(15, below - 60));
    QTest::mouseMove(view.viewport(), QPoint(20, 2));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(20, 2));
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(GroupingListViewTest, DisabledRowsAreNotSelectedAndPaintDisabled)
{
    fill({"A", "B"});
    model.item(1)->setFlags(Qt::ItemIsSelectable);
    show();
    const QRect second = view.visualRect(model.index(1, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_TRUE(view.selectionModel()->selectedIndexes().isEmpty());
    const auto states = paintedStates();
    EXPECT_TRUE(states.at(0) & QStyle::State_Enabled);
    EXPECT_FALSE(states.at(1) & QStyle::State_Enabled);
    EXPECT_EQ(delegate.groups.at(0), QPalette::Normal);
    EXPECT_EQ(delegate.groups.at(1), QPalette::Disabled);
}

TEST_F(GroupingListViewTest, ArrowKeysDoNotMoveTheCurrentRow)
{
    fill({"A", "A", "A"});
    show();
    view.setFocus();
    view.setCurrentIndex(model.index(1, 0));
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown}) {
        QTest::keyClick(&view, key);
        EXPECT_EQ(view.currentIndex(), model.index(1, 0)) << key;
    }
}

TEST_F(GroupingListViewTest, AnUnchangedRoleKeepsTheViewAChangedRoleResetsIt)
{
    fill({"A", "A", "B"});
    show();
    view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select);
    view.setGroupingRole(Qt::UserRole);
    EXPECT_TRUE(view.selectionModel()->isSelected(model.index(0, 0)));

    // Grouping by the display role, where every row differs, resets the view and regroups.
    for (int row = 0; row < 3; ++row)
        model.item(row)->setText(QString::number(row));
    view.setGroupingRole(Qt::DisplayRole);
    EXPECT_FALSE(view.selectionModel()->isSelected(model.index(0, 0)));
    EXPECT_EQ(view.visualRect(model.index(2, 0)).top(), 3 * header + 40 + 2 * 6);
}

TEST_F(GroupingListViewTest, ModelChangesRegroup)
{
    fill({"A", "B"});
    show();
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), 2 * header + 20 + 6);
    model.removeRow(1);
    EXPECT_EQ(view.visualRect(model.index(0, 0)).top(), 0);
    auto* item = new QStandardItem("C");
    item->setData("C", Qt::UserRole);
    model.insertRow(0, item);
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), 2 * header + 20 + 6);
    model.item(1)->setData("C", Qt::UserRole);
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), 20);
}

TEST_F(GroupingListViewTest, TheRowUnderTheHoverIsPaintedHovered)
{
    fill({"A", "A", "A"});
    show();
    QHoverEvent move(QEvent::HoverMove, QPointF(10.4, 29.6), QPointF(0, 0));
    QApplication::sendEvent(view.viewport(), &move);
    auto states = paintedStates();
    EXPECT_FALSE(states.at(0) & QStyle::State_MouseOver);
    EXPECT_TRUE(states.at(1) & QStyle::State_MouseOver);
    EXPECT_FALSE(states.at(2) & QStyle::State_MouseOver);
    QHoverEvent leave(QEvent::HoverLeave, QPointF(-1, -1), QPointF(10, 29));
    QApplication::sendEvent(view.viewport(), &leave);
    states = paintedStates();
    EXPECT_FALSE(states.at(1) & QStyle::State_MouseOver);
}

TEST_F(GroupingListViewTest, ALongHeaderIsShortenedInTheMiddle)
{
    const QString longText = "Start " + QString(120, 'w') + " end";
    fill({longText, "B"});
    show();
    QPalette palette = view.palette();
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
        palette.setColor(role, Qt::white);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, Qt::black);
    view.setPalette(palette);
    const QImage image = view.viewport()->grab().toImage();
    const QRect band(0, 0, view.viewport()->width(), header);

    // The same band drawn by hand with each way of shortening the text.
    const auto drawn = [&](Qt::TextElideMode mode) {
        QImage expected(image.size(), image.format());
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(view.viewport()->font());
        painter.setPen(Qt::black);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(longText, mode, band.width()));
        painter.end();
        return expected.copy(band);
    };
    EXPECT_EQ(image.copy(band), drawn(Qt::ElideMiddle));
    EXPECT_NE(image.copy(band), drawn(Qt::ElideRight));
}

TEST_F(GroupingListViewTest, ScrollingUnderAStillPointerMovesTheHover)
{
    QStringList values;
    for (int row = 0; row < 20; ++row)
        values << "A";
    fill(values);
    show(120);
    const QPoint pointer = view.viewport()->mapToGlobal(QPoint(10, 30));
    CursorPositionSource::setFunction([pointer] { return pointer; });
    view.verticalScrollBar()->setValue(20);
    auto states = paintedStates();
    EXPECT_TRUE(states.at(2) & QStyle::State_MouseOver);
    EXPECT_FALSE(states.at(1) & QStyle::State_MouseOver);
    // A pointer outside the viewport leaves the hover as it was.
    CursorPositionSource::setFunction([] { return QPoint(-10000, -10000); });
    view.verticalScrollBar()->setValue(40);
    states = paintedStates();
    EXPECT_TRUE(states.at(2) & QStyle::State_MouseOver);
    CursorPositionSource::setFunction({});
}

TEST_F(GroupingListViewTest, NoModelOrNoRowsPaintsAndHitsNothing)
{
    show();
    EXPECT_FALSE(view.indexAt(QPoint(1, 1)).isValid());
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(paintedStates().empty());
}

TEST_F(GroupingListViewTest, SortingTheModelRegroups)
{
    fill({"B", "A", "B"});
    show();
    // Sorted: A, B, B, two groups of one and two rows.
    model.sort(0);
    ASSERT_EQ(model.item(0)->text(), "A");
    const int f = header;
    EXPECT_EQ(view.visualRect(model.index(0, 0)).top(), f);
    EXPECT_EQ(view.visualRect(model.index(1, 0)).top(), 2 * f + 20 + 6);
    EXPECT_EQ(view.visualRect(model.index(2, 0)).top(), 2 * f + 40 + 6);
    EXPECT_EQ(view.indexAt(QPoint(5, 2 * f + 40 + 6)).row(), 2);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST_F(GroupingListViewTest, RowsMovedInTheModelRegroup)
{
    QStringListModel names({"A", "B", "A"});
    view.setGroupingRole(Qt::DisplayRole);
    view.setItemDelegate(&delegate);
    view.setModel(&names);
    view.resize(200, 400);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const int f = int(std::ceil(QFontMetricsF(view.font()).height()));
    // The last row moves to the front: A, A, B.
    ASSERT_TRUE(names.moveRows(QModelIndex(), 2, 1, QModelIndex(), 0));
    ASSERT_EQ(names.stringList(), (QStringList{"A", "A", "B"}));
    EXPECT_EQ(view.visualRect(names.index(1, 0)).top(), f + 20);
    EXPECT_EQ(view.visualRect(names.index(2, 0)).top(), 2 * f + 40 + 6);
    EXPECT_EQ(view.indexAt(QPoint(5, f + 25)).row(), 1);
}

TEST_F(GroupingListViewTest, ADisabledViewPaintsItsRowsDisabled)
{
    fill({"A", "B"});
    show();
    paintedStates();
    EXPECT_EQ(delegate.groups.at(0), QPalette::Normal);
    view.setEnabled(false);
    const auto states = paintedStates();
    for (int row : {0, 1}) {
        EXPECT_FALSE(states.at(row) & QStyle::State_Enabled) << row;
        EXPECT_EQ(delegate.groups.at(row), QPalette::Disabled) << row;
    }
}

} // namespace grouping_list_view_test
