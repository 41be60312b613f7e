// The touch station configuration's working copy over an engine activated on a project of 30
// spaces (the project space and 29 below it), space groups spread over them, 40 tag sets and 100
// touch stations in the project space whose page sets name every space:
// - opening it (the stations' property model, the theme and the page coordinators), the wait
//   after "Edit interface...": goals, doubling the groups (500 -> 1,000) at most 2.2 times the
//   time, doubling the stations (50 -> 100) at most 2 times;
// - switching a page template on for a large selection and off again through the page's undo
//   stack, with the tree and the property model following: doubling the selected keys (500 ->
//   1,000) at most 2.2 times the time;
// - writing it to 100 stations against the part that the page set operation alone does
//   (the same page sets to the same stations in one edit transaction): at most 2 times.
#include "support/activated_engine_project.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"
#include "operations/station_page_operations.h"
#include "property_models/touch_station_property_model.h"
#include "touch/appengine/theme_library_service.h"
#include "touch/appengine/touch_engine_services.h"

#include "model/group.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QPolygonF>
#include <QRectF>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int spaceCount = 30;
constexpr int stationCount = 100;
constexpr int tagSetCount = 40;
constexpr int tagsPerSet = 3;
const QUuid standardTheme(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}"));

// The engine members the working copy reads, registered before the project's engine is made.
struct WorkingCopyMembers
{
    WorkingCopyMembers()
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerItemModelEngineServices();
        registerTagEngineServices();
        registerTouchEngineServices(nullptr);
    }
};

template <class T> std::uint32_t addNew(Archive::ObjectPtr<T> object)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<T>(), id, object);
    return id;
}

// Fixture pages of every space, Welcome and Tags, and a Tags default page.
PageSet pagesOfEverySpace(const std::vector<std::uint32_t>& spaces)
{
    PageSet pages;
    for (const std::uint32_t space : spaces)
        pages.fixturePages[Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, space)] = {
            PageTemplateEntry(Touch::PageTemplateType::SceneRecall, Touch::FirstOption),
            PageTemplateEntry(Touch::PageTemplateType::IntensityMaster, {})};
    pages.projectPages = {PageTemplateEntry(Touch::PageTemplateType::Welcome, {}),
                          PageTemplateEntry(Touch::PageTemplateType::Tags, {})};
    pages.defaultPage.setProjectPage(Touch::PageTemplateType::Tags);
    return pages;
}

// Made inside the transaction of the project's default objects, before activation.
void buildProject(int groupCount, std::vector<std::uint32_t>& spaces,
                  std::vector<std::uint32_t>& stations)
{
    for (int number = 0; number < spaceCount; ++number) {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
        space->setLocation(SpaceLocation(number == 0 ? Archive::INVALID_OBJECT : spaces.front(),
                                         QPointF(number, number)));
        space->setUserId(UserObjectId(std::uint32_t(number), QString()));
        spaces.push_back(addNew(space));
    }
    // Numbered against their ids, so that the tree's sort has work to do.
    for (int index = 0; index < groupCount; ++index) {
        auto group = Archive::ObjectPtr<Group>::create(Group::Space);
        group->setSpaceId(spaces[std::size_t(index % spaceCount)]);
        group->setUserId(UserObjectId(std::uint32_t(groupCount - index), QString()));
        addNew(group);
    }
    std::vector<std::uint32_t> tags;
    for (int set = 0; set < tagSetCount; ++set) {
        auto tagSet = Archive::ObjectPtr<TagSet>::create();
        tagSet->setUserObjectId(UserObjectId(std::uint32_t(set + 1), QStringLiteral("Set")));
        tagSet->setEditableByControlPanel(true);
        const std::uint32_t setId = addNew(tagSet);
        for (int number = 0; number < tagsPerSet; ++number) {
            auto tag = Archive::ObjectPtr<Tag>::create();
            tag->setUserObjectId(UserObjectId(std::uint32_t(number + 1), QStringLiteral("Tag")));
            tags.push_back(addNew(tag));
            Archive::editObject<TagSet>(setId)->insertTag(tags.back(), -1);
        }
    }
    const PageSet pages = pagesOfEverySpace(spaces);
    for (int index = 0; index < stationCount; ++index) {
        auto station = Archive::ObjectPtr<TouchStation>::create();
        station->setSpaceLocation(SpaceLocation(spaces.front(), QPointF(index, 5)));
        station->setPageSets({pages});
        station->setPageNames({{200, QStringLiteral("Moods")}});
        TouchStation::Bits hidden(40);
        hidden.set(std::size_t(index % tagSetCount));
        station->setVisibleTagSets(hidden);
        station->setTaggedSkins({{tags[0], 1}, {tags[1], 0}});
        station->setDefaultSkin(0);
        stations.push_back(addNew(station));
    }
}

// The ids the project is built with; a base, so that they exist before the project is built.
struct WorkingCopyObjects
{
    std::vector<std::uint32_t> m_spaces;
    std::vector<std::uint32_t> m_stations;
};

class WorkingCopyProject : private WorkingCopyMembers,
                           private WorkingCopyObjects,
                           public ActivatedEngineProject
{
public:
    explicit WorkingCopyProject(int groupCount)
        : ActivatedEngineProject(
              [this, groupCount](int) { buildProject(groupCount, m_spaces, m_stations); }),
          m_groupCount(groupCount)
    {
        if (auto* themes = engine().serviceAs<ThemeLibraryService>(7)) {
            themes->setSearchFolders({QStringLiteral(BENCH_TOUCH_THEMES_FOLDER)});
            engine().service(8)->setProjectFolder(QString());
        }
        // The themes the stations hold, now that the library knows them.
        Archive::EditTransaction transaction(dbId());
        for (const std::uint32_t id : m_stations)
            Archive::editObject<TouchStation>(id)->setTheme({standardTheme, 1});
        transaction.commit();
    }

    int groupCount() const { return m_groupCount; }
    bitvector stations(int count) const
    {
        bitvector set(256);
        for (int index = 0; index < count; ++index)
            set.set(m_stations[std::size_t(index)]);
        return set;
    }

private:
    int m_groupCount;
};

struct ProjectKeeper
{
    std::unique_ptr<WorkingCopyProject> project;
};

// One project at a time (the database is the process's default): rebuilt when a benchmark asks
// for another number of groups. The keeper is made after the first project, so that at exit it
// goes before the singletons that project's engine made.
WorkingCopyProject& project(int groupCount)
{
    static ProjectKeeper keeper{std::make_unique<WorkingCopyProject>(groupCount)};
    if (keeper.project->groupCount() != groupCount) {
        keeper.project.reset();
        keeper.project = std::make_unique<WorkingCopyProject>(groupCount);
    }
    return *keeper.project;
}

// What "Edit interface..." makes before the first page shows.
struct WorkingCopy
{
    WorkingCopy(const bitvector& stations, TovikAppEngine& engine)
        : properties(stations, engine), themes(stations, &properties, engine),
          pages(stations, engine)
    {
    }
    TouchStationPropertyModel properties;
    ThemeModelCoordinator themes;
    PageModelCoordinator pages;
};

// The first keys of the tree below the root row: the groups of each space, then the spaces.
Touch::FixturePageKeys treeKeys(const FixturePageModel& tree, std::size_t count)
{
    Touch::FixturePageKeys keys;
    std::vector<QModelIndex> pending{tree.index(0, 0)};
    while (!pending.empty() && keys.size() < count) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < tree.rowCount(parent) && keys.size() < count; ++row) {
            const QModelIndex child = tree.index(row, 0, parent);
            keys.push_back(Touch::fixturePageKeyFromVariant(child.data(FixturePageModel::KeyRole)));
            pending.push_back(child);
        }
    }
    return keys;
}

// Arguments: groups, stations.
void BM_OpenWorkingCopy(benchmark::State& state)
{
    WorkingCopyProject& ground = project(int(state.range(0)));
    const bitvector stations = ground.stations(int(state.range(1)));
    for (auto _ : state) {
        auto copy = std::make_unique<WorkingCopy>(stations, ground.engine());
        benchmark::DoNotOptimize(copy->pages.fixturePageModel()->rowCount());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    const WorkingCopy copy(stations, ground.engine());
    state.counters["owners"] = double(treeKeys(*copy.pages.fixturePageModel(), 100000).size());
    state.counters["pages"] = double(copy.pages.currentPageSet.fixturePages.size());
}
BENCHMARK(BM_OpenWorkingCopy)
    ->Args({500, 100})
    ->Args({1000, 100})
    ->Args({1000, 50})
    ->Unit(benchmark::kMillisecond);

// Argument: selected keys.
void BM_SwitchPageForSelection(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    PageModelCoordinator pages(ground.stations(stationCount), ground.engine());
    QUndoStack stack;
    FixturePagePropertyModel properties(pages.activeTemplates(), &stack);
    const Touch::FixturePageKeys keys =
        treeKeys(*pages.fixturePageModel(), std::size_t(state.range(0)));
    if (keys.size() != std::size_t(state.range(0)))
        state.SkipWithError("the tree has too few keys");
    properties.setSelectedKeys(keys);
    const int overrideId = int(Touch::PageTemplateType::IntensityOverride);
    for (auto _ : state) {
        properties.setValue(overrideId, true);
        stack.undo();
        benchmark::DoNotOptimize(properties.value(overrideId));
        state.PauseTiming();
        stack.clear();
        state.ResumeTiming();
    }
    state.counters["keys"] = double(keys.size());
}
BENCHMARK(BM_SwitchPageForSelection)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The working copy written to 100 stations: pages, names, images, hidden tag sets.
void BM_ApplyToStations(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    PageModelCoordinator pages(ground.stations(stationCount), ground.engine());
    pages.storeCurrentPageSet();
    // A failed write would be quick: it counts as no result.
    bool failed = false;
    ArchiveCommand::archiveErrorHandler =
        [&failed](const QString&, const Archive::archive_exception&) { failed = true; };
    ArchiveCommand::errorHandler = [&failed](const QString&) { failed = true; };
    for (auto _ : state)
        pages.applyToStations();
    ArchiveCommand::archiveErrorHandler = {};
    ArchiveCommand::errorHandler = {};
    if (failed)
        state.SkipWithError("the write failed");
}
BENCHMARK(BM_ApplyToStations)->Unit(benchmark::kMillisecond);

// The page set operation alone: the same list to the same stations in one transaction.
void BM_SetStationPagesReference(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    PageModelCoordinator pages(ground.stations(stationCount), ground.engine());
    pages.storeCurrentPageSet();
    const bitvector stations = ground.stations(stationCount);
    for (auto _ : state) {
        Archive::EditTransaction transaction(ground.dbId());
        PendaxOperations::setStationPages(stations, pages.pageSets());
        transaction.commit();
    }
}
BENCHMARK(BM_SetStationPagesReference)->Unit(benchmark::kMillisecond);

} // namespace
