// The union of the new-project canvas's background images at the capacity of 300 images: reading
// it again is a cached answer; the first read after a change decodes every clipped image.
#include "helpers/new_project_background_element_model.h"
#include "model/background_element.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct BackgroundScene
{
    BackgroundScene()
    {
        // A few distinct files shared by the images, as plans split into tiles would be.
        for (int file = 0; file < 10; ++file) {
            QImage picture(256, 256, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(file * 30, 200, 200));
            picture.save(folder.filePath(QString("tile%1.png").arg(file)), "PNG");
        }
        for (std::size_t i = 0; i < BackgroundElementModel::MaxElements; ++i) {
            BackgroundElement element;
            element.setImageName(folder.filePath(QString("tile%1.png").arg(i % 10)));
            element.setPosition(QPointF(double(i % 20) * 256.0, double(i / 20) * 256.0));
            element.setScale(1.5);
            element.setCropRect(QRectF(16, 16, 224, 224));
            model.addElement(element);
        }
    }

    QTemporaryDir folder;
    NewProjectBackgroundElementModel model{nullptr};
};

void BM_BackgroundBoundsCached(benchmark::State& state)
{
    BackgroundScene scene;
    benchmark::DoNotOptimize(scene.model.bounds());
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.model.bounds());
    state.counters["images"] = double(scene.model.count());
}
BENCHMARK(BM_BackgroundBoundsCached);

// A move of one image clears the cache; the next read recomputes the union.
void BM_BackgroundBoundsAfterChange(benchmark::State& state)
{
    BackgroundScene scene;
    bitvector first(BackgroundElementModel::MaxElements);
    first.set(0);
    for (auto _ : state) {
        scene.model.offsetElements(first, QPointF(1, 0));
        benchmark::DoNotOptimize(scene.model.bounds());
    }
    state.counters["images"] = double(scene.model.count());
}
BENCHMARK(BM_BackgroundBoundsAfterChange)->Unit(benchmark::kMillisecond);

} // namespace
