// The space editor's drag over a project at the instance capacity: every space but the project
// space (29 rooms of the 30 spaces) selected and dragged, carrying all 4,000 fixture instance
// items. One dragTo step (mapping the pointer, collecting the items of the spaces and of their
// sub-spaces, moving them, and checking every moved space against its parent, its children and
// what it holds) against a plain loop of QGraphicsItem::moveBy over the same items: at most 3x.
#include "support/plan_bench_project.h"

#include "plan/abstract_tovik_plan_item.h"
#include "plan/space_editor.h"
#include "plan/tovik_plan_space_item.h"

#include "appengine/usage_tracker.h"
#include "operations/space_moves.h"

#include <QCoreApplication>
#include <QGraphicsItem>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace PlanBench;

constexpr int draggedInstances = 4000;
constexpr int rooms = spaceCount - 1;

// Instance i lies in room 1 + i % 29, on a 12 x 12 grid 300 mm apart.
std::uint32_t roomOf(int i)
{
    return std::uint32_t(1 + i % rooms);
}

QPointF placeOf(int i)
{
    const int inRoom = i / rooms;
    return QPointF(300 + (inRoom % 12) * 300, 300 + (inRoom / 12) * 300);
}

// Moves the 2,000 instances of the plan project into the rooms and gives every fixture a second
// instance there, so that the rooms hold the project's 4,000 instances.
struct DragProject
{
    DragProject()
    {
        {
            Archive::EditTransaction transaction(project().databaseId());
            std::vector<PendaxOperations::LocationChange> moves;
            for (int i = 0; i < instanceCount; ++i)
                moves.push_back({std::uint32_t(i), SpaceLocation(roomOf(i), placeOf(i))});
            PendaxOperations::swapFixtureInstanceLocations(moves);
            FixtureInstanceSettings settings;
            settings.width = 300;
            settings.height = 300;
            for (int i = instanceCount; i < draggedInstances; ++i) {
                settings.spaceId = roomOf(i);
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(4, id,
                                   Archive::ObjectPtr<FixtureInstance>::create(
                                       std::uint32_t(i - instanceCount), placeOf(i), settings));
                UsageTracker::addFixtureInstance(*Archive::findCurrentObject<FixtureInstance>(id));
            }
            transaction.commit();
        }
        // The benchmark program watches no arrays: the scene is built again from the project.
        TovikPlanScene& scene = project().scene();
        scene.clearProject();
        scene.populateFromProject();
        QCoreApplication::sendPostedEvents();
        project().engine().afterArchiveEdit();
        for (std::uint32_t room = 1; room <= std::uint32_t(rooms); ++room)
            dragged.set(room);
        for (TovikPlanSpaceItem* item : scene.spaceItems(dragged))
            items.push_back(item);
        for (AbstractTovikPlanItem* item : scene.itemsInSpaces(dragged))
            if (QGraphicsItem* graphics = item->graphicsItem())
                items.push_back(graphics);
    }
    bitvector dragged = bitvector(spaceCount);
    std::vector<QGraphicsItem*> items;
};

DragProject& dragProject()
{
    static DragProject made;
    return made;
}

void BM_SpaceEditorDragStep(benchmark::State& state)
{
    DragProject& drag = dragProject();
    SpaceEditor editor(project().engine());
    // A press inside room 1; each step moves 10 mm to the right or back, within every parent.
    const QPointF from = roomOrigin(1) + QPointF(50, 50);
    editor.startDrag(drag.dragged, from);
    int step = 0;
    for (auto _ : state)
        editor.dragTo(from + QPointF(++step % 2 * 10, 0), Qt::ShiftModifier);
    state.counters["items"] = double(drag.items.size());
    state.counters["valid"] = editor.isDropAllowed();
    editor.cancelDrag();
}
BENCHMARK(BM_SpaceEditorDragStep)->Unit(benchmark::kMicrosecond);

void BM_PlainMoveByLoop(benchmark::State& state)
{
    const std::vector<QGraphicsItem*>& items = dragProject().items;
    int step = 0;
    for (auto _ : state) {
        const qreal dx = ++step % 2 ? 10 : -10;
        for (QGraphicsItem* item : items)
            item->moveBy(dx, 0);
    }
    state.counters["items"] = double(items.size());
    if (step % 2)
        for (QGraphicsItem* item : items)
            item->moveBy(-10, 0);
}
BENCHMARK(BM_PlainMoveByLoop)->Unit(benchmark::kMicrosecond);

} // namespace
