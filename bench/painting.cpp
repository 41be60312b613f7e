// Painting helpers and the layer compositor: shared checkerboard tiles and painting only the
// exposed area.
#include "zelkor_core/checker_brush.h"
#include "zelkor_core/compositable_layer.h"
#include "zelkor_core/layer_compositor.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Checkerboards of the same colours and size share one tile: a new brush of a cached tile
// only counts a use; the first brush of a size builds the tile.
void BM_CheckerBrushShared(benchmark::State& state)
{
    CheckerBrush keeper(8);
    for (auto _ : state) {
        CheckerBrush brush(8);
        benchmark::DoNotOptimize(brush);
    }
    state.counters["tiles"] = double(CheckerBrush::cachedTileCount());
}
BENCHMARK(BM_CheckerBrushShared);

void BM_CheckerBrushFirstOfItsSize(benchmark::State& state)
{
    for (auto _ : state) {
        CheckerBrush brush(Qt::red, Qt::blue, 32);
        benchmark::DoNotOptimize(brush);
    }
}
BENCHMARK(BM_CheckerBrushFirstOfItsSize);

// A layer filling its rect (scene coordinates) with a colour.
class FillLayer : public CompositableLayer
{
public:
    void paint(QPainter* painter) override
    {
        painter->fillRect(rect(), colour);
        ++paints;
    }
    QColor colour = Qt::darkCyan;
    static inline long paints = 0;
};

// Painting a 2048 x 2048 scene of 64 tiled layers when only an area of `exposed` x `exposed`
// is exposed: layers outside it are skipped and the others clipped to it, so a small exposed
// area should cost a small part of a full repaint.
void BM_CompositorPaint(benchmark::State& state)
{
    const int exposed = int(state.range(0));
    LayerCompositor compositor;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            compositor.addLayer<FillLayer>()->setRect(QRectF(column * 256, row * 256, 256, 256));
    QImage target(2048, 2048, QImage::Format_ARGB32_Premultiplied);
    FillLayer::paints = 0;
    for (auto _ : state) {
        QPainter painter(&target);
        compositor.paint(&painter, QRectF(0, 0, exposed, exposed));
    }
    state.counters["layers_painted"] = double(FillLayer::paints) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * exposed * exposed);
}
BENCHMARK(BM_CompositorPaint)->Arg(64)->Arg(512)->Arg(2048)->Unit(benchmark::kMicrosecond);

// Moving a layer signals the union of its old and new areas.
void BM_LayerMove(benchmark::State& state)
{
    LayerCompositor compositor;
    auto layer = compositor.addLayer<FillLayer>();
    layer->setRect(QRectF(0, 0, 100, 100));
    QRectF invalid;
    QObject::connect(&compositor, &LayerCompositor::invalidated,
                     [&invalid](const QRectF& rect) { invalid = rect; });
    double x = 0;
    for (auto _ : state) {
        layer->setPos(QPointF(x, 10));
        x = x < 1000 ? x + 1 : 0;
    }
    benchmark::DoNotOptimize(invalid);
}
BENCHMARK(BM_LayerMove);

} // namespace
