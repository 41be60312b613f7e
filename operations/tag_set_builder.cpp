#include "operations/tag_set_builder.h"

#include "operations/schedule_builder_access.h"

#include "project/flavour_definition.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/complex_schedule_tag.h"
#include "model/custom_tag_set.h"
#include "model/day_night_tag_set.h"
#include "model/days_of_week_tag.h"
#include "model/emergency_tag_set.h"
#include "model/occupancy_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/rotary_dial_tag_set.h"
#include "model/season_tag_set.h"
#include "model/tag.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "archive/object_access.h"

#include <QTime>

#include <algorithm>
#include <array>

namespace {

// Week days as the tags and open periods count them: 0 Sunday to 6 Saturday.
constexpr std::uint8_t sunday = 0;
constexpr std::uint8_t monday = 1;
constexpr std::uint8_t friday = 5;
constexpr std::uint8_t saturday = 6;

} // namespace

TagSetBuilder::TagSetBuilder(const FlavourDefinition& flavour, int dbId)
    : m_flavour(flavour), m_dbId(dbId)
{
}

Archive::ObjectPtr<TagSet> TagSetBuilder::build(TagSet::Type kind) const
{
    switch (kind) {
    case TagSet::Type::Occupancy:
        return buildOccupancy();
    case TagSet::Type::DayNight:
        return buildDayNight();
    case TagSet::Type::TwentyFourHourRhythm:
        return buildTwentyFourHourRhythm();
    case TagSet::Type::TypeOfDay:
        return buildTypeOfDay();
    case TagSet::Type::OpeningTimes:
        return buildOpeningTimes();
    case TagSet::Type::Emergency:
        return buildEmergency();
    case TagSet::Type::Season:
        return buildSeason();
    case TagSet::Type::RotaryDial:
        return buildRotaryDial();
    case TagSet::Type::Custom:
        return buildCustom();
    default:
        return Archive::ObjectPtr<TagSet>();
    }
}

template <class SetClass> Archive::ObjectPtr<SetClass> TagSetBuilder::addTagSet() const
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<TagSet>(), id, Archive::ObjectPtr<SetClass>::create(),
                       m_dbId);
    return Archive::ObjectPtr<SetClass>::edit(id, m_dbId);
}

template <class TagClass>
Archive::ObjectPtr<TagClass> TagSetBuilder::addTag(TagSet& tagSet, const QString& name) const
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<Tag>(), id, Archive::ObjectPtr<TagClass>::create(),
                       m_dbId);
    auto tag = Archive::ObjectPtr<TagClass>::edit(id, m_dbId);
    tag->setUserObjectId(UserObjectId(std::uint32_t(tagSet.tagCount() + 1), name));
    tagSet.insertTag(id, -1);
    return tag;
}

void TagSetBuilder::buildEvents(const TagSet& tagSet) const
{
    ScheduleBuilderAccess::buildInstalled(tagSet.id, m_dbId);
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildOccupancy() const
{
    auto tagSet = addTagSet<OccupancyTagSet>();
    addTag<Tag>(*tagSet, tr("Unoccupied"));
    addTag<Tag>(*tagSet, tr("Occupied"));
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildDayNight() const
{
    auto tagSet = addTagSet<DayNightTagSet>();
    addTag<AstroOrActualTimeTag>(*tagSet, tr("Night-time"))
        ->setAstronomicalEvent(AstronomicalEvent::Sunset);
    addTag<AstroOrActualTimeTag>(*tagSet, tr("Daytime"))
        ->setAstronomicalEvent(AstronomicalEvent::Sunrise);
    buildEvents(*tagSet);
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildTwentyFourHourRhythm() const
{
    auto tagSet = addTagSet<TwentyFourHourRhythmTagSet>();
    addTag<AstroOrActualTimeTag>(*tagSet, tr("Morning"))
        ->setAstronomicalEvent(AstronomicalEvent::CivilDawn);
    addTag<AstroOrActualTimeTag>(*tagSet, tr("Afternoon"))->setActualTime(QTime(12, 0));
    addTag<AstroOrActualTimeTag>(*tagSet, tr("Evening"))
        ->setAstronomicalEvent(AstronomicalEvent::Sunset);
    addTag<AstroOrActualTimeTag>(*tagSet, tr("Overnight"))->setActualTime(QTime(0, 0));
    buildEvents(*tagSet);
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildTypeOfDay() const
{
    auto tagSet = addTagSet<TypeOfDayTagSet>();
    auto nonWorking = addTag<DaysOfWeekTag>(*tagSet, tr("Non-working"));
    nonWorking->setDay(saturday, true);
    nonWorking->setDay(sunday, true);
    auto working = addTag<DaysOfWeekTag>(*tagSet, tr("Working"));
    for (std::uint8_t day = monday; day <= friday; ++day)
        working->setDay(day, true);
    buildEvents(*tagSet);
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildOpeningTimes() const
{
    auto tagSet = addTagSet<OpeningTimesTagSet>();
    addTag<Tag>(*tagSet, tr("Closed"));
    addTag<ComplexScheduleTag>(*tagSet, tr("Open"));
    for (std::uint8_t day = monday; day <= friday; ++day)
        tagSet->addOpenPeriod(day, QTime(9, 0), day, QTime(17, 0));
    buildEvents(*tagSet);
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildEmergency() const
{
    auto tagSet = addTagSet<EmergencyTagSet>();
    addTag<Tag>(*tagSet, tr("Non-Emergency"));
    addTag<Tag>(*tagSet, tr("Emergency"));
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildSeason() const
{
    struct Season
    {
        const char* name;
        int monthIndex;
    };
    static constexpr std::array<Season, 4> seasons = {{{QT_TR_NOOP("Spring"), 2},
                                                       {QT_TR_NOOP("Summer"), 5},
                                                       {QT_TR_NOOP("Autumn"), 8},
                                                       {QT_TR_NOOP("Winter"), 11}}};
    auto tagSet = addTagSet<SeasonTagSet>();
    for (const Season& season : seasons) {
        auto tag = addTag<AnnualEventTag>(*tagSet, tr(season.name));
        tag->setDate(1, 1);
        tag->setMonthIndex(season.monthIndex);
    }
    buildEvents(*tagSet);
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildRotaryDial() const
{
    const RotaryDialProperties& dial = m_flavour.rotaryDialProperties();
    auto tagSet = addTagSet<RotaryDialTagSet>();
    addTag<Tag>(*tagSet, dial.runPositionLabel());
    const int positions = std::clamp(dial.programPositionCount(), 0, maxRotaryDialPositions);
    for (int index = 0; index < positions; ++index)
        addTag<Tag>(*tagSet, dial.programPositionLabel(index));
    return tagSet;
}

Archive::ObjectPtr<TagSet> TagSetBuilder::buildCustom() const
{
    auto tagSet = addTagSet<CustomTagSet>();
    addTag<Tag>(*tagSet, QString());
    addTag<Tag>(*tagSet, QString());
    return tagSet;
}
