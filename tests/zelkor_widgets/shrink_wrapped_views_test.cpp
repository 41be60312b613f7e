// The shrink-wrapped text edit (height by lines between limits) and list view (hint from rows).
#include "zelkor_widgets/shrink_wrapped_list_view.h"
#include "zelkor_widgets/shrink_wrapped_text_edit.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace shrink_wrapped_views_test {

QString lines(int count)
{
    QStringList text;
    for (int line = 0; line < count; ++line)
        text << QStringLiteral("x");
    return text.join('\n');
}

TEST(ShrinkWrappedTextEditTest, GrowsLineByLineUpToTheMaximum)
{
    ShrinkWrappedTextEdit edit;
    edit.setMinimumLines(1);
    edit.setMaximumLines(5);
    edit.resize(300, 100);
    edit.show();
    const int lineSpacing = QFontMetrics(edit.currentFont()).lineSpacing();
    const int margins = int(2 * edit.document()->documentMargin());
    const int frame = 2 * edit.frameWidth();

    std::vector<int> heights;
    for (int count = 1; count <= 8; ++count) {
        edit.setPlainText(lines(count));
        QCoreApplication::processEvents();
        heights.push_back(edit.sizeHint().height());
        EXPECT_EQ(edit.sizeHint().width(), 50);
        EXPECT_EQ(edit.minimumSizeHint(), edit.sizeHint());
    }
    for (int count = 2; count <= 5; ++count)
        EXPECT_GT(heights[count - 1], heights[count - 2]) << count;
    // Five lines at most, then the edit scrolls.
    EXPECT_EQ(heights[7], 5 * lineSpacing + margins + frame);
    EXPECT_EQ(heights[5], heights[7]);
    EXPECT_EQ(edit.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST(ShrinkWrappedTextEditTest, EmptyEditWithoutMinimumIsFiftyPixelsOfText)
{
    ShrinkWrappedTextEdit edit;
    edit.setMaximumLines(3);
    const int margins = int(2 * edit.document()->documentMargin());
    EXPECT_EQ(edit.sizeHint().height(), 50 + margins + 2 * edit.frameWidth());
}

TEST(ShrinkWrappedTextEditTest, LimitsGivenOutOfOrderAreCorrected)
{
    ShrinkWrappedTextEdit edit;
    edit.setMinimumLines(3);
    edit.setMaximumLines(2);
    EXPECT_EQ(edit.minimumLines(), 2u);
    EXPECT_EQ(edit.maximumLines(), 2u);
    edit.setMaximumLines(5);
    edit.setMinimumLines(6);
    EXPECT_EQ(edit.maximumLines(), 6u);
    EXPECT_EQ(edit.minimumLines(), 6u);
    edit.setMaximumLines(0);
    EXPECT_EQ(edit.maximumLines(), 0u);
    EXPECT_EQ(edit.minimumLines(), 6u);
}

// A model of rows 50 by 20.
void fill(QStandardItemModel& model, int rows)
{
    for (int row = 0; row < rows; ++row) {
        auto* item = new QStandardItem(QStringLiteral("row"));
        item->setSizeHint(QSize(50, 20));
        model.appendRow(item);
    }
}

TEST(ShrinkWrappedListViewTest, HeightFollowsTheRows)
{
    QStandardItemModel model;
    fill(model, 3);
    ShrinkWrappedListView view;
    view.setFrameShape(QFrame::NoFrame);
    view.setModel(&model);
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    EXPECT_EQ(view.sizeHint(), QSize(50 + extent, 60));

    // A resize keeps the cached hint; a new row drops it.
    view.resize(400, 400);
    EXPECT_EQ(view.sizeHint(), QSize(50 + extent, 60));
    fill(model, 1);
    EXPECT_EQ(view.sizeHint().height(), 80);
    model.removeRows(0, 2);
    EXPECT_EQ(view.sizeHint().height(), 40);
}

TEST(ShrinkWrappedListViewTest, SpacingAndFrameAreCounted)
{
    QStandardItemModel model;
    fill(model, 2);
    ShrinkWrappedListView view;
    view.setSpacing(3);
    view.setModel(&model);
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const int frame = view.frameWidth();
    // Each row is 20 high plus 2 × 3 of spacing.
    EXPECT_EQ(view.sizeHint(), QSize(50 + extent + 2 * frame + 6, 2 * 26 + 2 * frame));
}

TEST(ShrinkWrappedListViewTest, EmptyModelGivesOnlyTheFrameAndScrollBar)
{
    QStandardItemModel model;
    ShrinkWrappedListView view;
    view.setModel(&model);
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    const int frame = view.frameWidth();
    EXPECT_EQ(view.sizeHint(), QSize(extent + 2 * frame, 2 * frame));
}

TEST(ShrinkWrappedListViewTest, WithoutFlagsItIsAnOrdinaryListView)
{
    QStandardItemModel model;
    fill(model, 3);
    ShrinkWrappedListView view;
    view.setModel(&model);
    view.setExpandingOrientations(0);
    QListView plain;
    plain.setModel(&model);
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(view.sizeHint(), plain.sizeHint());

    // Only the height follows the rows.
    view.setExpandingOrientations(ShrinkWrappedListView::ShrinkHeight);
    EXPECT_EQ(view.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(view.sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(view.sizeHint(), QSize(plain.sizeHint().width(), 60 + 2 * view.frameWidth()));
}

TEST(ShrinkWrappedListViewTest, ANewModelOrRootDropsTheHint)
{
    QStandardItemModel first;
    fill(first, 2);
    QStandardItemModel second;
    fill(second, 4);
    auto* child = new QStandardItem("child");
    child->setSizeHint(QSize(70, 20));
    second.item(0)->appendRow(child);
    ShrinkWrappedListView view;
    view.setFrameShape(QFrame::NoFrame);
    view.setModel(&first);
    EXPECT_EQ(view.sizeHint().height(), 40);
    view.setModel(&second);
    EXPECT_EQ(view.sizeHint().height(), 80);
    // The old model no longer reaches the view.
    fill(first, 5);
    EXPECT_EQ(view.sizeHint().height(), 80);
    view.setRootIndex(second.index(0, 0));
    const int extent = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    EXPECT_EQ(view.sizeHint(), QSize(70 + extent, 20));
}

} // namespace shrink_wrapped_views_test
