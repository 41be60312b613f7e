// The check states of the scene tagging grid: 800 tags in 40 sets, 500 scenes each carrying
// about one tag in ten, all scenes selected. Each iteration toggles one tag on one scene
// through the tagging index and then reads the check state of every tag from the display
// cache; the baseline applies the same toggle to per-tag boost::dynamic_bitset object sets and
// computes the same 800 states with plain set differences, in the same run. Goal: the cache at
// most 3x the baseline. Settings and working folders live in a temporary home.
#include "models/tags/tagging/display_data_cache.h"
#include "models/tags/tagging/tagging_data.h"

#include "tests/support/default_project_database.h"

#include "model/custom_tag_set.h"
#include "model/programming/scene.h"
#include "model/tag.h"
#include "project/flavour_definition.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int setCount = 40;
constexpr int tagsPerSet = 20;
constexpr int sceneCount = 500;

bool carriesAtStart(int scene, int tag)
{
    return (scene * 7 + tag * 13) % 10 == 0;
}

// A project database of 40 sets of 20 tags and 500 scenes (the defaults' own removed), made once.
class TaggingProject
{
public:
    TaggingProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        Archive::EditTransaction transaction(m_dbId);
        removeAll<Scene>();
        removeAll<Tag>();
        removeAll<TagSet>();
        for (int set = 0; set < setCount; ++set) {
            auto tagSet = Archive::ObjectPtr<CustomTagSet>::create();
            Archive::ObjectId setId = Archive::INVALID_OBJECT;
            Archive::addObject(46, setId, tagSet);
            for (int number = 0; number < tagsPerSet; ++number) {
                Archive::ObjectId tagId = Archive::INVALID_OBJECT;
                Archive::addObject(47, tagId, Archive::ObjectPtr<Tag>::create());
                Archive::ObjectPtr<TagSet>::edit(setId)->insertTag(tagId, -1);
                tags.push_back(tagId);
            }
        }
        for (int scene = 0; scene < sceneCount; ++scene) {
            auto object = Archive::ObjectPtr<Scene>::create();
            for (std::size_t tag = 0; tag < tags.size(); ++tag)
                if (carriesAtStart(scene, int(tag)))
                    object->setTag(tags[tag], true);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(48, id, object);
            scenes.push_back(id);
        }
        transaction.commit();
    }

    ~TaggingProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        QStandardPaths::setTestModeEnabled(false);
    }

    std::vector<Archive::ObjectId> tags;
    std::vector<Archive::ObjectId> scenes;

private:
    template <class T> static void removeAll()
    {
        std::vector<Archive::ConstObjectPtr<T>> objects;
        Archive::ObjectIterator<T> walk = Archive::ObjectIterator<T>::withPendingEdits();
        while (walk.next())
            objects.push_back(walk.get());
        for (const auto& object : objects)
            Archive::removeObject(getArrayIdForType<T>(), object);
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    int m_dbId = -1;
};

TaggingProject& project()
{
    static TaggingProject instance;
    return instance;
}

void BM_CacheCheckStatesAfterToggle(benchmark::State& state)
{
    TaggingProject& data = project();
    Tagging::DisplayDataCache cache(48);
    for (const Archive::ObjectId scene : data.scenes)
        cache.setObjectSelected(scene, true);
    Scene toggled(*Archive::ConstObjectPtr<Scene>::find(data.scenes.front()));
    int checked = 0;
    for (auto _ : state) {
        toggled.toggleTag(data.tags.front());
        cache.data().updateObject(toggled, data.scenes.front());
        checked = 0;
        for (const Archive::ObjectId tag : data.tags)
            checked += cache.tagCheckState(tag) != Qt::Unchecked;
        benchmark::DoNotOptimize(checked);
    }
    state.counters["tags_not_unchecked"] = checked;
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.tags.size()));
}
BENCHMARK(BM_CacheCheckStatesAfterToggle)->Unit(benchmark::kMicrosecond);

void BM_PlainBitsetCheckStatesAfterToggle(benchmark::State& state)
{
    TaggingProject& data = project();
    const std::size_t width = Archive::arrayIdLimit(48);
    std::vector<boost::dynamic_bitset<std::uint64_t>> objectsOfTag(
        data.tags.size(), boost::dynamic_bitset<std::uint64_t>(width));
    for (std::size_t scene = 0; scene < data.scenes.size(); ++scene)
        for (std::size_t tag = 0; tag < data.tags.size(); ++tag)
            if (carriesAtStart(int(scene), int(tag)))
                objectsOfTag[tag].set(data.scenes[scene]);
    boost::dynamic_bitset<std::uint64_t> selected(width);
    for (const Archive::ObjectId scene : data.scenes)
        selected.set(scene);
    int checked = 0;
    for (auto _ : state) {
        objectsOfTag.front().flip(data.scenes.front());
        checked = 0;
        for (const auto& objects : objectsOfTag) {
            const auto outside = selected - objects;
            checked += outside.none() || outside != selected;
        }
        benchmark::DoNotOptimize(checked);
    }
    state.counters["tags_not_unchecked"] = checked;
    state.SetItemsProcessed(state.iterations() * std::int64_t(data.tags.size()));
}
BENCHMARK(BM_PlainBitsetCheckStatesAfterToggle)->Unit(benchmark::kMicrosecond);

} // namespace
