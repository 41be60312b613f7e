// The tag operations on a project database with usage records: what deleting a tag set clears on
// the touch stations, the schedule view and the interaction library; disabling a set and its
// stations' skins; moving and toggling tags; the timeout rule.
#include "schedule_builder_double.h"
#include "usage_records_database.h"

#include "operations/tag_operations.h"
#include "operations/tag_set_builder.h"

#include "dial_edition.h"

#include "model/integrations/integration_property_library.h"
#include "model/programming/scene.h"
#include "model/programming/schedule_view_state.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "archive/object_access.h"

namespace {

constexpr Archive::ArrayId sceneArray = 48;

class TagOperationsTest : public OperationsTest::UsageRecordsDatabaseTest
{
protected:
    TagOperationsTest() : UsageRecordsDatabaseTest(OperationsTest::UsageRecordSetUp::Ensure) {}

    std::uint32_t buildSet(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            const auto tagSet = TagSetBuilder(edition, dbId).build(kind);
            id = tagSet->id;
            UsageTracker::addTagSet(*tagSet);
            for (const std::uint32_t tagId : tagSet->tagIds())
                UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tagId), id);
        });
        return id;
    }

    static std::vector<std::uint32_t> tagsOf(std::uint32_t tagSetId)
    {
        return Archive::ConstObjectPtr<TagSet>::find(tagSetId)->tagIds();
    }

    // A station showing the set's skins and tags panel, the other set's panel in zone B.
    Archive::ObjectId addStation(std::uint32_t tagSetId, std::uint32_t otherSetId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setSkinTagSetId(tagSetId);
            TouchStation::TaggedSkins skins;
            for (const std::uint32_t tagId : tagsOf(tagSetId))
                skins.emplace(tagId, Touch::SkinId(2));
            station->setTaggedSkins(skins);
            PageSet pages;
            pages.welcomePageSettings.zoneA = {Touch::WelcomePageZoneMode::TagsPanel, tagSetId};
            pages.welcomePageSettings.zoneB = {Touch::WelcomePageZoneMode::TagsPanel, otherSetId};
            station->setPageSets({pages, pages});
            TouchStation::Bits hidden(100);
            hidden.set(tagSetId);
            hidden.set(otherSetId);
            station->setVisibleTagSets(hidden);
            Archive::addObject(getArrayIdForType<TouchStation>(), id, station);
            std::set<std::uint32_t> tags;
            for (const auto& entry : skins)
                tags.insert(entry.first);
            UsageTracker::addStationSkinTags(id, tags);
        });
        return id;
    }

    static Archive::ConstObjectPtr<TouchStation> station(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<TouchStation>::find(id);
    }

    const OperationsTest::DialEdition edition;
    OperationsTest::ScheduleBuilderDouble builder;
};

TEST_F(TagOperationsTest, DeletingATagSetClearsItFromStationsViewAndInteractions)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t emergency = buildSet(TagSet::Type::Emergency);
    const Archive::ObjectId id = addStation(occupancy, emergency);
    edit([&] {
        Archive::ObjectId viewId = ScheduleViewState::singletonId;
        auto view = Archive::ObjectPtr<ScheduleViewState>::create();
        view->setTagSetVisible(occupancy, true);
        Archive::addObject(getArrayIdForType<ScheduleViewState>(), viewId, view);
        Archive::ObjectId libraryId = IntegrationPropertyLibrary::fixedId;
        Archive::addObject(getArrayIdForType<IntegrationPropertyLibrary>(), libraryId,
                           Archive::ObjectPtr<IntegrationPropertyLibrary>::create());
        Archive::ObjectPtr<IntegrationPropertyLibrary>::edit(libraryId)->addTagSet(occupancy);
    });
    const auto sourceKinds = [] {
        return Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
                   IntegrationPropertyLibrary::fixedId)
            ->kindCount(IntegrationSourceList);
    };
    ASSERT_GT(sourceKinds(), 0);
    const auto tags = tagsOf(occupancy);

    edit([&] { TagOperations::deleteTagSet(occupancy); });
    EXPECT_FALSE(Archive::ConstObjectPtr<TagSet>::find(occupancy));
    for (const std::uint32_t tagId : tags)
        EXPECT_FALSE(Archive::ConstObjectPtr<Tag>::find(tagId));
    const auto after = station(id);
    EXPECT_EQ(after->getSkinTagSetId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(after->taggedSkins().empty());
    for (const PageSet& pages : after->pageSets()) {
        EXPECT_EQ(pages.welcomePageSettings.zoneA, Touch::WelcomePageZoneSettings());
        EXPECT_EQ(pages.welcomePageSettings.zoneB.mode, Touch::WelcomePageZoneMode::TagsPanel);
    }
    EXPECT_FALSE(after->visibleTagSets().test(occupancy));
    EXPECT_TRUE(after->visibleTagSets().test(emergency));
    EXPECT_FALSE(Archive::ConstObjectPtr<ScheduleViewState>::find(ScheduleViewState::singletonId)
                     ->isTagSetVisible(occupancy));
    EXPECT_EQ(sourceKinds(), 0);
    // A missing set changes nothing.
    edit([&] { TagOperations::deleteTagSet(occupancy); });
}

TEST_F(TagOperationsTest, ZonesNamingAnotherSetOrNoNumberStay)
{
    PageSet pages;
    pages.welcomePageSettings.zoneA = {Touch::WelcomePageZoneMode::TagsPanel, QStringLiteral("x")};
    pages.welcomePageSettings.zoneB = {Touch::WelcomePageZoneMode::ScenesPanel, 4u};
    EXPECT_FALSE(TagOperations::clearTagSetReferences(pages, 4));
    // A value that reads as no number counts as 0.
    EXPECT_TRUE(TagOperations::clearTagSetReferences(pages, 0));
    EXPECT_EQ(pages.welcomePageSettings.zoneA.mode, Touch::WelcomePageZoneMode::Nothing);
    EXPECT_FALSE(pages.welcomePageSettings.zoneA.value.isValid());
}

TEST_F(TagOperationsTest, DisablingEmptiesTheStationsSkinMapsAndEnablingRestoresNothing)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t emergency = buildSet(TagSet::Type::Emergency);
    const Archive::ObjectId id = addStation(occupancy, emergency);
    edit([&] { TagOperations::setTagSetEnabled(occupancy, false); });
    EXPECT_FALSE(Archive::ConstObjectPtr<TagSet>::find(occupancy)->isEnabled());
    EXPECT_TRUE(station(id)->taggedSkins().empty());
    EXPECT_TRUE(UsageTracker::getStationsWithSkinTag(tagsOf(occupancy)[0]).none());
    edit([&] { TagOperations::setTagSetEnabled(occupancy, true); });
    EXPECT_TRUE(Archive::ConstObjectPtr<TagSet>::find(occupancy)->isEnabled());
    EXPECT_TRUE(station(id)->taggedSkins().empty());
}

TEST_F(TagOperationsTest, MovesAndCounts)
{
    const std::uint32_t rhythm = buildSet(TagSet::Type::TwentyFourHourRhythm);
    const auto tags = tagsOf(rhythm);
    EXPECT_EQ(TagOperations::tagCountOfTagSet(rhythm), 4u);
    EXPECT_EQ(TagOperations::tagCountOfTagSet(90), 0u);
    edit([&] { TagOperations::moveTagInTagSet(rhythm, 0, 2); });
    EXPECT_EQ(tagsOf(rhythm), (std::vector<std::uint32_t>{tags[1], tags[0], tags[2], tags[3]}));
    edit([&] { TagOperations::moveTagInTagSet(rhythm, 3, 0); });
    EXPECT_EQ(tagsOf(rhythm), (std::vector<std::uint32_t>{tags[3], tags[1], tags[0], tags[2]}));
    edit([&] { TagOperations::moveTagInTagSet(rhythm, 1, 4); });
    EXPECT_EQ(tagsOf(rhythm), (std::vector<std::uint32_t>{tags[3], tags[0], tags[2], tags[1]}));
    EXPECT_TRUE(TagOperations::isValidTagSetTimeout(86400));
    EXPECT_FALSE(TagOperations::isValidTagSetTimeout(86401));
}

TEST_F(TagOperationsTest, TogglingSwapsEachObjectAndItsUsage)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t tag = tagsOf(occupancy)[1];
    Archive::ObjectId with = Archive::INVALID_OBJECT;
    Archive::ObjectId without = Archive::INVALID_OBJECT;
    edit([&] {
        auto tagged = Archive::ObjectPtr<Scene>::create();
        tagged->setTag(tag, true);
        Archive::addObject(sceneArray, with, tagged);
        Archive::addObject(sceneArray, without, Archive::ObjectPtr<Scene>::create());
        UsageTracker::addTaggedObject(Zelkor::makeBitvector(800, tag), sceneArray, with);
    });
    bitvector objects(500);
    objects.set(with);
    objects.set(without);
    objects.set(300); // no object: skipped
    const auto carries = [&](Archive::ObjectId id) {
        return Archive::ConstObjectPtr<Scene>::find(id)->hasTag(tag);
    };
    const auto recorded = [&](Archive::ObjectId id) {
        const BitvectorMap tagged = UsageTracker::getTaggedObjects(tag);
        const auto scenes = tagged.find(sceneArray);
        return scenes != tagged.end() && Zelkor::testBit(scenes->second, id);
    };
    edit([&] { TagOperations::toggleTagOnObjects(sceneArray, objects, tag); });
    EXPECT_FALSE(carries(with));
    EXPECT_TRUE(carries(without));
    EXPECT_FALSE(recorded(with));
    EXPECT_TRUE(recorded(without));
    edit([&] { TagOperations::toggleTagOnObjects(sceneArray, objects, tag); });
    EXPECT_TRUE(carries(with));
    EXPECT_FALSE(carries(without));
    EXPECT_TRUE(recorded(with));
    EXPECT_FALSE(recorded(without));
    // A tag id beyond the tag sets changes nothing.
    edit([&] { TagOperations::toggleTagOnObjects(sceneArray, objects, 800); });
    EXPECT_FALSE(carries(without));
}

} // namespace
