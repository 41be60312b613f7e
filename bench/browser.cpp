// The project browser at the arrays' capacities (2,000 fixtures, 100 stations, 500 scenes, 30
// spaces with 1,867 space groups, 256 media clips) beside plain Qt lists of the same texts (a
// QStandardItemModel per tile behind a QSortFilterProxyModel and a QListView), in the same run:
// building the five tiles (the item models filled and the browser's chains, views and bridges
// made, against the standard models filled and their proxies and views made), and one paint of
// the fixtures and the spaces tiles at 320 x 1000 against the plain list. Goals: at most three
// times the plain lists for the build, four times for the paint. Settings, documents and working
// folders live in a temporary home.
#include "browser/browser.h"

#include "tests/support/default_project_database.h"

#include "models/fixtures.h"
#include "models/groups.h"
#include "models/item_model_engine_services.h"
#include "models/media_clips.h"
#include "models/scene_model.h"
#include "models/space_model.h"
#include "models/stations.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/group.h"
#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/touch_station.h"
#include "project/flavour_definition.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QAbstractItemView>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

constexpr int fixtureCount = 2000;
constexpr int stationCount = 100;
constexpr int sceneCount = 500;
constexpr int spaceCount = 30;
constexpr int groupCount = 1867;
constexpr int clipCount = 256;
constexpr QSize tileSize(320, 1000);

// At the id, or (id -1) at the next free one: the new project already holds some objects.
template <class T> void add(Archive::ArrayId arrayId, int id, const Archive::ObjectPtr<T>& object)
{
    Archive::ObjectId used = id < 0 ? Archive::INVALID_OBJECT : Archive::ObjectId(id);
    Archive::addObject(arrayId, used, object);
}

// The engine with the item models, the selection and the canvas members, over a project
// database filled to the capacities; made once.
class BrowserProject
{
public:
    BrowserProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerItemModelEngineServices();
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        Archive::EditTransaction transaction(m_dbId);
        // What the activation makes: the scene rows read their use from these records.
        UsageTracker::ensureUsageRecords(m_dbId);
        fill();
        transaction.commit();
    }

    ~BrowserProject()
    {
        m_engine.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        QStandardPaths::setTestModeEnabled(false);
    }

    TovikAppEngine& engine() { return *m_engine; }

    // What the engine's activation does for the five tiles' models.
    void reloadModels()
    {
        engineFixturesModel(*m_engine)->reload();
        engineStationsModel(*m_engine)->reload();
        engineSceneModel(*m_engine)->reload();
        engineSpaceModel(*m_engine)->reload();
        engineGroupsModel(*m_engine)->reload();
        engineMediaClipsModel(*m_engine)->reload();
    }

    // The display texts of each tile, in Browser::Tile order.
    std::array<QStringList, Browser::TileCount> texts() const
    {
        std::array<QStringList, Browser::TileCount> lists;
        const QAbstractItemModel* models[] = {
            engineFixturesModel(*m_engine), engineStationsModel(*m_engine),
            engineSceneModel(*m_engine), nullptr, engineMediaClipsModel(*m_engine)};
        for (int tile = 0; tile < Browser::TileCount; ++tile) {
            const QAbstractItemModel* model = models[tile];
            if (tile == Browser::SpacesTile) {
                for (const QAbstractItemModel* part :
                     {static_cast<const QAbstractItemModel*>(engineSpaceModel(*m_engine)),
                      static_cast<const QAbstractItemModel*>(engineGroupsModel(*m_engine))})
                    for (int row = 0; row < part->rowCount(); ++row)
                        lists[tile] << part->index(row, 0).data().toString();
                continue;
            }
            for (int row = 0; row < model->rowCount(); ++row)
                lists[tile] << model->index(row, 0).data().toString();
        }
        return lists;
    }

private:
    static void fill()
    {
        for (int id = 0; id < spaceCount; ++id) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setOutline(QPolygonF(QRectF(0, 0, 1000, 1000)));
            space->setLocation(SpaceLocation(id == 0 ? Archive::INVALID_OBJECT : 0, QPointF(1, 1)));
            space->setColour(qRgb(40 * (id % 6), 200, 120));
            space->setUserId(
                UserObjectId(std::uint32_t(id + 1), QStringLiteral("Space %1").arg(id)));
            add(45, id, space);
        }
        for (int id = 0; id < fixtureCount; ++id) {
            auto fixture = Archive::ObjectPtr<Fixture>::create();
            fixture->setUserId(
                UserObjectId(std::uint32_t(id + 1), QStringLiteral("Fixture %1").arg(id)));
            add(2, id, fixture);
        }
        for (int id = 0; id < groupCount; ++id) {
            auto group = Archive::ObjectPtr<Group>::create(Group::Space);
            group->setUserId(
                UserObjectId(std::uint32_t(id + 1), QStringLiteral("Group %1").arg(id)));
            group->setColour(0xFF445566u);
            group->setSpaceId(Archive::ObjectId(id % spaceCount));
            if (Archive::ConstObjectPtr<Group>::find(Archive::ObjectId(id)))
                continue;
            add(5, id, group);
        }
        for (int id = 0; id < sceneCount; ++id) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setUserObjectId(
                UserObjectId(std::uint32_t(id + 1), QStringLiteral("Scene %1").arg(id)));
            scene->setLocation(SpaceLocation(Archive::ObjectId(id % spaceCount), QPointF(5, 5)));
            if (Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(id)))
                continue;
            add(48, id, scene);
        }
        for (int id = 0; id < stationCount; ++id) {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setUserObjectId(
                UserObjectId(std::uint32_t(id + 1), QStringLiteral("Station %1").arg(id)));
            station->setSpaceLocation(
                SpaceLocation(Archive::ObjectId(id % spaceCount), QPointF(2, 2)));
            add(50, id, station);
        }
        for (int id = 0; id < clipCount; ++id) {
            auto clip = Archive::ObjectPtr<MediaClip>::create();
            clip->setUserName(QStringLiteral("Clip %1").arg(id));
            add(7, id, clip);
        }
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    int m_dbId = -1;
};

BrowserProject& project()
{
    static BrowserProject instance;
    return instance;
}

// A plain Qt tile: the texts in a standard model, sorted by a proxy, shown by a list view.
struct PlainTile
{
    explicit PlainTile(const QStringList& texts)
    {
        for (int row = 0; row < texts.size(); ++row) {
            auto* item = new QStandardItem(texts[row]);
            item->setData(row, Qt::UserRole + 1);
            model.appendRow(item);
        }
        proxy.setSourceModel(&model);
        proxy.setDynamicSortFilter(true);
        proxy.sort(0);
        view.setModel(&proxy);
    }
    QStandardItemModel model;
    QSortFilterProxyModel proxy;
    QListView view;
};

void BM_BrowserBuild(benchmark::State& state)
{
    for (auto _ : state) {
        project().reloadModels();
        Browser browser(project().engine());
        benchmark::DoNotOptimize(browser.tileView(Browser::SpacesTile)->model()->rowCount());
    }
}
BENCHMARK(BM_BrowserBuild)->Unit(benchmark::kMillisecond);

// The two halves of the build: the models' fill, and the browser over filled models.
void BM_TileModelsReload(benchmark::State& state)
{
    for (auto _ : state)
        project().reloadModels();
}
BENCHMARK(BM_TileModelsReload)->Unit(benchmark::kMillisecond);

void BM_BrowserOverFilledModels(benchmark::State& state)
{
    project().reloadModels();
    for (auto _ : state) {
        Browser browser(project().engine());
        benchmark::DoNotOptimize(browser.tileView(Browser::SpacesTile)->model()->rowCount());
    }
}
BENCHMARK(BM_BrowserOverFilledModels)->Unit(benchmark::kMillisecond);

void BM_PlainTilesBuild(benchmark::State& state)
{
    project().reloadModels();
    const auto texts = project().texts();
    for (auto _ : state) {
        std::array<std::unique_ptr<PlainTile>, Browser::TileCount> tiles;
        for (int tile = 0; tile < Browser::TileCount; ++tile)
            tiles[tile] = std::make_unique<PlainTile>(texts[tile]);
        benchmark::DoNotOptimize(tiles[Browser::SpacesTile]->proxy.rowCount());
    }
    state.counters["rows"] = double(texts[0].size() + texts[1].size() + texts[2].size() +
                                    texts[3].size() + texts[4].size());
}
BENCHMARK(BM_PlainTilesBuild)->Unit(benchmark::kMillisecond);

void paintView(benchmark::State& state, QAbstractItemView& view)
{
    view.resize(tileSize);
    view.show();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.bits());
    }
}

void BM_BrowserTilePaint(benchmark::State& state)
{
    project().reloadModels();
    Browser browser(project().engine());
    const auto tile = Browser::Tile(state.range(0));
    QAbstractItemView* view = browser.tileView(tile);
    view->setParent(nullptr);
    paintView(state, *view);
    state.SetLabel(tile == Browser::FixturesTile ? "fixtures" : "spaces");
    view->setParent(&browser);
}
BENCHMARK(BM_BrowserTilePaint)
    ->Arg(Browser::FixturesTile)
    ->Arg(Browser::SpacesTile)
    ->Unit(benchmark::kMicrosecond);

void BM_PlainTilePaint(benchmark::State& state)
{
    project().reloadModels();
    const auto tile = Browser::Tile(state.range(0));
    PlainTile plain(project().texts()[tile]);
    paintView(state, plain.view);
    state.SetLabel(tile == Browser::FixturesTile ? "fixtures" : "spaces");
}
BENCHMARK(BM_PlainTilePaint)
    ->Arg(Browser::FixturesTile)
    ->Arg(Browser::SpacesTile)
    ->Unit(benchmark::kMicrosecond);

} // namespace
