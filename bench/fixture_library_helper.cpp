// The fixture library helper over a library of 5,000 generated types on an activated engine:
// building the helper (models, proxies and pages), and a five-letter search typed into its Search
// view one keystroke at a time, beside a recursive-filtering sort proxy over a standard item
// model tree of the same rows shown in a tree view the same way. Goal: each keystroke's filter
// within twice the standard pair's time and under 16 ms (one iteration is five keystrokes).
#include "support/engine_bench_project.h"

#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/search_fixture_models_widget.h"
#include "helpers/fixture_library/select_fixture_models_page.h"

#include "models/fixture_library_model.h"
#include "models/item_model_engine_services.h"

#include "widgets/style_engine_services.h"
#include "widgets/tovik_segmented_control.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_library_model_interface.h"

#include "model/fixture_model.h"

#include "zelkor_widgets/input/search_field.h"

#include <QApplication>
#include <QBuffer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int manufacturerCount = 60;
const QStringList typeWords{"Spot", "Wash", "Beam", "Par", "Strip", "Bar", "Dimmer", "Matrix"};
const QStringList keystrokes{"s", "st", "str", "stri", "strip"};

QString generatedName(int index)
{
    return typeWords[index % typeWords.size()] + QStringLiteral(" %1").arg(index);
}

// The engine's library filled with generated LED types spread over 60 manufacturers.
class HelperBenchProject
{
public:
    explicit HelperBenchProject(int types)
    {
        registerStyleEngineServices();
        registerItemModelEngineServices();
        m_project = std::make_unique<EngineBenchProject>();
        FixtureLibrary& library = m_project->engine().fixtureLibrary();
        QByteArray table;
        for (int manufacturer = 1; manufacturer <= manufacturerCount; ++manufacturer)
            table += "Maker " + QByteArray::number(manufacturer) + " = " +
                     QByteArray::number(manufacturer) + "\n";
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library.loadManufacturers(&buffer);
        for (int i = 0; i < types; ++i) {
            FixtureModel model;
            model.spec().key = FixtureModelKey(std::uint16_t(1 + i % manufacturerCount),
                                               std::uint16_t(i / manufacturerCount), 0);
            model.spec().name = generatedName(i);
            model.spec().modelClass = ModelClassLed;
            FixtureModelElement element;
            element.patchPoints = {PatchPointData(0, 3)};
            model.setElements({element});
            library.addModel(model, FixtureLibraryTypes::BuiltIn, QString());
        }
        if (FixtureLibraryModelInterface* tree = library.libraryModel())
            if (auto* model = qobject_cast<FixtureLibraryModel*>(tree->itemModel()))
                model->rebuild();
    }

    TovikAppEngine& engine() { return m_project->engine(); }

private:
    std::unique_ptr<EngineBenchProject> m_project;
};

void BM_BuildHelper(benchmark::State& state)
{
    HelperBenchProject project(int(state.range(0)));
    for (auto _ : state) {
        auto helper = std::make_unique<FixtureModelHelper>(project.engine());
        benchmark::DoNotOptimize(helper.get());
    }
}

void BM_SearchKeystrokes(benchmark::State& state)
{
    HelperBenchProject project(int(state.range(0)));
    FixtureModelHelper helper(project.engine());
    helper.resize(900, 700);
    helper.show();
    SelectFixtureModelsPage& page = *helper.module()->selectPage();
    page.segments()->setCurrentIndex(2);
    QApplication::processEvents();
    SearchField* field = page.searchWidget()->searchField();
    for (auto _ : state) {
        for (const QString& text : keystrokes)
            field->setText(text);
        state.PauseTiming();
        field->clear();
        state.ResumeTiming();
    }
}

void BM_SearchKeystrokesStandard(benchmark::State& state)
{
    const int types = int(state.range(0));
    QStandardItemModel model;
    std::vector<QStandardItem*> makers;
    for (int manufacturer = 1; manufacturer <= manufacturerCount; ++manufacturer) {
        makers.push_back(new QStandardItem(QStringLiteral("Maker %1").arg(manufacturer)));
        model.appendRow(makers.back());
    }
    for (int i = 0; i < types; ++i)
        makers[std::size_t(i % manufacturerCount)]->appendRow(new QStandardItem(generatedName(i)));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.sort(0);
    QTreeView tree;
    tree.setModel(&proxy);
    tree.resize(900, 600);
    tree.show();
    QApplication::processEvents();
    for (auto _ : state) {
        for (const QString& text : keystrokes) {
            proxy.setFilterFixedString(text);
            tree.expandAll();
        }
        state.PauseTiming();
        proxy.setFilterFixedString(QString());
        tree.collapseAll();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_BuildHelper)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokes)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystrokesStandard)->Arg(5000)->Unit(benchmark::kMillisecond);
