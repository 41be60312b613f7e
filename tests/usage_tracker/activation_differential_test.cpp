// A small project rebuilt at activation gives the same usage records as the same objects
// created one by one, each followed by the tracker operations that the project operations call
// when they create it.
#include "activation_support.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/hue_table.h"
#include "model/layout.h"
#include "model/media_clip.h"
#include "model/object_folder.h"
#include "model/physical_station.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/database.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using UsageTest::ActivationTest;
using UsageTest::addTestObject;

const FixtureModelKey modelKey = FixtureModelKey::fromValue(0x00050005);

// The project; with `track` each object is followed by its tracker operations, as the project
// operations do when they create it. Ids are given, so both projects hold the same ids.
void makeProject(bool track)
{
    const auto model = addTestObject<FixtureModel>(
        [](FixtureModel& m) {
            m.spec().key = modelKey;
            FixtureModelElement element;
            element.parameters[0] = Parameter();
            element.parameters[6] = Parameter();
            m.setElements({element});
            HueTable table;
            table.functionNumber = 6;
            table.name = "amber";
            m.setHueTables({table});
        },
        1);
    if (track)
        UsageTracker::addFixtureModel(*model);

    for (std::uint32_t id : {1u, 2u}) {
        const auto space = addTestObject<Space>(
            [&](Space& s) {
                s.setUserId(UserObjectId(id, QString()));
                s.setLocation(SpaceLocation(id == 1 ? Archive::INVALID_OBJECT : 1, QPointF()));
            },
            id);
        if (track) {
            UsageTracker::claimId(45, id, true);
            UsageTracker::addSpace(*space);
        }
    }

    const auto layout = addTestObject<Layout>(
        [](Layout& l) {
            l.setUserId(UserObjectId(1, QString()));
            l.setSpaceId(1);
            l.setBackgroundElementIds({40, 41});
        },
        3);
    if (track) {
        EXPECT_EQ(UsageTracker::takeLayoutNumber(), 1u);
        UsageTracker::addLayoutSpace(*layout);
        for (std::uint32_t element : layout->getBackgroundElementIds())
            UsageTracker::setBackgroundElementOwner(element, 23, layout->id);
    }

    for (std::uint32_t id : {4u, 5u}) {
        const auto fixture = addTestObject<Fixture>(
            [&](Fixture& f) {
                f.setUserId(UserObjectId(id * 10, QString()));
                f.setModel(1);
                f.addRdmUid(0x100 + id);
                f.setDaliType(id == 5 ? 2 : 255);
            },
            id);
        if (track)
            UsageTracker::addFixture(*fixture);
    }
    for (std::uint32_t id : {7u, 8u, 9u}) {
        const auto instance = addTestObject<FixtureInstance>(
            [&](FixtureInstance& i) {
                i.setFixtureId(id == 9 ? 5 : 4);
                i.setLocation(SpaceLocation(id == 7 ? 1 : 2, QPointF()));
            },
            id);
        if (track)
            UsageTracker::addFixtureInstance(*instance);
    }

    const auto modelGroup =
        addTestObject<Group>([](Group& g) { g.setFixtureModelKey(modelKey); }, 10);
    if (track)
        UsageTracker::setModelGroup(modelKey, modelGroup->id);
    for (std::uint32_t id : {11u, 12u}) {
        const auto group = addTestObject<Group>(
            [&](Group& g) {
                g.setUserId(UserObjectId(id - 10, QString()));
                if (id == 12)
                    g.insertMember(FixOrGroupKey::group(11), -1);
            },
            id);
        if (track) {
            UsageTracker::claimId(5, id - 10, true);
            if (id == 12)
                UsageTracker::addReference(5, 11, 5, 12);
        }
    }

    const auto scene = addTestObject<StaticScene>(
        [](StaticScene& s) {
            s.setUserObjectId(UserObjectId(3, QString()));
            s.setSecondNumber(2);
        },
        6);
    if (track) {
        UsageTracker::claimId(6, 3, true);
        UsageTracker::addReference(54, 2, 6, scene->id);
        UsageTracker::addGuiFeatureUsage(6);
    }

    const auto clip =
        addTestObject<MediaClip>([](MediaClip& c) { c.setUserId(UserObjectId(1, QString())); }, 2);
    addTestObject<ObjectFolder>(
        [](ObjectFolder& f) { f.insertItem(Archive::ObjectTag(0, 7, 2), 0); }, 13);
    if (track) {
        EXPECT_EQ(UsageTracker::takeMediaClipNumber(), 1u);
        UsageTracker::setMediaClipFolder(clip->id, 13);
    }

    const auto station = addTestObject<PhysicalStation>(
        [](PhysicalStation& s) { s.setUserObjectId(UserObjectId(4, QString())); }, 3);
    if (track) {
        UsageTracker::claimId(50, 4, true, station->id);
        UsageTracker::addStation(*station);
    }

    const auto tagSet = addTestObject<TagSet>(
        [](TagSet& s) {
            s.setUserObjectId(UserObjectId(1, QString()));
            s.setTagIds({5});
        },
        2);
    const auto tag =
        addTestObject<Tag>([](Tag& t) { t.setUserObjectId(UserObjectId(2, QString())); }, 5);
    if (track) {
        UsageTracker::addTagSet(*tagSet);
        UsageTracker::addTag(*tag, tagSet->id);
    }

    const auto playing = addTestObject<Scene>(
        [](Scene& s) {
            s.setUserObjectId(UserObjectId(2, QString()));
            s.setType(Scene::Timeline);
            s.setContent(4);
            s.setLocation(SpaceLocation(2, QPointF()));
            bitvector tags(800);
            tags.set(5);
            s.setTags(tags);
        },
        1);
    if (track) {
        UsageTracker::claimId(48, 2, true, playing->id);
        UsageTracker::addScene(*playing);
        UsageTracker::setSceneOfTimeline(4, playing->id);
    }
}

template <class T> T recordOf(int dbId)
{
    return T(
        *Archive::ConstObjectPtr<T>(Archive::findObject(usageRecordArrayId, T::recordId, dbId)));
}

std::map<std::int32_t, std::int32_t> withoutZeros(std::map<std::int32_t, std::int32_t> counts)
{
    for (auto at = counts.begin(); at != counts.end();)
        at = at->second == 0 ? counts.erase(at) : std::next(at);
    return counts;
}

// Everything a record holds, as comparable values.
struct Snapshot
{
    explicit Snapshot(int dbId)
    {
        const auto fixtures = recordOf<FixtureUsage>(dbId);
        pools.push_back(fixtures.userNumbers);
        bimaps.push_back(fixtures.numberOwners);
        rdmUids = fixtures.rdmUidOwners;
        const auto instances = recordOf<FixtureInstanceUsage>(dbId);
        instancesByFixture = instances.instancesByFixture;
        instancesByLayout = instances.instancesByLayout;
        const auto models = recordOf<FixtureModelUsage>(dbId);
        references.push_back(models.references);
        for (const auto& entry : models.models.get<FixtureModelUsage::ByModelId>())
            modelEntries.emplace_back(entry.modelId, entry.key.value(), entry.hueTableFunctions,
                                      entry.hasHueTables);
        const auto groups = recordOf<GroupUsage>(dbId);
        pools.push_back(groups.userNumbers);
        for (const auto& group : groups.modelGroups)
            modelGroups[group.first.value()] = {group.second.groupId, group.second.modelClass};
        modelGroupCounts = groups.modelGroupCounts;
        references.push_back(groups.references);
        const auto spaces = recordOf<SpaceUsage>(dbId);
        pools.push_back(spaces.userNumbers);
        layoutBySpace = spaces.layoutBySpace;
        members = spaces.members;
        for (const auto& entry : spaces.fixtureSpaces)
            fixtureSpaces.push_back({entry.fixtureId, entry.spaceId, entry.instanceCount});
        const auto layouts = recordOf<LayoutUsage>(dbId);
        counters.push_back(layouts.nextLayoutNumber);
        backgroundOwners = layouts.backgroundElementOwners;
        const auto staticScenes = recordOf<StaticSceneUsage>(dbId);
        pools.push_back(staticScenes.userNumbers);
        references.push_back(recordOf<PlaybackGroupUsage>(dbId).references);
        counters.push_back(recordOf<MediaClipUsage>(dbId).nextNumber);
        mediaClipFolders = recordOf<ObjectFolderUsage>(dbId).mediaClipFolders;
        const auto stations = recordOf<StationUsage>(dbId);
        pools.push_back(stations.userNumbers);
        bimaps.push_back(stations.numberOwners);
        counters.push_back(std::uint32_t(stations.touchStationCount));
        const auto scenes = recordOf<SceneUsage>(dbId);
        pools.push_back(scenes.userNumbers);
        bimaps.push_back(scenes.numberOwners);
        eventsForScene = scenes.eventsForScene;
        sceneOfTimeline = recordOf<TimelineUsage>(dbId).sceneOfTimeline;
        const auto tags = recordOf<TagUsage>(dbId);
        pools.push_back(tags.tagSetNumbers);
        for (const auto& pool : tags.tagNumbers)
            tagPools.emplace_back(pool.first, pool.second);
        tagSetOfTag = tags.tagSetOfTag;
        taggedObjects = tags.taggedObjects;
        const auto features = recordOf<GuiFeatureUsage>(dbId);
        used = withoutZeros(features.usedCounts);
        available = withoutZeros(features.availableCounts);
    }

    bool operator==(const Snapshot& o) const
    {
        return pools == o.pools && bimaps == o.bimaps && rdmUids == o.rdmUids &&
               instancesByFixture == o.instancesByFixture &&
               instancesByLayout == o.instancesByLayout && references == o.references &&
               modelEntries == o.modelEntries && modelGroups == o.modelGroups &&
               modelGroupCounts == o.modelGroupCounts && layoutBySpace == o.layoutBySpace &&
               members == o.members && fixtureSpaces == o.fixtureSpaces && counters == o.counters &&
               backgroundOwners == o.backgroundOwners && mediaClipFolders == o.mediaClipFolders &&
               tagPools == o.tagPools && tagSetOfTag == o.tagSetOfTag &&
               taggedObjects == o.taggedObjects && used == o.used && available == o.available;
    }

    std::vector<FreeUserNumbers> pools;
    std::vector<IdBimap> bimaps;
    std::map<std::uint64_t, std::uint32_t> rdmUids;
    IdSetMap instancesByFixture;
    BitvectorMap instancesByLayout;
    std::vector<ReferenceMap> references;
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::map<QString, std::uint32_t>, bool>>
        modelEntries;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> modelGroups;
    std::array<std::uint32_t, 2> modelGroupCounts{};
    std::map<std::uint32_t, std::uint32_t> layoutBySpace;
    std::map<std::uint32_t, BitvectorMap> members;
    std::vector<std::array<std::uint32_t, 3>> fixtureSpaces;
    std::vector<std::uint32_t> counters;
    std::map<std::uint32_t, BackgroundElementOwner> backgroundOwners;
    std::map<std::uint32_t, std::uint32_t> mediaClipFolders;
    std::vector<std::pair<std::uint32_t, FreeUserNumbers>> tagPools;
    std::map<std::uint32_t, std::uint32_t> tagSetOfTag;
    std::map<std::uint32_t, BitvectorMap> taggedObjects;
    BitvectorMap eventsForScene;
    std::map<std::uint32_t, std::uint32_t> sceneOfTimeline;
    std::map<std::int32_t, std::int32_t> used;
    std::map<std::int32_t, std::int32_t> available;
};

TEST_F(ActivationTest, ARebuiltProjectMatchesOneBuiltThroughTheOperations)
{
    edit([] { makeProject(false); });
    rebuild();
    const Snapshot rebuilt(dbId);
    EXPECT_EQ(rebuilt.instancesByFixture.at(4).size(), 2u);
    EXPECT_EQ(rebuilt.used.at(38), 1);
    EXPECT_EQ(rebuilt.sceneOfTimeline.at(4), 1u);
    EXPECT_TRUE(rebuilt.taggedObjects.at(5).count(48) == 1);

    const int tracked = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                  projectKindTable().data());
    Archive::Database::setDefaultId(tracked);
    {
        Archive::EditTransaction transaction(tracked);
        UsageTracker::ensureUsageRecords();
        transaction.commit();
    }
    {
        Archive::EditTransaction transaction(tracked);
        makeProject(true);
        transaction.commit();
    }
    const Snapshot built(tracked);
    Archive::Database::setDefaultId(dbId);
    Archive::Database::destroy(tracked);
    EXPECT_TRUE(rebuilt == built);
    EXPECT_EQ(rebuilt.pools, built.pools);
    EXPECT_EQ(rebuilt.references, built.references);
    EXPECT_EQ(rebuilt.members, built.members);
    EXPECT_EQ(rebuilt.used, built.used);
    EXPECT_EQ(rebuilt.available, built.available);
    EXPECT_EQ(rebuilt.counters, built.counters);
}

} // namespace
