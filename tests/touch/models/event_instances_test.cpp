#include "fake_property_lookup.h"
#include "recording_schedule_comms.h"

#include "touch/base/project_data.h"
#include "touch/models/event_details.h"
#include "touch/models/event_details_cache.h"
#include "touch/models/event_details_model.h"
#include "touch/models/event_display_data_cache.h"
#include "touch/models/event_instance_data_cache.h"

#include "model/key_echo_translator.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Touch::EventInstanceDataCache;
using Touch::TimeSinceEpoch;

namespace {

TimeSinceEpoch at(std::int64_t seconds)
{
    return TimeSinceEpoch(seconds);
}

std::vector<std::pair<std::int64_t, std::int32_t>>
contents(const Touch::AbstractEventInstanceDataCache::Range& range)
{
    std::vector<std::pair<std::int64_t, std::int32_t>> out;
    for (auto it = range.first; it != range.second; ++it)
        out.emplace_back(it->start.count(), it->eventId);
    return out;
}

struct InstanceCache
{
    InstanceCache() { cache.setCommsInterface(comms); }
    auto all() const { return contents(cache.instancesBetween(at(0), TimeSinceEpoch::max())); }

    std::shared_ptr<RecordingScheduleComms> comms = std::make_shared<RecordingScheduleComms>();
    EventInstanceDataCache cache;
};

Scheduling::Extent tenOClock(const QDate& date)
{
    Scheduling::Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(QTime(10, 0));
    extent.setAutoEnd();
    return extent;
}

} // namespace

TEST(TouchTimeSinceEpoch, LatestMomentAndDateTimes)
{
    EXPECT_EQ(TimeSinceEpoch::max().count(), std::int64_t(292278994) * 86400);
    const QDateTime noon(QDate(2026, 3, 3), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(TimeSinceEpoch::fromDateTime(noon).toDateTime(), noon);
    EXPECT_EQ(TimeSinceEpoch::fromDateTime(QDateTime()).count(), 0);
}

TEST(TouchEventInstanceDataCache, RequestAnswers)
{
    InstanceCache m;
    EXPECT_EQ(m.cache.requestInstances(at(5), at(5)), 2);
    EXPECT_EQ(m.cache.requestInstances(at(6), at(5)), 2);
    EXPECT_TRUE(m.comms->sent.isEmpty());
    EXPECT_FALSE(m.cache.isPending());
    EXPECT_EQ(m.cache.requestInstances(at(0), at(100)), 1);
    EXPECT_TRUE(m.cache.isPending());
    m.comms->accepts = false;
    EXPECT_EQ(m.cache.requestInstances(at(100), at(200)), 3);
    EXPECT_TRUE(m.cache.isPending()) << "a refused request waits as well";
    EXPECT_EQ(m.comms->sent, (QStringList{"instances 0 100", "instances 100 200"}));

    EventInstanceDataCache unconnected;
    EXPECT_EQ(unconnected.requestInstances(at(0), at(100)), 3);
    EXPECT_FALSE(unconnected.isPending());
}

TEST(TouchEventInstanceDataCache, KeepsOneOccurrencePerStartAndEvent)
{
    InstanceCache m;
    m.cache.requestInstances(at(0), at(1000));
    m.comms->answer({{at(50), 60, 2}, {at(50), 30, 1}, {at(10), 5, 1}});
    m.comms->answer({{at(50), 999, 2}});
    EXPECT_EQ(m.all(),
              (std::vector<std::pair<std::int64_t, std::int32_t>>{{10, 1}, {50, 1}, {50, 2}}));
    const auto range = m.cache.instancesBetween(at(50), at(50));
    ASSERT_EQ(std::distance(range.first, range.second), 2);
    EXPECT_EQ(std::next(range.first)->duration, 60) << "the first duration received stays";
}

TEST(TouchEventInstanceDataCache, AnswersWithoutARequestAreDropped)
{
    InstanceCache m;
    QSignalSpy ready(&m.cache, &EventInstanceDataCache::instanceDataReady);
    m.comms->answer({{at(50), 60, 2}});
    m.comms->finish();
    EXPECT_EQ(m.cache.size(), 0u);
    EXPECT_EQ(ready.count(), 0);

    m.cache.requestInstances(at(0), at(100));
    m.comms->finish();
    m.comms->finish();
    m.comms->answer({{at(50), 60, 2}});
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(m.cache.size(), 0u);
}

TEST(TouchEventInstanceDataCache, TheNextEndMarkerAnnouncesTheLatestRequest)
{
    InstanceCache m;
    QSignalSpy ready(&m.cache, &EventInstanceDataCache::instanceDataReady);
    m.cache.requestInstances(at(0), at(100));
    m.cache.requestInstances(at(100), at(300));
    m.comms->answer({{at(150), 60, 2}});
    m.comms->finish();
    ASSERT_EQ(ready.count(), 1);
    EXPECT_EQ(ready.at(0).at(0).value<TimeSinceEpoch>(), at(100));
    EXPECT_EQ(ready.at(0).at(1).value<TimeSinceEpoch>(), at(300));
    EXPECT_FALSE(m.cache.isPending());
}

TEST(TouchEventInstanceDataCache, ARequestFromTheAnnouncementStaysPending)
{
    InstanceCache m;
    QObject::connect(&m.cache, &EventInstanceDataCache::instanceDataReady,
                     [&] { m.cache.requestInstances(at(100), at(200)); });
    m.cache.requestInstances(at(0), at(100));
    m.comms->finish();
    EXPECT_TRUE(m.cache.isPending());
}

TEST(TouchEventInstanceDataCache, RangesDropsAndEarliestStart)
{
    InstanceCache m;
    EXPECT_EQ(m.cache.earliestStart(), TimeSinceEpoch::max());
    m.cache.requestInstances(at(0), at(1000));
    m.comms->answer({{at(10), 1, 1}, {at(20), 1, 1}, {at(30), 1, 1}, {at(40), 1, 1}});
    using Pairs = std::vector<std::pair<std::int64_t, std::int32_t>>;
    EXPECT_EQ(contents(m.cache.instancesBetween(at(20), at(30))), (Pairs{{20, 1}, {30, 1}}));
    EXPECT_EQ(contents(m.cache.instancesBetween(at(21), at(29))), Pairs{});
    EXPECT_EQ(contents(m.cache.instancesBetween(at(30), at(20))), Pairs{});
    EXPECT_EQ(m.cache.earliestStart(), at(10));
    m.cache.dropBefore(at(15));
    EXPECT_EQ(m.cache.earliestStart(), at(20));
    m.cache.dropAfter(at(30));
    EXPECT_EQ(m.all(), (Pairs{{20, 1}, {30, 1}}));
    m.cache.clear();
    EXPECT_EQ(m.cache.size(), 0u);
    EXPECT_FALSE(m.cache.isPending());
}

TEST(TouchEventInstanceDataCache, ALargeBatchIsTakenWhole)
{
    InstanceCache m;
    m.cache.requestInstances(at(0), at(100000));
    Touch::EventInstanceDataContainer batch;
    for (int i = 0; i < 10000; ++i)
        batch.push_back({at(10000 - i), 60, i % 7});
    m.comms->answer(batch);
    EXPECT_EQ(m.cache.size(), 10000u);
    EXPECT_EQ(m.cache.earliestStart(), at(1));
}

TEST(TouchEventInstanceDataCache, AReplacedChannelReachesNothing)
{
    InstanceCache m;
    auto second = std::make_shared<RecordingScheduleComms>();
    m.cache.setCommsInterface(second);
    m.cache.requestInstances(at(0), at(100));
    m.comms->answer({{at(50), 60, 2}});
    m.comms->finish();
    EXPECT_EQ(m.cache.size(), 0u);
    EXPECT_TRUE(m.cache.isPending());
    EXPECT_EQ(second->sent, QStringList{"instances 0 100"});
}

namespace {

// The details panel over a cache with scene event 1 (scene 5, "Dawn" in "Lobby"), tag event 2
// (tag 30, "Summer" in "Seasons") and event 3 whose scene the project lacks.
struct DetailsPanel
{
    DetailsPanel()
    {
        names.insert({1, Touch::EventDisplayRecord::sceneTarget, 5, false});
        names.insert({2, Touch::EventDisplayRecord::otherTarget, 30, false});
        names.insert({3, Touch::EventDisplayRecord::sceneTarget, 77, false});
        for (std::int32_t id : {1, 2, 3})
            cache.storeInstance({id, tenOClock(day), day});
    }

    QString row(int r) const
    {
        return model.index(r).data(Scheduling::EventSummaryModel::ValueRole).toString();
    }

    QDate day{2026, 3, 3};
    Touch::EventDisplayDataCache names{fakeObjectNames()};
    Touch::EventDetailsCache cache;
    Touch::EventDetailsModel model{&names};
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

} // namespace

TEST(TouchEventDetailsModel, TaskTextsFromTheDisplayData)
{
    ModelTest::EchoedTranslations echo;
    DetailsPanel p;
    p.model.setDetails(p.cache.lookup(2, p.day));
    EXPECT_EQ(p.row(0), "[Scheduling::EventSummaryModel|Activate Summer in Seasons|]");
    EXPECT_EQ(p.row(2), "[Scheduling::EventSummaryModel|Ends automatically|]");
    EXPECT_EQ(p.model.eventName(), "Summer");
}

TEST(TouchEventDetailsModel, RowsInEnglish)
{
    DetailsPanel p;
    p.model.setDetails(p.cache.lookup(2, p.day));
    EXPECT_TRUE(p.model.hasValidDetails());
    EXPECT_EQ(p.row(0), "Activate Summer in Seasons");
    EXPECT_EQ(p.row(2), "Ends automatically");
    p.cache.lookup(1, p.day);
    EXPECT_EQ(p.row(0), "Activate Dawn in Lobby");
    p.cache.lookup(3, p.day);
    EXPECT_EQ(p.row(0), "Data unavailable");
    EXPECT_EQ(p.model.eventName(), "");
}

TEST(TouchEventDetailsModel, SameDetailsTwiceEmitNothing)
{
    DetailsPanel p;
    const auto details = p.cache.lookup(1, p.day);
    p.model.setDetails(details);
    QSignalSpy valid(&p.model, &Touch::EventDetailsModel::validDetailsChanged);
    QSignalSpy changed(&p.model, &QAbstractItemModel::dataChanged);
    p.model.setDetails(details);
    EXPECT_EQ(valid.count() + changed.count(), 0);
}

TEST(TouchEventDetailsModel, ClearSignalsInvalidOnce)
{
    DetailsPanel p;
    p.model.setDetails(p.cache.lookup(1, p.day));
    QSignalSpy valid(&p.model, &Touch::EventDetailsModel::validDetailsChanged);
    p.model.clear();
    p.model.clear();
    ASSERT_EQ(valid.count(), 1);
    EXPECT_FALSE(valid.at(0).at(0).toBool());
    EXPECT_FALSE(p.model.index(0).data(Scheduling::EventSummaryModel::ValueRole).isValid());
    EXPECT_EQ(p.model.eventName(), "");
}

TEST(TouchEventDetailsModel, DetailsChangesRefreshEveryRow)
{
    DetailsPanel p;
    const auto details = p.cache.lookup(1, p.day);
    p.model.setDetails(details);
    QSignalSpy changed(&p.model, &QAbstractItemModel::dataChanged);
    emit details->detailsChanged();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 3);
    EXPECT_TRUE(changed.at(0).at(2).value<QVector<int>>().isEmpty());
}

// The cache empties the shared details when an uncached occurrence is asked for and later
// fills them again without a validity signal; the panel must show them again.
TEST(TouchEventDetailsModel, RefilledDetailsAreValidAgain)
{
    DetailsPanel p;
    p.model.setDetails(p.cache.lookup(1, p.day));
    QSignalSpy valid(&p.model, &Touch::EventDetailsModel::validDetailsChanged);
    p.cache.lookup(1, p.day.addDays(1));
    EXPECT_FALSE(p.model.hasValidDetails());
    p.cache.lookup(2, p.day);
    EXPECT_TRUE(p.model.hasValidDetails());
    ASSERT_EQ(valid.count(), 2);
    EXPECT_TRUE(valid.at(1).at(0).toBool());
}
