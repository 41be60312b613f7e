// The tag-set, schedule and scene steps of the project fix-ups over test-built older projects:
// the tag-set capacity check, the conversions by tag-set type, the default tags of scenes, the
// options of timeline-scene timelines and the preset keys of static scenes.
#include "fixup_test_project.h"

#include "project/fixup_steps.h"

#include "model/complex_schedule_tag.h"
#include "model/day_night_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/hardware_input_tag_set.h"
#include "model/occupancy_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/rotary_dial_tag_set.h"
#include "model/season_tag_set.h"
#include "model/tag.h"
#include "model/touch_station.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "scheduling/event/astro_time.h"
#include "scheduling/event/extent.h"
#include "scheduling/scheduling_event.h"

#include "archive/archive_exception.h"
#include "archive/object_array.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class TagSetFixupsTest : public FixupStepTest
{
protected:
    template <class T>
    Archive::ObjectId addTagSet(const std::vector<std::uint32_t>& tags = {},
                                Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto tagSet = Archive::ObjectPtr<T>::create();
        tagSet->setTagIds(tags);
        return addCommitted(tagSet, id);
    }
    template <class T> Archive::ObjectId addEditableTagSet()
    {
        auto tagSet = Archive::ObjectPtr<T>::create();
        tagSet->setEditableByCalendar(true);
        return addCommitted(tagSet);
    }
    void addTags(const std::vector<std::uint32_t>& ids)
    {
        for (const std::uint32_t id : ids)
            addCommitted(Archive::ObjectPtr<Tag>::create(), id);
    }
    Archive::ObjectId addScene(std::uint8_t type, const std::vector<std::uint32_t>& tags = {},
                               std::uint32_t content = Archive::INVALID_OBJECT)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setContent(content);
        for (const std::uint32_t tag : tags)
            scene->setTag(tag, true);
        return addCommitted(scene);
    }
    std::vector<std::uint32_t> sceneTags(Archive::ObjectId id)
    {
        std::vector<std::uint32_t> tags;
        const auto scene = committed<Scene>(id);
        for (std::uint32_t tag = 0; tag < scene->tags().size(); ++tag)
            if (scene->hasTag(tag))
                tags.push_back(tag);
        return tags;
    }
};

TEST_F(TagSetFixupsTest, SunEventEndsTakeTheDateOfTheSunEventAfterTheStart)
{
    using Scheduling::AstroTime;
    using Scheduling::AstroType;
    // Sunrise comes at 05:00 and sunset at 21:00; an event not before a later time is the next day's.
    services.sunTimes = [](const AstroTime& time, const QDate& date, const QTime& notBefore) {
        const QTime at = time.event == AstroType::Sunrise ? QTime(5, 0) : QTime(21, 0);
        return QDateTime(notBefore.isValid() && notBefore >= at ? date.addDays(1) : date, at,
                         Qt::UTC);
    };
    const auto addEvent = [&](const QTime& start, AstroType end, const QDate& endDate) {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        Scheduling::Extent extent;
        extent.setStartDate(QDate(2016, 3, 1));
        if (start.isValid())
            extent.setStartTime(start);
        else
            extent.setStartAstroTime(AstroTime(AstroType::Sunset, 0));
        extent.setEndAstroTime(AstroTime(end, 0));
        extent.setEndDate(endDate);
        event->setExtent(extent);
        return addCommitted(event);
    };
    const Archive::ObjectId overnight = addEvent(QTime(22, 0), AstroType::Sunrise, QDate(2016, 3, 9));
    const Archive::ObjectId sameDay = addEvent(QTime(8, 0), AstroType::Sunset, QDate(2016, 3, 4));
    const Archive::ObjectId fromSunset = addEvent(QTime(), AstroType::Sunrise, QDate(2016, 3, 1));
    auto duration = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
    Scheduling::Extent lasting;
    lasting.setStartDate(QDate(2016, 3, 1));
    lasting.setStartTime(QTime(22, 0));
    lasting.setDuration(3600);
    duration->setExtent(lasting);
    const Archive::ObjectId timed = addCommitted(duration);

    const auto endDate = [&](Archive::ObjectId id) {
        return Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(id, dbId)
            ->extent()
            .getEndDate();
    };
    runStep(fixupScheduleEndDates, 367);
    EXPECT_EQ(services.locationRequests, 1);
    EXPECT_EQ(endDate(overnight), QDate(2016, 3, 2));
    EXPECT_EQ(endDate(sameDay), QDate(2016, 3, 1));
    EXPECT_EQ(endDate(fromSunset), QDate(2016, 3, 2));
    EXPECT_EQ(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::findCurrent(timed, dbId)
                  ->extent()
                  .getEndType(),
              Scheduling::EventEndType::Duration);
}

TEST_F(TagSetFixupsTest, CapacityCheckFailsBeforeAnyTagSetIsTouched)
{
    addTagSet<DayNightTagSet>();
    addTagSet<OccupancyTagSet>();
    Archive::getArray(getArrayIdForType<TagSet>(), dbId)->allocator.setCapacity(1);
    try {
        runStep(fixupTagSets, 300);
        FAIL() << "no archive_exception";
    } catch (const Archive::archive_exception& error) {
        EXPECT_EQ(error.code, 16);
        EXPECT_EQ(error.dbId, std::uint32_t(dbId));
        EXPECT_EQ(error.arrayId, 46u);
        EXPECT_EQ(error.objectId, Archive::INVALID_OBJECT);
    }
    EXPECT_TRUE(services.builtTagSets.empty());
}

TEST_F(TagSetFixupsTest, OccupancyAndEmergencySetsLoseTheCalendarOptionUpTo357)
{
    for (const quint16 version : {quint16(357), quint16(358)}) {
        SetUp();
        // As old projects stored them: the calendar may change them.
        const Archive::ObjectId occupancy = addEditableTagSet<OccupancyTagSet>();
        const Archive::ObjectId emergency = addEditableTagSet<EmergencyTagSet>();
        const Archive::ObjectId rotary = addEditableTagSet<RotaryDialTagSet>();
        runStep(fixupTagSets, version);
        const bool kept = version > 357;
        EXPECT_EQ(committed<TagSet>(occupancy)->canCalendarEdit(), kept) << version;
        EXPECT_EQ(committed<TagSet>(emergency)->canCalendarEdit(), kept) << version;
        EXPECT_TRUE(committed<TagSet>(occupancy)->canControlPanelEdit()) << version;
        EXPECT_TRUE(committed<TagSet>(rotary)->canCalendarEdit()) << version;
        TearDown();
    }
    SetUp();
}

TEST_F(TagSetFixupsTest, ScheduledTagSetsAreRebuiltAtEveryVersion)
{
    const Archive::ObjectId dayNight = addTagSet<DayNightTagSet>();
    addTagSet<OccupancyTagSet>();
    const Archive::ObjectId rhythm = addTagSet<TwentyFourHourRhythmTagSet>();
    const Archive::ObjectId typeOfDay = addTagSet<TypeOfDayTagSet>();
    addTagSet<OpeningTimesTagSet>();
    const Archive::ObjectId season = addTagSet<SeasonTagSet>();
    runStep(fixupTagSets, 738);
    EXPECT_EQ(services.builtTagSets,
              (std::vector<std::uint32_t>{dayNight, rhythm, typeOfDay, season}));
}

TEST_F(TagSetFixupsTest, OldOpeningTimesGetAnOpenTagListingTheirPeriods)
{
    for (const quint16 version : {quint16(382), quint16(383)}) {
        SetUp();
        addTags({7, 8});
        auto openingTimes = Archive::ObjectPtr<OpeningTimesTagSet>::create();
        openingTimes->setTagIds({7, 8});
        openingTimes->addOpenPeriod(1, QTime(8, 0), 1, QTime(17, 0)).id = 3;
        openingTimes->addOpenPeriod(2, QTime(8, 0), 2, QTime(17, 0)).id = 4;
        const Archive::ObjectId setId = addCommitted(openingTimes);
        runStep(fixupTagSets, version);

        const std::vector<std::uint32_t> tags = committed<TagSet>(setId)->tagIds();
        if (version > 382) {
            EXPECT_EQ(tags, (std::vector<std::uint32_t>{7, 8}));
            EXPECT_EQ(countOf<Tag>(), 2u);
        } else {
            ASSERT_EQ(tags.size(), 2u);
            EXPECT_EQ(tags[0], 7u);
            EXPECT_FALSE(committed<Tag>(8));
            const auto open = committed<ComplexScheduleTag>(tags[1]);
            ASSERT_TRUE(open);
            EXPECT_EQ(open->userObjectId(), UserObjectId(2, QStringLiteral("Open")));
            EXPECT_EQ(open->scheduledEventIds(), (std::vector<std::uint32_t>{3, 4}));
        }
        TearDown();
    }
    SetUp();
}

TEST_F(TagSetFixupsTest, HardwareInputSetsGoWithTheirTagsEverywhere)
{
    addTags({10, 11, 12});
    const Archive::ObjectId hardware = addTagSet<HardwareInputTagSet>({10, 11});
    const Archive::ObjectId scene = addScene(Scene::Static, {10, 12});
    auto station = Archive::ObjectPtr<TouchStation>::create();
    station->setTaggedSkins({{10, 1}, {12, 2}});
    const Archive::ObjectId stationId = addCommitted(station);
    runStep(fixupTagSets, 738);

    EXPECT_FALSE(committed<TagSet>(hardware));
    EXPECT_FALSE(committed<Tag>(10));
    EXPECT_FALSE(committed<Tag>(11));
    EXPECT_TRUE(committed<Tag>(12));
    EXPECT_EQ(sceneTags(scene), (std::vector<std::uint32_t>{12}));
    EXPECT_EQ(committed<TouchStation>(stationId)->taggedSkins(),
              (TouchStation::TaggedSkins{{12, 2}}));
}

TEST_F(TagSetFixupsTest, ScenesLoseTheDefaultTagsOfEmergencyAndRotaryDialSets)
{
    addTagSet<EmergencyTagSet>({20, 21});
    addTagSet<RotaryDialTagSet>({22, 23});
    addTagSet<EmergencyTagSet>();
    addTagSet<OccupancyTagSet>({24});
    const Archive::ObjectId scene = addScene(Scene::Static, {20, 21, 22, 23, 24});
    const Archive::ObjectId other = addScene(Scene::Dynamic, {25});
    runStep(removeDefaultSceneTags, 400);
    EXPECT_EQ(sceneTags(scene), (std::vector<std::uint32_t>{21, 23, 24}));
    EXPECT_EQ(sceneTags(other), (std::vector<std::uint32_t>{25}));
}

TEST_F(TagSetFixupsTest, TimelineSceneTimelinesTakeTheSceneOptions)
{
    auto timeline = Archive::ObjectPtr<Timeline>::create();
    timeline->options().flags = 0x03;
    const Archive::ObjectId timelineId = addCommitted(timeline);
    auto dynamic = Archive::ObjectPtr<Timeline>::create();
    dynamic->options().flags = 0x02;
    const Archive::ObjectId dynamicId = addCommitted(dynamic);
    addScene(Scene::Timeline, {}, timelineId);
    addScene(Scene::Dynamic, {}, dynamicId);
    addScene(Scene::Timeline, {}, 99);
    runStep(fixupTimelineSceneOptions, 504);
    EXPECT_EQ(committed<Timeline>(timelineId)->options().flags, 0x21u);
    EXPECT_EQ(committed<Timeline>(dynamicId)->options().flags, 0x02u);
}

TEST_F(TagSetFixupsTest, StaticScenesGetPresetKeysInOrder)
{
    addCommitted(Archive::ObjectPtr<PresetTemplateState>::create(), 18);
    const Archive::ObjectId first = addScene(Scene::Static);
    addScene(Scene::Timeline);
    const Archive::ObjectId second = addScene(Scene::Static);
    runStep(fixupStaticScenePresetKeys, 709);
    EXPECT_EQ(committed<PresetTemplateState>(18)->templateIds,
              (PresetTemplateState::TemplateIds{{presetUuidFromNumber(first), 0},
                                                {presetUuidFromNumber(second), 1}}));

    // A second run finds both keys and adds nothing.
    runStep(fixupStaticScenePresetKeys, 709);
    EXPECT_EQ(committed<PresetTemplateState>(18)->templateIds.size(), 2u);
}

} // namespace
