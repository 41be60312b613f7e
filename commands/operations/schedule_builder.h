// Turns the configuration of a calendar-driven tag set (day/night, 24-hour rhythm, type of day,
// opening times, season) into the recurring scheduling events that activate its tags. The first
// build of a tag or open period creates its event and stores the id in the tag (or period); each
// later build rewrites that event's timing. Events are never removed here. Runs inside the
// caller's open edit transaction; a full "schedule" array throws Archive::archive_exception.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <QDate>

#include <cstdint>
#include <map>

class TagSet;
class OpeningTimesTagSet;
class AnnualEventTag;
class AstroOrActualTimeTag;
class OpenPeriod;

namespace Scheduling {
class Extent;
}
namespace Tovik {
class SchedulingEvent;
}

namespace TovikOperations {

class ScheduleBuilder
{
public:
    // Capacity of the "schedule" array: event ids lie below it.
    static constexpr std::size_t eventCapacity = 1000;

    explicit ScheduleBuilder(int databaseId = 0);

    // The start date of generated daily and weekly events and the year of season dates.
    static QDate referenceDate() { return QDate(2000, 1, 1); }

    // Builds a set of any of the five calendar kinds; other kinds and absent sets are left alone.
    void buildTagSet(std::uint32_t tagSetId);
    void build(const TagSet& tagSet);

    void buildDayNightTagSet(const TagSet& tagSet);
    void buildTwentyFourHourRhythmTagSet(const TagSet& tagSet);
    void buildTypeOfDayTagSet(const TagSet& tagSet);
    void buildOpeningTimesTagSet(const OpeningTimesTagSet& tagSet);
    void buildSeasonTagSet(const TagSet& tagSet);

    // The tag following the given one in start-time order, wrapping; -1 when unknown.
    std::uint32_t nextTagByTime(const TagSet& tagSet, std::uint32_t tagId) const;
    // The season tag whose date follows the given tag's, wrapping; -1 when unknown.
    std::uint32_t nextSeasonTag(const TagSet& tagSet, std::uint32_t tagId) const;

    // The ids of the events this builder created.
    const bitvector& createdEventIds() const { return m_createdEventIds; }

private:
    Archive::ObjectPtr<Tovik::SchedulingEvent> createEvent();
    Archive::ObjectPtr<Tovik::SchedulingEvent> editEvent(std::uint32_t eventId) const;
    // The tag's stored event for editing, or a new one (`fresh`) when it has none or names none.
    Archive::ObjectPtr<Tovik::SchedulingEvent> tagEvent(std::uint32_t eventId, std::uint32_t tagId,
                                                        bool& fresh);
    void recordEventTagUsage(std::uint32_t tagId, std::uint32_t eventId) const;
    void applyDayNightEnd(Scheduling::Extent& extent, const AstroOrActualTimeTag& endTag) const;
    static void applyOpenPeriod(Tovik::SchedulingEvent& event, const OpenPeriod& period);
    // The set's season tags by their start date in the reference year (a date taken twice keeps
    // its first tag), each found once for the whole build.
    std::map<QDate, Archive::ConstObjectPtr<AnnualEventTag>>
    seasonStartDates(const TagSet& tagSet) const;
    // An event id stored in a tag that names no event: reported, and a fresh event made.
    static void reportMissingEvent(std::uint32_t eventId, std::uint32_t tagId);

    int m_databaseId;
    bitvector m_createdEventIds;
};

} // namespace TovikOperations
