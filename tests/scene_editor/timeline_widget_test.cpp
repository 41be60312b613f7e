// The timeline view over the timeline scene's 10 s timeline: drawing elements cut by the left
// edge, selecting with Control, Escape left to others, zooming with Control and the wheel, and
// its context menu.
#include "scene_editor_project.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_widget.h"
#include "widgets/scene/timeline/tovik_timeline_el_editor.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

constexpr int rowHeight = 31;
// Space 1's row is the second row.
constexpr int spaceRowY = rowHeight + 15;

class TimelineWidgetTest : public SceneEditorProjectTest
{
protected:
    void openWith(const std::vector<std::pair<std::int32_t, std::int32_t>>& spans)
    {
        addElements(spans);
        open(timelineScene);
        const bitvector used = sceneEditor().rowModel().getUsedElementIds();
        for (auto id = used.find_first(); id != bitvector::npos; id = used.find_next(id))
            ids.push_back(std::uint32_t(id));
        view = std::make_unique<TimelineWidget>(sceneEditor().rowModel(),
                                                sceneEditor().elementEditor(), nullptr,
                                                sceneEditor().timescaleModel(), cursor, rowHeight);
        view->resize(1000, 100);
        sceneEditor().timescaleModel().setVisibleRange(0, 10000);
        view->show();
        QTest::qWaitForWindowExposed(view.get());
        settle();
    }
    TimelineElEditor& elements() { return sceneEditor().elementEditor(); }
    // The x of a time: the view shows 0-10000 ms on 1000 px.
    static int x(std::int64_t time) { return int(time / 10); }
    QImage render()
    {
        QImage image(view->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        view->render(&image);
        return image;
    }

    TimeCursor cursor;
    std::unique_ptr<TimelineWidget> view;
    std::vector<std::uint32_t> ids;
};

TEST_F(TimelineWidgetTest, AnElementCutByTheLeftEdgeIsDrawnFromTheEdge)
{
    openWith({{1000, 4000}});
    ASSERT_EQ(ids.size(), 1u);
    sceneEditor().timescaleModel().setVisibleRange(2000, 7000);
    elements().selectAll();
    settle();
    const QImage image = render();
    const QColor highlight = view->palette().color(QPalette::Highlight);
    // From x = 0 up to the element's end at 4000 ms (x 400 of 0-1000 over 2000-7000).
    EXPECT_EQ(QColor(image.pixel(3, spaceRowY)), highlight);
    EXPECT_EQ(QColor(image.pixel(395, spaceRowY)), highlight);
    EXPECT_NE(QColor(image.pixel(410, spaceRowY)), highlight);
}

TEST_F(TimelineWidgetTest, ControlClickOnASelectedElementDeselectsIt)
{
    openWith({{1000, 4000}, {5000, 6000}});
    elements().selectAll();
    settle();
    QTest::mouseMove(view.get(), QPoint(x(2000), spaceRowY));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(x(2000), spaceRowY));
    settle();
    EXPECT_FALSE(elements().isSelected(ids[0]));
    EXPECT_TRUE(elements().isSelected(ids[1]));

    // A plain click selects only the clicked element.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(x(2000), spaceRowY));
    settle();
    EXPECT_TRUE(elements().isSelected(ids[0]));
    EXPECT_FALSE(elements().isSelected(ids[1]));
    // The marker sits at the earliest selected start.
    EXPECT_EQ(cursor.time(), 1000);
}

TEST_F(TimelineWidgetTest, EscapeWithNothingRunningIsLeftToOthers)
{
    openWith({{1000, 4000}});
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &escape);
    EXPECT_FALSE(escape.isAccepted());
}

TEST_F(TimelineWidgetTest, ControlWheelZoomsAroundThePointer)
{
    openWith({{1000, 4000}});
    TimescaleModel& scale = sceneEditor().timescaleModel();
    const QPoint at(x(5000), spaceRowY);
    QWheelEvent away(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &away);
    EXPECT_TRUE(away.isAccepted());
    EXPECT_LT(scale.visibleEnd() - scale.visibleStart(), 10000);
    EXPECT_LT(scale.visibleStart(), 5000);
    EXPECT_GT(scale.visibleEnd(), 5000);

    const auto before = std::make_pair(scale.visibleStart(), scale.visibleEnd());
    QWheelEvent plain(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &plain);
    EXPECT_FALSE(plain.isAccepted());
    EXPECT_EQ(std::make_pair(scale.visibleStart(), scale.visibleEnd()), before);
}

TEST_F(TimelineWidgetTest, TheContextMenuHoldsOnlySelectAll)
{
    openWith({{1000, 4000}});
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    emit view->customContextMenuRequested(QPoint(10, 10));
    EXPECT_EQ(texts, QStringList{QStringLiteral("Select all")});
    view->selectAllAction()->trigger();
    EXPECT_TRUE(elements().isSelected(ids[0]));
}

TEST_F(TimelineWidgetTest, EmptyAndZeroSizedViewsDrawAndDoNothing)
{
    openWith({{1000, 4000}});
    view->resize(0, 0);
    QImage image(1, 1, QImage::Format_ARGB32);
    view->render(&image);
    // Presses below every row and outside the widget change nothing.
    view->resize(1000, 100);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 95));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(-50, -5));
    EXPECT_FALSE(elements().isSelected(ids[0]));
}

} // namespace
