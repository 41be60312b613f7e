// Reordering the widgets of a drag box layout live under the pointer, with the pick-up and
// release events the widgets receive.
#include "zelkor_widgets/cursor_position_source.h"
#include "zelkor_widgets/drag_box_layout.h"
#include "zelkor_widgets/drag_box_layout_change_event.h"
#include "zelkor_widgets/draggable_widget_item.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace drag_box_layout_test {

// A widget 30 pixels high that records the changes it is told of.
class Entry : public QWidget
{
public:
    Entry() { setFixedHeight(30); }
    std::vector<int> changes;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == DragBoxLayoutChangeEvent::eventType())
            changes.push_back(static_cast<DragBoxLayoutChangeEvent*>(event)->change());
        return QWidget::event(event);
    }
};

void send(QWidget* widget, QEvent::Type type, const QPoint& local)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Three entries at 0, 30 and 60 in a parent exactly 90 high.
struct Fixture
{
    QWidget parent;
    DragBoxLayout* layout = new DragBoxLayout(QBoxLayout::TopToBottom, &parent);
    std::vector<Entry*> entries;
    QSignalSpy started{layout, &DragBoxLayout::dragStarted};
    QSignalSpy dropped{layout, &DragBoxLayout::itemDropped};
    QSignalSpy ended{layout, &DragBoxLayout::dragEnded};

    explicit Fixture(int margin = 0)
    {
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(0);
        for (int i = 0; i < 3; ++i) {
            entries.push_back(new Entry);
            layout->addWidget(entries.back());
        }
        parent.resize(100, 90 + 2 * margin);
        parent.show();
        QCoreApplication::processEvents();
    }

    // Pointer positions are given in the parent's coordinates.
    void press(Entry* e, int y)
    {
        send(e, QEvent::MouseButtonPress, e->mapFromParent(QPoint(10, y)));
    }
    void moveTo(Entry* e, int y) { send(e, QEvent::MouseMove, e->mapFromParent(QPoint(10, y))); }
    void release(Entry* e, int y)
    {
        send(e, QEvent::MouseButtonRelease, e->mapFromParent(QPoint(10, y)));
    }
    int indexOf(Entry* e) const { return layout->indexOf(e); }
};

TEST(DragBoxLayoutTest, PressAndReleaseWithoutMovingDropsNothing)
{
    Fixture f;
    f.press(f.entries[0], 5);
    f.release(f.entries[0], 5);
    EXPECT_EQ(f.started.count(), 1);
    EXPECT_EQ(f.ended.count(), 1);
    EXPECT_EQ(f.dropped.count(), 0);
    EXPECT_EQ(f.indexOf(f.entries[0]), 0);
    EXPECT_EQ(f.entries[0]->changes, (std::vector<int>{0, 1}));
}

TEST(DragBoxLayoutTest, PassingANeighboursMiddleMovesTheWidgetAtOnce)
{
    Fixture f;
    Entry* first = f.entries[0];
    f.press(first, 5);
    // Bottom edge 29 + 13 = 42 has not reached the second entry's middle 44.
    f.moveTo(first, 18);
    EXPECT_EQ(f.indexOf(first), 0);
    f.moveTo(first, 20);
    EXPECT_EQ(f.indexOf(first), 1);
    EXPECT_EQ(first->geometry(), QRect(0, 30, 100, 30));
    // Now based at 30: bottom 59 + 13 = 72 is short of the third's middle 74, 59 + 15 reaches it.
    f.moveTo(first, 48);
    EXPECT_EQ(f.indexOf(first), 1);
    f.moveTo(first, 50);
    EXPECT_EQ(f.indexOf(first), 2);
    f.release(first, 50);
    ASSERT_EQ(f.dropped.count(), 1);
    EXPECT_EQ(f.dropped.at(0).at(0).value<QWidget*>(), first);
    EXPECT_EQ(f.ended.count(), 1);
    EXPECT_EQ(f.indexOf(f.entries[1]), 0);
    EXPECT_EQ(f.indexOf(f.entries[2]), 1);
    auto* item = dynamic_cast<DraggableWidgetItem*>(f.layout->itemAt(2));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->offset(), QPoint(0, 0));
}

TEST(DragBoxLayoutTest, MovingBackPassesTheMiddleOfTheEntryAbove)
{
    Fixture f;
    Entry* last = f.entries[2];
    f.press(last, 65);
    // Top 60 - 17 = 43 lies above the second's middle 44.
    f.moveTo(last, 48);
    EXPECT_EQ(f.indexOf(last), 1);
    f.release(last, 48);
    EXPECT_EQ(f.dropped.count(), 1);
}

TEST(DragBoxLayoutTest, BoundsRunFromTheStartMarginToTheParentsEnd)
{
    Fixture f(7);
    auto* item = dynamic_cast<DraggableWidgetItem*>(f.layout->itemAt(1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->lowerBound(), 7);
    EXPECT_EQ(item->upperBound(), 90 + 14 - 1);

    Entry* middle = f.entries[1];
    f.press(middle, 50); // the entry spans 37 to 66
    f.moveTo(middle, -400);
    // It has moved to the start; base plus offset stays on the lower bound.
    EXPECT_EQ(f.indexOf(middle), 0);
    EXPECT_EQ(item->geometry().top() + item->offset().y(), 7);
    f.moveTo(middle, 400);
    // Moving forward it has passed to the end; the offset then keeps its bottom on the limit.
    auto* moved = dynamic_cast<DraggableWidgetItem*>(f.layout->itemAt(f.indexOf(middle)));
    EXPECT_EQ(moved, item);
    EXPECT_EQ(f.indexOf(middle), 2);
    EXPECT_EQ(moved->geometry().bottom() + moved->offset().y(), 103);
    f.release(middle, 400);
}

TEST(DragBoxLayoutTest, TakingTheDraggedWidgetReleasesItAndEndsTheDrag)
{
    Fixture f;
    Entry* first = f.entries[0];
    f.press(first, 5);
    f.moveTo(first, 20);
    ASSERT_TRUE(f.layout->isDragging());
    delete f.layout->takeAt(f.indexOf(first));
    EXPECT_EQ(first->changes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(f.layout->isDragging());
    // Its events no longer reach the layout.
    f.release(first, 20);
    EXPECT_EQ(f.dropped.count(), 0);
    EXPECT_EQ(f.ended.count(), 0);
    delete first;
}

TEST(DragBoxLayoutTest, RefreshingADragUsesThePointerWhereItIsNow)
{
    Fixture f;
    Entry* first = f.entries[0];
    f.press(first, 5);
    f.moveTo(first, 16); // a drag, still at index 0
    ASSERT_EQ(f.indexOf(first), 0);
    const QPoint pointer = f.parent.mapToGlobal(QPoint(10, 20));
    CursorPositionSource::setFunction([pointer] { return pointer; });
    f.layout->refreshDrag();
    CursorPositionSource::setFunction({});
    EXPECT_EQ(f.indexOf(first), 1);
    f.release(first, 20);
    EXPECT_EQ(f.dropped.count(), 1);
}

TEST(DragBoxLayoutTest, OrientationFollowsTheDirection)
{
    DragBoxLayout horizontal(QBoxLayout::RightToLeft);
    EXPECT_EQ(horizontal.orientation(), Qt::Horizontal);
    DragBoxLayout vertical(QBoxLayout::BottomToTop);
    EXPECT_EQ(vertical.orientation(), Qt::Vertical);
}

// A handler of the drop may take the widget out of the layout (a list rebuilding its entries):
// the layout then tells the widget once that it was released and still ends the drag.
TEST(DragBoxLayoutTest, TakingTheWidgetOutWhileItsDropIsReportedIsSafe)
{
    Fixture f;
    Entry* first = f.entries[0];
    QObject::connect(f.layout, &DragBoxLayout::itemDropped,
                     [&f](QWidget* widget) { f.layout->removeWidget(widget); });
    f.press(first, 5);
    f.moveTo(first, 20);
    f.release(first, 20);
    EXPECT_EQ(f.dropped.count(), 1);
    EXPECT_EQ(f.ended.count(), 1);
    EXPECT_EQ(first->changes, (std::vector<int>{0, 1}));
    EXPECT_FALSE(f.layout->isDragging());
    EXPECT_EQ(f.layout->count(), 2);
    delete first;
}

// A null widget is refused, as by a plain box layout.
TEST(DragBoxLayoutTest, ANullWidgetIsRefused)
{
    QWidget parent;
    auto* layout = new DragBoxLayout(QBoxLayout::TopToBottom, &parent);
    layout->addWidget(nullptr);
    layout->insertWidget(0, nullptr);
    EXPECT_EQ(layout->count(), 0);
}

} // namespace drag_box_layout_test
