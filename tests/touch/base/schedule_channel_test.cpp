#include "touch/base/schedule_comms_signals.h"
#include "touch/base/schedule_records.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

// The answers cross queued connections (the simulated station may answer from its own turn of
// the event loop), so every record must be a registered meta-type.
TEST(TouchScheduleChannel, AnswersTravelThroughQueuedConnections)
{
    Touch::ScheduleCommsSignals answers;
    Touch::EventInstanceDataContainer received;
    Touch::EventSeriesDetails series;
    QObject receiver;
    QObject::connect(
        &answers, &Touch::ScheduleCommsSignals::eventInstanceDataReceived, &receiver,
        [&](const Touch::EventInstanceDataContainer& batch) { received = batch; },
        Qt::QueuedConnection);
    QObject::connect(
        &answers, &Touch::ScheduleCommsSignals::eventSeriesDetailsReceived, &receiver,
        [&](const Touch::EventSeriesDetails& details) { series = details; }, Qt::QueuedConnection);
    QSignalSpy instances(&answers, &Touch::ScheduleCommsSignals::eventInstanceDetailsReceived);

    emit answers.eventInstanceDataReceived({{Touch::TimeSinceEpoch(60), 30, 4}});
    Touch::EventSeriesDetails sent;
    sent.eventId = 9;
    sent.series.extent().setStartDate(QDate(2026, 5, 1));
    emit answers.eventSeriesDetailsReceived(sent);
    emit answers.eventInstanceDetailsReceived({9, Scheduling::Extent(), QDate(2026, 5, 2)});
    QCoreApplication::processEvents();

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].start, Touch::TimeSinceEpoch(60));
    EXPECT_EQ(received[0].eventId, 4);
    EXPECT_EQ(series.eventId, 9);
    EXPECT_EQ(series.series.extent().getStartDate(), QDate(2026, 5, 1));
    ASSERT_EQ(instances.count(), 1);
    EXPECT_EQ(instances.at(0).at(0).value<Touch::EventInstanceDetails>().seriesDate,
              QDate(2026, 5, 2));
}
