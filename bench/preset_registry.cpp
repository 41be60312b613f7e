// The preset template registry at project activation: adding the templates of 300 media clips
// (known to the metadata provider at once through their sidecar files, thumbnails included) and
// 500 static scenes, icons drawn; and one getValue per property of a template's table.
#include "tests/presets/analysed_media_files.h"

#include "support/clip_capacity_arrays.h"

#include "programming/presets/media_preset_template.h"
#include "programming/presets/tovik_preset_library.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/media_clip.h"
#include "model/programming/preset_parameter_value.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr int benchClipCount = 300;
constexpr int benchSceneCount = 500;

// A project of clips and Static scenes with its provider and registry.
struct PresetBenchProject
{
    PresetBenchProject() : arrays(projectArraysWithClipCapacity(benchClipCount))
    {
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX), arrays.data(), -1);
        Archive::Database::setDefaultId(dbId);
        provider.setProjectFolder(folder.path());
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId stateId = PresetTemplateState::fixedId;
        Archive::addObject(getArrayIdForType<PresetTemplateState>(), stateId,
                           Archive::ObjectPtr<PresetTemplateState>::create());
        PresetTest::addResourceManager();
        for (int i = 0; i < benchClipCount; ++i) {
            auto clip = Archive::ObjectPtr<MediaClip>::create();
            clip->setUserId(UserObjectId(std::uint32_t(i + 1), QStringLiteral("Clip %1").arg(i)));
            clip->setResourceId(PresetTest::addAnalysedMedia(folder.path(), i, 1000 + i));
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
        }
        for (int i = 0; i < benchSceneCount; ++i) {
            Archive::ObjectId lookId = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<StaticScene>(), lookId,
                               Archive::ObjectPtr<StaticScene>::create());
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setContent(lookId);
            scene->setUserObjectId(UserObjectId(std::uint32_t(i + 1), QStringLiteral("Scene")));
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(getArrayIdForType<Scene>(), id, scene);
        }
        transaction.commit();
        library = std::make_unique<TovikPresetLibrary>(provider);
        Archive::EditTransaction ids(dbId);
        library->ensurePresetTemplateIds();
        ids.commit();
    }

    ~PresetBenchProject()
    {
        library.reset();
        provider.clear();
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    std::vector<Archive::ArrayDefinition> arrays;
    QTemporaryDir folder;
    int dbId = -1;
    MediaMetaDataProvider provider;
    std::unique_ptr<TovikPresetLibrary> library;
};

void BM_AddProjectTemplates(benchmark::State& state)
{
    PresetBenchProject project;
    // The first walk reads the sidecar files; the timed walks find the provider's records.
    project.library->addProjectTemplates();
    project.library->removeProjectTemplates();
    for (auto _ : state) {
        project.library->addProjectTemplates();
        state.PauseTiming();
        if (project.library->entries().size() !=
            project.library->builtInTemplateCount() + benchClipCount + benchSceneCount)
            state.SkipWithError("templates missing");
        project.library->removeProjectTemplates();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (benchClipCount + benchSceneCount));
}
BENCHMARK(BM_AddProjectTemplates)->Unit(benchmark::kMillisecond);

void BM_GetValuePerProperty(benchmark::State& state)
{
    PresetBenchProject project;
    project.library->addProjectTemplates();
    auto instance = project.library->entries()[project.library->builtInTemplateCount()].create(
        *project.library);
    PresetParameterValue value;
    instance->initialiseValue(value);
    const PresetTemplates::PropertyDescriptors& table = instance->getProperties();
    for (auto _ : state) {
        for (const PresetTemplates::PropertyDescriptor& descriptor : table)
            benchmark::DoNotOptimize(
                instance->getValue(value, PresetTemplates::descriptorKey(descriptor)));
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(table.size()));
}
BENCHMARK(BM_GetValuePerProperty);

} // namespace
