// The one-axis scroll area (sizing across the axis, filling, stable position when content
// shrinks, auto-scroll while dragging near an end) and the shrink-wrapped stacked widget.
#include "zelkor_widgets/semi_scroll_area.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"
#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace semi_scroll_area_test {

// A column of rows, each 50 pixels high.
QWidget* makeColumn(int rows)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int row = 0; row < rows; ++row) {
        auto* child = new QWidget;
        child->setFixedHeight(50);
        layout->addWidget(child);
    }
    return column;
}

void settle()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

TEST(SemiScrollAreaTest, TheWidgetIsAlwaysAsWideAsTheViewport)
{
    SemiScrollArea area(Qt::Vertical);
    QWidget* column = makeColumn(10);
    area.setWidget(column);
    area.show();
    for (int width : {150, 320, 611}) {
        area.resize(width, 200);
        settle();
        EXPECT_EQ(column->width(), area.viewport()->width()) << width;
        EXPECT_EQ(column->height(), 500);
    }
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area.verticalScrollBar()->maximum(), 500 - area.viewport()->height());
}

TEST(SemiScrollAreaTest, FillViewportStretchesAShortWidget)
{
    SemiScrollArea area(Qt::Vertical);
    QWidget* column = makeColumn(1);
    // It cannot grow by itself: its hint of 50 is the largest acceptable height.
    column->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    area.setWidget(column);
    area.resize(300, 200);
    area.show();
    settle();
    EXPECT_EQ(column->height(), 50);
    area.setFillViewport(true);
    EXPECT_EQ(column->height(), area.viewport()->height());
}

TEST(SemiScrollAreaTest, ContentRemovedAtTheBottomDoesNotMoveTheView)
{
    SemiScrollArea area(Qt::Vertical);
    QWidget* column = makeColumn(10);
    area.setWidget(column);
    area.resize(300, 200);
    area.show();
    settle();
    QScrollBar* bar = area.verticalScrollBar();
    const int viewport = area.viewport()->height();
    bar->setValue(bar->maximum());
    const int bottom = 500 - viewport;
    ASSERT_EQ(bar->value(), bottom);

    // Remove 4 rows: the content is now 300 high, the view stays where it was.
    for (int row = 0; row < 4; ++row)
        delete column->layout()->itemAt(0)->widget();
    settle();
    ASSERT_EQ(column->height(), 300);
    EXPECT_EQ(bar->value(), bottom);
    EXPECT_EQ(bar->maximum(), bottom);
    EXPECT_EQ(column->y(), -bottom);

    // Scrolling up shrinks the range back towards the content.
    bar->setValue(bottom - 50);
    EXPECT_EQ(bar->maximum(), std::max(viewport + bottom - 50, 300) - viewport);
    bar->setValue(0);
    EXPECT_EQ(bar->maximum(), 300 - viewport);
}

// Sends a mouse move with the left button held, at a viewport position, to the inner widget.
void dragMoveTo(SemiScrollArea& area, int viewportY)
{
    QWidget* widget = area.widget();
    const QPoint local = widget->mapFrom(area.viewport(), QPoint(20, viewportY));
    QMouseEvent move(QEvent::MouseMove, local, widget->mapToGlobal(local), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST(SemiScrollAreaTest, AutoScrollsTwentyPixelsPerTickNearTheBottomUntilReleased)
{
    SemiScrollArea area(Qt::Vertical);
    area.autoScroll = true;
    area.setWidget(makeColumn(40));
    area.resize(300, 200);
    area.show();
    settle();
    QScrollBar* bar = area.verticalScrollBar();
    QSignalSpy values(bar, &QScrollBar::valueChanged);

    // Outside the 16-pixel margins nothing starts.
    dragMoveTo(area, area.viewport()->height() / 2);
    EXPECT_FALSE(values.wait(300));

    dragMoveTo(area, area.viewport()->height() - 10);
    ASSERT_TRUE(values.wait(1000));
    ASSERT_TRUE(values.wait(1000));
    EXPECT_EQ(values.at(0).at(0).toInt(), 20);
    EXPECT_EQ(values.at(1).at(0).toInt(), 40);

    QWidget* widget = area.widget();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 20), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    const int stoppedAt = bar->value();
    QTest::qWait(300);
    EXPECT_EQ(bar->value(), stoppedAt);

    // Near the top it scrolls back and stops at the start.
    dragMoveTo(area, 5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->value() == 0; }, 3000));
}

TEST(SemiScrollAreaTest, HintsIncludeTheScrollBarAndFrame)
{
    SemiScrollArea area(Qt::Vertical);
    const int extent = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area) +
                       2 * area.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &area);
    EXPECT_EQ(area.minimumSizeHint(), QSize(extent + 50, 100));
    auto* widget = new QWidget;
    widget->setMinimumSize(120, 30);
    area.setWidget(widget);
    EXPECT_EQ(area.sizeHint(), QSize(extent + widget->minimumSizeHint().width(), 100));
    area.setOrientation(Qt::Horizontal);
    EXPECT_EQ(area.sizeHint(), QSize(100, extent + widget->minimumSizeHint().height()));
    EXPECT_EQ(area.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

class HintPage : public QWidget
{
public:
    explicit HintPage(QSize hint) : m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

TEST(ShrinkWrappedStackedWidgetTest, ReportsTheCurrentPage)
{
    ShrinkWrappedStackedWidget stack;
    EXPECT_EQ(stack.sizeHint(), QSize(0, 0));
    auto* small = new HintPage(QSize(100, 50));
    auto* large = new HintPage(QSize(300, 400));
    stack.addWidget(small);
    stack.addWidget(large);
    stack.setCurrentWidget(small);
    EXPECT_EQ(stack.sizeHint(), QSize(100, 50));
    stack.setFullSizeOrientations(Qt::Horizontal);
    EXPECT_EQ(stack.sizeHint(), QSize(300, 50));
    stack.setFullSizeOrientations(Qt::Horizontal | Qt::Vertical);
    EXPECT_EQ(stack.sizeHint(), QSize(300, 400));
    stack.setFullSizeOrientations({});
    stack.setCurrentWidget(large);
    EXPECT_EQ(stack.sizeHint(), QSize(300, 400));
}

// The owner may delete the inner widget itself; the area then holds none and keeps working.
TEST(SemiScrollAreaTest, AnInnerWidgetDeletedElsewhereLeavesTheAreaEmpty)
{
    SemiScrollArea area(Qt::Vertical, nullptr);
    area.resize(200, 300);
    area.setWidget(makeColumn(10));
    area.show();
    settle();
    delete area.widget();
    EXPECT_EQ(area.widget(), nullptr);
    area.resize(250, 200);
    settle();
    area.setWidget(makeColumn(2));
    settle();
    ASSERT_NE(area.widget(), nullptr);
    EXPECT_EQ(area.widget()->width(), area.viewport()->width());
}

// Turning the wheel over a field of a long panel scrolls the panel unless the user clicked into the
// field: only then does the wheel step its value.
TEST(SemiScrollAreaTest, TheWheelOverAnUnfocusedFieldScrollsTheAreaInstead)
{
    for (const bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "focused field" : "unfocused field");
        QWidget window;
        auto* outside = new QWidget(&window);
        outside->setFocusPolicy(Qt::StrongFocus);
        auto* area = new SemiScrollArea(Qt::Vertical, &window);
        area->setGeometry(0, 0, 200, 200);
        QWidget* column = makeColumn(20);
        auto* field = new ZelkorDoubleSpinBox;
        field->setRange(0, 100);
        field->setValue(40);
        column->layout()->addWidget(field);
        area->setWidget(column);
        window.resize(200, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
        (focused ? static_cast<QWidget*>(field) : outside)->setFocus();
        settle();
        ASSERT_EQ(field->hasFocus(), focused);
        QScrollBar* bar = area->verticalScrollBar();
        bar->setValue(300);

        const QPoint centre = field->rect().center();
        QWheelEvent wheel(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        settle();

        EXPECT_EQ(field->value(), focused ? 39.0 : 40.0);
        if (focused)
            EXPECT_EQ(bar->value(), 300);
        else
            EXPECT_GT(bar->value(), 300);
    }
}

// An area inside an area: the wheel over an unfocused field of the inner one scrolls the inner one
// only, whichever of the two was made first.
TEST(SemiScrollAreaTest, TheWheelOverAFieldOfANestedAreaScrollsOnlyTheInnermost)
{
    for (const bool innerFirst : {true, false}) {
        SCOPED_TRACE(innerFirst ? "inner area made first" : "outer area made first");
        QWidget window;
        auto* outside = new QWidget(&window);
        outside->setFocusPolicy(Qt::StrongFocus);
        SemiScrollArea* inner = nullptr;
        SemiScrollArea* outer = nullptr;
        if (innerFirst) {
            inner = new SemiScrollArea(Qt::Vertical);
            outer = new SemiScrollArea(Qt::Vertical, &window);
        } else {
            outer = new SemiScrollArea(Qt::Vertical, &window);
            inner = new SemiScrollArea(Qt::Vertical);
        }
        outer->setGeometry(0, 0, 200, 200);
        QWidget* innerColumn = makeColumn(20);
        auto* field = new ZelkorDoubleSpinBox;
        field->setRange(0, 100);
        field->setValue(40);
        innerColumn->layout()->addWidget(field);
        inner->setWidget(innerColumn);
        inner->setMinimumHeight(150);
        inner->setMaximumHeight(150);
        QWidget* outerColumn = makeColumn(20);
        outerColumn->layout()->addWidget(inner);
        outer->setWidget(outerColumn);
        window.resize(200, 200);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
        outside->setFocus();
        settle();
        ASSERT_FALSE(field->hasFocus());
        inner->verticalScrollBar()->setValue(300);
        outer->verticalScrollBar()->setValue(300);
        ASSERT_EQ(inner->verticalScrollBar()->value(), 300);
        ASSERT_EQ(outer->verticalScrollBar()->value(), 300);

        const QPoint centre = field->rect().center();
        QWheelEvent wheel(centre, field->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
        settle();

        EXPECT_EQ(field->value(), 40.0);
        EXPECT_GT(inner->verticalScrollBar()->value(), 300);
        EXPECT_EQ(outer->verticalScrollBar()->value(), 300);
    }
}

// A list inside the panel: the wheel over the list's own scroll bar scrolls the list, not the panel.
TEST(SemiScrollAreaTest, TheWheelOverTheScrollBarOfAListInTheAreaScrollsTheList)
{
    QWidget window;
    auto* outside = new QWidget(&window);
    outside->setFocusPolicy(Qt::StrongFocus);
    auto* area = new SemiScrollArea(Qt::Vertical, &window);
    area->setGeometry(0, 0, 200, 200);
    QWidget* column = makeColumn(20);
    auto* list = new QListWidget;
    for (int row = 0; row < 100; ++row)
        list->addItem(QString::number(row));
    list->setFixedHeight(120);
    column->layout()->addWidget(list);
    area->setWidget(column);
    window.resize(200, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    settle();
    outside->setFocus();
    settle();
    QScrollBar* listBar = list->verticalScrollBar();
    ASSERT_GT(listBar->maximum(), 0);
    ASSERT_FALSE(listBar->hasFocus());
    area->verticalScrollBar()->setValue(300);

    const QPoint centre = listBar->rect().center();
    QWheelEvent wheel(centre, listBar->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(listBar, &wheel);
    settle();

    EXPECT_GT(listBar->value(), 0);
    EXPECT_EQ(area->verticalScrollBar()->value(), 300);
}

} // namespace semi_scroll_area_test
