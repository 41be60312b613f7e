// The template chooser's filter: checking and clearing one effect-style tag over the 51 built-in
// templates, 500 Static scenes spread over a 30-space tree and 200 media clips through the
// application's sorted template list, beside a plain QSortFilterProxyModel with a fixed-string
// filter on the same rows' tags over a QStandardItemModel. Goal: at most 3 times the plain one.
#include "support/clip_capacity_arrays.h"

#include "widgets/scene/preset/tovik_preset_library_model.h"
#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"

#include "programming/presets/tag_model.h"
#include "programming/presets/tovik_preset_library.h"

#include "appengine/space_meta_data.h"
#include "appengine/usage_tracker.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr int filterBenchSpaces = 30;
constexpr int filterBenchScenes = 500;
constexpr int filterBenchClips = 200;
const QString benchTag = QStringLiteral("Wave");

// Spaces in a binary tree under space 0, scenes spread over them, clips; the registry over it
// with every template's id.
struct FilterBenchProject
{
    FilterBenchProject() : arrays(projectArraysWithClipCapacity(filterBenchClips))
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX), arrays.data(), -1);
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId stateId = PresetTemplateState::fixedId;
        Archive::addObject(getArrayIdForType<PresetTemplateState>(), stateId,
                           Archive::ObjectPtr<PresetTemplateState>::create());
        for (int i = 0; i < filterBenchSpaces; ++i) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
            space->setLocation(SpaceLocation(
                i == 0 ? Archive::INVALID_OBJECT : std::uint32_t((i - 1) / 2), QPointF(10, 10)));
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<Space>(), id, space);
        }
        for (int i = 0; i < filterBenchScenes; ++i) {
            Archive::ObjectId lookId = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<StaticScene>(), lookId,
                               Archive::ObjectPtr<StaticScene>::create());
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setContent(lookId);
            scene->setLocation(SpaceLocation(std::uint32_t(i % filterBenchSpaces), QPointF()));
            scene->setUserObjectId(UserObjectId(std::uint32_t(i + 1), QStringLiteral("Scene")));
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<Scene>(), id, scene);
        }
        for (int i = 0; i < filterBenchClips; ++i) {
            provider.metaData(Archive::ObjectId(i), false);
            auto clip = Archive::ObjectPtr<MediaClip>::create();
            clip->setUserId(UserObjectId(std::uint32_t(i + 1), QStringLiteral("Clip %1").arg(i)));
            clip->setResourceId(QUuid::createUuid());
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
        }
        transaction.commit();
        // The space tree's usage records, as project activation builds them.
        Archive::EditTransaction usage(dbId);
        UsageTracker::activateProject();
        usage.commit();
        library = std::make_unique<TovikPresetLibrary>(provider);
        library->addProjectTemplates();
        Archive::EditTransaction ids(dbId);
        library->ensurePresetTemplateIds();
        ids.commit();
        library->removeProjectTemplates();
        library->addProjectTemplates();
        spaces.activateProject();
    }
    ~FilterBenchProject()
    {
        spaces.deactivateProject();
        library.reset();
        provider.clear();
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    std::vector<Archive::ArrayDefinition> arrays;
    int dbId = -1;
    MediaMetaDataProvider provider;
    std::unique_ptr<TovikPresetLibrary> library;
    SpaceMetaData spaces;
};

void BM_TovikListCheckAndClearTag(benchmark::State& state)
{
    FilterBenchProject project;
    TovikPresetLibraryModel model(*project.library, project.spaces);
    TovikPresetLibrarySortFilterModel list(*project.library);
    list.setSourceModel(&model);
    list.setVisibleKinds(7);
    list.setSpaceFilter(1);
    PresetTemplates::TagModel tags;
    tags.setTags(project.library->allTags());
    list.setTagModel(&tags);
    const QModelIndex tag = tags.index(int(project.library->allTags().indexOf(benchTag)), 0);
    const int all = list.rowCount();
    for (auto _ : state) {
        tags.setData(tag, Qt::Checked, Qt::CheckStateRole);
        benchmark::DoNotOptimize(list.rowCount());
        tags.clearChecks();
        if (list.rowCount() != all)
            state.SkipWithError("rows lost");
    }
    state.counters["rows"] = double(model.rowCount());
    state.counters["shown"] = double(all);
}
BENCHMARK(BM_TovikListCheckAndClearTag)->Unit(benchmark::kMicrosecond);

void BM_PlainProxyCheckAndClearTag(benchmark::State& state)
{
    FilterBenchProject project;
    constexpr int tagsRole = Qt::UserRole + 1;
    QStandardItemModel model;
    for (const auto& entry : project.library->entries()) {
        auto* item = new QStandardItem(entry.name());
        item->setData(entry.tags().join(QLatin1Char(',')), tagsRole);
        model.appendRow(item);
    }
    QSortFilterProxyModel list;
    list.setSourceModel(&model);
    list.setFilterRole(tagsRole);
    list.setDynamicSortFilter(true);
    list.sort(0);
    const int all = list.rowCount();
    for (auto _ : state) {
        list.setFilterFixedString(benchTag);
        benchmark::DoNotOptimize(list.rowCount());
        list.setFilterFixedString(QString());
        if (list.rowCount() != all)
            state.SkipWithError("rows lost");
    }
    state.counters["rows"] = double(model.rowCount());
}
BENCHMARK(BM_PlainProxyCheckAndClearTag)->Unit(benchmark::kMicrosecond);

} // namespace
