// The canvas kit's painting: the background and grid of a 100 m x 80 m canvas (millimetre units)
// at three view scales, lines and dots, against plain drawLines/drawPoints of the same lines and
// points (goal: at most 1.2 times); and one repaint of a PlanView at fit with a line grid and
// 200 plain items against a bare QGraphicsView of the same items without a grid (goal: at most
// 1.3 times for the paint event, with both views in the same cache mode); the view is also
// measured without its grid, without the background cache, and through QGraphicsView::render,
// which never uses the cache.
#include "zelkor_widgets/plan_scene.h"
#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr double canvasWidth = 100000;
constexpr double canvasHeight = 80000;
const QSize viewport(1000, 800);

// Pixels that are not white: both sides of a comparison must draw the same grid.
double inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

// A canvas with a 10 cm grid, every tenth line major, shown by a view at a scale.
struct GridCanvas
{
    GridCanvas(double scale, int style)
    {
        scene.setSceneRect(0, 0, canvasWidth, canvasHeight);
        scene.setBackgroundColour(Qt::white);
        scene.setGridStyle(style);
        scene.setGridSpacing(100);
        scene.setGridSubdivisions(10);
        view.setScene(&scene);
        view.setTransform(QTransform::fromScale(scale, scale));
        const QSizeF extent(viewport.width() / scale, viewport.height() / scale);
        exposed = QRectF(QPointF(canvasWidth / 2, canvasHeight / 2) -
                             QPointF(extent.width() / 2, extent.height() / 2),
                         extent);
        transform = QTransform::fromScale(scale, scale).translate(-exposed.x(), -exposed.y());
    }

    PlanScene scene;
    QGraphicsView view;
    QRectF exposed;
    QTransform transform;
    QImage image{viewport, QImage::Format_ARGB32_Premultiplied};
};

void BM_GridBackground(benchmark::State& state)
{
    const double scale = double(state.range(0)) / 100;
    GridCanvas canvas(scale, int(state.range(1)));
    for (auto _ : state) {
        QPainter painter(&canvas.image);
        painter.setTransform(canvas.transform);
        canvas.scene.render(&painter, canvas.exposed, canvas.exposed);
    }
    state.counters["scale"] = scale;
    state.counters["inked"] = inkedPixels(canvas.image);
}

// The same lines or points, drawn straight with the same pens after the same fill.
void BM_PlainPrimitives(benchmark::State& state)
{
    const double scale = double(state.range(0)) / 100;
    GridCanvas canvas(scale, int(state.range(1)));
    const PlanScene::GridLines lines = canvas.scene.lineGrid(canvas.exposed);
    QVector<QPointF> points;
    canvas.scene.forEachDotBatch(canvas.exposed, scale,
                                 [&points](const QVector<QPointF>& batch) { points += batch; });
    QPen pen(Qt::black, 0);
    pen.setCosmetic(true);
    for (auto _ : state) {
        QPainter painter(&canvas.image);
        painter.setTransform(canvas.transform);
        painter.setClipRect(canvas.exposed);
        painter.fillRect(canvas.exposed, Qt::white);
        painter.setPen(pen);
        if (state.range(1) == PlanScene::LineGrid) {
            painter.drawLines(lines.major);
            painter.drawLines(lines.minor);
        } else {
            painter.drawPoints(points);
        }
    }
    state.counters["lines"] = double(lines.major.size() + lines.minor.size());
    state.counters["points"] = double(points.size());
    state.counters["inked"] = inkedPixels(canvas.image);
}

void gridArguments(benchmark::internal::Benchmark* bench)
{
    for (int style : {int(PlanScene::LineGrid), int(PlanScene::DotGrid)})
        for (int scale : {5, 50, 200})
            bench->Args({scale, style});
}

BENCHMARK(BM_GridBackground)->Apply(gridArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainPrimitives)->Apply(gridArguments)->Unit(benchmark::kMicrosecond);

void addItems(QGraphicsScene& scene)
{
    for (int i = 0; i < 200; ++i)
        scene.addRect(QRectF((i % 20) * 4800 + 500, (i / 20) * 7600 + 500, 2000, 2000),
                      QPen(Qt::black, 0), QBrush(QColor::fromHsv(i % 360, 160, 230)));
}

// A PlanView at fit over the canvas with 200 items, and a bare QGraphicsView of the same items
// given the same viewport, transform, scroll position, render hints, cache mode and viewport
// update mode; the bare scene draws no grid, only its white background.
struct FitViews
{
    FitViews(int gridStyle, QGraphicsView::CacheMode cacheMode)
    {
        controller.setZoomRange(0.1, 400);
        planScene.setSceneRect(0, 0, canvasWidth, canvasHeight);
        planScene.setBackgroundColour(Qt::white);
        planScene.setGridStyle(gridStyle);
        planScene.setGridSpacing(1000);
        planScene.setGridSubdivisions(5);
        addItems(planScene);
        planView.setTransformController(&controller);
        planView.setScene(&planScene);
        planView.setCacheMode(cacheMode);
        planView.resize(viewport);
        planView.zoomToFitWhenShown();
        planView.show();

        bareScene.setSceneRect(0, 0, canvasWidth, canvasHeight);
        bareScene.setBackgroundBrush(Qt::white);
        addItems(bareScene);
        bareView.setScene(&bareScene);
        bareView.setFrameShape(QFrame::NoFrame);
        bareView.setHorizontalScrollBarPolicy(planView.horizontalScrollBarPolicy());
        bareView.setVerticalScrollBarPolicy(planView.verticalScrollBarPolicy());
        bareView.setRenderHints(planView.renderHints());
        bareView.setCacheMode(planView.cacheMode());
        bareView.setViewportUpdateMode(planView.viewportUpdateMode());
        bareView.setOptimizationFlags(planView.optimizationFlags());
        bareView.setTransformationAnchor(QGraphicsView::NoAnchor);
        bareView.resize(viewport);
        bareView.show();
        bareView.setTransform(planView.transform());
        bareView.horizontalScrollBar()->setValue(planView.horizontalScrollBar()->value());
        bareView.verticalScrollBar()->setValue(planView.verticalScrollBar()->value());
    }

    // Both views show the same scene area in viewports of one size.
    bool same() const
    {
        return planView.viewport()->size() == bareView.viewport()->size() &&
               planView.mapToScene(planView.viewport()->rect()) ==
                   bareView.mapToScene(bareView.viewport()->rect());
    }

    PlanTransformController controller;
    PlanScene planScene;
    PlanView planView;
    QGraphicsScene bareScene;
    QGraphicsView bareView;
};

// One view's repaint: QGraphicsView::render (the scene drawn straight, as printing does) or a
// paint event of the viewport (what the screen gets, through the view's caches).
void repaint(benchmark::State& state, QGraphicsView& view, bool paintEvent, const FitViews& views)
{
    if (!views.same()) {
        state.SkipWithError("the two views show different areas");
        return;
    }
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (paintEvent) {
            view.viewport()->render(&image);
        } else {
            QPainter painter(&image);
            view.render(&painter);
        }
    }
    state.counters["scale"] = view.transform().m11();
}

// Arguments: grid style, background cache (0 none, 1 CacheBackground), 1 for a paint event.
void BM_PlanViewRepaintAtFit(benchmark::State& state)
{
    FitViews views(int(state.range(0)), QGraphicsView::CacheMode(int(state.range(1))));
    repaint(state, views.planView, state.range(2) != 0, views);
}

void BM_BareViewRepaintAtFit(benchmark::State& state)
{
    FitViews views(int(state.range(0)), QGraphicsView::CacheMode(int(state.range(1))));
    repaint(state, views.bareView, state.range(2) != 0, views);
}

// The first paint event after a zoom or a resize, when the background cache is redrawn whole:
// the PlanView (second argument 0) and the bare view (1).
void BM_RepaintAfterZoomAtFit(benchmark::State& state)
{
    FitViews views(int(state.range(0)), QGraphicsView::CacheBackground);
    QGraphicsView& view =
        state.range(1) == 0 ? static_cast<QGraphicsView&>(views.planView) : views.bareView;
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.resetCachedContent();
        view.viewport()->render(&image);
    }
}
BENCHMARK(BM_RepaintAfterZoomAtFit)
    ->Args({int(PlanScene::LineGrid), 0})
    ->Args({int(PlanScene::LineGrid), 1})
    ->Unit(benchmark::kMicrosecond);

void repaintArguments(benchmark::internal::Benchmark* bench)
{
    for (int paintEvent : {0, 1})
        for (int cache : {int(QGraphicsView::CacheNone), int(QGraphicsView::CacheBackground)})
            for (int style : {int(PlanScene::NoGrid), int(PlanScene::LineGrid)})
                bench->Args({style, cache, paintEvent});
}

// Run with --benchmark_enable_random_interleaving so that both views see the same load.
BENCHMARK(BM_PlanViewRepaintAtFit)->Apply(repaintArguments)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareViewRepaintAtFit)
    ->Args({int(PlanScene::LineGrid), int(QGraphicsView::CacheNone), 0})
    ->Args({int(PlanScene::LineGrid), int(QGraphicsView::CacheBackground), 0})
    ->Args({int(PlanScene::LineGrid), int(QGraphicsView::CacheNone), 1})
    ->Args({int(PlanScene::LineGrid), int(QGraphicsView::CacheBackground), 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
