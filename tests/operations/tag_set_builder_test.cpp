// New tag sets of every kind with their default tags, open periods and scheduled events; kinds
// without default content; the rotary dial named by the edition; a second database.
#include "dial_edition.h"
#include "schedule_builder_double.h"
#include "usage_records_database.h"

#include "operations/tag_set_builder.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/complex_schedule_tag.h"
#include "model/days_of_week_tag.h"
#include "model/opening_times_tag_set.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QStringList>

#include <climits>
#include <string>
#include <vector>

namespace {

using OperationsTest::DialEdition;
using OperationsTest::ScheduleBuilderDouble;

// One line per tag: number, name and what its class holds.
std::string describeTag(std::uint32_t tagId, int dbId = 0)
{
    const auto tag = Archive::ConstObjectPtr<Tag>::findCurrent(tagId, dbId);
    if (!tag)
        return "missing";
    QString text =
        QStringLiteral("%1 %2").arg(tag->userObjectId().number()).arg(tag->getUserName());
    if (const auto* timed = dynamic_cast<const AstroOrActualTimeTag*>(tag.get())) {
        if (timed->isAstronomical())
            text += QStringLiteral(" sun %1 offset %2")
                        .arg(int(timed->getAstronomicalEvent()))
                        .arg(qlonglong(timed->getAstroOffset().count()));
        else
            text += QStringLiteral(" at ") + timed->actualTime().toString(QStringLiteral("hh:mm"));
    } else if (const auto* days = dynamic_cast<const DaysOfWeekTag*>(tag.get())) {
        text += QStringLiteral(" days");
        for (std::uint8_t day = 0; day < DaysOfWeekTag::dayCount; ++day) {
            if (days->isDaySet(day))
                text += QStringLiteral(" %1").arg(day);
        }
    } else if (const auto* annual = dynamic_cast<const AnnualEventTag*>(tag.get())) {
        text += QStringLiteral(" on %1/%2").arg(annual->day()).arg(annual->month());
    } else if (dynamic_cast<const ComplexScheduleTag*>(tag.get()) != nullptr) {
        text += QStringLiteral(" periods");
    } else if (tag->typeCode() != Tag::staticTypeCode()) {
        text += QStringLiteral(" of class %1").arg(tag->typeCode());
    }
    return text.toStdString();
}

std::vector<std::string> describeTags(const TagSet& tagSet, int dbId = 0)
{
    std::vector<std::string> lines;
    for (const std::uint32_t tagId : tagSet.tagIds())
        lines.push_back(describeTag(tagId, dbId));
    return lines;
}

class TagSetBuilderTest : public OperationsTest::UsageRecordsDatabaseTest
{
protected:
    TagSetBuilderTest() : UsageRecordsDatabaseTest(OperationsTest::UsageRecordSetUp::Ensure) {}

    // Builds the kind in a committed transaction of its own; the new set's id, -1 for none.
    std::uint32_t build(TagSet::Type kind, const FlavourDefinition& flavour)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            const auto tagSet = TagSetBuilder(flavour, dbId).build(kind);
            if (tagSet)
                id = tagSet->id;
        });
        return id;
    }
    std::uint32_t build(TagSet::Type kind) { return build(kind, edition); }

    static Archive::ConstObjectPtr<TagSet> tagSet(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<TagSet>::find(id);
    }

    const DialEdition edition;
};

struct KindContent
{
    TagSet::Type kind;
    std::vector<std::string> tags;
};

TEST_F(TagSetBuilderTest, EveryKindComesWithItsDefaultTags)
{
    const std::vector<KindContent> table = {
        {TagSet::Type::Occupancy, {"1 Unoccupied", "2 Occupied"}},
        {TagSet::Type::DayNight, {"1 Night-time sun 1 offset 0", "2 Daytime sun 0 offset 0"}},
        {TagSet::Type::TwentyFourHourRhythm,
         {"1 Morning sun 3 offset 0", "2 Afternoon at 12:00", "3 Evening sun 1 offset 0",
          "4 Overnight at 00:00"}},
        {TagSet::Type::TypeOfDay, {"1 Non-working days 0 6", "2 Working days 1 2 3 4 5"}},
        {TagSet::Type::OpeningTimes, {"1 Closed", "2 Open periods"}},
        {TagSet::Type::Emergency, {"1 Non-Emergency", "2 Emergency"}},
        {TagSet::Type::Season,
         {"1 Spring on 1/3", "2 Summer on 1/6", "3 Autumn on 1/9", "4 Winter on 1/12"}},
        {TagSet::Type::RotaryDial, {"1 RUN", "2 PG1", "3 PG2", "4 PG3", "5 PG4"}},
        {TagSet::Type::Custom, {"1 ", "2 "}},
    };
    for (const KindContent& row : table) {
        const std::uint32_t id = build(row.kind);
        ASSERT_NE(id, Archive::INVALID_OBJECT) << int(row.kind);
        const auto made = tagSet(id);
        EXPECT_EQ(made->type(), row.kind);
        EXPECT_EQ(describeTags(*made), row.tags) << int(row.kind);
        // Name, number and colour are the caller's to give.
        EXPECT_TRUE(made->getUserName().isEmpty());
        EXPECT_EQ(made->userObjectId().number(), 0u);
        EXPECT_EQ(made->getColour(), 0u);
    }
}

TEST_F(TagSetBuilderTest, KindsWithoutDefaultContentAddNothing)
{
    ScheduleBuilderDouble builder;
    for (const int kind : {7, 9, 10, 100, 253, 255}) {
        EXPECT_EQ(build(static_cast<TagSet::Type>(kind)), Archive::INVALID_OBJECT) << kind;
    }
    EXPECT_EQ(Archive::objectCount(46), 0u);
    EXPECT_EQ(Archive::objectCount(47), 0u);
    EXPECT_TRUE(builder.builds.empty());
}

TEST_F(TagSetBuilderTest, OnlyTheScheduledKindsAskForEvents)
{
    ScheduleBuilderDouble builder;
    std::vector<std::pair<std::uint32_t, int>> expected;
    for (const int kind : {0, 1, 2, 3, 4, 5, 6, 8, 254}) {
        const std::uint32_t id = build(static_cast<TagSet::Type>(kind));
        if (kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 6)
            expected.emplace_back(id, dbId);
    }
    EXPECT_EQ(builder.builds, expected);
}

TEST_F(TagSetBuilderTest, DayAndNightSwitchesOnTheDaytimeTag)
{
    ScheduleBuilderDouble builder;
    const auto made = tagSet(build(TagSet::Type::DayNight));
    const auto night = Archive::ConstObjectPtr<AstroOrActualTimeTag>::find(made->tagAt(0));
    const auto day = Archive::ConstObjectPtr<AstroOrActualTimeTag>::find(made->tagAt(1));
    EXPECT_EQ(night->scheduledEventId(), AutoScheduledObject::noEvent);
    ASSERT_EQ(builder.createdEvents.size(), 1u);
    EXPECT_EQ(day->scheduledEventId(), builder.createdEvents[0]);
    EXPECT_EQ(
        Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(builder.createdEvents[0])->targetId(),
        day->id);
}

TEST_F(TagSetBuilderTest, OpeningTimesAreWeekdaysNineToFiveLinkedToOpen)
{
    ScheduleBuilderDouble builder;
    const auto made =
        Archive::ConstObjectPtr<OpeningTimesTagSet>::find(build(TagSet::Type::OpeningTimes));
    ASSERT_TRUE(made);
    const auto open = Archive::ConstObjectPtr<ComplexScheduleTag>::find(made->tagAt(1));
    ASSERT_TRUE(open);
    ASSERT_EQ(made->openPeriods().size(), 5u);
    std::vector<std::uint32_t> periodEvents;
    for (std::size_t i = 0; i < made->openPeriods().size(); ++i) {
        const OpenPeriod& period = made->openPeriods()[i];
        EXPECT_EQ(period.times(), OpenPeriodTimes(std::uint8_t(i + 1), QTime(9, 0),
                                                  std::uint8_t(i + 1), QTime(17, 0)));
        EXPECT_EQ(OpenPeriodTimes(period).duration(), 8 * 3600);
        EXPECT_NE(period.id, OpenPeriod::noEvent);
        periodEvents.push_back(period.id);
        EXPECT_EQ(Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(period.id)->targetId(),
                  open->id);
    }
    EXPECT_EQ(open->scheduledEventIds(), periodEvents);
    EXPECT_EQ(builder.createdEvents, periodEvents);
}

TEST_F(TagSetBuilderTest, WithoutAScheduleBuilderNoEventsAreMade)
{
    const auto made =
        Archive::ConstObjectPtr<OpeningTimesTagSet>::find(build(TagSet::Type::OpeningTimes));
    for (const OpenPeriod& period : made->openPeriods())
        EXPECT_EQ(period.id, OpenPeriod::noEvent);
    const auto rhythm = tagSet(build(TagSet::Type::TwentyFourHourRhythm));
    for (const std::uint32_t tagId : rhythm->tagIds()) {
        EXPECT_EQ(Archive::ConstObjectPtr<AstroOrActualTimeTag>::find(tagId)->scheduledEventId(),
                  AutoScheduledObject::noEvent);
    }
    EXPECT_EQ(Archive::objectCount(52), 0u);
}

struct DialCase
{
    QString run;
    int positions;
    QString prefix;
    QStringList names;
};

TEST_F(TagSetBuilderTest, TheRotaryDialFollowsTheEdition)
{
    QStringList many = {QStringLiteral("Run")};
    for (int i = 1; i <= TagSetBuilder::maxRotaryDialPositions; ++i)
        many << QStringLiteral("P%1").arg(i);
    const std::vector<DialCase> cases = {
        {QStringLiteral("Run"),
         4,
         QStringLiteral("PROG "),
         {QStringLiteral("Run"), QStringLiteral("PROG 1"), QStringLiteral("PROG 2"),
          QStringLiteral("PROG 3"), QStringLiteral("PROG 4")}},
        // 25 positions: the run tag and the first 19 positions.
        {QStringLiteral("Run"), 25, QStringLiteral("P"), many},
        {QStringLiteral("RUN"), -3, QStringLiteral("P"), {QStringLiteral("RUN")}},
    };
    for (const DialCase& dial : cases) {
        const DialEdition labelled(dial.run, dial.positions, dial.prefix);
        const auto made = tagSet(build(TagSet::Type::RotaryDial, labelled));
        QStringList names;
        std::uint32_t number = 0;
        for (const std::uint32_t tagId : made->tagIds()) {
            const auto tag = Archive::ConstObjectPtr<Tag>::find(tagId);
            EXPECT_EQ(tag->typeCode(), Tag::staticTypeCode());
            EXPECT_EQ(tag->userObjectId().number(), ++number);
            names << tag->getUserName();
        }
        EXPECT_EQ(names, dial.names) << dial.positions;
    }
}

TEST_F(TagSetBuilderTest, BuildsInTheDatabaseItIsGiven)
{
    const int other = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                projectKindTable().data());
    ScheduleBuilderDouble builder;
    std::uint32_t id = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(other);
        id = TagSetBuilder(edition, other).build(TagSet::Type::Season)->id;
        transaction.commit();
    }
    EXPECT_EQ(Archive::objectCount(46), 0u);
    EXPECT_EQ(Archive::objectCount(46, other), 1u);
    EXPECT_EQ(Archive::objectCount(47, other), 4u);
    EXPECT_EQ(Archive::objectCount(52, other), 4u);
    const auto made = Archive::ConstObjectPtr<TagSet>::find(id, other);
    EXPECT_EQ(describeTag(made->tagAt(3), other), "4 Winter on 1/12");
    EXPECT_EQ(builder.builds, (std::vector<std::pair<std::uint32_t, int>>{{id, other}}));
    Archive::Database::destroy(other);
}

} // namespace
