// The fixture library tree: a rebuild over a library of generated types, and a five-letter
// search typed into the pickers' proxy, each beside a standard item model tree of the same rows
// under a recursive-filtering sort proxy. Goal: at most twice the standard pair's time.
#include "models/fixture_library_model.h"
#include "models/fixture_library_sort_filter_model.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_model.h"

#include "zelkor_core/versioned_settings.h"

#include <QBuffer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const QStringList words{"Spot", "Wash", "Beam", "Par", "Strip", "Bar", "Dimmer", "Matrix"};

QString typeName(int index)
{
    return words[index % words.size()] + QStringLiteral(" %1").arg(index);
}

struct Library
{
    explicit Library(int types) : library(QString(), QString(), QString())
    {
        QByteArray table;
        for (int manufacturer = 0; manufacturer < 60; ++manufacturer)
            table += "Maker " + QByteArray::number(manufacturer) + " = " +
                     QByteArray::number(manufacturer) + "\n";
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        library.loadManufacturers(&buffer);
        for (int i = 0; i < types; ++i) {
            FixtureModel model;
            model.spec().key = FixtureModelKey(std::uint16_t(i % 60), std::uint16_t(i / 60), 0);
            model.spec().name = typeName(i);
            model.spec().modelClass = ModelClassLed;
            FixtureModelElement element;
            element.patchPoints = {PatchPointData(0, 3)};
            model.setElements({element});
            library.addModel(model, FixtureLibraryTypes::BuiltIn, QString());
        }
    }
    FixtureLibrary library;
};

void fillStandard(QStandardItemModel& model, int types)
{
    model.clear();
    std::vector<QStandardItem*> makers;
    for (int manufacturer = 0; manufacturer < 60; ++manufacturer) {
        makers.push_back(new QStandardItem(QStringLiteral("Maker %1").arg(manufacturer)));
        model.appendRow(makers.back());
    }
    for (int i = 0; i < types; ++i)
        makers[std::size_t(i % 60)]->appendRow(new QStandardItem(typeName(i)));
}

int walk(const QAbstractItemModel& model, const QModelIndex& parent = {})
{
    int rows = model.rowCount(parent);
    for (int row = 0, count = rows; row < count; ++row)
        rows += walk(model, model.index(row, 0, parent));
    return rows;
}

QTemporaryDir& settingsFolder()
{
    static QTemporaryDir folder;
    return folder;
}

std::unique_ptr<VersionedSettings> benchSettings()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder().path());
    return std::make_unique<VersionedSettings>(QStringLiteral("bench"), QStringLiteral("tree"),
                                               SoftwareVersion::current());
}

void BM_RebuildTree(benchmark::State& state)
{
    Library library(int(state.range(0)));
    auto settings = benchSettings();
    FixtureLibraryModel tree(library.library, nullptr, settings.get());
    for (auto _ : state) {
        tree.rebuild();
        benchmark::DoNotOptimize(tree.rowCount());
    }
}

void BM_RebuildStandardTree(benchmark::State& state)
{
    QStandardItemModel model;
    for (auto _ : state) {
        fillStandard(model, int(state.range(0)));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_TypeSearch(benchmark::State& state)
{
    Library library(int(state.range(0)));
    auto settings = benchSettings();
    FixtureLibraryModel tree(library.library, nullptr, settings.get());
    tree.rebuild();
    FixtureLibrarySortFilterModel proxy(&tree);
    for (auto _ : state) {
        for (const QString& text : {"s", "st", "str", "stri", "strip"})
            proxy.setFilterFixedString(text);
        benchmark::DoNotOptimize(walk(proxy));
        proxy.setFilterFixedString(QString());
    }
}

void BM_TypeSearchStandard(benchmark::State& state)
{
    QStandardItemModel model;
    fillStandard(model, int(state.range(0)));
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setRecursiveFilteringEnabled(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.sort(0);
    for (auto _ : state) {
        for (const QString& text : {"s", "st", "str", "stri", "strip"})
            proxy.setFilterFixedString(text);
        benchmark::DoNotOptimize(walk(proxy));
        proxy.setFilterFixedString(QString());
    }
}

} // namespace

BENCHMARK(BM_RebuildTree)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildStandardTree)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeSearch)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeSearchStandard)->Arg(3000)->Unit(benchmark::kMillisecond);
