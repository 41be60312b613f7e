// A fixture's card in the browser dragged onto the plan in the program as main builds it: a new
// project with one Generic Dimmer placed in a space. The card is pressed and pulled with the
// mouse; the drag reaches the plan as the window system hands it on, its entry before the
// drag's own event loop has turned, and is dropped in the fixture's space. The plan takes the
// drag ("Add clone of ...") and the drop places a second instance of the fixture there.
#include "plan_drop.h"
#include "program_road.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "browser/fixture_list_view.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QApplication>
#include <QDrag>
#include <QListView>

#include <gtest/gtest.h>

namespace BrowserFixtureDropRoadTesting {

using namespace EndToEnd;

FixtureListView* fixtureList(TovikGui& window)
{
    for (QListView* view : window.findChildren<QListView*>())
        if (auto* list = dynamic_cast<FixtureListView*>(view))
            return list;
    return nullptr;
}

TEST(BrowserFixtureDropRoad, AFixtureCardDraggedOntoThePlanIsPlacedWhereItIsDropped)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgramRoad road(run);
    std::uint32_t space = 0;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(dimmerType(), 1, space);
    ASSERT_EQ(fixtures.size(), 1u);
    const std::uint32_t fixture = fixtures.front();
    ASSERT_EQ(UsageTracker::countInstancesOfFixture(fixture), 1u);
    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();

    // The plan centred on the space, and points over it where the drag goes.
    TovikPlanView* view = window.planView();
    const QRectF area = enginePlanScene(engine)->spaceItem(space)->sceneBoundingRect();
    view->centerOn(area.center());
    settle(50);
    const QPoint first = view->mapFromScene(area.center());
    std::vector<QPoint> points;
    for (int step = 0; step <= 4; ++step)
        points.push_back(first + QPoint(5, 3) * step);

    // The drag as the window system runs it: the entry at once, then the moves and the drop.
    bool entered = false;
    Qt::DropAction dropped = Qt::IgnoreAction;
    QString titleOverThePlan;
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    painter->setDragRunner([&](QDrag& drag, Qt::DropActions actions, Qt::DropAction) {
        dropped = dropOnPlan(*view, points, drag.mimeData(), actions, entered,
                             [&] { titleOverThePlan = painter->texts().title(); });
        return dropped;
    });

    // The fixture's card pressed and pulled in the browser.
    FixtureListView* list = fixtureList(window);
    ASSERT_NE(list, nullptr);
    if (!list->isVisible())
        window.browser()->show();
    ASSERT_TRUE(AppRun::waitUntil([&] { return list->isVisible(); }, 3000));
    QModelIndex card;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (int row = 0; row < list->model()->rowCount(); ++row) {
                const QModelIndex index = list->model()->index(row, 0);
                if (index.data(ArchiveObjectModel::ObjectIdRole).toUInt() == fixture)
                    card = index;
            }
            return card.isValid();
        },
        3000));
    QWidget* port = list->viewport();
    const QPoint press = list->visualRect(card).center();
    const QPoint step(QApplication::startDragDistance() / 2 + 1, 0);
    sendPlanMouse(port, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    sendPlanMouse(port, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendPlanMouse(port, QEvent::MouseMove, press + step, Qt::NoButton, Qt::LeftButton);
    sendPlanMouse(port, QEvent::MouseMove, press + step * 4, Qt::NoButton, Qt::LeftButton);
    sendPlanMouse(port, QEvent::MouseButtonRelease, press + step * 4, Qt::LeftButton,
                  Qt::NoButton);
    settle(200);

    EXPECT_TRUE(entered) << "the plan refused the drag's entry";
    EXPECT_TRUE(titleOverThePlan.startsWith(QStringLiteral("Add clone of ")))
        << titleOverThePlan.toStdString();
    EXPECT_NE(dropped, Qt::IgnoreAction);
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixture), 2u);
}

} // namespace BrowserFixtureDropRoadTesting
