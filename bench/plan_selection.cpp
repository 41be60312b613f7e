// The canvas selection over a project of 2,000 fixture instances in 30 spaces. A live rubber-band
// update across half the plan (the band alternating between two sizes, so every update moves a
// fifth of the instances in or out), against QGraphicsScene::items(rect) on the same scene with
// a hand-made bit-set difference: at most 2x. handleSelectionChange of all 2,000 instances,
// selected and deselected in turn, against a plain setSelected loop over the items: at most
// 1.5x.
#include "support/plan_bench_project.h"

#include "plan/tovik_plan_fixture_item.h"

#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/id_change_set.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace PlanBench;

const QPointF bandFrom(0, 0);
// Half the plan and four fifths of that.
const QPointF bandTo[] = {QPointF(canvasSize.width() / 2.0, canvasSize.height()),
                          QPointF(canvasSize.width() * 0.4, canvasSize.height())};

void BM_PlanBandUpdate(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    TovikPlanSelectionHandler& handler = scene.selectionHandler();
    handler.resetRubberBand();
    int step = 0;
    for (auto _ : state)
        handler.rubberBandSelect(bandFrom, bandTo[++step % 2], Qt::NoModifier, 0);
    handler.rubberBandSelect(bandFrom, bandFrom, Qt::NoModifier, 1);
    handler.resetRubberBand();
    state.counters["selected"] =
        double(engineSelectionManager(project().engine())->selectedCount(4));
}
BENCHMARK(BM_PlanBandUpdate)->Unit(benchmark::kMicrosecond);

void BM_PlainBandUpdate(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    bitvector current(4000);
    int step = 0;
    for (auto _ : state) {
        const QRectF band = QRectF(bandFrom, bandTo[++step % 2]).normalized();
        bitvector now(4000);
        for (QGraphicsItem* item :
             scene.items(band, Qt::IntersectsItemBoundingRect, Qt::AscendingOrder))
            if (item->type() == TovikPlanFixtureItem::Type)
                now.set(static_cast<TovikPlanFixtureItem*>(item)->objectId());
        const bitvector left = current - now;
        const bitvector entered = now - current;
        benchmark::DoNotOptimize(left.count() + entered.count());
        current = now;
    }
}
BENCHMARK(BM_PlainBandUpdate)->Unit(benchmark::kMicrosecond);

IdChangeSet allInstances()
{
    IdChangeSet::Map ids;
    bitvector& instances = ids[4];
    instances.resize(4000);
    for (int i = 0; i < instanceCount; ++i)
        instances.set(std::size_t(i));
    return IdChangeSet(ids);
}

void BM_PlanHandleSelectionChange(benchmark::State& state)
{
    TovikPlanSelectionHandler& handler = project().scene().selectionHandler();
    const IdChangeSet all = allInstances();
    const IdChangeSet none;
    bool selected = false;
    for (auto _ : state) {
        selected = !selected;
        handler.handleSelectionChange(selected ? none : all, selected ? all : none);
    }
    handler.handleSelectionChange(all, none);
}
BENCHMARK(BM_PlanHandleSelectionChange)->Unit(benchmark::kMicrosecond);

void BM_PlainSetSelectedLoop(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    std::vector<QGraphicsItem*> items;
    for (int i = 0; i < instanceCount; ++i)
        items.push_back(scene.fixtureItem(Archive::ObjectId(i)));
    bool selected = false;
    for (auto _ : state) {
        selected = !selected;
        for (QGraphicsItem* item : items)
            item->setSelected(selected);
    }
    for (QGraphicsItem* item : items)
        item->setSelected(false);
}
BENCHMARK(BM_PlainSetSelectedLoop)->Unit(benchmark::kMicrosecond);

} // namespace
