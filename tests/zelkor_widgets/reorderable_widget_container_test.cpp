// Reordering widgets of a container by pressing, moving and releasing the mouse on them, and
// external drops handed to a subclass.
#include "zelkor_widgets/reorderable_widget.h"
#include "zelkor_widgets/reorderable_widget_container.h"

#include <QApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace reorderable_widget_container_test {

class Row : public ReorderableWidget
{
public:
    explicit Row(ReorderableWidgetContainer* container) : ReorderableWidget(container)
    {
        setFixedHeight(40);
    }
};

void send(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Three rows of 40 pixels at 0, 40 and 80 in a shown container.
struct Fixture
{
    ReorderableWidgetContainer container;
    std::vector<Row*> rows;
    QSignalSpy reordered{&container, &ReorderableWidgetContainer::widgetReordered};

    Fixture()
    {
        for (int i = 0; i < 3; ++i)
            rows.push_back(new Row(&container));
        container.resize(200, 400);
        container.show();
        QCoreApplication::processEvents();
    }

    QWidget* inner() const { return container.innerWidget(); }

    void press(Row* row, int innerY)
    {
        send(row, QEvent::MouseButtonPress, local(row, innerY), Qt::LeftButton);
    }
    void moveTo(Row* row, int innerY)
    {
        send(row, QEvent::MouseMove, local(row, innerY), Qt::LeftButton);
    }
    void release(Row* row, int innerY)
    {
        send(row, QEvent::MouseButtonRelease, local(row, innerY), Qt::NoButton);
    }
    QPoint local(Row* row, int innerY) const { return row->mapFrom(inner(), QPoint(10, innerY)); }

    std::vector<int> order() const
    {
        std::vector<int> result;
        for (int i = 0; i < container.count(); ++i)
            for (int r = 0; r < 3; ++r)
                if (container.widgetAt(i) == rows[r])
                    result.push_back(r);
        return result;
    }
};

TEST(ReorderableWidgetContainerTest, AClickEmitsNothing)
{
    Fixture f;
    f.press(f.rows[0], 10);
    f.release(f.rows[0], 10);
    EXPECT_EQ(f.reordered.count(), 0);
    EXPECT_EQ(f.order(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(f.rows[0]->isReordering());
}

TEST(ReorderableWidgetContainerTest, DraggingTheFirstBelowTheThirdMovesItToTheEnd)
{
    Fixture f;
    f.press(f.rows[0], 10);
    f.moveTo(f.rows[0], 30);
    EXPECT_TRUE(f.rows[1]->isReordering());
    f.moveTo(f.rows[0], 70);
    f.moveTo(f.rows[0], 110); // its top at 100 passes the third row's middle
    f.release(f.rows[0], 110);
    ASSERT_EQ(f.reordered.count(), 1);
    EXPECT_EQ(f.reordered.at(0).at(0).toInt(), 0);
    EXPECT_EQ(f.reordered.at(0).at(1).toInt(), 2);
    EXPECT_EQ(f.order(), (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(f.container.isReorderActive());
}

TEST(ReorderableWidgetContainerTest, DroppingAtTheSameIndexEmitsNothing)
{
    Fixture f;
    f.press(f.rows[1], 50);
    f.moveTo(f.rows[1], 62); // 12 pixels: a drag, top at 52 still above its own middle
    EXPECT_TRUE(f.container.isReorderActive());
    f.release(f.rows[1], 62);
    EXPECT_EQ(f.reordered.count(), 0);
    EXPECT_EQ(f.order(), (std::vector<int>{0, 1, 2}));
}

TEST(ReorderableWidgetContainerTest, BelowTheStartDistanceNothingMoves)
{
    Fixture f;
    f.press(f.rows[0], 10);
    f.moveTo(f.rows[0], 10 + QApplication::startDragDistance() - 1);
    EXPECT_FALSE(f.container.isReorderActive());
    EXPECT_EQ(f.rows[0]->y(), 0);
    f.release(f.rows[0], 12);
}

TEST(ReorderableWidgetContainerTest, ADragIsClampedInsideTheInnerWidget)
{
    Fixture f;
    f.press(f.rows[0], 10);
    f.moveTo(f.rows[0], 40);
    f.moveTo(f.rows[0], 5000);
    EXPECT_EQ(f.rows[0]->y(), f.inner()->height() - 40);
    EXPECT_EQ(f.rows[0]->x(), 0);
    f.release(f.rows[0], 5000);
    EXPECT_EQ(f.order(), (std::vector<int>{1, 2, 0}));

    f.reordered.clear();
    f.press(f.rows[0], 90);
    f.moveTo(f.rows[0], 60);
    f.moveTo(f.rows[0], -5000);
    EXPECT_EQ(f.rows[0]->y(), 0);
    f.release(f.rows[0], -5000);
    ASSERT_EQ(f.reordered.count(), 1);
    EXPECT_EQ(f.reordered.at(0).at(0).toInt(), 2);
    EXPECT_EQ(f.reordered.at(0).at(1).toInt(), 0);
    EXPECT_EQ(f.order(), (std::vector<int>{0, 1, 2}));
}

TEST(ReorderableWidgetContainerTest, DestroyingTheContainerDuringADragIsSafe)
{
    auto f = std::make_unique<Fixture>();
    f->press(f->rows[0], 10);
    f->moveTo(f->rows[0], 60);
    ASSERT_TRUE(f->container.isReorderActive());
    f.reset();
}

TEST(ReorderableWidgetContainerTest, InsertBeyondTheEndAppendsBeforeTheEndSpacer)
{
    Fixture f;
    auto* extra = new QWidget;
    f.container.insertWidget(extra, 99);
    EXPECT_EQ(f.container.count(), 4);
    EXPECT_EQ(f.container.indexOf(extra), 3);
    EXPECT_EQ(f.container.widgetAt(4), nullptr);
    EXPECT_EQ(f.container.indexOf(nullptr), -1);
    f.rows[2]->removeFromContainer();
    EXPECT_EQ(f.container.count(), 3);
    EXPECT_EQ(f.rows[2]->index(), -1);
    delete f.rows[2];
}

TEST(ReorderableWidgetContainerTest, DeletingAWidgetReportsItsIndexButDestroyingTheContainerDoesNot)
{
    auto container = std::make_unique<ReorderableWidgetContainer>();
    std::vector<Row*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(new Row(container.get()));
    QObject context;
    std::vector<std::pair<int, const ReorderableWidget*>> removed;
    QObject::connect(
        container.get(), &ReorderableWidgetContainer::widgetRemoved, &context,
        [&](int index, const ReorderableWidget* widget) { removed.emplace_back(index, widget); });
    const ReorderableWidget* middle = rows[1];
    delete rows[1];
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].first, 1);
    EXPECT_EQ(removed[0].second, middle);
    EXPECT_EQ(rows[2]->index(), 1);
    container.reset();
    EXPECT_EQ(removed.size(), 1u);
}

TEST(ReorderableWidgetContainerTest, AWidgetMovesToAnotherContainer)
{
    Fixture f;
    ReorderableWidgetContainer other;
    f.rows[0]->moveToContainer(&other, -1);
    EXPECT_EQ(f.rows[0]->container(), &other);
    EXPECT_EQ(other.count(), 1);
    EXPECT_EQ(f.container.count(), 2);
    EXPECT_EQ(f.rows[0]->index(), 0);
}

const QString acceptedFormat = QStringLiteral("application/x-test-row");

// Accepts one format and turns each drop into a new row.
class DropContainer : public ReorderableWidgetContainer
{
protected:
    bool acceptsFormat(const QString& format) const override { return format == acceptedFormat; }
    QWidget* createWidgetForMimeData(const QMimeData*) override
    {
        auto* widget = new QWidget;
        widget->setFixedHeight(40);
        return widget;
    }
};

struct DropCase
{
    const char* name;
    bool acceptDrops;
    QString format;
    bool accepted;
};

class ReorderableDropTest : public ::testing::TestWithParam<DropCase>
{
};

TEST_P(ReorderableDropTest, ExternalDropsNeedAcceptDropsAndAKnownFormat)
{
    const DropCase& c = GetParam();
    DropContainer container;
    for (int i = 0; i < 3; ++i)
        new Row(&container);
    container.setAcceptDrops(c.acceptDrops);
    container.resize(200, 400);
    container.show();
    QCoreApplication::processEvents();
    QSignalSpy dropped(&container, &ReorderableWidgetContainer::widgetDropped);

    QMimeData data;
    data.setData(c.format, "row");
    const QPoint at(10, 50); // above the middle of the second row: index 1
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(container.viewport(), &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted) << c.name;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(container.viewport(), &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(container.viewport(), &drop);
    EXPECT_EQ(drop.isAccepted(), c.accepted) << c.name;
    EXPECT_EQ(container.count(), c.accepted ? 4 : 3) << c.name;
    if (c.accepted) {
        ASSERT_EQ(dropped.count(), 1);
        EXPECT_EQ(dropped.at(0).at(0).toInt(), 1);
        EXPECT_EQ(container.widgetAt(1)->height(), 40);
        EXPECT_EQ(dynamic_cast<Row*>(container.widgetAt(1)), nullptr);
    } else {
        EXPECT_EQ(dropped.count(), 0);
    }
    EXPECT_FALSE(container.isReorderActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, ReorderableDropTest,
                         ::testing::Values(DropCase{"no drops", false, acceptedFormat, false},
                                           DropCase{"unknown format", true,
                                                    QStringLiteral("text/plain"), false},
                                           DropCase{"accepted", true, acceptedFormat, true}));

// A widget deleted while it is being dragged takes its gap with it: the list holds the others
// only, and the next drag works as usual.
TEST(ReorderableWidgetContainerTest, DeletingTheDraggedWidgetEndsTheDrag)
{
    Fixture f;
    QSignalSpy removed(&f.container, &ReorderableWidgetContainer::widgetRemoved);
    f.press(f.rows[0], 10);
    f.moveTo(f.rows[0], 60);
    ASSERT_TRUE(f.container.isReorderActive());
    delete f.rows[0];
    ASSERT_EQ(removed.count(), 1);
    // It was lifted from index 0.
    EXPECT_EQ(removed.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(f.container.isReorderActive());
    ASSERT_EQ(f.container.count(), 2);
    EXPECT_EQ(f.container.widgetAt(0), f.rows[1]);
    EXPECT_EQ(f.container.widgetAt(1), f.rows[2]);
    QCoreApplication::processEvents();

    // The remaining rows lie at 0 and 40; dragging the second above the first swaps them.
    f.press(f.rows[2], 50);
    f.moveTo(f.rows[2], 30);
    f.moveTo(f.rows[2], 10);
    f.release(f.rows[2], 10);
    ASSERT_EQ(f.reordered.count(), 1);
    EXPECT_EQ(f.reordered.at(0).at(0).toInt(), 1);
    EXPECT_EQ(f.reordered.at(0).at(1).toInt(), 0);
    EXPECT_EQ(f.container.widgetAt(0), f.rows[2]);
    EXPECT_EQ(f.container.widgetAt(1), f.rows[1]);
    EXPECT_EQ(f.container.count(), 2);
}

// A handler of the reorder may delete the moved widget at once (a list rebuilding its rows).
TEST(ReorderableWidgetContainerTest, DeletingTheWidgetWhileItsReorderIsReportedIsSafe)
{
    Fixture f;
    QObject::connect(&f.container, &ReorderableWidgetContainer::widgetReordered,
                     [&f](int, int newIndex) { delete f.container.widgetAt(newIndex); });
    f.press(f.rows[0], 10);
    f.moveTo(f.rows[0], 30);
    f.moveTo(f.rows[0], 110);
    f.release(f.rows[0], 110);
    ASSERT_EQ(f.reordered.count(), 1);
    EXPECT_EQ(f.container.count(), 2);
    EXPECT_FALSE(f.container.isReorderActive());
}

// Clearing the list during a drag removes the lifted widget too and leaves only the closing items.
TEST(ReorderableWidgetContainerTest, ClearingDuringADragRemovesTheLiftedWidget)
{
    Fixture f;
    QPointer<Row> lifted = f.rows[0];
    f.press(f.rows[0], 10);
    f.moveTo(f.rows[0], 60);
    ASSERT_TRUE(f.container.isReorderActive());
    f.container.clear();
    EXPECT_EQ(f.container.count(), 0);
    EXPECT_FALSE(f.container.isReorderActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(lifted.isNull());
    EXPECT_EQ(f.reordered.count(), 0);
}

// Only a held left button carries a widget: after a click, neither a move with the right button
// nor a move without buttons (a widget tracking the mouse) lifts it.
TEST(ReorderableWidgetContainerTest, AfterAClickOnlyANewLeftPressStartsADrag)
{
    Fixture f;
    f.rows[0]->setMouseTracking(true);
    f.press(f.rows[0], 10);
    f.release(f.rows[0], 10);
    send(f.rows[0], QEvent::MouseMove, f.local(f.rows[0], 60), Qt::NoButton);
    EXPECT_FALSE(f.container.isReorderActive());
    send(f.rows[0], QEvent::MouseMove, f.local(f.rows[0], 60), Qt::RightButton);
    EXPECT_FALSE(f.container.isReorderActive());
    EXPECT_EQ(f.order(), (std::vector<int>{0, 1, 2}));

    // A move without buttons reaches the widget itself again.
    struct MoveCounter : QObject
    {
        int moves = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            moves += event->type() == QEvent::MouseMove;
            return false;
        }
    } counter;
    f.rows[0]->installEventFilter(&counter);
    f.rows[0]->removeEventFilter(&f.container);
    f.rows[0]->installEventFilter(&f.container);
    send(f.rows[0], QEvent::MouseMove, f.local(f.rows[0], 20), Qt::NoButton);
    EXPECT_EQ(counter.moves, 1);
}

} // namespace reorderable_widget_container_test
