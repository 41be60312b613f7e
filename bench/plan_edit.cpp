// Outline editing and the fixture order overlay over a project of 2,000 fixture instances, all
// moved into one space. One corner drag step of that space (the outline checked against every
// instance it holds) against QPolygonF::containsPoint over the instances' points: at most 1.5x.
// The order overlay built over the 2,000 instances at 500 order positions against adding the
// same ellipse and line items to a plain QGraphicsScene: at most 1.5x.
#include "support/plan_bench_project.h"

#include "plan/canvas_tools.h"
#include "plan/fixture_order_items.h"
#include "plan/tovik_plan_space_edit_handle.h"
#include "plan/tovik_plan_space_item.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace PlanBench;

constexpr Archive::ObjectId editedSpace = 1;
constexpr int orderPositions = 500;

// The instances on a 45 x 45 grid inside space 1, 80 mm apart.
QPointF gridPlace(int i)
{
    return QPointF(100 + (i % 45) * 80, 100 + (i / 45) * 80);
}

struct EditProject
{
    EditProject()
    {
        {
            Archive::EditTransaction transaction(project().databaseId());
            for (int i = 0; i < instanceCount; ++i)
                Archive::ObjectPtr<FixtureInstance>::edit(Archive::ObjectId(i))
                    ->setLocation(SpaceLocation(editedSpace, gridPlace(i)));
            transaction.commit();
        }
        QCoreApplication::processEvents();
        project().engine().afterArchiveEdit();
        for (int i = 0; i < instanceCount; ++i)
            points.push_back(gridPlace(i));
    }
    std::vector<QPointF> points;
};

EditProject& editProject()
{
    static EditProject made;
    return made;
}

void BM_PlanCornerDragStep(benchmark::State& state)
{
    editProject();
    TovikAppEngine& engine = project().engine();
    TovikPlanScene& scene = project().scene();
    engineSelectionManager(engine)->selectSpace(editedSpace, 5);
    engine.stateMachine().postEvent(new ActivateSpaceEditorEvent);
    QCoreApplication::processEvents();
    TovikPlanSpaceItem* item = scene.spaceItem(editedSpace);
    GeometryCache& geometry = *engineGeometryCache(engine);
    // Corner 2, the far corner, dragged outwards and back.
    TovikPlanSpaceEditHandle* corner = item->handles()[5].get();
    const QPointF from = item->mapToScene(item->polygon()[2]);
    corner->beginDrag(from, geometry, false);
    int step = 0;
    for (auto _ : state)
        corner->dragMove(from + QPointF(10 + ++step % 2 * 10, 15), Qt::ShiftModifier, geometry, 1);
    state.counters["accepted"] = corner->isDragAccepted();
    corner->cancelDrag();
}
BENCHMARK(BM_PlanCornerDragStep)->Unit(benchmark::kMicrosecond);

void BM_PlainContainsPoints(benchmark::State& state)
{
    const std::vector<QPointF>& points = editProject().points;
    QPolygonF outline = project().scene().spaceItem(editedSpace)->polygon();
    int step = 0;
    for (auto _ : state) {
        outline[2] += QPointF(++step % 2 ? 10 : -10, 0);
        bool inside = true;
        for (const QPointF& point : points)
            inside = outline.containsPoint(point, Qt::OddEvenFill) && inside;
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_PlainContainsPoints)->Unit(benchmark::kMicrosecond);

// Four fixtures at each order position.
class BenchOrderEditor : public FixtureOrderCanvasTool
{
public:
    void selectNext() override {}
    void selectPrevious() override {}
    bitvector orderInstances() const override
    {
        bitvector instances(4000);
        for (int i = 0; i < instanceCount; ++i)
            instances.set(std::size_t(i));
        return instances;
    }
    std::vector<int> orderSteps() const override
    {
        std::vector<int> steps;
        for (int at = 1; at <= orderPositions; ++at)
            steps.push_back(at);
        return steps;
    }
    bitvector fixturesAtPosition(int position) const override
    {
        bitvector fixtures(4000);
        for (int i = (position - 1) * 4; i < position * 4; ++i)
            fixtures.set(std::size_t(i));
        return fixtures;
    }
};

void BM_PlanOrderOverlay(benchmark::State& state)
{
    editProject();
    BenchOrderEditor editor;
    FixtureOrderItems overlay(project().scene(), project().scene());
    overlay.setEditor(&editor, nullptr);
    // The event loop runs between the editor's steps, as in the application.
    for (auto _ : state) {
        overlay.setActive(true);
        overlay.setActive(false);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PlanOrderOverlay)->Unit(benchmark::kMillisecond);

void BM_PlainOrderItems(benchmark::State& state)
{
    const std::vector<QPointF>& points = editProject().points;
    QGraphicsScene scene;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QGraphicsItem>> items;
        for (const QPointF& point : points) {
            auto marker = std::make_unique<QGraphicsEllipseItem>(-3, -3, 6, 6);
            marker->setPos(point);
            scene.addItem(marker.get());
            items.push_back(std::move(marker));
        }
        QPointF previous;
        for (int step = 0; step < orderPositions; ++step) {
            QPointF centre;
            for (int i = step * 4; i < step * 4 + 4; ++i)
                centre += points[std::size_t(i)] / 4;
            for (int i = step * 4; i < step * 4 + 4; ++i) {
                auto spoke =
                    std::make_unique<QGraphicsLineItem>(QLineF(points[std::size_t(i)], centre));
                scene.addItem(spoke.get());
                items.push_back(std::move(spoke));
            }
            auto node = std::make_unique<QGraphicsEllipseItem>(-5, -5, 10, 10);
            node->setPos(centre);
            scene.addItem(node.get());
            items.push_back(std::move(node));
            if (step > 0) {
                auto path = std::make_unique<QGraphicsLineItem>(QLineF(previous, centre));
                scene.addItem(path.get());
                items.push_back(std::move(path));
            }
            previous = centre;
        }
        while (!items.empty())
            items.pop_back();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PlainOrderItems)->Unit(benchmark::kMillisecond);

} // namespace
