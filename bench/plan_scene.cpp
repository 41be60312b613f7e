// The application's canvas scene over a project of 2,000 fixture instances in 30 spaces, against
// a plain QGraphicsScene of 2,030 rectangle and ellipse items in the same places: building the
// scene from the project, one full repaint of a 1920 x 1080 view fitted on it, and a feedback
// refresh of every fixture item followed by that repaint (the plain scene recolours its items'
// brushes). Targets: build at most 4x, repaint at most 3x, refresh and repaint at most 2x the
// plain scene. Settings, documents and working folders live in a temporary home.
#include "support/plan_bench_project.h"

#include <QCoreApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace PlanBench;

// The plain scene: 30 rectangles for the spaces and 2,000 ellipses for the fixtures.
void buildPlain(QGraphicsScene& scene, std::vector<QGraphicsEllipseItem*>& discs)
{
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    scene.setSceneRect(QRectF(QPointF(), QSizeF(canvasSize)));
    for (int room = 0; room < spaceCount; ++room)
        scene.addRect(QRectF(roomOrigin(room), QSizeF(roomSide - 100, roomSide - 100)),
                      QPen(Qt::blue), QBrush(QColor(0, 0, 255, 64)));
    discs.clear();
    for (int i = 0; i < instanceCount; ++i)
        discs.push_back(
            scene.addEllipse(QRectF(roomOrigin(i % spaceCount) + placeInRoom(i) - QPointF(150, 150),
                                    QSizeF(300, 300)),
                             QPen(Qt::black), QBrush(Qt::white)));
}

// One full repaint of a 1920 x 1080 view fitted on the scene.
void repaint(QGraphicsScene& scene, QImage& image)
{
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), QSizeF(viewSize)), scene.sceneRect(),
                 Qt::KeepAspectRatio);
}

void BM_PlanSceneBuild(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    for (auto _ : state) {
        scene.clearProject();
        scene.populateFromProject();
        // The scene polishes new items from the event loop, as it does in the application; without
        // this its list of items waiting for polish grows over the iterations and every clear scans it.
        QCoreApplication::sendPostedEvents();
    }
    state.counters["items"] = double(scene.items().size());
}
BENCHMARK(BM_PlanSceneBuild)->Unit(benchmark::kMillisecond);

void BM_PlanScenePopulateOnly(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        scene.clearProject();
        state.ResumeTiming();
        scene.populateFromProject();
    }
}
BENCHMARK(BM_PlanScenePopulateOnly)->Unit(benchmark::kMillisecond);

void BM_PlainSceneBuild(benchmark::State& state)
{
    std::vector<QGraphicsEllipseItem*> discs;
    for (auto _ : state) {
        QGraphicsScene scene;
        buildPlain(scene, discs);
        benchmark::DoNotOptimize(scene.items().size());
    }
}
BENCHMARK(BM_PlainSceneBuild)->Unit(benchmark::kMillisecond);

void BM_PlanSceneRepaint(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    QImage image(viewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        repaint(scene, image);
}
BENCHMARK(BM_PlanSceneRepaint)->Unit(benchmark::kMillisecond);

void BM_PlainSceneRepaint(benchmark::State& state)
{
    QGraphicsScene scene;
    std::vector<QGraphicsEllipseItem*> discs;
    buildPlain(scene, discs);
    QImage image(viewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        repaint(scene, image);
}
BENCHMARK(BM_PlainSceneRepaint)->Unit(benchmark::kMillisecond);

void BM_PlanSceneFeedbackRefresh(benchmark::State& state)
{
    TovikPlanScene& scene = project().scene();
    scene.setFixtureSimulationActive(true);
    QImage image(viewSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.fixtureStore().refreshFeedback();
        repaint(scene, image);
    }
    scene.setFixtureSimulationActive(false);
}
BENCHMARK(BM_PlanSceneFeedbackRefresh)->Unit(benchmark::kMillisecond);

void BM_PlainSceneRecolour(benchmark::State& state)
{
    QGraphicsScene scene;
    std::vector<QGraphicsEllipseItem*> discs;
    buildPlain(scene, discs);
    QImage image(viewSize, QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < discs.size(); ++i)
            discs[i]->setBrush(QColor::fromHsv(int((i + std::size_t(step)) % 360), 255, 255));
        repaint(scene, image);
    }
}
BENCHMARK(BM_PlainSceneRecolour)->Unit(benchmark::kMillisecond);

} // namespace
