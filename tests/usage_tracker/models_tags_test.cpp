// Fixture model entries and hue-table names; tags, tag sets and schedule events.
#include "usage_objects.h"

#include "model/days_of_week_tag.h"
#include "model/fixture_model.h"
#include "model/hue_table.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include <gtest/gtest.h>

namespace {

using UsageTest::addTestObject;
using UsageTest::committedUsedCount;
using UsageTest::hasBit;
using UsageTest::tagBits;
using UsageTest::TrackerDatabaseTest;

// A model with one element whose functions are `functions`, and hue tables over some of them.
FixtureModel makeModel(std::uint32_t id, std::uint32_t key, const QUuid& uuid,
                       const std::vector<std::pair<std::uint32_t, QString>>& hueTables)
{
    FixtureModel model;
    model.id = id;
    model.spec().key = FixtureModelKey::fromValue(key);
    model.spec().uuid = uuid;
    FixtureModelElement element;
    std::vector<HueTable> tables;
    for (const auto& table : hueTables) {
        element.parameters[table.first] = Parameter();
        HueTable hue;
        hue.functionNumber = table.first;
        hue.name = table.second;
        tables.push_back(hue);
    }
    element.parameters[0] = Parameter();
    model.setElements({element});
    model.setHueTables(tables);
    return model;
}

using ModelEntryTest = TrackerDatabaseTest;

TEST_F(ModelEntryTest, TwoModelsWithOneKeyAreBothKeptAndTheFirstIsFound)
{
    edit([&] {
        FixtureModelUsage record;
        record.addModel(makeModel(4, 0x1234, QUuid(), {}));
        record.addModel(makeModel(2, 0x1234, QUuid(), {}));
        record.addModel(makeModel(4, 0x9999, QUuid(), {}));
        EXPECT_EQ(record.models.size(), 2u);
        EXPECT_EQ(record.findModelId(FixtureModelKey::fromValue(0x1234)), 4u);
        EXPECT_EQ(record.findModelId(FixtureModelKey::fromValue(0x9999)), Archive::INVALID_OBJECT);
    });
}

TEST_F(ModelEntryTest, FindByKeyFallsBackToTheUuid)
{
    const QUuid uuid = QUuid::createUuid();
    edit([&] {
        FixtureModelUsage record;
        record.addModel(makeModel(7, 0x55, uuid, {}));
        EXPECT_EQ(record.findModelId(FixtureModelKey::fromValue(0x66), uuid), 7u);
        EXPECT_EQ(record.findModelId(FixtureModelKey::fromValue(0x66), QUuid()),
                  Archive::INVALID_OBJECT);
        EXPECT_EQ(record.findModelId(FixtureModelKey::fromValue(0x66), QUuid::createUuid()),
                  Archive::INVALID_OBJECT);
    });
}

TEST_F(ModelEntryTest, HueNamesRankAndAreUniqueWithoutRegardToCase)
{
    edit([&] {
        FixtureModelUsage record;
        record.addModel(makeModel(1, 1, QUuid(), {{5, "white"}, {6, "Zeta"}, {7, "red"}}));
        record.addModel(makeModel(2, 2, QUuid(), {{5, "RED"}, {6, "blue"}, {7, "Amber"}}));
        record.addModel(makeModel(3, 3, QUuid(), {{8, "green"}, {9, "alpha"}}));
        std::vector<std::pair<QString, std::int32_t>> names;
        for (const auto& name : record.hueTableNames())
            names.emplace_back(name.name, name.rank);
        const std::vector<std::pair<QString, std::int32_t>> expected = {
            {"red", 0},   {"green", 1}, {"blue", 2}, {"Amber", 3},
            {"white", 4}, {"Zeta", 5},  {"alpha", 5}};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(record.findHueTableFunction(2, "RED"), 5u);
        EXPECT_EQ(record.findHueTableFunction(2, "red"), Archive::INVALID_OBJECT);
        EXPECT_EQ(record.findHueTableFunction(9, "RED"), Archive::INVALID_OBJECT);
        EXPECT_TRUE(record.hueTableFunctions(9).empty());
    });
}

TEST_F(ModelEntryTest, NameCacheIsRebuiltAfterARemoval)
{
    edit([&] {
        FixtureModelUsage record;
        record.addModel(makeModel(1, 1, QUuid(), {{5, "red"}}));
        record.addModel(makeModel(2, 2, QUuid(), {{5, "RED"}, {6, "green"}}));
        EXPECT_EQ(record.hueTableNames().size(), 2u);
        EXPECT_EQ(record.hueTableNames().front().name, "red");
        record.removeModel(FixtureModelKey::fromValue(1));
        EXPECT_FALSE(record.hueTableNameCache.has_value());
        EXPECT_EQ(record.hueTableNames().front().name, "RED");
        // A model added while the cache is engaged merges into it.
        record.addModel(makeModel(3, 3, QUuid(), {{5, "amber"}}));
        EXPECT_EQ(record.hueTableNames().back().name, "amber");
    });
}

TEST_F(ModelEntryTest, FeatureThirtyEightMovesOnlyForModelsWithHueTables)
{
    edit([&] {
        FixtureModelUsage record;
        record.addModel(makeModel(1, 1, QUuid(), {}));
        record.addModel(makeModel(2, 2, QUuid(), {{5, "red"}}));
        record.addModel(makeModel(3, 3, QUuid(), {{5, "red"}}));
        record.removeModel(FixtureModelKey::fromValue(1));
        record.removeModel(FixtureModelKey::fromValue(3));
        record.removeModel(FixtureModelKey::fromValue(77));
    });
    EXPECT_EQ(committedUsedCount(38), 1);
}

class TagUsageTest : public TrackerDatabaseTest
{
protected:
    Archive::ConstObjectPtr<TagUsage> tagRecord() { return committed<TagUsage>(); }
};

TEST_F(TagUsageTest, DaysOfWeekTagOwnsItsDaysAndFreesThemOnRemoval)
{
    Archive::ConstObjectPtr<Tag> tag;
    edit([&] {
        const auto days = addTestObject<DaysOfWeekTag>([](DaysOfWeekTag& t) {
            t.setUserObjectId(UserObjectId(3, "Weekend"));
            t.setDay(0, true);
            t.setDay(1, true);
        });
        tag = days;
        UsageTracker::addTag(*days, 9);
        EXPECT_EQ(UsageTracker::getDayOfWeekTag(0), std::int32_t(days->id));
    });
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(0), std::int32_t(tag->id));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), std::int32_t(tag->id));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(2), -1);
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(7), -1);
    EXPECT_EQ(UsageTracker::getTagSetForTag(tag->id), 9u);
    EXPECT_FALSE(tagRecord()->tagNumbers.at(9).isFree(3));
    edit([&] { UsageTracker::removeTag(*tag); });
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(0), -1);
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), -1);
    EXPECT_TRUE(tagRecord()->tagNumbers.at(9).isFree(3));
    edit([] { UsageTracker::setDayOfWeekTag(5, 9); });
    EXPECT_EQ(tagRecord()->dayOfWeekTags[6], -1);
}

TEST_F(TagUsageTest, TagSetTypeCountNeverGoesBelowZero)
{
    edit([&] {
        const auto set =
            addTestObject<TagSet>([](TagSet& s) { s.setUserObjectId(UserObjectId(4, "Plain")); });
        UsageTracker::removeTagSet(*set);
    });
    EXPECT_EQ(UsageTracker::getTagSetCountOfType(255), 0u);
    Archive::ConstObjectPtr<TagSet> kept;
    edit([&] {
        kept = addTestObject<TagSet>([](TagSet& s) { s.setUserObjectId(UserObjectId(5, "")); });
        UsageTracker::addTagSet(*kept);
        // Committed reads do not see the pending registration.
        EXPECT_EQ(UsageTracker::getTagSetCountOfType(255), 0u);
    });
    EXPECT_EQ(UsageTracker::getTagSetCountOfType(255), 1u);
    EXPECT_FALSE(tagRecord()->tagSetNumbers.isFree(5));
    EXPECT_EQ(tagRecord()->tagNumbers.count(kept->id), 1u);
    edit([&] { UsageTracker::removeTagSet(*kept); });
    EXPECT_EQ(UsageTracker::getTagSetCountOfType(255), 0u);
    EXPECT_TRUE(tagRecord()->tagSetNumbers.isFree(5));
    EXPECT_EQ(tagRecord()->tagNumbers.count(kept->id), 0u);
}

TEST_F(TagUsageTest, EventUnderTwoTagsStaysUnderTheOtherWhenOneIsRemoved)
{
    edit([] {
        const auto three = addTestObject<Tag>({}, 3);
        const auto nine = addTestObject<Tag>({}, 9);
        UsageTracker::addTag(*three, 1);
        UsageTracker::addTag(*nine, 1);
        UsageTracker::addEventTagUsage(tagBits({3, 9}), 12);
    });
    EXPECT_TRUE(UsageTracker::getEventsForTag(3).test(12));
    EXPECT_TRUE(UsageTracker::getEventsForTag(9).test(12));
    edit([] { UsageTracker::removeEventTagUsage(tagBits({3}), 12); });
    EXPECT_FALSE(UsageTracker::getEventsForTag(3).test(12));
    EXPECT_TRUE(UsageTracker::getEventsForTag(9).test(12));
}

TEST_F(TagUsageTest, SceneTaggingsCountEveryTagOnEveryScene)
{
    edit([] {
        UsageTracker::addTaggedObject(tagBits({1}), 48, 10);
        UsageTracker::addTaggedObject(tagBits({1}), 48, 11);
        UsageTracker::addTaggedObject(tagBits({2, 3}), 48, 12);
        UsageTracker::addTaggedObject(tagBits({2}), 50, 4);
        UsageTracker::addTaggedObject(tagBits({}), 48, 13);
        UsageTracker::addTaggedObject(bitvector(), 48, 14);
    });
    EXPECT_EQ(UsageTracker::countSceneTaggings(), 4u);
    EXPECT_TRUE(UsageTracker::getTaggedObjects(2).at(50).test(4));
    EXPECT_TRUE(UsageTracker::getTaggedObjects(99).empty());
    edit([] { UsageTracker::removeTaggedObject(tagBits({1}), 48, 10); });
    EXPECT_EQ(UsageTracker::countSceneTaggings(), 3u);
}

TEST_F(TagUsageTest, RemovedTagLosesItsSetAndEventsButKeepsItsStations)
{
    Archive::ConstObjectPtr<Tag> tag;
    edit([&] {
        tag = addTestObject<Tag>([](Tag& t) { t.setUserObjectId(UserObjectId(2, "")); }, 6);
        UsageTracker::addTag(*tag, 3);
        UsageTracker::addStationSkinTags(8, {6});
        UsageTracker::addEventTagUsage(tagBits({6}), 20);
    });
    edit([&] { UsageTracker::removeTag(*tag); });
    EXPECT_EQ(UsageTracker::getTagSetForTag(6), Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::getTagSetForTag(Archive::INVALID_OBJECT), Archive::INVALID_OBJECT);
    EXPECT_EQ(tagRecord()->eventsForTagLookup.count(6), 0u);
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(6).test(8));
}

TEST_F(TagUsageTest, SceneEventNeedsTheScenesEntry)
{
    edit([] { UsageTracker::addSceneEvent(5, 30); });
    const Archive::ConstObjectPtr<SceneUsage> before = committed<SceneUsage>();
    EXPECT_EQ(before->eventsForScene.count(30), 0u);
    EXPECT_TRUE(UsageTracker::getEventsForScene(30).empty());
    edit([] {
        editUsageRecord<SceneUsage>(SceneUsage::recordId)
            ->eventsForScene.emplace(30, bitvector(400));
        UsageTracker::addSceneEvent(5, 30);
    });
    EXPECT_TRUE(UsageTracker::getEventsForScene(30).test(5));
    edit([] { UsageTracker::removeSceneEvent(5, 30); });
    EXPECT_FALSE(hasBit(UsageTracker::getEventsForScene(30), 5));
}

TEST_F(TagUsageTest, IdsBeyondASetAreIgnored)
{
    edit([] {
        UsageTracker::addTaggedObject(tagBits({1}), 48, 1000000);
        UsageTracker::addStationSkinTags(1000000, {1});
    });
    EXPECT_EQ(UsageTracker::countSceneTaggings(), 0u);
    EXPECT_TRUE(tagRecord()->stationsWithSkinTag.at(1).none());
}

using TagAssertionTest = TagUsageTest;

TEST_F(TagAssertionTest, InternalErrorsNameTheirCondition)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(UsageTracker::addSceneEvent(Archive::INVALID_OBJECT, 1),
                 "Assert: 'eventId != Archive::INVALID_OBJECT' is FALSE");
    EXPECT_DEATH(UsageTracker::removeSceneEvent(Archive::INVALID_OBJECT, 1),
                 "Assert: 'eventId != Archive::INVALID_OBJECT' is FALSE");
    EXPECT_DEATH(UsageTracker::getEventsForTag(77),
                 "Assert: 'it != oTagUsage->eventsForTagLookup.end\\(\\)' is FALSE");
    EXPECT_DEATH(UsageTracker::getStationsWithSkinTag(77),
                 "Assert: 'it != oTagUsage->stationsWithSkinTag.end\\(\\)' is FALSE");
}

} // namespace
