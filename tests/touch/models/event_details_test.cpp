#include "fake_property_lookup.h"

#include "touch/base/project_data.h"
#include "touch/models/event_details.h"
#include "touch/models/event_details_cache.h"
#include "touch/models/event_display_data_cache.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::EventDetails;
using Touch::EventDetailsCache;
using Touch::EventDisplayDataCache;

namespace {

Scheduling::Extent startingOn(const QDate& date, int hour = 9)
{
    Scheduling::Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(QTime(hour, 0));
    extent.setDuration(3600);
    return extent;
}

Touch::EventSeriesDetails seriesOf(std::int32_t eventId, int hour = 9)
{
    Touch::EventSeriesDetails details;
    details.eventId = eventId;
    details.series.setExtent(startingOn(QDate(2026, 1, 1), hour));
    Scheduling::RecurrencePattern daily;
    daily.makeDaily(1);
    details.series.setRecurrencePattern(daily);
    return details;
}

Touch::EventInstanceDetails occurrenceOf(std::int32_t eventId, const QDate& date, int hour = 9)
{
    return {eventId, startingOn(date, hour), date};
}

const QDate march3(2026, 3, 3);

} // namespace

TEST(TouchEventDetails, ClearSignalsOnlyWhenAnEventWithExtentWasShown)
{
    EventDetails details;
    QSignalSpy validity(&details, &EventDetails::validityChanged);
    EXPECT_TRUE(details.isEmpty());
    details.clear();
    EXPECT_EQ(validity.count(), 0);

    EventDetailsCache cache;
    cache.storeInstance(occurrenceOf(5, march3));
    auto shown = cache.lookup(5, march3);
    QSignalSpy shownValidity(shown.get(), &EventDetails::validityChanged);
    EXPECT_TRUE(shown->hasEvent());
    shown->clear();
    ASSERT_EQ(shownValidity.count(), 1);
    EXPECT_FALSE(shownValidity.at(0).at(0).toBool());
    EXPECT_TRUE(shown->isEmpty());
    EXPECT_TRUE(shown->isValid()) << "the stored flag stays";
    shown->clear();
    EXPECT_EQ(shownValidity.count(), 1);
}

TEST(TouchEventDetails, PointerSettersSignalOnlyChanges)
{
    EventDetails details;
    QSignalSpy changed(&details, &EventDetails::detailsChanged);
    details.setExtent(&EventDetails::nullExtent());
    details.setSeriesDetails(&EventDetails::emptySeriesDetails());
    details.setExtent(nullptr);
    details.setSeriesDetails(nullptr);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(details.hasExtent());

    const Scheduling::Extent extent = startingOn(march3);
    details.setExtent(&extent);
    details.setExtent(&extent);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(details.hasExtent());
    EXPECT_FALSE(details.hasEvent()) << "no event id";
    EXPECT_FALSE(details.isOccurrence()) << "no date";

    QSignalSpy validity(&details, &EventDetails::validityChanged);
    details.setValid(true);
    details.setValid(false);
    EXPECT_EQ(validity.count(), 1);
}

TEST(TouchEventDetails, SeriesAndOccurrenceStates)
{
    EventDetailsCache cache;
    cache.storeSeries(seriesOf(7));
    cache.storeInstance(occurrenceOf(7, march3));
    auto details = cache.lookupSeries(7);
    EXPECT_FALSE(details->isEmpty());
    EXPECT_TRUE(details->hasSeriesDetails());
    EXPECT_FALSE(details->isOccurrence());
    EXPECT_TRUE(details->hasEvent());
    details = cache.lookup(7, march3);
    EXPECT_TRUE(details->isOccurrence());
    EXPECT_EQ(details->date(), march3);
    EXPECT_TRUE(details->hasSeriesDetails());
}

TEST(TouchEventDetailsCache, CapacitiesCountZeroAsOneAndDropTheOldest)
{
    EventDetailsCache cache;
    EXPECT_EQ(cache.seriesCapacity(), 5u);
    EXPECT_EQ(cache.instanceCapacity(), 10u);
    for (int id = 1; id <= 5; ++id)
        cache.storeSeries(seriesOf(id));
    cache.setCapacities(0, 0);
    EXPECT_EQ(cache.seriesCapacity(), 1u);
    EXPECT_EQ(cache.instanceCapacity(), 1u);
    EXPECT_EQ(cache.seriesCount(), 1u);
    EXPECT_TRUE(cache.lookupSeries(5)->hasSeriesDetails()) << "the newest stays";
}

TEST(TouchEventDetailsCache, ASixthSeriesDropsTheOldestNotShown)
{
    EventDetailsCache cache;
    for (int id = 1; id <= 5; ++id)
        cache.storeSeries(seriesOf(id));
    auto details = cache.lookupSeries(1);
    cache.storeSeries(seriesOf(6));
    EXPECT_EQ(cache.seriesCount(), 5u);
    EXPECT_EQ(details->eventId(), 1);
    EXPECT_TRUE(details->hasSeriesDetails()) << "the shown series stays";
    EXPECT_FALSE(cache.lookupSeries(2)->hasSeriesDetails()) << "the oldest not shown went";
    EXPECT_TRUE(cache.lookupSeries(6)->hasSeriesDetails());
}

TEST(TouchEventDetailsCache, RefusesWhatCannotBeShown)
{
    EventDetailsCache cache;
    cache.storeSeries(seriesOf(-1));
    Touch::EventSeriesDetails nullExtent;
    nullExtent.eventId = 4;
    cache.storeSeries(nullExtent);
    Touch::EventSeriesDetails badPattern = seriesOf(4);
    Scheduling::RecurrencePattern weeklyOnNoDay;
    weeklyOnNoDay.makeWeekly(0);
    badPattern.series.setRecurrencePattern(weeklyOnNoDay);
    cache.storeSeries(badPattern);
    cache.storeInstance(occurrenceOf(-1, march3));
    cache.storeInstance({4, Scheduling::Extent(), march3});
    EXPECT_EQ(cache.seriesCount(), 0u);
    EXPECT_EQ(cache.instanceCount(), 0u);
    EXPECT_TRUE(cache.lookupSeries(-1)->isEmpty());
    EXPECT_TRUE(cache.lookup(-1, march3)->isEmpty());
}

TEST(TouchEventDetailsCache, OccurrenceWithoutItsSeriesHasNoSeriesDetails)
{
    EventDetailsCache cache;
    cache.storeSeries(seriesOf(1));
    cache.storeInstance(occurrenceOf(1, march3));
    cache.storeInstance(occurrenceOf(2, march3));
    EXPECT_TRUE(cache.lookup(1, march3)->hasSeriesDetails());
    auto details = cache.lookup(2, march3);
    EXPECT_EQ(details->eventId(), 2);
    EXPECT_FALSE(details->hasSeriesDetails());
    EXPECT_TRUE(details->isOccurrence());

    QSignalSpy validity(details.get(), &EventDetails::validityChanged);
    cache.lookup(2, march3.addDays(1));
    EXPECT_TRUE(details->isEmpty()) << "an uncached occurrence clears";
    EXPECT_EQ(validity.count(), 1);
}

TEST(TouchEventDetailsCache, SeriesLookupAfterOccurrenceHasNoDate)
{
    EventDetailsCache cache;
    cache.storeSeries(seriesOf(3));
    cache.storeInstance(occurrenceOf(3, march3, 14));
    auto details = cache.lookup(3, march3);
    EXPECT_EQ(details->extent()->getStartTime(), QTime(14, 0));
    details = cache.lookupSeries(3);
    EXPECT_FALSE(details->date().isValid());
    EXPECT_EQ(details->extent()->getStartTime(), QTime(9, 0)) << "the series' base extent";
    EXPECT_EQ(cache.lookupSeries(8), details);
    EXPECT_TRUE(details->isEmpty());
}

TEST(TouchEventDetailsCache, ARepeatedOccurrenceIsKeptOnce)
{
    EventDetailsCache cache;
    cache.storeInstance(occurrenceOf(1, march3, 9));
    cache.storeInstance(occurrenceOf(1, march3, 11));
    cache.storeInstance(occurrenceOf(1, march3.addDays(1)));
    EXPECT_EQ(cache.instanceCount(), 2u);
}

// An event edited while its details are open: the newer description replaces the cached one
// in place, so the details show it at once and keep pointing at live entries.
TEST(TouchEventDetailsCache, NewerDescriptionsReplaceTheCachedOnes)
{
    EventDetailsCache cache;
    cache.storeSeries(seriesOf(3, 9));
    cache.storeInstance(occurrenceOf(3, march3, 9));
    auto details = cache.lookup(3, march3);
    const Scheduling::Extent* shownExtent = details->extent();
    const Touch::EventSeriesDetails* shownSeries = details->seriesDetails();
    QSignalSpy changed(details.get(), &EventDetails::detailsChanged);

    cache.storeInstance(occurrenceOf(3, march3, 10));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(details->extent(), shownExtent);
    EXPECT_EQ(details->extent()->getStartTime(), QTime(10, 0));

    Touch::EventSeriesDetails weekly = seriesOf(3, 9);
    Scheduling::RecurrencePattern pattern;
    pattern.makeWeekly(0x2);
    weekly.series.setRecurrencePattern(pattern);
    cache.storeSeries(weekly);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(details->seriesDetails(), shownSeries);
    EXPECT_EQ(details->seriesDetails()->series.recurrencePattern(), pattern);
    EXPECT_EQ(cache.seriesCount(), 1u);

    cache.storeSeries(seriesOf(4));
    EXPECT_EQ(changed.count(), 2) << "another event's series is not shown";
}

TEST(TouchEventDetailsCache, ClearEmptiesTheDetailsFirst)
{
    EventDetailsCache cache;
    cache.storeSeries(seriesOf(3));
    auto details = cache.lookupSeries(3);
    cache.clear();
    EXPECT_TRUE(details->isEmpty());
    EXPECT_EQ(cache.seriesCount(), 0u);
    EXPECT_EQ(cache.details(), details);
}

TEST(TouchEventDisplayDataCache, SceneAndTagEventsTakeNamesAndContainerColours)
{
    EventDisplayDataCache cache(fakeObjectNames());
    cache.insert({1, Touch::EventDisplayRecord::sceneTarget, 5, true});
    cache.insert({2, Touch::EventDisplayRecord::otherTarget, 30, false});
    cache.insert({3, 0, 5, true});
    cache.insert({4, Touch::EventDisplayRecord::sceneTarget, -1, true});
    cache.insert({Touch::noId, Touch::EventDisplayRecord::sceneTarget, 5, true});
    cache.insert({1, Touch::EventDisplayRecord::otherTarget, 30, false});
    cache.insert({5, 7, 5, true});
    EXPECT_EQ(cache.size(), 3u);

    const auto scene = cache.displayData(1);
    EXPECT_EQ(scene.name, "Dawn");
    EXPECT_EQ(scene.colour, QColor(Qt::green));
    EXPECT_TRUE(scene.flag);
    const auto tag = cache.displayData(2);
    EXPECT_EQ(tag.name, "Summer");
    EXPECT_EQ(tag.colour, QColor(Qt::blue));
    EXPECT_FALSE(tag.flag);
    const auto other = cache.displayData(5);
    EXPECT_EQ(other.name, "");
    EXPECT_FALSE(other.colour.isValid());
    EXPECT_TRUE(other.flag);

    EXPECT_EQ(cache.taskData(1).targetName, "Dawn");
    EXPECT_EQ(cache.taskData(1).containerName, "Lobby");
    EXPECT_EQ(cache.taskData(2).containerName, "Seasons");
    EXPECT_EQ(cache.target(1).containerId, 2);
    EXPECT_EQ(cache.target(2).containerId, 3);
    EXPECT_EQ(cache.target(5).containerId, -1);
    EXPECT_TRUE(cache.flag(1));
}

TEST(TouchEventDisplayDataCache, UnknownEventsAnswerNeutrally)
{
    EventDisplayDataCache cache(fakeObjectNames());
    for (std::uint32_t id : {std::uint32_t(3), Touch::noId}) {
        const auto data = cache.displayData(id);
        EXPECT_EQ(data.name, "");
        EXPECT_FALSE(data.colour.isValid());
        EXPECT_FALSE(data.flag);
        EXPECT_EQ(cache.taskData(id).targetName, "");
        EXPECT_EQ(cache.target(id).kind, 0);
        EXPECT_EQ(cache.target(id).targetId, -1);
        EXPECT_EQ(cache.target(id).containerId, -1);
        EXPECT_FALSE(cache.flag(id));
    }
    cache.insert({1, Touch::EventDisplayRecord::sceneTarget, 5, true});
    cache.clear();
    EXPECT_EQ(cache.displayData(1).name, "");
}

TEST(TouchEventDisplayDataCacheDeathTest, LookupIsRequired)
{
    EXPECT_DEATH(EventDisplayDataCache(nullptr),
                 "Assert: 'propertyLookup' is FALSE.*touch/models/event_display_data_cache");
}
