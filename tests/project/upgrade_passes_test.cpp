// The upgrade passes over test-built older projects: each pass with the archive versions at its
// limits and with legacy data as the old readers fill it.
#include "project/upgrade_passes.h"

#include "support/array_table_database.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/legacy_streamed_data.h"
#include "model/model_class.h"
#include "model/pixel_matrix.h"
#include "model/pixture_container.h"
#include "model/programming/cuelist.h"
#include "model/programming/dali_view_state.h"
#include "model/programming/frame_array.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_view_state.h"
#include "model/universe.h"

#include "archive/array_definition.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The arrays the upgrade passes read and write.
const Archive::ArrayDefinition* upgradeArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 50},
        {5, 0xBFFFFFFFu, QStringLiteral("group"), 50},
        {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 50},
        {8, 0xBFFFFFFFu, QStringLiteral("pixel_matrix"), 50},
        {9, 0xBFFFFFFFu, QStringLiteral("frame_array"), 1000},
        {12, 0xBFFFFFFFu, QStringLiteral("dali_interface"), 50},
        {14, 0xBFFFFFFFu, QStringLiteral("timeline"), 50},
        {15, 0xBFFFFFFFu, QStringLiteral("cuelist"), 50},
        {19, 0xBFFFFFFFu, QStringLiteral("controller"), 45},
        {23, 0xBFFFFFFFu, QStringLiteral("layout"), 50},
        {30, 0xBFFFFFFFu, QStringLiteral("universe"), 80},
        {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 50},
        {35, 0xBFFFFFFFu, QStringLiteral("view_state"), 50},
        {38, 0xBFFFFFFFu, QStringLiteral("pixture_container"), 50},
        {48, 0xBFFFFFFFu, QStringLiteral("scene"), 50},
        {49, 0xBFFFFFFFu, QStringLiteral("fixture_sampler"), 50},
        {-1, 0, QString(), 0}};
    return definitions;
}

class UpgradePassesTest : public ArrayTableDatabaseTest
{
protected:
    UpgradePassesTest() : ArrayTableDatabaseTest(upgradeArrays(), QStringLiteral("upgrade test")) {}

    // Model 0 of the DALI class (device type 0), model 1 of another class.
    void addModels()
    {
        auto dali = Archive::ObjectPtr<FixtureModel>::create();
        dali->spec().modelClass = ModelClassDali;
        add(dali, 0);
        add(Archive::ObjectPtr<FixtureModel>::create(), 1);
    }
    Archive::ObjectId addFixture(std::uint32_t modelId, std::uint8_t daliType)
    {
        auto fixture = Archive::ObjectPtr<Fixture>::create();
        fixture->setModel(modelId);
        fixture->setDaliType(daliType);
        DaliFixtureProperties odd;
        odd.minimumLevel = 9;
        fixture->setDaliProperties(odd);
        return add(fixture);
    }
};

// ---- DALI fixtures ----

TEST_F(UpgradePassesTest, DaliDeviceTypesComeFromTheModelUpTo379)
{
    for (const quint16 version : {quint16(379), quint16(380)}) {
        SCOPED_TRACE(version);
        Archive::EditTransaction transaction(dbId);
        addModels();
        const auto inSet = addFixture(0, 255);
        const auto notDali = addFixture(1, 3);
        const auto outOfSet = addFixture(0, 255);
        LegacyStreamedData legacy;
        legacy.addDaliFixture(inSet);
        legacy.addDaliFixture(notDali);
        legacy.addDaliFixture(40); // no such fixture: skipped
        upgradeDaliFixtures(version, dbId, legacy);
        EXPECT_EQ(current<Fixture>(inSet)->daliType(), version <= 379 ? 0 : 255);
        EXPECT_EQ(current<Fixture>(notDali)->daliType(), version <= 379 ? 255 : 3);
        EXPECT_EQ(current<Fixture>(outOfSet)->daliType(), 255);
    }
}

TEST_F(UpgradePassesTest, DaliBlocksAreResetUpTo737)
{
    DaliFixtureProperties expected;
    expected.minimumLevel = 0;
    expected.maximumLevel = 254;
    expected.powerOnLevel = 1;
    expected.failureLevel = 255;
    expected.fadeTime = 0;
    expected.fadeRate = 1;
    expected.prolongTime = 0;
    expected.useProlongTime = false;
    expected.minimumColourTemperature = 2500;
    expected.maximumColourTemperature = 7000;
    for (const quint16 version : {quint16(737), quint16(738)}) {
        SCOPED_TRACE(version);
        Archive::EditTransaction transaction(dbId);
        addModels();
        const auto dali = addFixture(0, 2);
        const auto plain = addFixture(1, 255);
        const DaliFixtureProperties before = current<Fixture>(dali)->daliProperties();
        upgradeDaliFixtures(version, dbId, LegacyStreamedData());
        EXPECT_EQ(current<Fixture>(dali)->daliProperties(), version <= 737 ? expected : before);
        EXPECT_EQ(current<Fixture>(plain)->daliProperties(), before);
    }
}

// ---- Pixture containers ----

Pixture pixtureOfModel(std::uint16_t modelId, std::uint8_t extra, std::uint32_t number)
{
    Pixture pixture;
    pixture.fixtureModelId = modelId;
    pixture.setExtraByte(extra);
    pixture.setNumber(number);
    pixture.valueA = 7;
    return pixture;
}

TEST_F(UpgradePassesTest, ContainersGetTheCapacityOfTheirControllerUpTo71)
{
    for (const quint16 version : {quint16(71), quint16(72)}) {
        SCOPED_TRACE(version);
        Archive::EditTransaction transaction(dbId);
        const auto type4 = add(Archive::ObjectPtr<PixtureContainer>::create(5u));
        const auto type5 = add(Archive::ObjectPtr<PixtureContainer>::create(5u));
        const auto orphan = add(Archive::ObjectPtr<PixtureContainer>::create(5u));
        for (const auto& entry : {std::make_pair(4, type4), std::make_pair(5, type5)}) {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(HardwareType(entry.first));
            controller->setVideoPatchId(entry.second);
            add(controller);
        }
        upgradePixtureContainers(version, dbId, LegacyStreamedData());
        EXPECT_EQ(current<PixtureContainer>(type4)->getCapacity(), version <= 71 ? 256000u : 5u);
        EXPECT_EQ(current<PixtureContainer>(type5)->getCapacity(), version <= 71 ? 512000u : 5u);
        EXPECT_EQ(current<PixtureContainer>(orphan)->getCapacity(), version <= 71 ? 256000u : 5u);
    }
}

TEST_F(UpgradePassesTest, LegacyPixelsArePlacedAndRenumberedUpTo67)
{
    for (const quint16 version : {quint16(67), quint16(68)}) {
        SCOPED_TRACE(version);
        Archive::EditTransaction transaction(dbId);
        add(Archive::ObjectPtr<FixtureModel>::create(), 3);
        const auto container = add(Archive::ObjectPtr<PixtureContainer>::create());
        LegacyStreamedData legacy;
        std::vector<Pixture> table(PixtureContainer::legacyTableSize);
        table[0] = pixtureOfModel(3, 0xAB, 500);
        table[255999] = pixtureOfModel(3, 0x12, 77);
        table[10] = pixtureOfModel(Pixture::noModel, 0, 1); // an empty position
        legacy.legacyPixtures[container] = table;
        upgradePixtureContainers(version, dbId, legacy);
        const auto upgraded = current<PixtureContainer>(container);
        EXPECT_EQ(upgraded->count(), 2u);
        ASSERT_NE(upgraded->entryAt(0), nullptr);
        ASSERT_NE(upgraded->entryAt(255999), nullptr);
        EXPECT_FALSE(upgraded->isUsed(10));
        EXPECT_EQ(upgraded->entryAt(0)->extraByte(), 0xAB);
        EXPECT_EQ(upgraded->entryAt(255999)->extraByte(), 0x12);
        EXPECT_EQ(upgraded->entryAt(0)->valueA, 7);
        EXPECT_EQ(upgraded->entryAt(0)->number(), version <= 67 ? 1u : 500u);
        EXPECT_EQ(upgraded->entryAt(255999)->number(), version <= 67 ? 256000u : 77u);
    }
}

// Mended: a table shorter than 256,000 records places what it holds instead of reading past it.
TEST_F(UpgradePassesTest, AShortLegacyTablePlacesOnlyTheRecordsPresent)
{
    Archive::EditTransaction transaction(dbId);
    add(Archive::ObjectPtr<FixtureModel>::create(), 3);
    const auto container = add(Archive::ObjectPtr<PixtureContainer>::create());
    LegacyStreamedData legacy;
    legacy.legacyPixtures[container] = {pixtureOfModel(3, 0, 9), pixtureOfModel(3, 0, 9)};
    upgradePixtureContainers(60, dbId, legacy);
    const auto upgraded = current<PixtureContainer>(container);
    EXPECT_EQ(upgraded->count(), 2u);
    EXPECT_EQ(upgraded->entryAt(1)->number(), 2u);
    EXPECT_EQ(upgraded->getCapacity(), 256000u);
}

// ---- Frame arrays ----

TimelineEl recordingOnMatrix(std::uint32_t matrixId)
{
    TimelineEl el;
    el.setType(RecordingPresetType);
    el.linkedRows.insert(FixOrGroupKey::pixelMatrix(matrixId));
    return el;
}

Archive::ObjectId addFrameArrayOf(int dbId, std::uint32_t kind, std::uint32_t id)
{
    auto frameArray = Archive::ObjectPtr<FrameArray>::create();
    frameArray->setUsedObject(kind, id);
    Archive::ObjectId objectId = Archive::INVALID_OBJECT;
    Archive::addObject(9, objectId, frameArray, dbId);
    return objectId;
}

TEST_F(UpgradePassesTest, SourceRecordsAreRewrittenBelow112AndFrom120To124)
{
    const std::pair<quint16, bool> cases[] = {{111, true}, {112, false}, {119, false},
                                              {120, true}, {124, true},  {125, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        Archive::EditTransaction transaction(dbId);
        const auto frameArray = addFrameArrayOf(dbId, 55, 2);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(10000);
        TimelineBuilder::Operations ops;
        TimelineEl el = recordingOnMatrix(6);
        timeline->addElement(el, 0, 1000, 0, 0, Timeline::noElement, frameArray, ops);
        add(timeline);
        // 503 and above: only the source records can change.
        upgradeFrameArrays(c.first, dbId);
        const auto upgraded = current<FrameArray>(frameArray);
        ASSERT_TRUE(upgraded);
        EXPECT_EQ(upgraded->usedObjectKind(), c.second ? 8u : 55u);
        EXPECT_EQ(upgraded->usedObjectId(), c.second ? 6u : 2u);
    }
}

TEST_F(UpgradePassesTest, SharedFrameArraysAreSplitUpTo502)
{
    for (const quint16 version : {quint16(502), quint16(503)}) {
        SCOPED_TRACE(version);
        Archive::EditTransaction transaction(dbId);
        const auto shared = addFrameArrayOf(dbId, 8, 1); // 0: played by two elements
        const auto spare = addFrameArrayOf(dbId, 8, 1);  // 1: played by none
        const auto ownA = addFrameArrayOf(dbId, 8, 1);   // 2: played once
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(10000);
        TimelineBuilder::Operations ops;
        TimelineEl first = recordingOnMatrix(1);
        TimelineEl second = recordingOnMatrix(1);
        TimelineEl third = recordingOnMatrix(1);
        TimelineEl fourth = recordingOnMatrix(1);
        const auto e1 =
            timeline->addElement(first, 0, 1000, 0, 0, Timeline::noElement, shared, ops);
        const auto e2 =
            timeline->addElement(second, 1000, 2000, 0, 0, Timeline::noElement, shared, ops);
        const auto e3 =
            timeline->addElement(third, 2000, 3000, 0, 0, Timeline::noElement, ownA, ops);
        // Names a frame array that does not exist.
        const auto e4 =
            timeline->addElement(fourth, 3000, 4000, 0, 0, Timeline::noElement, 700, ops);
        const auto timelineId = add(timeline);
        upgradeFrameArrays(version, dbId);
        const auto upgraded = current<Timeline>(timelineId);
        if (version > 502) {
            EXPECT_EQ(upgraded->getElementFrameArray(e2), shared);
            EXPECT_EQ(upgraded->getElementFrameArray(e4), 700u);
            EXPECT_TRUE(current<FrameArray>(spare));
            continue;
        }
        EXPECT_EQ(upgraded->getElementFrameArray(e1), shared);
        // The spare one is reused first, then a new one is made.
        EXPECT_EQ(upgraded->getElementFrameArray(e2), spare);
        EXPECT_EQ(upgraded->getElementFrameArray(e3), ownA);
        const auto made = upgraded->getElementFrameArray(e4);
        EXPECT_NE(made, 700u);
        EXPECT_NE(made, shared);
        EXPECT_NE(made, spare);
        EXPECT_NE(made, ownA);
        const auto newFrameArray = current<FrameArray>(made);
        ASSERT_TRUE(newFrameArray);
        EXPECT_EQ(newFrameArray->usedObjectKey(), fourth.getUsedObject());
        int frameArrays = 0;
        auto all = Archive::ObjectIterator<FrameArray>::withPendingEdits(dbId);
        while (all.next())
            ++frameArrays;
        EXPECT_EQ(frameArrays, 4);
    }
}

TEST_F(UpgradePassesTest, FrameArraysLeftWithoutAnElementAreRemoved)
{
    Archive::EditTransaction transaction(dbId);
    const auto played = addFrameArrayOf(dbId, 8, 1);
    const auto leftA = addFrameArrayOf(dbId, 8, 1);
    const auto leftB = addFrameArrayOf(dbId, 8, 1);
    auto timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->setLength(10000);
    TimelineBuilder::Operations ops;
    TimelineEl el = recordingOnMatrix(1);
    timeline->addElement(el, 0, 1000, 0, 0, Timeline::noElement, played, ops);
    add(timeline);
    upgradeFrameArrays(400, dbId);
    EXPECT_TRUE(current<FrameArray>(played));
    EXPECT_FALSE(current<FrameArray>(leftA));
    EXPECT_FALSE(current<FrameArray>(leftB));
}

// ---- Look keys ----

Look lookWithKeys(std::initializer_list<FixOrGroupKey> keys)
{
    Look look;
    LookFragment fragment;
    fragment.first = 3;
    for (const FixOrGroupKey& key : keys)
        fragment.element.linkedRows.insert(key);
    look.fragments.push_back(fragment);
    look.fadeTime = 42;
    return look;
}

TEST_F(UpgradePassesTest, RebuildLookKeysGivesDaliKeysTheCurrentDeviceType)
{
    Archive::EditTransaction transaction(dbId);
    addModels();
    const auto fixture = addFixture(0, 3);
    const FixOrGroupKey stale = FixOrGroupKey::fromValue(
        FixOrGroupKey::daliFixture(fixture, 255).value() | (std::uint64_t(0xAB) << 40));
    const FixOrGroupKey gone = FixOrGroupKey::daliFixture(30, 1);
    const FixOrGroupKey group = FixOrGroupKey::group(4);
    const Look source = lookWithKeys({stale, gone, group});
    Look target;
    EXPECT_TRUE(rebuildLookKeys(dbId, source, target));
    EXPECT_EQ(target.fadeTime, 42);
    ASSERT_EQ(target.fragments.size(), 1u);
    EXPECT_EQ(target.fragments[0].first, 3);
    const std::set<FixOrGroupKey> expected = {FixOrGroupKey::daliFixture(fixture, 3),
                                              FixOrGroupKey::daliFixture(30, 255), group};
    EXPECT_EQ(target.fragments[0].element.linkedRows, expected);

    Look inPlace = source;
    EXPECT_TRUE(rebuildLookKeys(dbId, inPlace, inPlace));
    EXPECT_EQ(inPlace.fragments[0].element.linkedRows, expected);

    Look plain;
    EXPECT_FALSE(rebuildLookKeys(dbId, lookWithKeys({group}), plain));
}

TEST_F(UpgradePassesTest, LookKeysOfScenesAndCuesAreRebuiltUpTo149)
{
    for (const quint16 version : {quint16(149), quint16(150)}) {
        SCOPED_TRACE(version);
        Archive::EditTransaction transaction(dbId);
        addModels();
        const auto fixture = addFixture(0, 2);
        const FixOrGroupKey old = FixOrGroupKey::daliFixture(fixture, 255);
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setLook(lookWithKeys({old}));
        const auto sceneId = add(scene);
        auto cuelist = Archive::ObjectPtr<Cuelist>::create();
        cuelist->cues().resize(2);
        cuelist->cues()[1].look = lookWithKeys({old});
        const auto cuelistId = add(cuelist);
        rebuildStaticSceneAndCueLookKeys(version, dbId);
        const FixOrGroupKey expected =
            version <= 149 ? FixOrGroupKey::daliFixture(fixture, 2) : old;
        EXPECT_EQ(*current<StaticScene>(sceneId)->look().fragments[0].element.linkedRows.begin(),
                  expected);
        EXPECT_EQ(
            *current<Cuelist>(cuelistId)->cues()[1].look.fragments[0].element.linkedRows.begin(),
            expected);
    }
}

// ---- Groups, matrices, universes, tags, tabs ----

TEST_F(UpgradePassesTest, StaleFixtureKeysAreMissingOrDaliFixtures)
{
    Archive::EditTransaction transaction(dbId);
    addModels();
    const auto plain = addFixture(1, 255);
    const auto dali = addFixture(0, 0);
    const auto stale = isStaleFixtureKey(dbId);
    EXPECT_FALSE(stale(FixOrGroupKey::fixture(plain)));
    EXPECT_TRUE(stale(FixOrGroupKey::fixture(dali)));
    EXPECT_TRUE(stale(FixOrGroupKey::fixture(33)));
    EXPECT_FALSE(stale(FixOrGroupKey::daliFixture(dali, 0)));
    EXPECT_FALSE(stale(FixOrGroupKey::group(33)));
}

TEST_F(UpgradePassesTest, AGroupPixelMatrixComesWithItsSampler)
{
    Archive::EditTransaction transaction(dbId);
    add(Archive::ObjectPtr<PixelMatrix>::create());
    auto group = Archive::ObjectPtr<Group>::create(Group::Space);
    group->setSpaceId(0);
    const auto id = addGroupPixelMatrix(dbId, *group);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(group->getPixelMatrixId(), id);
    EXPECT_TRUE(current<PixelMatrix>(id));
    EXPECT_TRUE(current<FixtureSampler>(id));
}

TEST_F(UpgradePassesTest, ControllerUniversesAreAddedUpTo271)
{
    const struct
    {
        quint16 version;
        bool number0;
        bool number1;
    } cases[] = {{152, true, true}, {153, false, true}, {271, false, true}, {272, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        Archive::EditTransaction transaction(dbId);
        auto type2 = Archive::ObjectPtr<Controller>::create();
        type2->setKind(2);
        type2->setPixelMatrixId(4);
        const auto type2Id = add(type2, 0);
        auto type2Bare = Archive::ObjectPtr<Controller>::create();
        type2Bare->setKind(2);
        add(type2Bare, 1);
        auto type5 = Archive::ObjectPtr<Controller>::create();
        type5->setKind(5);
        type5->setKind45Flag(true);
        const auto type5Id = add(type5, 2);
        auto type5Dvi = Archive::ObjectPtr<Controller>::create();
        type5Dvi->setKind(5);
        type5Dvi->setKind45Flag(true);
        const auto type5DviId = add(type5Dvi, 39);
        add(Archive::ObjectPtr<Universe>::create(type5DviId,
                                                 UniverseAddress(OutputDriverType::Dvi, 1)));
        auto beyond = Archive::ObjectPtr<Controller>::create();
        beyond->setKind(5);
        beyond->setKind45Flag(true);
        add(beyond, 40);
        addMissingControllerUniverses(c.version, dbId);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> made;
        auto universes = Archive::ObjectIterator<Universe>::withPendingEdits(dbId);
        while (universes.next())
            if (universes.get()->controllerId() != type5DviId)
                made.emplace_back(universes.get()->controllerId(),
                                  universes.get()->address().value());
        std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
        if (c.number0)
            expected.emplace_back(type2Id, 0);
        if (c.number1)
            expected.emplace_back(type5Id, 1);
        EXPECT_EQ(made, expected);
    }
}

TEST_F(UpgradePassesTest, TagsAreClearedFromEveryScene)
{
    Archive::EditTransaction transaction(dbId);
    auto tagged = Archive::ObjectPtr<Scene>::create();
    tagged->setTag(3, true);
    tagged->setTag(5, true);
    tagged->setTag(8, true);
    const auto taggedId = add(tagged);
    auto other = Archive::ObjectPtr<Scene>::create();
    other->setTag(8, true);
    const auto otherId = add(other);
    removeTagsFromScenes({3, 5, 70}, dbId);
    EXPECT_FALSE(current<Scene>(taggedId)->hasTag(3));
    EXPECT_FALSE(current<Scene>(taggedId)->hasTag(5));
    EXPECT_TRUE(current<Scene>(taggedId)->hasTag(8));
    EXPECT_TRUE(current<Scene>(otherId)->hasTag(8));
}

TEST_F(UpgradePassesTest, TabsOfGoneObjectsArePrunedInOrder)
{
    struct Case
    {
        std::vector<std::uint32_t> tabs;
        std::uint32_t current;
        std::vector<std::uint32_t> keptTabs;
        std::uint32_t keptCurrent;
    };
    // Timelines 0, 2 and 4 exist.
    const Case cases[] = {
        {{4, 1, 2, 3, 0}, 2, {4, 2, 0}, 2},
        {{4, 1, 2, 3, 0}, 3, {4, 2, 0}, 4},
        {{1, 3}, 1, {}, AbstractTabBarState::noTab},
        {{0, 2}, AbstractTabBarState::noTab, {0, 2}, 0},
    };
    for (const Case& c : cases) {
        Archive::EditTransaction transaction(dbId);
        for (const Archive::ObjectId id : {0u, 2u, 4u})
            add(Archive::ObjectPtr<Timeline>::create(), id);
        auto state = Archive::ObjectPtr<TimelineViewState>::create();
        state->setTabs(c.tabs);
        state->setCurrentTab(c.current);
        add(state, TimelineViewState::singletonId);
        pruneTabBarStates(dbId);
        const auto pruned = current<TimelineViewState>(TimelineViewState::singletonId);
        EXPECT_EQ(pruned->tabs(), c.keptTabs);
        EXPECT_EQ(pruned->currentTab(), c.keptCurrent);
    }
}

TEST_F(UpgradePassesTest, LazyObjectsAreTakenForEditingOnFirstUse)
{
    {
        Archive::EditTransaction transaction(dbId);
        add(Archive::ObjectPtr<Universe>::create(), 3);
        transaction.commit();
    }
    Archive::EditTransaction transaction(dbId);
    LazyEditedObject<Universe> universe(dbId, 3);
    EXPECT_FALSE(universe.isTaken());
    universe->setControllerId(9);
    Universe* first = universe.get();
    EXPECT_EQ(first, universe.get());
    EXPECT_EQ(current<Universe>(3)->controllerId(), 9u);
    LazyEditedObject<Universe> missing(dbId, 20);
    EXPECT_EQ(missing.get(), nullptr);
}

} // namespace
