// The tag and tag-set commands on an activated project: what each changes, that one undo puts
// back everything the tag operations and the schedule rebuild changed (tags, sets, events, usage
// records, stations), which edits merge, and the refusals of bad input without a step.
#include "edit_commands_project.h"
#include "protocols/python_script.h"

#include "../operations/schedule_builder_double.h"

#include "commands/delete_tag_set_command.h"
#include "commands/delete_tags_command.h"
#include "commands/reorder_tag_command.h"
#include "commands/set_annual_event_tag_date_command.h"
#include "commands/set_day_in_day_of_week_tag_command.h"
#include "commands/set_tag_actual_time_command.h"
#include "commands/set_tag_astro_offset_command.h"
#include "commands/set_tag_astro_time_command.h"
#include "commands/set_tag_astronomical_event_command.h"
#include "commands/set_tag_set_enabled_command.h"
#include "commands/set_tag_set_timeout_command.h"
#include "commands/set_tag_set_update_time_command.h"
#include "commands/set_tag_user_number_command.h"
#include "commands/toggle_tag_command.h"

#include "operations/tag_set_builder.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/daily_update_tag_set.h"
#include "model/days_of_week_tag.h"
#include "model/programming/scene.h"
#include "model/touch_station.h"

#include "scheduling/scheduling_event.h"

#include "archive/object_iterator.h"

#include <QDate>
#include <QProcess>

#include <set>

namespace {

using CommandsTest::idSet;

constexpr Archive::ArrayId sceneArray = 48;
class TagCommandsTest : public CommandsTest::EditCommandsProject
{
protected:
    // A new set of the kind with its default tags, registered as the tag pages register it.
    std::uint32_t buildSet(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            const auto tagSet = TagSetBuilder(flavour, 0).build(kind);
            id = tagSet->id;
            UsageTracker::addTagSet(*tagSet);
            for (const std::uint32_t tagId : tagSet->tagIds())
                UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tagId), id);
        });
        return id;
    }

    // One more tag of the class at the end of the set.
    template <class TagClass = Tag> std::uint32_t addTag(std::uint32_t tagSetId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(getArrayIdForType<Tag>(), id,
                               Archive::ObjectPtr<TagClass>::create());
            auto tagSet = Archive::ObjectPtr<TagSet>::edit(tagSetId);
            auto tag = Archive::ObjectPtr<TagClass>::edit(id);
            tag->setUserObjectId(UserObjectId(std::uint32_t(tagSet->tagCount() + 1), "extra"));
            tagSet->insertTag(id, -1);
            UsageTracker::addTag(*tag, tagSetId);
        });
        return id;
    }

    std::uint32_t addScene(std::initializer_list<std::uint32_t> tags = {})
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            for (const std::uint32_t tag : tags)
                scene->setTag(tag, true);
            Archive::addObject(sceneArray, id, scene);
            bitvector set(800);
            for (const std::uint32_t tag : tags)
                set.set(tag);
            UsageTracker::addTaggedObject(set, sceneArray, id);
        });
        return id;
    }

    static std::vector<std::uint32_t> tagsOf(std::uint32_t tagSetId)
    {
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
        return tagSet ? tagSet->tagIds() : std::vector<std::uint32_t>();
    }
    static std::size_t eventsOf(std::uint32_t tagId)
    {
        return UsageTracker::getEventsForTag(tagId).count();
    }
    static std::size_t eventCount()
    {
        return Archive::objectCount(getArrayIdForType<Tovik::SchedulingEvent>());
    }
    static bool sceneHas(std::uint32_t sceneId, std::uint32_t tagId)
    {
        return Archive::ConstObjectPtr<Scene>::find(sceneId)->hasTag(tagId);
    }
    static bool taggedInRecords(std::uint32_t sceneId, std::uint32_t tagId)
    {
        const BitvectorMap tagged = UsageTracker::getTaggedObjects(tagId);
        const auto scenes = tagged.find(sceneArray);
        return scenes != tagged.end() && Zelkor::testBit(scenes->second, sceneId);
    }
    template <class T> static Archive::ConstObjectPtr<T> tag(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<T>(Archive::findObject(getArrayIdForType<Tag>(), id));
    }

    OperationsTest::ScheduleBuilderDouble builder;
};

TEST_F(TagCommandsTest, DeletingTagsKeepsTwoInEverySet)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t third = addTag(occupancy);
    const auto tags = tagsOf(occupancy);
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_FALSE(push(std::make_unique<DeleteTagsCommand>(idSet({tags[1], third}, 800), *engine)));
    // A second set's tags count against their own set, not against the first one.
    const std::uint32_t custom = buildSet(TagSet::Type::Custom);
    const auto customTags = tagsOf(custom);
    EXPECT_FALSE(
        push(std::make_unique<DeleteTagsCommand>(idSet({third, customTags[1]}, 800), *engine)));
    EXPECT_EQ(stack().count(), 0);

    ASSERT_TRUE(push(std::make_unique<DeleteTagsCommand>(third, *engine)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Delete Tag"));
    EXPECT_EQ(tagsOf(occupancy), (std::vector<std::uint32_t>{tags[0], tags[1]}));
    EXPECT_FALSE(tag<Tag>(third));
    EXPECT_EQ(UsageTracker::getTagSetForTag(third), Archive::INVALID_OBJECT);
    stack().undo();
    EXPECT_EQ(tagsOf(occupancy), tags);
    EXPECT_EQ(UsageTracker::getTagSetForTag(third), occupancy);
}

TEST_F(TagCommandsTest, DeletingTheDefaultTagClearsTheNextOnesEventsAndUndoRestoresAll)
{
    const std::uint32_t dayNight = buildSet(TagSet::Type::DayNight);
    const std::uint32_t evening = addTag<AstroOrActualTimeTag>(dayNight);
    const auto tags = tagsOf(dayNight);
    ASSERT_EQ(eventsOf(tags[1]), 1u);
    const std::uint32_t scene = addScene({tags[0], tags[1]});
    const std::size_t eventsBefore = eventCount();

    ASSERT_TRUE(push(std::make_unique<DeleteTagsCommand>(idSet({tags[0]}, 800), *engine)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Delete Tags"));
    EXPECT_EQ(tagsOf(dayNight), (std::vector<std::uint32_t>{tags[1], evening}));
    // The new default tag has no events; the rebuild gave the tag after it one.
    EXPECT_EQ(eventsOf(tags[1]), 0u);
    EXPECT_EQ(eventsOf(evening), 1u);
    EXPECT_FALSE(sceneHas(scene, tags[0]));
    EXPECT_TRUE(sceneHas(scene, tags[1]));

    stack().undo();
    EXPECT_EQ(tagsOf(dayNight), tags);
    EXPECT_EQ(eventsOf(tags[1]), 1u);
    EXPECT_EQ(eventsOf(evening), 0u);
    EXPECT_EQ(eventCount(), eventsBefore);
    EXPECT_TRUE(sceneHas(scene, tags[0]));
    EXPECT_TRUE(taggedInRecords(scene, tags[0]));
    stack().redo();
    EXPECT_EQ(tagsOf(dayNight), (std::vector<std::uint32_t>{tags[1], evening}));
    EXPECT_EQ(eventsOf(tags[1]), 0u);
}

TEST_F(TagCommandsTest, DeletingTagSetsTakesTheirTagsEventsAndStationReferences)
{
    const std::uint32_t typeOfDay = buildSet(TagSet::Type::TypeOfDay);
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const auto tags = tagsOf(typeOfDay);
    Archive::ObjectId station = Archive::INVALID_OBJECT;
    edit([&] {
        auto touch = Archive::ObjectPtr<TouchStation>::create();
        touch->setSkinTagSetId(typeOfDay);
        PageSet pages;
        pages.welcomePageSettings.zoneA = {Touch::WelcomePageZoneMode::TagsPanel, typeOfDay};
        pages.welcomePageSettings.zoneB = {Touch::WelcomePageZoneMode::TagsPanel, occupancy};
        touch->setPageSets({pages});
        Archive::addObject(getArrayIdForType<TouchStation>(), station, touch);
    });
    const std::size_t eventsBefore = eventCount();
    ASSERT_GT(eventsBefore, 0u);

    // Ids of no set are dropped; with none left there is no step.
    EXPECT_FALSE(push(std::make_unique<DeleteTagSetCommand>(*engine, std::uint32_t(77))));
    EXPECT_FALSE(push(std::make_unique<DeleteTagSetCommand>(*engine, idSet({70, 71}, 100))));
    ASSERT_TRUE(push(std::make_unique<DeleteTagSetCommand>(*engine, idSet({typeOfDay, 70}, 100))));
    EXPECT_EQ(stack().text(0), QStringLiteral("Delete Tags"));
    EXPECT_FALSE(Archive::ConstObjectPtr<TagSet>::find(typeOfDay));
    EXPECT_TRUE(Archive::ConstObjectPtr<TagSet>::find(occupancy));
    for (const std::uint32_t tagId : tags)
        EXPECT_FALSE(tag<Tag>(tagId));
    EXPECT_EQ(eventCount(), 0u);
    const auto touch = Archive::ConstObjectPtr<TouchStation>::find(station);
    EXPECT_EQ(touch->getSkinTagSetId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(touch->pageSets()[0].welcomePageSettings.zoneA.mode,
              Touch::WelcomePageZoneMode::Nothing);
    EXPECT_EQ(touch->pageSets()[0].welcomePageSettings.zoneB.mode,
              Touch::WelcomePageZoneMode::TagsPanel);

    stack().undo();
    EXPECT_EQ(tagsOf(typeOfDay), tags);
    EXPECT_EQ(eventCount(), eventsBefore);
    EXPECT_EQ(UsageTracker::getTagSetForTag(tags[0]), typeOfDay);
    EXPECT_EQ(Archive::ConstObjectPtr<TouchStation>::find(station)->getSkinTagSetId(), typeOfDay);
}

TEST_F(TagCommandsTest, ReorderingMovesBeforeTheTagAtTheIndexAndTheFrontLosesItsEvents)
{
    const std::uint32_t dayNight = buildSet(TagSet::Type::DayNight);
    const std::uint32_t third = addTag(dayNight);
    const auto tags = tagsOf(dayNight);
    const std::uint32_t a = tags[0], b = tags[1], c = third;
    // No move, past the end, before its own successor, or no tag: no step.
    for (const auto& [tagId, index] : std::vector<std::pair<std::uint32_t, int>>{
             {a, 0}, {a, 4}, {a, -1}, {a, 1}, {900, 0}, {Archive::INVALID_OBJECT, 0}})
        EXPECT_FALSE(push(std::make_unique<ReorderTagCommand>(tagId, index))) << index;
    ASSERT_TRUE(push(std::make_unique<ReorderTagCommand>(a, 2)));
    EXPECT_EQ(tagsOf(dayNight), (std::vector<std::uint32_t>{b, a, c}));
    stack().undo();
    EXPECT_EQ(tagsOf(dayNight), tags);

    ASSERT_EQ(eventsOf(b), 1u);
    ASSERT_TRUE(push(std::make_unique<ReorderTagCommand>(b, 0)));
    EXPECT_EQ(tagsOf(dayNight), (std::vector<std::uint32_t>{b, a, c}));
    EXPECT_EQ(eventsOf(b), 0u);
    stack().undo();
    EXPECT_EQ(eventsOf(b), 1u);
    EXPECT_EQ(tagsOf(dayNight), tags);
}

TEST_F(TagCommandsTest, AWeekdayMovesFromItsHolderAndBackOnUndo)
{
    const std::uint32_t typeOfDay = buildSet(TagSet::Type::TypeOfDay);
    const auto tags = tagsOf(typeOfDay);
    const std::uint32_t weekend = tags[0], workdays = tags[1];
    ASSERT_EQ(UsageTracker::getDayOfWeekTag(1), std::int32_t(workdays));
    // Weekday 7, the day as it is, another kind of tag: no step.
    EXPECT_FALSE(push(std::make_unique<SetDayInDayOfWeekTagCommand>(weekend, 7, true)));
    EXPECT_FALSE(push(std::make_unique<SetDayInDayOfWeekTagCommand>(weekend, 0, true)));
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    EXPECT_FALSE(
        push(std::make_unique<SetDayInDayOfWeekTagCommand>(tagsOf(occupancy)[0], 1, true)));

    builder.builds.clear();
    ASSERT_TRUE(push(std::make_unique<SetDayInDayOfWeekTagCommand>(weekend, 1, true)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Set day"));
    EXPECT_TRUE(tag<DaysOfWeekTag>(weekend)->isDaySet(1));
    EXPECT_FALSE(tag<DaysOfWeekTag>(workdays)->isDaySet(1));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), std::int32_t(weekend));
    EXPECT_EQ(builder.builds.size(), 1u);
    stack().undo();
    EXPECT_FALSE(tag<DaysOfWeekTag>(weekend)->isDaySet(1));
    EXPECT_TRUE(tag<DaysOfWeekTag>(workdays)->isDaySet(1));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(1), std::int32_t(workdays));

    // Clearing a day of its holder leaves the day to no tag.
    ASSERT_TRUE(push(std::make_unique<SetDayInDayOfWeekTagCommand>(workdays, 2, false)));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(2), -1);
}

TEST_F(TagCommandsTest, TimesOfTimeOfDayTags)
{
    const std::uint32_t rhythm = buildSet(TagSet::Type::TwentyFourHourRhythm);
    const auto tags = tagsOf(rhythm);
    const std::uint32_t morning = tags[0], afternoon = tags[1];
    ASSERT_FALSE(tag<AstroOrActualTimeTag>(afternoon)->isAstronomical());

    // An offset on an actual-time tag, beyond a day, or as it is: no step.
    EXPECT_FALSE(push(std::make_unique<SetTagAstroOffsetCommand>(afternoon, 10)));
    EXPECT_FALSE(push(std::make_unique<SetTagAstroOffsetCommand>(morning, 1441)));
    EXPECT_FALSE(push(std::make_unique<SetTagAstroOffsetCommand>(morning, 0)));
    ASSERT_TRUE(push(std::make_unique<SetTagAstroOffsetCommand>(morning, -1440)));
    EXPECT_EQ(tag<AstroOrActualTimeTag>(morning)->getAstroOffset().count(), -1440);

    // A sun-event time switches an actual-time tag; -90 s is -1 min.
    const Scheduling::AstroTime sunset(Scheduling::AstroType::Sunset, -90);
    ASSERT_TRUE(push(std::make_unique<SetTagAstroTimeCommand>(afternoon, sunset)));
    EXPECT_EQ(tag<AstroOrActualTimeTag>(afternoon)->getAstronomicalEvent(),
              AstronomicalEvent::Sunset);
    EXPECT_EQ(tag<AstroOrActualTimeTag>(afternoon)->getAstroOffset().count(), -1);
    EXPECT_FALSE(push(std::make_unique<SetTagAstroTimeCommand>(afternoon, sunset)));
    stack().undo();
    EXPECT_EQ(tag<AstroOrActualTimeTag>(afternoon)->actualTime(), QTime(12, 0));

    struct Conversion
    {
        Scheduling::AstroType event;
        std::int64_t seconds;
        std::uint8_t code;
        int minutes;
    };
    for (const Conversion& c : {Conversion{Scheduling::AstroType::NauticalDawn, 59, 5, 0},
                                Conversion{Scheduling::AstroType::CivilDawn, 61, 3, 1},
                                Conversion{Scheduling::AstroType::Sunrise, -61, 0, -1},
                                Conversion{Scheduling::AstroType::CivilDusk, 120, 4, 2},
                                Conversion{Scheduling::AstroType::NauticalDusk, 0, 6, 0},
                                Conversion{Scheduling::AstroType::NoEvent, 0, 2, 0}}) {
        const SetTagAstroTimeCommand command(afternoon, {c.event, c.seconds});
        EXPECT_EQ(command.code(), c.code);
        EXPECT_EQ(command.offsetMinutes(), c.minutes);
    }

    // Codes: beyond 6 or as it is refused; a new one resets the offset.
    EXPECT_FALSE(push(std::make_unique<SetTagAstronomicalEventCommand>(morning, 7)));
    EXPECT_FALSE(push(std::make_unique<SetTagAstronomicalEventCommand>(morning, 3)));
    ASSERT_TRUE(push(std::make_unique<SetTagAstronomicalEventCommand>(morning, 1)));
    EXPECT_EQ(tag<AstroOrActualTimeTag>(morning)->getAstroOffset().count(), 0);

    // Actual times: an invalid time, the tag's own time and other kinds are refused.
    EXPECT_FALSE(push(std::make_unique<SetTagActualTimeCommand>(afternoon, QTime())));
    EXPECT_FALSE(push(std::make_unique<SetTagActualTimeCommand>(afternoon, QTime(12, 0))));
    ASSERT_TRUE(push(std::make_unique<SetTagActualTimeCommand>(morning, QTime(7, 15))));
    EXPECT_EQ(tag<AstroOrActualTimeTag>(morning)->actualTime(), QTime(7, 15));
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set actual time of tag"));
}

TEST_F(TagCommandsTest, AnnualDatesExistInALeapYearAndDayEditsMerge)
{
    const std::uint32_t season = buildSet(TagSet::Type::Season);
    const std::uint32_t spring = tagsOf(season)[0]; // 1 March
    struct DateCase
    {
        int day;
        int monthIndex;
        bool accepted;
    };
    for (const DateCase& c : {DateCase{31, 3, false}, DateCase{30, 1, false}, DateCase{0, 4, false},
                              DateCase{1, 12, false}, DateCase{1, -1, false}, DateCase{1, 2, false},
                              DateCase{32, 0, false}, DateCase{29, 1, true}}) {
        const bool pushed =
            push(std::make_unique<SetAnnualEventTagDateCommand>(spring, c.day, c.monthIndex));
        EXPECT_EQ(pushed, c.accepted) << c.day << "/" << c.monthIndex;
    }
    stack().clear();
    // Day, day: one step; then day and month: a second one.
    ASSERT_TRUE(push(std::make_unique<SetAnnualEventTagDateCommand>(spring, 3, 1)));
    ASSERT_TRUE(push(std::make_unique<SetAnnualEventTagDateCommand>(spring, 4, 1)));
    EXPECT_EQ(stack().count(), 1);
    ASSERT_TRUE(push(std::make_unique<SetAnnualEventTagDateCommand>(spring, 5, 2)));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(tag<AnnualEventTag>(spring)->day(), 5);
    EXPECT_EQ(tag<AnnualEventTag>(spring)->month(), 3);
    stack().undo();
    stack().undo();
    EXPECT_EQ(tag<AnnualEventTag>(spring)->day(), 29);
    EXPECT_EQ(tag<AnnualEventTag>(spring)->month(), 2);
}

// Every day and month index the command accepts is a date of the leap year 2000 as Python's
// calendar knows it, and the other way round.
TEST_F(TagCommandsTest, AnnualDatesAreTheDatesOfALeapYear)
{
    QProcess python;
    python.start(systemPython(),
                 {QStringLiteral("-c"), QStringLiteral("import datetime\n"
                                                       "d = datetime.date(2000, 1, 1)\n"
                                                       "while d.year == 2000:\n"
                                                       "    print(d.day, d.month - 1)\n"
                                                       "    d += datetime.timedelta(days=1)\n")});
    ASSERT_TRUE(python.waitForFinished(20000));
    std::set<std::pair<int, int>> dates;
    for (const QByteArray& line : python.readAllStandardOutput().trimmed().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        ASSERT_EQ(fields.size(), 2);
        dates.emplace(fields[0].toInt(), fields[1].toInt());
    }
    ASSERT_EQ(dates.size(), 366u);
    const std::uint32_t spring = tagsOf(buildSet(TagSet::Type::Season))[0]; // 1 March
    for (int monthIndex = -1; monthIndex <= 12; ++monthIndex) {
        for (int day = 0; day <= 32; ++day) {
            SetAnnualEventTagDateCommand command(spring, day, monthIndex);
            const bool expected =
                dates.count({day, monthIndex}) == 1 && !(day == 1 && monthIndex == 2);
            EXPECT_EQ(command.prepare(), expected) << day << "/" << monthIndex;
        }
    }
}

TEST_F(TagCommandsTest, AMergedStepUndoesWhatOnlyTheNewerCommandTouched)
{
    const std::uint32_t season = buildSet(TagSet::Type::Season);
    const std::uint32_t typeOfDay = buildSet(TagSet::Type::TypeOfDay);
    stack().clear();
    ASSERT_TRUE(push(std::make_unique<SetTagSetUpdateTimeCommand>(season, QTime(1, 0))));
    ASSERT_TRUE(push(std::make_unique<SetTagSetUpdateTimeCommand>(season, QTime(2, 0))));
    EXPECT_EQ(stack().count(), 1);
    ASSERT_TRUE(push(std::make_unique<SetTagSetUpdateTimeCommand>(typeOfDay, QTime(3, 0))));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_FALSE(push(std::make_unique<SetTagSetUpdateTimeCommand>(
        buildSet(TagSet::Type::Occupancy), QTime(3, 0))));

    // The second edit's rebuild touches a tag that the first one's did not (the tag added in
    // between): the one merged step puts it back as well.
    stack().clear();
    const std::uint32_t rhythm = buildSet(TagSet::Type::TwentyFourHourRhythm);
    const std::uint32_t morning = tagsOf(rhythm)[0];
    ASSERT_TRUE(push(std::make_unique<SetTagAstroOffsetCommand>(morning, 5)));
    const std::size_t afterFirst = eventCount();
    const std::uint32_t extra = addTag<AstroOrActualTimeTag>(rhythm);
    EXPECT_EQ(eventsOf(extra), 0u);
    ASSERT_TRUE(push(std::make_unique<SetTagAstroOffsetCommand>(morning, 6)));
    EXPECT_EQ(eventsOf(extra), 1u);
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(tag<AstroOrActualTimeTag>(morning)->getAstroOffset().count(), 0);
    EXPECT_EQ(eventsOf(extra), 0u);
    EXPECT_EQ(eventCount(), afterFirst);
    stack().redo();
    EXPECT_EQ(tag<AstroOrActualTimeTag>(morning)->getAstroOffset().count(), 6);
    EXPECT_EQ(eventsOf(extra), 1u);
}

TEST_F(TagCommandsTest, TogglingInvertsEachObjectAndTwiceRestores)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t occupied = tagsOf(occupancy)[1];
    const std::uint32_t with = addScene({occupied});
    const std::uint32_t without = addScene();
    const bitvector both = idSet({with, without}, 500);

    EXPECT_FALSE(push(std::make_unique<ToggleTagCommand>(sceneArray, bitvector(500), occupied)));
    EXPECT_FALSE(push(std::make_unique<ToggleTagCommand>(sceneArray, idSet({400}, 500), occupied)));
    EXPECT_FALSE(push(std::make_unique<ToggleTagCommand>(sceneArray, both, 800)));
    EXPECT_FALSE(push(std::make_unique<ToggleTagCommand>(sceneArray, both, 799)));
    EXPECT_FALSE(push(std::make_unique<ToggleTagCommand>(Archive::INVALID_OBJECT, both, occupied)));

    ASSERT_TRUE(push(std::make_unique<ToggleTagCommand>(sceneArray, both, occupied)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Toggle tag"));
    EXPECT_FALSE(sceneHas(with, occupied));
    EXPECT_TRUE(sceneHas(without, occupied));
    EXPECT_FALSE(taggedInRecords(with, occupied));
    EXPECT_TRUE(taggedInRecords(without, occupied));
    ASSERT_TRUE(push(std::make_unique<ToggleTagCommand>(sceneArray, both, occupied)));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_TRUE(sceneHas(with, occupied));
    EXPECT_FALSE(sceneHas(without, occupied));
    stack().undo();
    stack().undo();
    EXPECT_TRUE(sceneHas(with, occupied));
    EXPECT_TRUE(taggedInRecords(with, occupied));
    EXPECT_FALSE(taggedInRecords(without, occupied));
}

TEST_F(TagCommandsTest, TagSetSettings)
{
    const std::uint32_t occupancy = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t occupied = tagsOf(occupancy)[1];
    Archive::ObjectId station = Archive::INVALID_OBJECT;
    edit([&] {
        auto touch = Archive::ObjectPtr<TouchStation>::create();
        touch->setTaggedSkins({{occupied, Touch::SkinId(3)}});
        Archive::addObject(getArrayIdForType<TouchStation>(), station, touch);
        UsageTracker::addStationSkinTags(station, {occupied});
    });

    EXPECT_FALSE(push(std::make_unique<SetTagSetEnabledCommand>(99, false)));
    ASSERT_TRUE(push(std::make_unique<SetTagSetEnabledCommand>(occupancy, false)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Disable Tags"));
    EXPECT_FALSE(Archive::ConstObjectPtr<TagSet>::find(occupancy)->isEnabled());
    EXPECT_TRUE(Archive::ConstObjectPtr<TouchStation>::find(station)->taggedSkins().empty());
    EXPECT_FALSE(Zelkor::testBit(UsageTracker::getStationsWithSkinTag(occupied), station));
    stack().undo();
    EXPECT_TRUE(Archive::ConstObjectPtr<TagSet>::find(occupancy)->isEnabled());
    EXPECT_EQ(Archive::ConstObjectPtr<TouchStation>::find(station)->taggedSkins().size(), 1u);
    EXPECT_TRUE(Zelkor::testBit(UsageTracker::getStationsWithSkinTag(occupied), station));
    ASSERT_TRUE(push(std::make_unique<SetTagSetEnabledCommand>(occupancy, true)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Enable Tags"));

    stack().clear();
    EXPECT_FALSE(push(std::make_unique<SetTagSetTimeoutCommand>(occupancy, 86401, *engine)));
    const auto timeout =
        std::uint32_t(Archive::ConstObjectPtr<TagSet>::find(occupancy)->getTimeout().count());
    ASSERT_NE(timeout, 86400u);
    EXPECT_FALSE(push(std::make_unique<SetTagSetTimeoutCommand>(occupancy, timeout, *engine)));
    EXPECT_FALSE(push(std::make_unique<SetTagSetTimeoutCommand>(99, 60, *engine)));
    ASSERT_TRUE(push(std::make_unique<SetTagSetTimeoutCommand>(occupancy, 86400, *engine)));
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Tag Timeout"));
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(occupancy)->getTimeout().count(), 86400);
    stack().undo();
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(occupancy)->getTimeout().count(), timeout);
    stack().redo();
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(occupancy)->getTimeout().count(), 86400);
}

TEST_F(TagCommandsTest, TagNumbersAreUniqueWithinTheirSet)
{
    const std::uint32_t first = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t second = buildSet(TagSet::Type::Occupancy);
    const std::uint32_t tagA = tagsOf(first)[0];
    // Number 2 is taken in the tag's own set, free in the other one.
    EXPECT_FALSE(push(std::make_unique<SetTagUserNumberCommand>(tagA, 2)));
    ASSERT_TRUE(push(std::make_unique<SetTagUserNumberCommand>(tagsOf(second)[0], 5)));
    ASSERT_TRUE(push(std::make_unique<SetTagUserNumberCommand>(tagA, 5)));
    EXPECT_EQ(stack().text(1), QStringLiteral("Set Tag Number"));
    EXPECT_EQ(tag<Tag>(tagA)->userObjectId().number(), 5u);
    EXPECT_FALSE(UsageTracker::isIdFree(47, 5, first));
    stack().undo();
    EXPECT_EQ(tag<Tag>(tagA)->userObjectId().number(), 1u);
    EXPECT_TRUE(UsageTracker::isIdFree(47, 5, first));
}

} // namespace
