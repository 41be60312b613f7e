#include "storing_event_properties.h"

#include "touch/qml_event_property_model.h"

#include "scheduling/event/recurrence_flags.h"
#include "zelkor_core/containers/bitvector.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Touch::V1::QmlEventPropertyModel;

struct EventPropertyFixture
{
    StoringEventProperties properties;
    QmlEventPropertyModel qml{&properties};
};

bitvector bitsOf(std::initializer_list<int> bits, std::size_t size)
{
    bitvector set(size);
    for (int bit : bits)
        set.set(std::size_t(bit));
    return set;
}

TEST(TouchQmlEventPropertyModel, DatesCrossAsUtcMidnight)
{
    EventPropertyFixture f;
    f.properties.m_startDate = QDate(2026, 3, 3);
    EXPECT_EQ(f.qml.startDate(), QDateTime(QDate(2026, 3, 3), QTime(0, 0), Qt::UTC));
    f.qml.setProperty("startDate",
                      QDateTime(QDate(2026, 3, 3), QTime(0, 30), Qt::OffsetFromUTC, 3600));
    EXPECT_EQ(f.properties.m_startDate, QDate(2026, 3, 2));
    // Local midnight-thirty one hour east of UTC (the zone of the second run) is the day before.
    const QDateTime local(QDate(2026, 3, 3), QTime(0, 30));
    if (local.offsetFromUtc() == 3600) {
        f.qml.setProperty("recurrenceEndDate", local);
        EXPECT_EQ(f.properties.m_recurrenceEndDate, QDate(2026, 3, 2));
    }
}

TEST(TouchQmlEventPropertyModel, DurationsSplitAndJoin)
{
    EventPropertyFixture f;
    struct Case
    {
        std::int64_t minutes;
        QList<int> parts;
    };
    for (const Case& c : {Case{0, {0, 0, 0}}, Case{1530, {1, 1, 30}}, Case{-90, {0, -1, -30}}}) {
        f.properties.m_endDuration = std::chrono::minutes(c.minutes);
        EXPECT_EQ(f.qml.endDuration(), c.parts) << c.minutes;
    }
    f.properties.m_endDuration = std::chrono::minutes(1530);
    EXPECT_EQ(f.qml.endDurationString(), QStringLiteral("1 DAYS 1 HOURS 30 MINS"));
    f.properties.m_endDuration = std::chrono::minutes(0);
    EXPECT_EQ(f.qml.endDurationString(), QStringLiteral("0 DAYS 0 HOURS 0 MINS"));

    f.properties.m_endDuration = std::chrono::minutes(77);
    f.qml.setEndDuration({1, 2});
    EXPECT_EQ(f.properties.m_endDuration.count(), 0);
    f.qml.setProperty("endDuration", QVariant::fromValue(QList<int>{0, 25, 0}));
    EXPECT_EQ(f.properties.m_endDuration.count(), 1500);
    EXPECT_EQ(f.qml.endDuration(), (QList<int>{1, 1, 0}));
}

TEST(TouchQmlEventPropertyModel, DayAndWeekSetsAsBitvectors)
{
    EventPropertyFixture f;
    f.properties.m_weeklyDays = Scheduling::DayFlags::Monday | Scheduling::DayFlags::Sunday;
    const QVariant days = f.qml.weeklyDays();
    EXPECT_EQ(QByteArray(days.typeName()), "bitvector");
    EXPECT_EQ(days.value<bitvector>(), bitsOf({1, 7}, 8));

    f.qml.setWeeklyDays(QVariant::fromValue(bitsOf({0, 2, 9}, 10)));
    EXPECT_EQ(f.properties.m_weeklyDays, Scheduling::DayFlags::Tuesday);
    f.qml.setWeeklyDays(QVariant(5));
    EXPECT_EQ(f.properties.m_weeklyDays, 0);

    f.properties.m_monthlyWeeks = 1 | 16;
    EXPECT_EQ(f.qml.monthlyWeeksStatus().value<bitvector>(), bitsOf({1, 5}, 6));
    f.qml.setMonthlyWeeksStatus(QVariant(3));
    EXPECT_EQ(f.properties.m_monthlyWeeks, 1 | 16);
    f.qml.setMonthlyWeeksStatus(QVariant::fromValue(bitsOf({0, 2}, 3)));
    EXPECT_EQ(f.properties.m_monthlyWeeks, 2);
}

TEST(TouchQmlEventPropertyModel, ChangesForwardValueThenText)
{
    EventPropertyFixture f;
    f.properties.m_eventEndType = Scheduling::EventEndType::Auto;
    EXPECT_EQ(f.qml.eventEndType(), Touch::V1::EventEndType::Invalid);

    QStringList order;
    QObject::connect(&f.qml, &QmlEventPropertyModel::eventEndTypeChanged,
                     [&order](Touch::V1::EventEndType type) {
                         order << QStringLiteral("type %1").arg(int(type));
                     });
    QObject::connect(&f.qml, &QmlEventPropertyModel::eventEndTypeStringChanged,
                     [&order](const QString& text) { order << text; });
    emit f.properties.signalsObject.eventEndTypeChanged(Scheduling::EventEndType::DateTime);
    EXPECT_EQ(order, QStringList({"type 2", "eventEndTypeString"}));

    QStringList days;
    QObject::connect(&f.qml, &QmlEventPropertyModel::weeklyDaysStringChanged,
                     [&days](const QString& text) { days << text; });
    QObject::connect(
        &f.qml, &QmlEventPropertyModel::weeklyDaysChanged,
        [&days](const QVariant& set) { days << QString::number(set.value<bitvector>().count()); });
    f.properties.m_weeklyDays = Scheduling::DayFlags::Monday | Scheduling::DayFlags::Tuesday;
    emit f.properties.signalsObject.recurrenceWeeklyDaysChanged(f.properties.m_weeklyDays);
    EXPECT_EQ(days, QStringList({"weeklyDaysString", "2"}));

    QSignalSpy date(&f.qml, &QmlEventPropertyModel::recurrenceEndDateChanged);
    emit f.properties.signalsObject.recurrenceEndDateChanged(QDate(2026, 5, 1));
    ASSERT_EQ(date.count(), 1);
    EXPECT_EQ(date.at(0).at(0).toDateTime(), QDateTime(QDate(2026, 5, 1), QTime(0, 0), Qt::UTC));
    QSignalSpy duration(&f.qml, &QmlEventPropertyModel::endDurationStringChanged);
    f.properties.m_endDuration = std::chrono::minutes(61);
    emit f.properties.signalsObject.endDurationChanged(std::chrono::minutes(61));
    ASSERT_EQ(duration.count(), 1);
    EXPECT_EQ(duration.at(0).at(0).toString(), QStringLiteral("0 DAYS 1 HOURS 1 MINS"));
}

} // namespace
