// The theme's object-list wrappers over a capacity station (30 spaces with 10 groups each, 3,000
// scenes, 40 tag sets of 50 tags): building the five wrappers' element indexes, and rebuilding a
// space-and-group list over all spaces, each beside a bare QIdentityProxyModel over the same
// sources reading the same roles. Both are meant to stay within four times their baseline.
#include "touch/qml_group_object_model.h"
#include "touch/qml_scene_object_model.h"
#include "touch/qml_space_group_model.h"
#include "touch/qml_space_object_model.h"
#include "touch/qml_space_sort_filter_model.h"
#include "touch/qml_tag_object_model.h"
#include "touch/qml_tag_set_object_model.h"

#include "touch/base/active_tag_lookup.h"
#include "touch/base/parent_tag_set_lookup.h"
#include "touch/base/project_data.h"
#include "touch/models/group_object_model.h"
#include "touch/models/scene_object_model.h"
#include "touch/models/space_object_model.h"
#include "touch/models/tag_object_model.h"
#include "touch/models/tag_set_object_model.h"

#include <QIdentityProxyModel>

#include <benchmark/benchmark.h>

namespace {

constexpr int spaceCount = 30;
constexpr int groupsPerSpace = 10;
constexpr int sceneCount = 3000;
constexpr int tagSetCount = 40;
constexpr int tagsPerSet = 50;

struct CapacityStation
{
    CapacityStation()
    {
        Touch::SpaceEntry root;
        root.name = QStringLiteral("Root");
        for (int s = 1; s < spaceCount; ++s)
            root.childSpaces.insert(Touch::SpaceId(s));
        spaces.addSpace(0, root, Touch::noId, {});
        for (int s = 1; s < spaceCount; ++s) {
            Touch::SpaceEntry entry;
            entry.userNumber = s;
            entry.sortOrder = s;
            entry.name = QStringLiteral("Space %1").arg(s);
            spaces.addSpace(Touch::SpaceId(s), entry, 0, {});
        }
        for (int g = 0; g < spaceCount * groupsPerSpace; ++g)
            groups.addGroup(Touch::GroupId(g), {g, QStringLiteral("Group %1").arg(g), 0},
                            Touch::SpaceId(g / groupsPerSpace), {});
        std::vector<Touch::SceneObjectModel::SceneRecord> records;
        for (int s = 0; s < sceneCount; ++s)
            records.push_back(
                {Touch::SceneId(s), {s % 100, QStringLiteral("Scene")}, s % spaceCount});
        scenes.setScenes(records);
        std::vector<Touch::TagSetEntry> sets;
        for (int t = 0; t < tagSetCount; ++t) {
            Touch::TagSetEntry set;
            set.id = Touch::TagSetId(t);
            set.name = QStringLiteral("Set %1").arg(t);
            set.userNumber = t;
            for (int n = 0; n < tagsPerSet; ++n)
                set.tags.push_back({Touch::TagId(t * tagsPerSet + n), QStringLiteral("Tag"), n});
            sets.push_back(set);
        }
        tagSets.reset(sets);
        for (const auto& set : sets) {
            activeTags->addTagSet(set.id);
            for (const auto& tag : set.tags) {
                parents->setParent(set.id, tag.id);
                tags.addTag(tag);
            }
        }
    }

    std::shared_ptr<Touch::ParentTagSetLookup> parents =
        std::make_shared<Touch::ParentTagSetLookup>();
    std::shared_ptr<Touch::ActiveTagLookup> activeTags =
        std::make_shared<Touch::ActiveTagLookup>(parents);
    Touch::SpaceObjectModel spaces;
    Touch::GroupObjectModel groups;
    Touch::SceneObjectModel scenes;
    Touch::TagObjectModel tags{parents, activeTags};
    Touch::TagSetObjectModel tagSets{activeTags};
};

const CapacityStation& station()
{
    static const CapacityStation instance;
    return instance;
}

// Reads the id and object roles of every row, as an index build does.
int readRows(const QAbstractItemModel& model, int idRole, int objectRole)
{
    int sum = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        sum += int(index.data(idRole).toUInt());
        sum += index.data(objectRole).isValid() ? 1 : 0;
    }
    return sum;
}

QAbstractItemModel* editable(const QAbstractItemModel& model)
{
    return const_cast<QAbstractItemModel*>(&model);
}

void BM_WrapperIndexBuilds(benchmark::State& state)
{
    const CapacityStation& s = station();
    for (auto _ : state) {
        Touch::V1::QmlSpaceObjectModel spaces(const_cast<Touch::SpaceObjectModel*>(&s.spaces));
        Touch::V1::QmlGroupObjectModel groups(const_cast<Touch::GroupObjectModel*>(&s.groups));
        Touch::V1::QmlSceneObjectModel scenes(const_cast<Touch::SceneObjectModel*>(&s.scenes));
        Touch::V1::QmlTagObjectModel tags(const_cast<Touch::TagObjectModel*>(&s.tags));
        Touch::V1::QmlTagSetObjectModel sets(const_cast<Touch::TagSetObjectModel*>(&s.tagSets));
        benchmark::DoNotOptimize(spaces.count() + sets.count());
    }
}
BENCHMARK(BM_WrapperIndexBuilds)->Unit(benchmark::kMillisecond);

void BM_IdentityProxiesReadingTheSameRoles(benchmark::State& state)
{
    const CapacityStation& s = station();
    for (auto _ : state) {
        int sum = 0;
        for (auto [model, idRole, objectRole] :
             {std::tuple{editable(s.spaces), 257, 260}, std::tuple{editable(s.groups), 257, 259},
              std::tuple{editable(s.scenes), 259, 257}, std::tuple{editable(s.tags), 256, 257},
              std::tuple{editable(s.tagSets), 257, 258}}) {
            QIdentityProxyModel proxy;
            proxy.setSourceModel(model);
            sum += readRows(proxy, idRole, objectRole);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IdentityProxiesReadingTheSameRoles)->Unit(benchmark::kMillisecond);

void BM_SpaceGroupModelRebuild(benchmark::State& state)
{
    const CapacityStation& s = station();
    Touch::V1::QmlSpaceObjectModel spaces(const_cast<Touch::SpaceObjectModel*>(&s.spaces));
    Touch::V1::QmlGroupObjectModel groups(const_cast<Touch::GroupObjectModel*>(&s.groups));
    Touch::V1::QmlSpaceSortFilterModel filter;
    filter.setSourceModel(&spaces);
    filter.setParentSpaceId(0);
    filter.setIncludeParent(true);
    Touch::V1::QmlSpaceGroupModel model;
    model.setTemplatelessPagesVisible(true);
    model.setSpaceSortFilterModel(&filter);
    model.setGroupProxyModel(&groups);
    bool visible = true;
    for (auto _ : state) {
        visible = !visible;
        model.setGroupsVisible(visible);
        benchmark::DoNotOptimize(model.count());
    }
}
BENCHMARK(BM_SpaceGroupModelRebuild)->Unit(benchmark::kMicrosecond);

void BM_IdentityProxyReadingSpacesAndGroups(benchmark::State& state)
{
    const CapacityStation& s = station();
    for (auto _ : state) {
        QIdentityProxyModel spaces;
        spaces.setSourceModel(editable(s.spaces));
        QIdentityProxyModel groups;
        groups.setSourceModel(editable(s.groups));
        benchmark::DoNotOptimize(readRows(spaces, 257, 260) + readRows(groups, 257, 259));
    }
}
BENCHMARK(BM_IdentityProxyReadingSpacesAndGroups)->Unit(benchmark::kMicrosecond);

} // namespace
