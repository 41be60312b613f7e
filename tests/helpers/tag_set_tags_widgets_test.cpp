// The tags widgets of the tag set page on a real project: a type-of-day set's weekday check and
// its refusal text, the day-or-night order check armed by the first finish and judged at once
// after it, a fresh validator on each showing, the start validator's ranks, the rotary dial's
// list without add or delete, and tag sets of other kinds refused.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/custom_tags_widget.h"
#include "helpers/configure_tags/day_or_night_tags_widget.h"
#include "helpers/configure_tags/end_time_after_start_time_validator.h"
#include "helpers/configure_tags/rotary_dial_tags_widget.h"
#include "helpers/configure_tags/season_tags_widget.h"
#include "helpers/configure_tags/tag_list_widget.h"
#include "helpers/configure_tags/type_of_day_tags_widget.h"

#include "helpers/configure_tags/components/astro_or_actual_time_component.h"

#include "commands/operations/tag_set_operations.h"

#include "widgets/object_view_widget.h"

#include "model/astro_or_actual_time_tag.h"
#include "model/days_of_week_tag.h"
#include "model/rotary_dial_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>

namespace {

using TagModelTest::TagModelsTest;
using TovikOperations::TimeId;

class TagSetTagsWidgetsTest : public TagModelsTest
{
protected:
    std::uint32_t createSet(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        commit([&] { id = TovikOperations::createTagSet(kind, flavour); });
        return id;
    }
    // Inside a commit: a days-of-week tag on the days, appended to the set.
    static void addDaysTag(std::uint32_t setId, std::uint32_t number,
                           std::initializer_list<std::uint8_t> days)
    {
        auto tag = Archive::ObjectPtr<DaysOfWeekTag>::create();
        tag->setUserObjectId(UserObjectId(number, QString()));
        for (const std::uint8_t day : days)
            tag->setDay(day, true);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(TagModelTest::tagArray, id, tag);
        Archive::editObject<TagSet>(setId)->insertTag(id, -1);
        UsageTracker::addTag(*tag, setId);
    }
    // Whether a label of the widget reads the text.
    static bool showsText(const QWidget& widget, const QString& text)
    {
        for (const QLabel* label : widget.findChildren<QLabel*>())
            if (label->text() == text)
                return true;
        return false;
    }
    static std::uint32_t tagAt(std::uint32_t setId, std::uint32_t index)
    {
        return Archive::ConstObjectPtr<TagSet>::find(setId)->tagAt(index);
    }
};

TEST_F(TagSetTagsWidgetsTest, TypeOfDayMustCoverEveryWeekday)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    std::uint32_t none = 0, weekdays = 0, all = 0;
    commit([&] {
        none = addSet<TypeOfDayTagSet>(QStringLiteral("None"), 1);
        // A plain tag adds no days.
        addTag(none, QStringLiteral("Plain"), 1);
        weekdays = addSet<TypeOfDayTagSet>(QStringLiteral("Weekdays"), 2);
        addDaysTag(weekdays, 1, {1, 2, 3});
        addDaysTag(weekdays, 2, {4, 5});
        all = addSet<TypeOfDayTagSet>(QStringLiteral("All"), 3);
        addDaysTag(all, 1, {0, 6});
        addDaysTag(all, 2, {1, 2, 3, 4, 5});
    });
    TypeOfDayTagsWidget widget(*engine);
    EXPECT_TRUE(showsText(widget, QStringLiteral("Specify your day types and when they occur:")));
    widget.selectTagSet(std::int32_t(all));
    EXPECT_TRUE(widget.canFinish());
    EXPECT_EQ(widget.invalidMessage(), (std::pair<QString, QString>()));

    widget.selectTagSet(std::int32_t(weekdays));
    EXPECT_FALSE(widget.canFinish());
    EXPECT_EQ(widget.invalidMessage().first, QStringLiteral("All days must have an assigned tag."));
    EXPECT_EQ(widget.invalidMessage().second,
              QStringLiteral("The following day(s) are unassigned: Sunday, Saturday."));

    widget.selectTagSet(std::int32_t(none));
    EXPECT_EQ(widget.assignedDays(), 0);
    EXPECT_EQ(widget.unassignedDayNames(),
              QStringLiteral("Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday"));
    EXPECT_FALSE(widget.canFinish());
    QLocale::setDefault(QLocale::c());
}

TEST_F(TagSetTagsWidgetsTest, StartOrderRanksAndEquality)
{
    struct Case
    {
        TimeId start;
        TimeId end;
        bool valid;
    };
    const TimeId sunrise(std::uint8_t(AstronomicalEvent::Sunrise), std::chrono::minutes(0));
    const TimeId sunset(std::uint8_t(AstronomicalEvent::Sunset), std::chrono::minutes(0));
    const Case cases[] = {
        {sunrise, sunset, true},
        {sunrise, TimeId(QTime(6, 0)), true},
        {TimeId(QTime(6, 0)), sunrise, false},
        {TimeId(QTime(18, 0)), sunset, true},
        {TimeId(QTime(20, 0)), sunset, false},
        {TimeId(QTime(9, 0)), TimeId(QTime(9, 0)), false},
    };
    for (const Case& c : cases) {
        EndTimeAfterStartTimeValidator validator;
        QSignalSpy changes(&validator, &EndTimeAfterStartTimeValidator::validityChanged);
        validator.setStartTime(c.start);
        validator.setEndTime(c.end);
        EXPECT_TRUE(validator.isValid()) << "not judged before it is armed";
        EXPECT_EQ(changes.count(), 0);
        validator.validate();
        EXPECT_EQ(validator.isValid(), c.valid) << c.start.time.toString().toStdString();
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST_F(TagSetTagsWidgetsTest, DayOrNightOrderIsJudgedFromTheFirstFinish)
{
    const std::uint32_t setId = createSet(TagSet::Type::DayNight);
    DayOrNightTagsWidget widget(*engine);
    widget.selectTagSet(std::int32_t(setId));
    // Sunrise before sunset: valid wherever the site is.
    EXPECT_TRUE(widget.canFinish());

    const std::uint32_t daytime = tagAt(setId, 1);
    commit(
        [&] { Archive::editObject<AstroOrActualTimeTag>(daytime)->setActualTime(QTime(20, 0)); });
    widget.leave();
    EXPECT_EQ(widget.validator(), nullptr);
    widget.selectTagSet(std::int32_t(setId));
    ASSERT_NE(widget.validator(), nullptr);
    EXPECT_FALSE(widget.validator()->isArmed()) << "each showing starts unarmed";
    EXPECT_TRUE(widget.isValid()) << "the page may go on until the first finish";
    EXPECT_TRUE(widget.dayComponent()->warningLabel()->isHidden());

    QSignalSpy validity(&widget, &ConfigureTagSetWidget::validityChanged);
    EXPECT_FALSE(widget.canFinish());
    EXPECT_FALSE(widget.dayComponent()->warningLabel()->isHidden());
    EXPECT_EQ(widget.dayComponent()->warningLabel()->text(),
              QStringLiteral("Night-time start must be later than Daytime start"));
    EXPECT_EQ(widget.invalidMessage(), (std::pair<QString, QString>()));

    const int before = validity.count();
    widget.dayComponent()->setActualTime(QTime(17, 0));
    deliver();
    EXPECT_GT(validity.count(), before) << "judged at once after the first finish";
    EXPECT_TRUE(widget.isValid());
    EXPECT_TRUE(widget.dayComponent()->warningLabel()->isHidden());
}

TEST_F(TagSetTagsWidgetsTest, RotaryDialListHasNoAddOrDeleteButEdits)
{
    std::uint32_t dial = 0;
    commit([&] {
        dial = addSet<RotaryDialTagSet>(QStringLiteral("Dial"), 1);
        addTag(dial, QStringLiteral("RUN"), 1);
        addTag(dial, QStringLiteral("PG1"), 2);
    });
    RotaryDialTagsWidget widget(*engine);
    widget.selectTagSet(std::int32_t(dial));
    EXPECT_EQ(widget.tagSetId(), std::int32_t(dial));
    EXPECT_FALSE(widget.list()->action(ObjectViewWidget::Add)->isVisible());
    EXPECT_FALSE(widget.list()->action(ObjectViewWidget::Delete)->isVisible());
    QSignalSpy edits(&widget, &RotaryDialTagsWidget::editTag);
    emit widget.list()->editTag(tagAt(dial, 1));
    ASSERT_EQ(edits.count(), 1);
    EXPECT_EQ(edits[0][0].toUInt(), tagAt(dial, 1));
}

TEST_F(TagSetTagsWidgetsTest, OtherKindsAreRefused)
{
    const std::uint32_t season = createSet(TagSet::Type::Season);
    const std::uint32_t custom = createSet(TagSet::Type::Custom);
    SeasonTagsWidget seasons(*engine);
    EXPECT_TRUE(showsText(
        seasons, QStringLiteral("A schedule will be automatically created based on these rules:")));
    seasons.selectTagSet(std::int32_t(season));
    for (const std::int32_t bad : {std::int32_t(custom), std::int32_t(39), -1}) {
        seasons.selectTagSet(bad);
        EXPECT_EQ(seasons.tagSetId(), std::int32_t(season)) << bad;
    }
    CustomTagsWidget customs(*engine);
    QSignalSpy creates(&customs, &CustomTagsWidget::createNewTag);
    customs.selectTagSet(std::int32_t(custom));
    customs.list()->action(ObjectViewWidget::Add)->trigger();
    EXPECT_EQ(creates.count(), 1);
}

} // namespace
