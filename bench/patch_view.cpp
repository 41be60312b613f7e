// The patch view over a project of 80 DMX universes and 2,000 patched fixtures (25 fixtures of
// three channels, 20 channels apart, in each universe): switching the shown universe (the patch
// model's rebuild and the view's reset) and one scroll step repainted into an image, each beside
// a QStandardItemModel of the same entry rows reset and shown in a QTableView of the same size,
// scrolled and repainted the same way. Goal: the patch view at most 2x the table for each.
#include "support/fixture_bench_project.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_view.h"

#include "appengine/canvas_engine_services.h"

#include "operations/fixture_objects.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int benchUniverseCount = 80;
constexpr int fixturesPerUniverse = 25;
constexpr int fixtureSpacing = 20;
const FixtureModelKey patchBenchModelKey(1, 44, 0);
const QSize viewSize(800, 600);

// The patch member and the hover record, in their slots before the engine is made.
struct PatchServices
{
    PatchServices()
    {
        registerCanvasEngineServices();
        registerPatchEngineServices();
    }
};

class PatchViewProject : private PatchServices, public BenchSupport::FixtureProject
{
public:
    PatchViewProject() : BenchSupport::FixtureProject(patchBenchModelKey)
    {
        Archive::EditTransaction transaction(dbId());
        PatchRecordContainer patch;
        for (int u = 0; u < benchUniverseCount; ++u) {
            const std::uint32_t universe =
                PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, std::uint16_t(u)});
            m_universes.push_back(universe);
            for (int k = 0; k < fixturesPerUniverse; ++k) {
                auto fixture = PendaxOperations::createFixture(modelId());
                PendaxOperations::setFixtureNumber(
                    *fixture, std::uint32_t(u * fixturesPerUniverse + k + 1), true);
                patch.addFixturePatch(fixture->id, 0, universe,
                                      std::uint16_t(1 + k * fixtureSpacing));
            }
        }
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(patch, nullptr, rebuilds);
        transaction.commit();
        QCoreApplication::processEvents();
        engine().afterArchiveEdit();
    }

    PatchModel& model() { return *enginePatchModel(engine()); }
    std::uint32_t universe(int i) const { return m_universes[std::size_t(i)]; }

private:
    std::vector<std::uint32_t> m_universes;
};

PatchViewProject& project()
{
    static PatchViewProject made;
    return made;
}

// One scroll step down, back to the top at the end, and a repaint into the image.
void scrollAndPaint(QAbstractScrollArea& area, QImage& image)
{
    QScrollBar* bar = area.verticalScrollBar();
    const int next = bar->value() + bar->singleStep();
    bar->setValue(next > bar->maximum() ? 0 : next);
    area.viewport()->render(&image);
}

void BM_PatchViewSwitchUniverse(benchmark::State& state)
{
    PatchViewProject& bench = project();
    PatchView view(bench.engine());
    view.resize(viewSize);
    view.show();
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        bench.model().setUniverse(bench.universe(++round % benchUniverseCount));
        view.viewport()->repaint();
    }
    state.counters["entries"] = double(bench.model().entries().size());
}
BENCHMARK(BM_PatchViewSwitchUniverse)->Unit(benchmark::kMicrosecond);

void BM_PatchViewScrollStep(benchmark::State& state)
{
    PatchViewProject& bench = project();
    PatchView view(bench.engine());
    view.resize(viewSize);
    view.show();
    QCoreApplication::processEvents();
    bench.model().setUniverse(bench.universe(0));
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        scrollAndPaint(view, image);
}
BENCHMARK(BM_PatchViewScrollStep)->Unit(benchmark::kMicrosecond);

// The same rows as a plain table: address, name and channel count of each entry.
void fillRows(QStandardItemModel& model, int universe)
{
    model.clear();
    model.setColumnCount(3);
    for (int k = 0; k < fixturesPerUniverse; ++k)
        model.appendRow(
            {new QStandardItem(QString::number(1 + k * fixtureSpacing)),
             new QStandardItem(
                 QStringLiteral("Fixture %1").arg(universe * fixturesPerUniverse + k + 1)),
             new QStandardItem(QStringLiteral("3"))});
}

void BM_StandardTableSwitchUniverse(benchmark::State& state)
{
    QStandardItemModel model;
    QTableView table;
    table.setModel(&model);
    table.resize(viewSize);
    table.show();
    QCoreApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        fillRows(model, ++round % benchUniverseCount);
        table.viewport()->repaint();
    }
}
BENCHMARK(BM_StandardTableSwitchUniverse)->Unit(benchmark::kMicrosecond);

void BM_StandardTableScrollStep(benchmark::State& state)
{
    QStandardItemModel model;
    fillRows(model, 0);
    QTableView table;
    table.setModel(&model);
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.resize(viewSize);
    table.show();
    QCoreApplication::processEvents();
    QImage image(table.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        scrollAndPaint(table, image);
}
BENCHMARK(BM_StandardTableScrollStep)->Unit(benchmark::kMicrosecond);

} // namespace
