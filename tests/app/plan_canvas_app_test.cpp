// The plan canvas in the running application: a person's clicks, Ctrl+clicks, a rubber band and
// Tab on the plan view select fixtures, and the canvas filter's "Devices" box hides the stations,
// a choice the project keeps across saving and reopening.
#include "app_run.h"

#include "app/program_services.h"

#include "support/one_element_model.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_station_item.h"

#include "widgets/plan_item_visibility_mask_action.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/plan_item_mask_state.h"
#include "model/touch_station.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/app/archive_project.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QApplication>
#include <QListView>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<Archive::ObjectId>;

// Three fixtures of a one-element model in the root space, 1 m apart, numbered 1 to 3, and a
// station.
Ids addFixturesAndStation(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    const Archive::ObjectId modelId = addOneElementModel(300, dbId);
    Ids instances;
    for (int i = 0; i < 3; ++i) {
        const PlacedFixture placed =
            addPlacedFixture(modelId, QPointF(1000 + i * 1000, 1000), 300, dbId);
        // Tab walks the fixtures by their numbers, claimed as the fixture operations do.
        const auto number = std::uint32_t(i + 1);
        Archive::ObjectPtr<Fixture>::edit(placed.fixtureId, dbId)
            ->setUserId(UserObjectId(number, QStringLiteral("Wash")));
        UsageTracker::claimId(2, number, false, placed.fixtureId);
        instances.push_back(placed.instanceId);
    }
    auto station = Archive::ObjectPtr<TouchStation>::create();
    station->setSpaceLocation(SpaceLocation(0, QPointF(2000, 3000)));
    Archive::ObjectId stationId = Archive::INVALID_OBJECT;
    Archive::addObject(50, stationId, station, dbId);
    transaction.commit();
    return instances;
}

Ids selectedInstances(TovikAppEngine& engine)
{
    Ids ids;
    const bitvector& bits = engineSelectionManager(engine)->selection(4);
    for (auto id = bits.find_first(); id != bitvector::npos; id = bits.find_next(id))
        ids.push_back(Archive::ObjectId(id));
    return ids;
}

void clickCheckBox(QListView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = index.data().toString();
    const QRect box =
        view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
}

// Opens the canvas filter above its tool-bar button as the window's own calls do; answers its
// list, null when it did not open.
QListView* openFilter(TovikGui& window)
{
    auto* action = qobject_cast<PlanItemVisibilityMaskAction*>(window.filterAction());
    if (!action)
        return nullptr;
    action->showPopoverFrom(window.window());
    QListView* list = action->maskWidget()->view();
    return list->isVisible() ? list : nullptr;
}

TEST(PlanCanvasApp, ClicksBandAndTabSelectAndTheDevicesFilterIsKept)
{
    // The program's engine members, the plan's among them.
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Plan.tsproj"));
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    {
        AppRun run({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject(); }));
        TovikApp& app = *run.app;
        TovikAppEngine& engine = *app.engine();
        // The tour that a first project starts would take the keys and clicks.
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine);
            tour && tour->isRunning())
            tour->finish();
        const Ids instances = addFixturesAndStation(app.project()->databaseId());
        TovikGui& window = *app.mainWindow();
        TovikPlanView* view = window.planView();
        ASSERT_NE(view, nullptr);
        view->zoomToFitAction()->trigger();
        QCoreApplication::processEvents();
        ASSERT_NE(enginePlanScene(engine), nullptr);
        TovikPlanScene& scene = *enginePlanScene(engine);
        ASSERT_NE(scene.fixtureItem(instances[2]), nullptr);
        ASSERT_TRUE(scene.sceneRect().contains(QRectF(500, 600, 3000, 3000)));
        QWidget* viewport = view->viewport();
        auto at = [&](Archive::ObjectId id) {
            return view->mapFromScene(scene.fixtureItem(id)->sceneBoundingRect().center());
        };

        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at(instances[0]));
        EXPECT_EQ(selectedInstances(engine), Ids{instances[0]});
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, at(instances[2]));
        EXPECT_EQ(selectedInstances(engine), (Ids{instances[0], instances[2]}));
        EXPECT_TRUE(scene.fixtureItem(instances[2])->isSelected());

        // A band from below the fixtures up over the first two.
        const QPoint from = view->mapFromScene(QPointF(500, 1700));
        const QPoint to = view->mapFromScene(QPointF(2200, 600));
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        // QTest's move carries no buttons; a drag's moves do.
        for (int step = 1; step <= 4; ++step) {
            const QPoint point = from + (to - from) * step / 4;
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
        EXPECT_EQ(selectedInstances(engine), (Ids{instances[0], instances[1]}));

        // Tab goes to the canvas, which walks the fixtures: two selected give the first.
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Tab);
        const auto first = Archive::ConstObjectPtr<FixtureInstance>::find(
            instances[0], app.project()->databaseId());
        ASSERT_EQ(engineSelectionManager(engine)->selectedCount(2), 1u);
        EXPECT_TRUE(engineSelectionManager(engine)->isSelected(2, first->getFixtureId()));

        QListView* list = openFilter(window);
        ASSERT_NE(list, nullptr);
        clickCheckBox(list, 1);
        EXPECT_FALSE(scene.stationItem(0)->isVisible());
        PopoverWidget::closeAllPopovers();
        app.setProjectModified(true);
        ASSERT_TRUE(app.saveProject());
        ASSERT_TRUE(app.closeCurrentProject());
    }

    AppRun again({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return again.hasOpenProject(); }));
    const auto state = Archive::ConstObjectPtr<PlanItemMaskState>::find(
        PlanItemMaskState::singletonId, again.app->project()->databaseId());
    ASSERT_TRUE(state);
    EXPECT_EQ(state->hiddenKinds(), std::set<std::uint32_t>{50});
    ASSERT_NE(enginePlanScene(*again.app->engine()), nullptr);
    TovikPlanScene& scene = *enginePlanScene(*again.app->engine());
    ASSERT_NE(scene.stationItem(0), nullptr);
    EXPECT_FALSE(scene.stationItem(0)->isVisible());
}

} // namespace
