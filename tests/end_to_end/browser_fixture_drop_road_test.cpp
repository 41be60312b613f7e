// Fixture cards of the browser dragged with the mouse in the program as main builds it. One
// Generic Dimmer card dragged onto the plan: the drag reaches the plan as the window system hands
// it on, its entry before the drag's own event loop has turned, and is dropped in the fixture's
// space; the plan takes it ("Add clone of ...") and places a second instance of the fixture.
// Several Generic RGB cards chosen with Ctrl+click and dragged by one of them, Ctrl still held,
// onto a channel of the Patch tab: every chosen fixture is patched there, one after another in
// the order they were chosen, in one undo step.
#include "plan_drop.h"
#include "program_road.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "commands/tovik_undo_manager.h"

#include "widgets/tovik_gui.h"
#include "widgets/tovik_plan_view.h"

#include "browser/fixture_list_view.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/universe.h"

#include "archive/object_iterator.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QApplication>
#include <QDrag>
#include <QListView>
#include <QMouseEvent>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace BrowserFixtureDropRoadTesting {

using namespace EndToEnd;

FixtureListView* fixtureList(TovikGui& window)
{
    for (QListView* view : window.findChildren<QListView*>())
        if (auto* list = dynamic_cast<FixtureListView*>(view))
            return list;
    return nullptr;
}

// The card of the fixture in the list, once the list shows it; it follows the list's sorting.
QPersistentModelIndex fixtureCard(QListView& list, std::uint32_t fixture)
{
    QModelIndex card;
    AppRun::waitUntil(
        [&] {
            card = ArchiveObjectModel::indexForObjectId(list.model(), fixture);
            return card.isValid();
        },
        3000);
    return QPersistentModelIndex(card);
}

// A left-button mouse event on the list's viewport with the modifiers, as the window system
// sends it.
void sendListMouse(QListView& list, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers)
{
    QWidget* port = list.viewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, port->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(port, &event);
}

void clickFixtureCard(QListView& list, const QModelIndex& card, Qt::KeyboardModifiers modifiers)
{
    const QPoint at = list.visualRect(card).center();
    sendListMouse(list, QEvent::MouseMove, at, Qt::NoButton, modifiers);
    sendListMouse(list, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    sendListMouse(list, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
    settle(50);
}

// The card pressed and pulled past the drag distance with the modifiers held: the list starts
// the drag, which runs to its end before the last move returns.
void pullFixtureCard(QListView& list, const QModelIndex& card, Qt::KeyboardModifiers modifiers)
{
    const QPoint press = list.visualRect(card).center();
    const QPoint step(QApplication::startDragDistance() / 2 + 1, 0);
    sendListMouse(list, QEvent::MouseButtonPress, press, Qt::LeftButton, modifiers);
    sendListMouse(list, QEvent::MouseMove, press + step, Qt::LeftButton, modifiers);
    sendListMouse(list, QEvent::MouseMove, press + step * 4, Qt::LeftButton, modifiers);
    settle(200);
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
    sendPlanMouse(port, QEvent::MouseButtonRelease, press + step * 4, Qt::LeftButton, Qt::NoButton);
    settle(200);

    EXPECT_TRUE(entered) << "the plan refused the drag's entry";
    EXPECT_TRUE(titleOverThePlan.startsWith(QStringLiteral("Add clone of ")))
        << titleOverThePlan.toStdString();
    EXPECT_NE(dropped, Qt::IgnoreAction);
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixture), 2u);
}

// A drag of fixture cards from the browser, shown, is dropped on the given channel of the patch
// grid; `dropped` receives the drop's action.
void dropCardsOnPatchCell(TovikAppEngine& engine, TovikGui& window, PatchView& patch, int channel,
                          Qt::DropAction& dropped, FixtureListView*& list)
{
    FixturePainter* painter = engineFixturePainter(engine);
    ASSERT_NE(painter, nullptr);
    painter->setDragRunner([&patch, &dropped, channel](QDrag& drag, Qt::DropActions actions,
                                                       Qt::DropAction) {
        dropped = dropOnPatchCell(patch, channel, drag.mimeData(), actions);
        return dropped;
    });
    list = fixtureList(window);
    ASSERT_NE(list, nullptr);
    if (!list->isVisible())
        window.browser()->show();
    ASSERT_TRUE(AppRun::waitUntil([&] { return list->isVisible(); }, 3000));
}

TEST(BrowserFixtureDropRoad, CardsDraggedOntoThePatchArePatchedInTheirOrderFromTheDropChannel)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgramRoad road(run);
    std::uint32_t space = 0;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 3, space);
    ASSERT_EQ(fixtures.size(), 3u);
    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();

    std::uint32_t dmx1 = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<Universe> universes(road.dbId()); universes.next();) {
        const UniverseAddress address = universes.get()->address();
        if (address.type() == OutputDriverType::Dmx && address.value() == 0)
            dmx1 = universes.id();
    }
    ASSERT_NE(dmx1, Archive::INVALID_OBJECT);
    PatchView* patch = patchViewOf(window);
    ASSERT_NE(patch, nullptr);
    ASSERT_TRUE(showUniverseOnPatchTab(run, *patch, dmx1));
    PatchModel* model = enginePatchModel(engine);
    ASSERT_TRUE(model->entries().empty());

    // The drag dropped on channel 10 of the grid.
    constexpr int channel = 9;
    Qt::DropAction dropped = Qt::IgnoreAction;
    FixtureListView* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(dropCardsOnPatchCell(engine, window, *patch, channel, dropped, list));
    const QPersistentModelIndex last = fixtureCard(*list, fixtures[2]);
    const QPersistentModelIndex first = fixtureCard(*list, fixtures[0]);
    ASSERT_TRUE(last.isValid() && first.isValid());
    // The last card chosen first, then the first one; the drag starts on the last, Ctrl held.
    clickFixtureCard(*list, last, Qt::NoModifier);
    clickFixtureCard(*list, first, Qt::ControlModifier);
    const QUndoStack& stack = road.undo().projectStack();
    const int steps = stack.count();
    pullFixtureCard(*list, last, Qt::ControlModifier);

    EXPECT_NE(dropped, Qt::IgnoreAction);
    std::vector<std::pair<std::uint32_t, int>> patched;
    for (const PatchModel::Entry& entry : model->entries())
        patched.emplace_back(entry.fixtureId, entry.address);
    std::sort(patched.begin(), patched.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    const int width = int(model->entries().empty() ? 0 : model->entries().front().channelCount);
    EXPECT_EQ(width, 3) << "a Generic RGB takes three channels";
    const std::vector<std::pair<std::uint32_t, int>> expected{{fixtures[2], channel},
                                                              {fixtures[0], channel + width}};
    EXPECT_EQ(patched, expected);
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stack.undoText(), QStringLiteral("Patch Fixtures"));
}

// Where each fixture is patched on the grid, by channel.
std::vector<std::pair<std::uint32_t, int>> patchedByChannel(const PatchModel& model)
{
    std::vector<std::pair<std::uint32_t, int>> patched;
    for (const PatchModel::Entry& entry : model.entries())
        patched.emplace_back(entry.fixtureId, entry.address);
    std::sort(patched.begin(), patched.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return patched;
}

TEST(BrowserFixtureDropRoad, APatchedFixtureDroppedOnThePatchMovesToTheDropChannel)
{
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgramRoad road(run);
    std::uint32_t space = 0;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 3, space);
    ASSERT_EQ(fixtures.size(), 3u);
    const std::uint32_t dmx1 = road.patchFixtures(fixtures, 3);
    ASSERT_NE(dmx1, Archive::INVALID_OBJECT);
    TovikAppEngine& engine = road.engine();
    TovikGui& window = *run.app->mainWindow();
    PatchView* patch = patchViewOf(window);
    ASSERT_NE(patch, nullptr);
    ASSERT_TRUE(showUniverseOnPatchTab(run, *patch, dmx1));
    PatchModel* model = enginePatchModel(engine);
    using Patched = std::vector<std::pair<std::uint32_t, int>>;
    const Patched before{{fixtures[0], 0}, {fixtures[1], 3}, {fixtures[2], 6}};
    ASSERT_EQ(patchedByChannel(*model), before);

    // The middle fixture's card dragged onto channel 20, as its hint says: "Drop on the patch
    // to set their addresses."
    constexpr int channel = 19;
    Qt::DropAction dropped = Qt::IgnoreAction;
    FixtureListView* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(dropCardsOnPatchCell(engine, window, *patch, channel, dropped, list));
    const QPersistentModelIndex card = fixtureCard(*list, fixtures[1]);
    ASSERT_TRUE(card.isValid());
    clickFixtureCard(*list, card, Qt::NoModifier);
    QUndoStack& stack = road.undo().projectStack();
    const int steps = stack.count();
    pullFixtureCard(*list, card, Qt::NoModifier);

    EXPECT_NE(dropped, Qt::IgnoreAction);
    const Patched moved{{fixtures[0], 0}, {fixtures[2], 6}, {fixtures[1], channel}};
    EXPECT_EQ(patchedByChannel(*model), moved) << "the fixture is patched once, where dropped";
    ASSERT_EQ(stack.count(), steps + 1);
    stack.undo();
    settle();
    EXPECT_EQ(patchedByChannel(*model), before);
    stack.redo();
    settle();
    EXPECT_EQ(patchedByChannel(*model), moved);
}

} // namespace BrowserFixtureDropRoadTesting
