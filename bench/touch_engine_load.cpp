// The touch engine's load of a station at capacity (30 spaces, 3,000 scenes, 40 tag sets of 50
// tags, 1,000 events) with the shipped "Standard" theme, and one page switch of its window,
// beside a QQmlComponent load of an empty Item {} in the same QML engine. Goals: the load
// within 25 times the empty item, the page switch within 5 times.
#include "tests/support/touch_station_fixture.h"

#include <QCoreApplication>
#include <QQmlComponent>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int spaceCount = 30;
constexpr int scenesPerSpace = 100;
constexpr int tagSetCount = 40;
constexpr int tagsPerSet = 50;
constexpr int eventCount = 1000;

std::unique_ptr<Touch::ProjectData> capacityStation()
{
    auto data = fixtureStationData();
    data->spaces.clear();
    data->groups.clear();
    std::set<Touch::SpaceId> children;
    for (int space = 2; space <= spaceCount; ++space)
        children.insert(Touch::SpaceId(space));
    for (int space = 1; space <= spaceCount; ++space) {
        std::map<Touch::SceneId, Touch::SceneEntry> scenes;
        for (int scene = 0; scene < scenesPerSpace; ++scene)
            scenes[Touch::SceneId(space * 1000 + scene)] =
                Touch::SceneEntry{scene, QStringLiteral("Scene %1").arg(scene)};
        const QByteArray name = QStringLiteral("Space %1").arg(space).toUtf8();
        data->spaces[Touch::SpaceId(space)] =
            fixtureSpace(space, name.constData(), std::move(scenes),
                         space == 1 ? children : std::set<Touch::SpaceId>{});
    }
    PageSet::Entries entries;
    for (auto type :
         {Touch::PageTemplateType::SceneRecall, Touch::PageTemplateType::IntensityMaster})
        entries.emplace_back(type, Touch::PageTemplateOptionFlags());
    data->pageSets.front().fixturePages.clear();
    for (int space = 1; space <= spaceCount; ++space)
        data->pageSets.front()
            .fixturePages[{Touch::FixturePageKey::SpaceOwner, std::uint32_t(space)}] = entries;
    data->tagSets.clear();
    for (int set = 0; set < tagSetCount; ++set) {
        std::vector<Touch::TagEntry> tags;
        for (int tag = 0; tag < tagsPerSet; ++tag)
            tags.push_back(
                {Touch::TagId(10000 + set * 100 + tag), QStringLiteral("Tag %1").arg(tag), tag});
        const QByteArray name = QStringLiteral("Set %1").arg(set).toUtf8();
        data->tagSets.push_back(
            fixtureTagSet(Touch::TagSetId(100 + set), name.constData(), set, 0xff408040u, tags));
    }
    data->visibleTagSets = Touch::IdBits(100 + tagSetCount);
    data->events.clear();
    for (int event = 0; event < eventCount; ++event)
        data->events.push_back({std::uint32_t(event + 1), Touch::EventDisplayRecord::sceneTarget,
                                1000 + event % scenesPerSpace, event % 2 == 0});
    return data;
}

struct BenchStation
{
    BenchStation() { library.loadFromFolders({QStringLiteral(BENCH_TOUCH_THEMES_FOLDER)}); }

    Touch::ThemeLibrary library{false};
    TouchStationHost host{&library};
};

// Built on first use and destroyed with the application object, before Qt goes.
BenchStation& benchStation()
{
    static std::unique_ptr<BenchStation> station;
    if (!station) {
        station = std::make_unique<BenchStation>();
        qAddPostRoutine([] { station.reset(); });
    }
    return *station;
}

void BM_EmptyItemLoad(benchmark::State& state)
{
    QQmlEngine& engine = *benchStation().host.view->engine();
    for (auto _ : state) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.12\nItem {}\n",
                          QUrl(QStringLiteral("file:///empty.qml")));
        std::unique_ptr<QObject> item(component.create());
        benchmark::DoNotOptimize(item.get());
    }
}
BENCHMARK(BM_EmptyItemLoad)->Unit(benchmark::kMicrosecond);

void BM_LoadCapacityStation(benchmark::State& state)
{
    TouchStationHost& host = benchStation().host;
    const auto data = capacityStation();
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<Touch::ProjectData>(*data);
        state.ResumeTiming();
        if (!host.load(std::move(copy))) {
            state.SkipWithError("the Standard theme did not load");
            return;
        }
    }
}
BENCHMARK(BM_LoadCapacityStation)->Unit(benchmark::kMicrosecond);

// The small fixture station: what the theme costs when the models are few.
void BM_LoadFixtureStation(benchmark::State& state)
{
    TouchStationHost& host = benchStation().host;
    for (auto _ : state) {
        if (!host.load(fixtureStationData())) {
            state.SkipWithError("the Standard theme did not load");
            return;
        }
    }
}
BENCHMARK(BM_LoadFixtureStation)->Unit(benchmark::kMicrosecond);

// From the welcome page to the spaces page and back: two switches per iteration.
void BM_SwitchPage(benchmark::State& state)
{
    TouchStationHost& host = benchStation().host;
    if (!host.load(capacityStation())) {
        state.SkipWithError("the Standard theme did not load");
        return;
    }
    QQuickItem* window = host.engine->themeWindow();
    for (auto _ : state) {
        window->setProperty("currentPage", 1);
        window->setProperty("currentPage", 0);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_SwitchPage)->Unit(benchmark::kMicrosecond);

} // namespace
