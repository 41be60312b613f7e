// A fixture type's card of the painter panel dragged with the mouse, as a person drags it, in a
// new project of the built-in Generic Dimmer with the Patch tab shown. A quick press and release
// on the card that nothing takes leaves the type armed for clicks, and the strip under the plan
// names it. A quick drag that the patch grid takes patches a dimmer there and ends the painter:
// the strip no longer says that a dimmer is being added. A card over the plan pulled and dropped
// in the project's space places a dimmer there; a device card so places a touch station (whose
// configuration opens once the drag has ended) and a scene card a static scene.
#include "plan_drop.h"
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/scene_painter.h"
#include "plan/station_painter.h"
#include "plan/tovik_plan_scene.h"

#include "widgets/fixture_library_delegate.h"
#include "widgets/fixture_library_view.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"
#include "widgets/scene_library_proxy_model.h"
#include "widgets/scene_library_view.h"
#include "widgets/scene_library_widget.h"
#include "widgets/scene_painter_access.h"
#include "widgets/state_tool_bar.h"
#include "widgets/station_library_view.h"
#include "widgets/station_library_widget.h"
#include "widgets/station_painter_access.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/timed_drag.h"

#include "appengine/fixture_painter_state.h"
#include "appengine/scene_editor_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/programming/scene.h"
#include "model/station.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/popover_widget_action.h"

#include <QApplication>
#include <QDrag>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace EndToEnd;

// The strip shows the text as its title or its tip.
bool stripShows(StateToolBar& strip, const QString& text)
{
    for (const QLabel* label : strip.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return true;
    return false;
}

// The painter panel opened from the plan's tool bar on the page of its action.
PainterWidget* shownPanel(TovikGui& window, QAction* (PainterWidget::*page)() const)
{
    for (QToolButton* button : window.findChildren<QToolButton*>())
        if (button->defaultAction() == window.addPopoverAction() && button->isVisible())
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    settle(50);
    PainterWidget* panel = window.painterPanel();
    if (panel)
        (panel->*page)()->trigger();
    return panel;
}

// The painter panel opened on its fixture types, and the card of the type in them.
QModelIndex shownCard(TovikGui& window, const FixtureModelKey& key)
{
    PainterWidget* panel = shownPanel(window, &PainterWidget::fixturesAction);
    if (!panel)
        return {};
    settle(50);
    FixtureLibraryView* cards = panel->fixtureLibrary()->view();
    if (!AppRun::waitUntil([&] { return cards->isVisible() && cards->model()->rowCount() > 0; },
                           3000))
        return {};
    for (int row = 0; row < cards->model()->rowCount(); ++row) {
        const QModelIndex index = cards->model()->index(row, 0);
        if (FixtureLibraryDelegate::modelKey(index) == key)
            return index;
    }
    return {};
}

// The card pressed and pulled past the drag distance with the button held: the view starts the
// drag, which runs to its end before the last move returns.
void pullCard(QAbstractItemView& cards, const QModelIndex& card)
{
    QWidget* port = cards.viewport();
    const QPoint press = cards.visualRect(card).center();
    const QPoint step(QApplication::startDragDistance() / 2 + 1, 0);
    sendPlanMouse(port, QEvent::MouseMove, press, Qt::NoButton, Qt::NoButton);
    sendPlanMouse(port, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    sendPlanMouse(port, QEvent::MouseMove, press + step, Qt::NoButton, Qt::LeftButton);
    sendPlanMouse(port, QEvent::MouseMove, press + step * 4, Qt::NoButton, Qt::LeftButton);
}

// The library drag's hooks: the drag lasts a fifth of a second on the drag's clock, the strip's
// title is read once the painter's mode has come, and `drop` delivers what the user drops.
TimedDragHooks quickDrag(qint64& now, StateToolBar& strip, const QString& title, bool& named,
                         std::function<Qt::DropAction(const QMimeData*, Qt::DropActions)> drop)
{
    TimedDragHooks hooks;
    hooks.microseconds = [&now] { return now; };
    hooks.exec = [&now, &strip, title, &named, drop](QDrag& drag, Qt::DropActions actions) {
        named = AppRun::waitUntil([&] { return stripShows(strip, title); }, 3000);
        now += 200000;
        return drop(drag.mimeData(), actions);
    };
    return hooks;
}

// Points on the plan from its middle, over the project's space, a little way down and to the
// right.
std::vector<QPoint> pathOverThePlan(TovikPlanView& view)
{
    const QPoint start = view.viewport()->rect().center();
    std::vector<QPoint> points;
    for (int step = 0; step <= 4; ++step)
        points.push_back(start + QPoint(6, 4) * step);
    return points;
}

// The card pulled onto the plan along the points and dropped there, as the hooks' drag: whether
// the plan took the drag's entry, and the drop's action.
struct PlanDrop
{
    bool entered = false;
    Qt::DropAction taken = Qt::IgnoreAction;
};

TimedDragHooks dropAlong(TovikPlanView& view, const std::vector<QPoint>& points, PlanDrop& result)
{
    TimedDragHooks hooks;
    hooks.exec = [&view, points, &result](QDrag& drag, Qt::DropActions actions) {
        result.taken = dropOnPlan(view, points, drag.mimeData(), actions, result.entered);
        return result.taken;
    };
    return hooks;
}

// Whether the panel's page shows its cards within three seconds.
bool cardsShown(QAbstractItemView& cards)
{
    return AppRun::waitUntil([&] { return cards.isVisible() && cards.model()->rowCount() > 0; },
                             3000);
}

// The open project's plan, fitted in the window, with the path a card's drag takes over it and the
// space under the path's end.
struct PlanUnderDrag
{
    TovikPlanView* view = nullptr;
    TovikPlanScene* scene = nullptr;
    std::vector<QPoint> points;
    Archive::ObjectId space = Archive::INVALID_OBJECT;
};

// A new project opened in the program, and its plan for a drag.
::testing::AssertionResult planUnderDrag(AppRun& run, PlanUnderDrag& plan)
{
    if (!openNewProject(run))
        return ::testing::AssertionFailure() << "no new project opened";
    plan.view = run.app->mainWindow()->planView();
    if (!plan.view)
        return ::testing::AssertionFailure() << "the window has no plan view";
    plan.scene = enginePlanScene(*run.app->engine());
    if (!plan.scene)
        return ::testing::AssertionFailure() << "the engine has no plan scene";
    if (!AppRun::waitUntil([&] { return plan.view->isVisible(); }, 10000))
        return ::testing::AssertionFailure() << "the plan view never showed";
    // Wide enough for the whole project tool bar, the "+" button on the bar itself.
    run.app->mainWindow()->resize(1600, 1000);
    settle();
    plan.view->zoomToFitAction()->trigger();
    settle();
    // The pointer starts on the plan, over the project's space, where the painter panel's card
    // lies, and goes a little way down and to the right inside the space.
    plan.points = pathOverThePlan(*plan.view);
    plan.space = plan.scene->spaceAt(plan.view->mapToScene(plan.points.back()));
    if (plan.space == Archive::INVALID_OBJECT)
        return ::testing::AssertionFailure() << "no space under the plan's middle";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(LibraryCardDropRoad, ACardOverThePlanDroppedInTheSpacePlacesAFixtureThere)
{
    presetNewProjectFixtureTypes({dimmerType()});
    AppRun run({});
    PlanUnderDrag plan;
    ASSERT_TRUE(planUnderDrag(run, plan));
    TovikGui& window = *run.app->mainWindow();
    TovikAppEngine& engine = *run.app->engine();
    const int dbId = run.app->project()->databaseId();

    const QModelIndex card = shownCard(window, dimmerType());
    ASSERT_TRUE(card.isValid()) << "the painter panel shows no Generic Dimmer";
    FixtureLibraryView& cards = *window.painterPanel()->fixtureLibrary()->view();
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    FixturePainterState* painting = engine.stateMachine().fixturePainter();
    ASSERT_NE(painting, nullptr);

    bool entered = false;
    Qt::DropAction taken = Qt::IgnoreAction;
    TimedDragHooks hooks;
    hooks.exec = [&](QDrag& drag, Qt::DropActions actions) {
        taken = dropOnPlan(*plan.view, plan.points, drag.mimeData(), actions, entered);
        return taken;
    };
    painter->setTimedDragHooks(hooks);
    pullCard(cards, card);
    painter->setTimedDragHooks(TimedDragHooks());
    EXPECT_TRUE(entered) << "the plan refused the card's drag as it started over the plan";
    EXPECT_EQ(taken, Qt::CopyAction);

    // One dimmer stands in the space where the drag ended, and the drop ended the painter.
    std::vector<Archive::ConstObjectPtr<FixtureInstance>> placed;
    for (Archive::ObjectIterator<FixtureInstance> it(dbId); it.next();)
        placed.push_back(it.get());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.front()->getSpaceId(), plan.space);
    const auto fixture =
        Archive::ConstObjectPtr<Fixture>::find(placed.front()->getFixtureId(), dbId);
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->fixtureModelId(), UsageTracker::findFixtureModel(dimmerType()));
    EXPECT_TRUE(AppRun::waitUntil([&] { return !painting->active(); }, 3000));
    EXPECT_EQ(painter->modelKey(), nullptr);
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

TEST(LibraryCardDropRoad, ADeviceCardOverThePlanDroppedInTheSpacePlacesADeviceThere)
{
    AppRun run({});
    PlanUnderDrag plan;
    ASSERT_TRUE(planUnderDrag(run, plan));
    TovikGui& window = *run.app->mainWindow();
    TovikAppEngine& engine = *run.app->engine();
    const int dbId = run.app->project()->databaseId();

    // The Devices page's first card, a touch station, lies over the plan.
    PainterWidget* panel = shownPanel(window, &PainterWidget::devicesAction);
    ASSERT_NE(panel, nullptr);
    StationLibraryView& cards = *panel->stationLibrary()->view();
    ASSERT_TRUE(cardsShown(cards)) << "the painter panel shows no devices";
    auto* painter = dynamic_cast<StationPainter*>(StationPainterAccess::of(engine));
    ASSERT_NE(painter, nullptr);

    // A dropped touch station opens its configuration once the drag has ended; the station
    // stands where it was dropped while that is open, and Cancel takes it away again.
    bool opened = false;
    std::vector<std::uint32_t> spacesWhileOpen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (opened)
            return;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* helper = qobject_cast<HelperWidget*>(widget);
            if (!helper || !helper->isVisible())
                continue;
            opened = true;
            for (Archive::ObjectIterator<Station> it(dbId); it.next();)
                spacesWhileOpen.push_back(it.get()->getSpaceLocation().spaceId);
            QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
            return;
        }
    });
    watch.start();

    PlanDrop drop;
    painter->setTimedDragHooks(dropAlong(*plan.view, plan.points, drop));
    pullCard(cards, cards.model()->index(0, 0));
    painter->setTimedDragHooks(TimedDragHooks());
    EXPECT_TRUE(drop.entered) << "the plan refused the card's drag as it started over the plan";
    EXPECT_EQ(drop.taken, Qt::CopyAction);
    EXPECT_TRUE(AppRun::waitUntil([&] { return opened; }, 5000))
        << "no configuration opened for the dropped station";
    watch.stop();
    EXPECT_EQ(spacesWhileOpen, std::vector<std::uint32_t>{std::uint32_t(plan.space)});
    EXPECT_FALSE(Archive::ObjectIterator<Station>(dbId).next()) << "Cancel left the station";
    EXPECT_TRUE(AppRun::waitUntil([&] { return painter->stationModelKey().isNull(); }, 3000));
    PopoverWidget::closeAllPopovers();
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}

TEST(LibraryCardDropRoad, ASceneCardOverThePlanDroppedInTheSpacePlacesASceneThere)
{
    AppRun run({});
    PlanUnderDrag plan;
    ASSERT_TRUE(planUnderDrag(run, plan));
    TovikGui& window = *run.app->mainWindow();
    TovikAppEngine& engine = *run.app->engine();
    const int dbId = run.app->project()->databaseId();
    std::vector<Archive::ObjectId> before;
    for (Archive::ObjectIterator<Scene> it(dbId); it.next();)
        before.push_back(it.id());

    // The Scenes page's first card, the static scene's, lies over the plan.
    PainterWidget* panel = shownPanel(window, &PainterWidget::scenesAction);
    ASSERT_NE(panel, nullptr);
    SceneLibraryView& cards = *panel->sceneLibrary()->view();
    ASSERT_TRUE(cardsShown(cards)) << "the painter panel shows no scenes";
    const QModelIndex card = cards.model()->index(0, 0);
    ASSERT_EQ(card.data(SceneLibraryProxyModel::sceneTypeRole).toInt(), int(Scene::Static));
    auto* painter = dynamic_cast<ScenePainter*>(ScenePainterAccess::of(engine));
    ASSERT_NE(painter, nullptr);

    PlanDrop drop;
    painter->setTimedDragHooks(dropAlong(*plan.view, plan.points, drop));
    pullCard(cards, card);
    painter->setTimedDragHooks(TimedDragHooks());
    EXPECT_TRUE(drop.entered) << "the plan refused the card's drag as it started over the plan";
    EXPECT_EQ(drop.taken, Qt::CopyAction);

    // One static scene more, in the space where the drag ended.
    std::vector<Archive::ConstObjectPtr<Scene>> added;
    for (Archive::ObjectIterator<Scene> it(dbId); it.next();)
        if (std::find(before.begin(), before.end(), it.id()) == before.end())
            added.push_back(it.get());
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front()->type(), Scene::Static);
    EXPECT_EQ(added.front()->location().spaceId, plan.space);
    PopoverWidget::closeAllPopovers();
    run.app->setProjectModified(false);
    // The placed scene's editor opens from a posted event, which the close runs while the
    // project goes: it leaves no scene open in the editor, and no edit recording behind.
    run.app->closeCurrentProject();
    QCoreApplication::processEvents();
    const SceneEditorAccess* editor = SceneEditorAccess::of(engine);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->currentSceneId(), -1) << "a scene of the closed project is open";
}

TEST(LibraryCardDropRoad, AQuickDropOnThePatchEndsThePainterAndItsStripText)
{
    presetNewProjectFixtureTypes({dimmerType()});
    AppRun run({});
    ASSERT_TRUE(openNewProject(run));
    TovikGui& window = *run.app->mainWindow();
    // Wide enough for the whole project tool bar, the "+" button on the bar itself.
    window.resize(1600, 1000);
    settle();
    TovikAppEngine& engine = *run.app->engine();
    const int dbId = run.app->project()->databaseId();
    PatchView* view = patchViewOf(window);
    ASSERT_NE(view, nullptr);
    PatchModel* patch = enginePatchModel(engine);
    // The new project selects its space once it is shown, which brings the Control tab to the
    // front: the Patch tab is clicked again until it stays.
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            if (currentContextTab(window) != QStringLiteral("Patch"))
                clickContextTab(window, QStringLiteral("Patch"));
            return view->isVisible() && patch->channelCount() == 512;
        },
        10000))
        << currentContextTab(window).toStdString();
    ASSERT_TRUE(patch->entries().empty());

    const QModelIndex card = shownCard(window, dimmerType());
    ASSERT_TRUE(card.isValid()) << "the painter panel shows no Generic Dimmer";
    const auto model = Archive::ConstObjectPtr<FixtureModel>::find(
        UsageTracker::findFixtureModel(dimmerType()), dbId);
    ASSERT_TRUE(model);
    const QString adding = QStringLiteral("Adding %1").arg(model->spec().displayName(false));
    FixtureLibraryView& cards = *window.painterPanel()->fixtureLibrary()->view();
    StateToolBar& strip = *window.stateToolBar();
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    FixturePainterState* painting = engine.stateMachine().fixturePainter();
    ASSERT_NE(painting, nullptr);

    // A quick press and release on the card: nothing takes the drag, the type stays armed.
    qint64 now = 0;
    bool named = false;
    painter->setTimedDragHooks(
        quickDrag(now, strip, adding, named,
                  [](const QMimeData*, Qt::DropActions) { return Qt::IgnoreAction; }));
    pullCard(cards, card);
    settle();
    EXPECT_TRUE(named) << "the strip never named the dragged type";
    ASSERT_NE(painter->modelKey(), nullptr) << "a press and release leaves the type for clicks";
    EXPECT_TRUE(painting->active());
    EXPECT_TRUE(stripShows(strip, adding));
    EXPECT_EQ(strip.shownTip(), QStringLiteral("Drop on the canvas or patch to create a fixture. "
                                               "Press Escape to cancel."));
    EXPECT_TRUE(patch->entries().empty());

    // The card pulled again and dropped quickly on channel 5 of DMX 1.
    PopoverWidget::closeAllPopovers();
    ASSERT_TRUE(shownCard(window, dimmerType()).isValid());
    named = false;
    Qt::DropAction taken = Qt::IgnoreAction;
    painter->setTimedDragHooks(
        quickDrag(now, strip, adding, named, [&](const QMimeData* data, Qt::DropActions actions) {
            taken = dropOnPatchCell(*view, 4, data, actions);
            return taken;
        }));
    pullCard(cards, card);
    painter->setTimedDragHooks(TimedDragHooks());
    EXPECT_TRUE(named);
    EXPECT_EQ(taken, Qt::CopyAction);
    ASSERT_TRUE(AppRun::waitUntil([&] { return patch->entries().size() == 1; }, 10000));
    const PatchModel::Entry& patched = patch->entries().front();
    EXPECT_EQ(patched.address, 4);
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(patched.fixtureId, dbId);
    ASSERT_TRUE(fixture);
    EXPECT_EQ(fixture->fixtureModelId(), UsageTracker::findFixtureModel(dimmerType()));

    // The drop completed the gesture: the painter and its mode end, and the strip with them.
    EXPECT_TRUE(AppRun::waitUntil([&] { return !painting->active(); }, 3000));
    EXPECT_EQ(painter->modelKey(), nullptr);
    settle();
    EXPECT_FALSE(stripShows(strip, adding));
    EXPECT_TRUE(strip.shownTip().isEmpty()) << strip.shownTip().toStdString();
    run.app->setProjectModified(false);
    run.app->closeCurrentProject();
}
