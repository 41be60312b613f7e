// The tag grid view over a plain two-level model: the two layouts (empty models, card sizes,
// wrapping, gaps), hit tests, cursor movement between tags and sets, and the keys and presses
// that reach the tags, the focus that a click or the keyboard brings; and the tag simulation's
// delegate activating only tags.
#include "widgets/tag_simulation_delegate.h"
#include "widgets/tagging_item_delegate.h"
#include "widgets/tags_view.h"
#include "widgets/theme_fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace tags_view_test {

// Headers for root rows, text-sized cards for their children.
class PlainTagDelegate : public TaggingItemDelegate
{
protected:
    int cellKind(const QModelIndex& index) const override
    {
        return index.parent().isValid() ? TextSizedCell : HeaderCell;
    }
    void initItem(CardStyle&, const QModelIndex&) const override {}
};

class TagsViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view.setTagDelegate(&delegate);
        view.resize(700, 500);
    }

    // One root row per list, each name a child.
    void fill(const std::vector<std::vector<QString>>& sets)
    {
        model.clear();
        int number = 0;
        for (const auto& tags : sets) {
            auto* set = new QStandardItem(QString("Set %1").arg(++number));
            for (const QString& tag : tags)
                set->appendRow(new QStandardItem(tag));
            model.appendRow(set);
        }
        view.setModel(&model);
        view.show();
        view.ensureLayout();
    }

    QModelIndex tag(int set, int row) { return model.index(row, 0, model.index(set, 0)); }

    int textWidth(const QString& text)
    {
        return int(std::min(QFontMetricsF(headingFont()).horizontalAdvance(text), 250.0));
    }

    QStandardItemModel model;
    PlainTagDelegate delegate;
    TagsView view;
};

TEST_F(TagsViewTest, EmptyModelsLayOutNothing)
{
    fill({});
    EXPECT_EQ(view.contentSize(), QSize(10, 0));
    view.setTagSetLayout(TagsView::Above);
    view.ensureLayout();
    EXPECT_EQ(view.contentSize().width(), 0);
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST_F(TagsViewTest, CardsAndHeadersTakeTheDelegateSizes)
{
    fill({{"Morning", "Evening"}});
    const QRect header = view.visualRect(model.index(0, 0));
    EXPECT_EQ(header.width(), 200);
    const QRect first = view.visualRect(tag(0, 0));
    EXPECT_EQ(first.height(), 44);
    EXPECT_EQ(first.width(), 48 + textWidth("Morning"));
    EXPECT_EQ(first.left(), 210);
    EXPECT_EQ(view.visualRect(tag(0, 1)).left(), first.right() + 1);
    // A long name counts at most 250 pixels.
    fill({{QString(200, 'W')}});
    EXPECT_EQ(view.visualRect(tag(0, 0)).width(), 48 + 250);
}

TEST_F(TagsViewTest, ANarrowPanelPutsTheHeadersAboveSoThatTagsAndNamesShowWhole)
{
    // The Control tab leaves its tags about 330 pixels beside the cards of a window 1280
    // pixels wide; the headers' column alone takes 200.
    const struct
    {
        int viewWidth;
        bool beside;
    } cases[] = {{700, true}, {330, false}};
    for (const auto& c : cases) {
        view.resize(c.viewWidth + view.width() - view.viewport()->width(), 300);
        fill({{"Night-time", "Daytime"}, {"Closed", "Open"}});
        SCOPED_TRACE(c.viewWidth);
        EXPECT_EQ(view.tagSetLayout(), TagsView::Beside);
        for (int set = 0; set < 2; ++set) {
            const QRect header = view.visualRect(model.index(set, 0));
            const QRect first = view.visualRect(tag(set, 0));
            EXPECT_EQ(first.width(), 48 + textWidth(tag(set, 0).data().toString()));
            if (c.beside) {
                EXPECT_EQ(header.width(), 200);
                EXPECT_EQ(first.left(), 210);
            } else {
                EXPECT_EQ(header.width(), view.viewport()->width());
                EXPECT_EQ(first.left(), 0);
                EXPECT_GT(first.top(), header.bottom());
            }
            for (int row = 0; row < 2; ++row)
                EXPECT_TRUE(QRect(0, 0, view.viewport()->width(), view.contentSize().height())
                                .contains(view.visualRect(tag(set, row))));
        }
        QApplication::processEvents();
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    }
}

TEST_F(TagsViewTest, WideTagsTakeTheirOwnLineAndGapsHitNothing)
{
    view.setTagSetLayout(TagsView::Above);
    view.resize(200, 400);
    fill({{"A", QString(200, 'W'), "B"}});
    const QRect a = view.visualRect(tag(0, 0));
    const QRect wide = view.visualRect(tag(0, 1));
    EXPECT_EQ(wide.left(), 0);
    EXPECT_GT(wide.top(), a.top());
    EXPECT_GT(view.visualRect(tag(0, 2)).top(), wide.top());
    EXPECT_EQ(view.groups()[0].lineCount, 3);
    // The gap after the first line's only tag.
    EXPECT_FALSE(view.indexAt(QPoint(a.right() + 20, a.center().y())).isValid());
    QApplication::processEvents();
    EXPECT_GT(view.horizontalScrollBar()->maximum(), 0);

    view.setCurrentIndex(tag(0, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(a.right() + 20, a.center().y()));
    EXPECT_FALSE(view.currentIndex().isValid());
}

TEST_F(TagsViewTest, CursorKeysStayAtTheEndsAndPageBetweenSets)
{
    fill({{"1", "2", "3", "4", "5", "6"}, {"a", "b", "c"}});
    view.setFocus();
    view.setCurrentIndex(tag(1, 2));
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.currentIndex(), tag(1, 2));
    view.setCurrentIndex(tag(0, 0));
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.currentIndex(), tag(0, 0));
    view.setCurrentIndex(tag(0, 5));
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.currentIndex(), tag(1, 0));
    view.setCurrentIndex(tag(0, 4));
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.currentIndex(), tag(1, 2));
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.currentIndex(), tag(0, 2));
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.currentIndex(), tag(1, 2));
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.currentIndex(), tag(0, 0));
}

TEST_F(TagsViewTest, SpaceActivatesTagsReturnDoesNothingAndHeadersStopTheCursor)
{
    fill({{"1", "2"}, {"a"}});
    QSignalSpy activated(&view, &QAbstractItemView::activated);
    QSignalSpy pressed(&view, &QAbstractItemView::pressed);
    view.setFocus();
    view.setCurrentIndex(tag(0, 1));
    QTest::keyClick(&view, Qt::Key_Space);
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toModelIndex(), tag(0, 1));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 1);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      view.visualRect(model.index(1, 0)).center());
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));
    EXPECT_EQ(pressed.count(), 1);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(view.currentIndex(), model.index(1, 0));
    EXPECT_EQ(activated.count(), 1);
}

TEST_F(TagsViewTest, KeyboardFocusStartsAtTheFirstTagAndAClickAtTheClickedOne)
{
    view.resize(300, 100);
    fill({{"1", "2"}, {"a", "b"}, {"x", "y"}});
    QApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();

    // Focus that a click brings leaves the current tag to the press.
    view.setCurrentIndex(QModelIndex());
    QFocusEvent byClick(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&view, &byClick);
    EXPECT_FALSE(view.currentIndex().isValid());
    EXPECT_EQ(bar->value(), scrolled);
    const QRect last = view.visualRect(tag(2, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(view.currentIndex(), tag(2, 1));
    EXPECT_EQ(bar->value(), scrolled);

    // Focus from the keyboard starts at the first tag and shows it.
    view.setCurrentIndex(QModelIndex());
    QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&view, &byTab);
    EXPECT_EQ(view.currentIndex(), tag(0, 0));
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(TagsViewTest, SimulationDelegateTakesPressesOnTagsOnly)
{
    fill({{"1"}});
    TagSimulationDelegate simulation;
    QStyleOptionViewItem option;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent rightPress(QEvent::MouseButtonPress, QPointF(1, 1), Qt::RightButton,
                           Qt::RightButton, Qt::NoModifier);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    EXPECT_FALSE(simulation.editorEvent(&press, &model, option, model.index(0, 0)));
    EXPECT_FALSE(simulation.editorEvent(&rightPress, &model, option, tag(0, 0)));
    EXPECT_FALSE(simulation.editorEvent(&enter, &model, option, tag(0, 0)));
}

} // namespace tags_view_test
