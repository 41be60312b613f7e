// The schedule instance model's cache and range: uniqueness by start, duration and event id,
// re-filing on a duration change, per-event removal, and when a range is loaded.
#include "scheduling/abstract_model.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Scheduling::EventInstance;

// Records the dates it is asked to load and inserts one prepared instance per call.
class LoadRecordingModel : public Scheduling::AbstractModel
{
public:
    std::vector<std::pair<QDate, QDate>> loads;
    std::vector<EventInstance> toLoad;

protected:
    void loadRange(const QDate& first, const QDate& last) override
    {
        loads.emplace_back(first, last);
        for (const EventInstance& instance : toLoad)
            insertInstance(instance);
    }
};

QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2031, 5, day), QTime(hour, minute), Qt::UTC);
}

std::vector<std::pair<std::int32_t, std::int64_t>>
eventsAndDurations(const Scheduling::AbstractModel& model)
{
    std::vector<std::pair<std::int32_t, std::int64_t>> result;
    for (const EventInstance& instance : model.instances())
        result.emplace_back(instance.eventId, instance.duration);
    return result;
}

TEST(AbstractModelTest, InstancesAreUniqueByStartDurationAndEvent)
{
    LoadRecordingModel model;
    EXPECT_TRUE(model.insertInstance(EventInstance(at(1, 10), 600, 3, QDate())));
    // Same start, duration and event: kept once, even with another series date.
    EXPECT_FALSE(model.insertInstance(EventInstance(at(1, 10), 600, 3, QDate(2031, 4, 30))));
    EXPECT_TRUE(model.insertInstance(EventInstance(at(1, 10), 900, 3, QDate())));
    EXPECT_TRUE(model.insertInstance(EventInstance(at(1, 10), 600, 2, QDate())));
    EXPECT_TRUE(model.insertInstance(EventInstance(at(1, 9), 900, 7, QDate())));
    // Start order: start, then duration, then event id.
    EXPECT_EQ(eventsAndDurations(model), (std::vector<std::pair<std::int32_t, std::int64_t>>{
                                             {7, 900}, {2, 600}, {3, 600}, {3, 900}}));
}

TEST(AbstractModelTest, DurationChangeRefilesAndDropsOnCollision)
{
    LoadRecordingModel model;
    const EventInstance shortOne(at(1, 10), 600, 3, QDate());
    const EventInstance longOne(at(1, 10), 1200, 3, QDate());
    model.insertInstance(shortOne);
    model.insertInstance(longOne);
    model.insertInstance(EventInstance(at(1, 10), 900, 4, QDate()));

    model.setInstanceDuration(shortOne, 1800);
    EXPECT_EQ(eventsAndDurations(model),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{4, 900}, {3, 1200}, {3, 1800}}));
    // Made equal to another instance of its event: the changed one goes.
    model.setInstanceDuration(longOne, 1800);
    EXPECT_EQ(eventsAndDurations(model),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{4, 900}, {3, 1800}}));
    // An instance that is not cached changes nothing.
    model.setInstanceDuration(EventInstance(at(2, 10), 600, 4, QDate()), 60);
    EXPECT_EQ(model.instanceCount(), 2u);
}

TEST(AbstractModelTest, PerEventRemoval)
{
    LoadRecordingModel model;
    model.insertInstance(EventInstance(at(1, 10), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(2, 10), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(2, 10), 600, 5, QDate()));

    EXPECT_FALSE(model.removeInstanceAt(3, at(3, 10)));
    EXPECT_TRUE(model.removeInstanceAt(3, at(2, 10)));
    EXPECT_EQ(eventsAndDurations(model),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{3, 600}, {5, 600}}));
    EXPECT_TRUE(model.hasInstances(3));
    EXPECT_TRUE(model.removeEventInstances(3));
    EXPECT_FALSE(model.hasInstances(3));
    EXPECT_FALSE(model.removeEventInstances(3));
    EXPECT_TRUE(model.hasInstances(5));
}

TEST(AbstractModelTest, RangeLoadsOnlyWhenValid)
{
    struct Case
    {
        QDateTime from;
        QDateTime to;
        bool loads;
    };
    const std::vector<Case> cases = {
        {at(1, 0), at(1, 0), true}, // one day, as the schedule engine sets it
        {at(1, 0), at(8, 0), true},     {at(8, 0), at(1, 0), false}, // end before start
        {QDateTime(), at(1, 0), false}, {at(1, 0), QDateTime(), false},
    };
    for (const Case& c : cases) {
        LoadRecordingModel model;
        model.toLoad = {EventInstance(at(1, 10), 600, 3, QDate())};
        model.insertInstance(EventInstance(at(3, 10), 60, 9, QDate()));
        model.setDateTimeRange(c.from, c.to);
        EXPECT_EQ(model.isRangeValid(), c.loads);
        ASSERT_EQ(model.loads.size(), c.loads ? 1u : 0u);
        // Setting a range always discards what was cached.
        EXPECT_FALSE(model.hasInstances(9));
        EXPECT_EQ(model.instanceCount(), c.loads ? 1u : 0u);
        if (c.loads) {
            EXPECT_EQ(model.loads.front().first, c.from.date());
            EXPECT_EQ(model.loads.front().second, c.to.date());
        }
        EXPECT_EQ(model.getDateTimeRange(), std::make_pair(c.from, c.to));
    }
}

TEST(AbstractModelTest, RefreshReloadsAndResetForgetsTheRange)
{
    LoadRecordingModel model;
    model.toLoad = {EventInstance(at(1, 10), 600, 3, QDate())};
    model.setDateTimeRange(at(1, 0), at(1, 0));
    model.insertInstance(EventInstance(at(1, 12), 60, 8, QDate()));
    model.refresh();
    EXPECT_EQ(model.loads.size(), 2u);
    EXPECT_FALSE(model.hasInstances(8));
    EXPECT_TRUE(model.hasInstances(3));

    model.reset();
    EXPECT_EQ(model.instanceCount(), 0u);
    EXPECT_FALSE(model.getDateTimeRange().first.isValid());
    EXPECT_FALSE(model.getDateTimeRange().second.isValid());
    model.refresh();
    EXPECT_EQ(model.loads.size(), 2u);
}

TEST(AbstractModelTest, DateRangeLoadsFromMidnightToTheDayAfter)
{
    LoadRecordingModel model;
    model.setDateRange(QDate(2031, 5, 1), QDate(2031, 5, 7));
    ASSERT_EQ(model.loads.size(), 1u);
    EXPECT_EQ(model.loads.front(), std::make_pair(QDate(2031, 5, 1), QDate(2031, 5, 8)));
    EXPECT_EQ(model.getDateTimeRange(), std::make_pair(at(1, 0), at(8, 0)));
    EXPECT_EQ(model.getDateTimeRange().first.timeSpec(), Qt::UTC);
    EXPECT_EQ(model.getDateTimeRange().second.timeSpec(), Qt::UTC);
    // One day.
    model.setDateRange(QDate(2031, 5, 3), QDate(2031, 5, 3));
    EXPECT_EQ(model.loads.back(), std::make_pair(QDate(2031, 5, 3), QDate(2031, 5, 4)));

    for (const auto& [first, last] :
         {std::make_pair(QDate(2031, 5, 7), QDate(2031, 5, 1)),
          std::make_pair(QDate(), QDate(2031, 5, 1)), std::make_pair(QDate(2031, 5, 1), QDate())}) {
        LoadRecordingModel refused;
        refused.insertInstance(EventInstance(at(3, 10), 60, 9, QDate()));
        refused.setDateRange(first, last);
        EXPECT_TRUE(refused.loads.empty());
        EXPECT_FALSE(refused.isRangeValid());
        EXPECT_EQ(refused.instanceCount(), 0u);
    }
}

TEST(AbstractModelTest, FindInstanceOnlyInsideTheRange)
{
    LoadRecordingModel model;
    model.toLoad = {EventInstance(at(2, 18), 600, 3, QDate()),
                    EventInstance(at(2, 9), 1200, 3, QDate()),
                    EventInstance(at(2, 9), 600, 4, QDate())};
    // Nothing is found while there is no range, even with instances cached.
    model.insertInstance(EventInstance(at(2, 9), 600, 3, QDate()));
    EXPECT_EQ(model.findInstance(3, QDate(2031, 5, 2)), nullptr);

    model.setDateRange(QDate(2031, 5, 2), QDate(2031, 5, 4));
    const EventInstance* found = model.findInstance(3, QDate(2031, 5, 2));
    ASSERT_NE(found, nullptr);
    // The earliest of the event's instances that day, not the first inserted.
    EXPECT_EQ(found->start, at(2, 9));
    EXPECT_EQ(found->duration, 1200);
    EXPECT_EQ(model.findInstance(3, QDate(2031, 5, 3)), nullptr);
    EXPECT_EQ(model.findInstance(5, QDate(2031, 5, 2)), nullptr);

    // Cached but before the range's first date or after its end's date.
    model.insertInstance(EventInstance(at(1, 9), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(6, 9), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(5, 9), 600, 3, QDate()));
    EXPECT_EQ(model.findInstance(3, QDate(2031, 5, 1)), nullptr);
    EXPECT_EQ(model.findInstance(3, QDate(2031, 5, 6)), nullptr);
    // The end's own date (00:00 of the day after the last) still counts.
    EXPECT_NE(model.findInstance(3, QDate(2031, 5, 5)), nullptr);
    EXPECT_EQ(model.findInstance(3, QDate()), nullptr);
}

TEST(AbstractModelTest, RemoveInstanceByDateAndInstancesOfEvent)
{
    LoadRecordingModel model;
    model.insertInstance(EventInstance(at(2, 18), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(2, 9), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(1, 9), 600, 3, QDate()));
    model.insertInstance(EventInstance(at(2, 9), 600, 4, QDate()));

    const std::vector<const EventInstance*> ofThree = model.instancesOfEvent(3);
    ASSERT_EQ(ofThree.size(), 3u);
    EXPECT_EQ(ofThree[0]->start, at(1, 9));
    EXPECT_EQ(ofThree[1]->start, at(2, 9));
    EXPECT_EQ(ofThree[2]->start, at(2, 18));
    EXPECT_TRUE(model.instancesOfEvent(7).empty());

    // The first of the event's instances on that date, in insertion order: 18:00.
    EXPECT_TRUE(model.removeInstance(3, QDate(2031, 5, 2)));
    ASSERT_EQ(model.instancesOfEvent(3).size(), 2u);
    EXPECT_EQ(model.instancesOfEvent(3)[1]->start, at(2, 9));
    EXPECT_TRUE(model.hasInstances(4));
    EXPECT_FALSE(model.removeInstance(3, QDate(2031, 5, 3)));
    EXPECT_FALSE(model.removeInstance(5, QDate(2031, 5, 2)));
    EXPECT_EQ(model.instanceCount(), 3u);
}

} // namespace
