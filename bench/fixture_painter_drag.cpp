// A canvas drag of 2,000 selected fixture instances, all in one room: one pointer move of the
// fixture painter's canvas policy (snap, the space under the pointer, every ghost tested against
// the scene rectangle and the target space's outline, every ghost moved) against a plain loop
// that sets the positions of 2,000 QGraphicsRectItems of a plain QGraphicsScene. Goal: at most 3x.
#include "support/plan_bench_project.h"

#include "plan/from_canvas_fixture_painter_policy.h"

#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_text.h"

#include <QCoreApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace PlanBench;

constexpr Archive::ObjectId draggedRoom = 1;

// The instances on a 45 x 45 grid inside the room, 80 mm apart.
QPointF gridPlace(int i)
{
    return QPointF(100 + (i % 45) * 80, 100 + (i / 45) * 80);
}

void moveIntoRoom()
{
    static bool moved = false;
    if (moved)
        return;
    moved = true;
    Archive::EditTransaction transaction(project().databaseId());
    for (int i = 0; i < instanceCount; ++i)
        Archive::ObjectPtr<FixtureInstance>::edit(Archive::ObjectId(i))
            ->setLocation(SpaceLocation(draggedRoom, gridPlace(i)));
    transaction.commit();
    QCoreApplication::processEvents();
    project().engine().afterArchiveEdit();
}

void BM_CanvasDragTrackPointer(benchmark::State& state)
{
    moveIntoRoom();
    TovikAppEngine& engine = project().engine();
    bitvector all(4000);
    for (int i = 0; i < instanceCount; ++i)
        all.set(std::size_t(i));
    engineSelectionManager(engine)->selectFixtureInstances(all, 5);
    const QPointF press = roomOrigin(int(draggedRoom)) + gridPlace(0);
    TovikStateText texts;
    FromCanvasFixturePainterPolicy policy(engine, texts, press);
    policy.start();
    int step = 0;
    for (auto _ : state)
        policy.trackPointer(press + QPointF(++step % 2 ? 40 : -40, 20), Qt::ShiftModifier);
    state.counters["ghosts"] = double(policy.previewEntries().size());
    state.counters["dropAction"] = policy.pendingDropAction();
    state.counters["common"] = policy.commonSpaceId();
    state.counters["target"] = policy.targetSpaceId();
    policy.finish();
    engineSelectionManager(engine)->clearSelection(4);
}
BENCHMARK(BM_CanvasDragTrackPointer)->Unit(benchmark::kMicrosecond);

void BM_PlainRectItemsSetPos(benchmark::State& state)
{
    QGraphicsScene scene(QRectF(QPointF(0, 0), QSizeF(canvasSize)));
    std::vector<QGraphicsRectItem*> items;
    for (int i = 0; i < instanceCount; ++i) {
        auto* item = new QGraphicsRectItem(0, 0, 300, 300);
        item->setPos(gridPlace(i));
        scene.addItem(item);
        items.push_back(item);
    }
    int step = 0;
    for (auto _ : state) {
        const QPointF by(++step % 2 ? 40 : -40, 20);
        for (int i = 0; i < instanceCount; ++i)
            items[std::size_t(i)]->setPos(gridPlace(i) + by);
    }
}
BENCHMARK(BM_PlainRectItemsSetPos)->Unit(benchmark::kMicrosecond);

} // namespace
