#include "touch/models/calendar_item.h"
#include "touch/qml_calendar_item.h"
#include "touch/qml_date_list_model.h"
#include "touch/qml_edit_event_models_and_constants.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace V1 = Touch::V1;

namespace {

QAbstractItemModel* modelOf(QObject* object)
{
    return qobject_cast<QAbstractItemModel*>(object);
}

QDateTime utcMidnight(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0), Qt::UTC);
}

TEST(TouchQmlEditEventModels, OfferTheChoicesWithValuesAndTexts)
{
    const V1::QmlEditEventModelsAndConstants choices;
    struct Case
    {
        const char* property;
        int rows;
        int row;
        int value;
        QString text;
        const char* valueType;
    };
    const Case cases[] = {
        {"recurrenceTypeModel", 6, 5, 5, "Yearly", "Touch::V1::RecurrenceType"},
        {"recurrenceTypeModel", 6, 0, 0, "Once", "Touch::V1::RecurrenceType"},
        {"recurrenceEndTypeModel", 3, 1, 1, "Number of times", "Touch::V1::RecurrenceEndType"},
        {"timeTypeModel", 2, 1, 1, "Astronomical", "Touch::V1::TimeType"},
        {"astroTypeModel", 6, 2, 2, "Sunrise", "Touch::V1::AstroType"},
        {"eventEndTypeModel", 3, 0, 1, "Duration", "Touch::V1::EventEndType"},
        {"eventEndTypeModel", 3, 2, 3, "Astronomical Event", "Touch::V1::EventEndType"},
        {"weeklyDaysTypeModel", 7, 0, 1, QLocale().dayName(1, QLocale::LongFormat),
         "Touch::V1::DayFlag"},
        {"weeklyDaysTypeModel", 7, 6, 7, QLocale().dayName(7, QLocale::LongFormat),
         "Touch::V1::DayFlag"},
        {"monthlyWeeksTypeModel", 5, 4, 5, "Last", "Touch::V1::WeekFlag"},
    };
    for (const Case& c : cases) {
        QAbstractItemModel* model = modelOf(choices.property(c.property).value<QObject*>());
        ASSERT_NE(model, nullptr) << c.property;
        QAbstractItemModelTester tester(model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_EQ(model->rowCount(), c.rows) << c.property;
        const QModelIndex index = model->index(c.row, 0);
        const QVariant value = model->data(index, 256);
        EXPECT_STREQ(value.typeName(), c.valueType) << c.property;
        EXPECT_EQ(value.toInt(), c.value) << c.property;
        EXPECT_EQ(model->data(index, Qt::DisplayRole).toString(), c.text) << c.property;
        EXPECT_FALSE(model->data(index, 257).isValid()) << c.property;
        EXPECT_FALSE(model->data(model->index(c.rows, 0), 256).isValid()) << c.property;
        EXPECT_EQ(model->roleNames().value(256), "value") << c.property;
    }
    EXPECT_EQ(choices.property("maxAstroOffset").toInt(), 240);
}

TEST(TouchQmlDateListModel, ListsTheDaysBeforeTheEnd)
{
    V1::QmlDateListModel dates;
    QAbstractItemModelTester tester(&dates, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(dates.rowCount(), 0);
    EXPECT_EQ(dates.roleNames().value(256), "date");

    dates.setDateRange(utcMidnight(2026, 3, 1), utcMidnight(2026, 3, 4));
    ASSERT_EQ(dates.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        const QDateTime date = dates.data(dates.index(row, 0), 256).toDateTime();
        EXPECT_EQ(date, utcMidnight(2026, 3, 1 + row));
        EXPECT_EQ(date.timeSpec(), Qt::UTC);
    }
    EXPECT_EQ(dates.data(dates.index(0, 0), Qt::DisplayRole).toString(), "1 March 2026");

    // Equal dates, an end before the start and null dates give no rows.
    for (const auto& [start, end] :
         {std::pair{utcMidnight(2026, 3, 4), utcMidnight(2026, 3, 4)},
          std::pair{utcMidnight(2026, 3, 4), utcMidnight(2026, 3, 1)},
          std::pair{QDateTime(), utcMidnight(2026, 3, 1)}, std::pair{QDateTime(), QDateTime()}}) {
        dates.setDateRange(start, end);
        EXPECT_EQ(dates.rowCount(), 0) << start.toString().toStdString();
    }

    QStringListModel other({"a", "b"});
    dates.setSourceModel(&other);
    EXPECT_NE(dates.sourceModel(), &other);
}

TEST(TouchQmlCalendarItem, GivesTheCalendarInQmlDates)
{
    V1::QmlCalendarItem calendar;
    EXPECT_EQ(calendar.property("columns").toInt(), 7);
    EXPECT_EQ(calendar.property("maxRows").toInt(), 6);
    EXPECT_EQ(calendar.property("dayNames").toStringList().size(), 7);

    QSignalSpy titles(&calendar, &V1::QmlCalendarItem::titleTextChanged);
    QSignalSpy layouts(&calendar, &V1::QmlCalendarItem::layoutChanged);
    calendar.calendar().daysLayout().setMonthAndYear(Zelkor::February, 2026);
    EXPECT_EQ(calendar.property("title").toString(), "February 2026");
    const int februaryRows = calendar.property("rows").toInt();
    EXPECT_GE(februaryRows, 4);
    calendar.showNextMonth();
    EXPECT_EQ(calendar.property("title").toString(), "March 2026");
    // March 2026 runs from a Sunday over 31 days: one week row more whatever the first day.
    EXPECT_EQ(calendar.property("rows").toInt(), februaryRows + 1);
    EXPECT_EQ(calendar.property("columns").toInt(), 7);
    EXPECT_EQ(calendar.property("maxRows").toInt(), 6);
    EXPECT_GE(titles.count(), 2);
    EXPECT_GE(layouts.count(), 2);

    // 00:30 on 3 March one hour east of UTC is 2 March in UTC.
    QSignalSpy selections(&calendar, &V1::QmlCalendarItem::selectedDateChanged);
    calendar.setProperty("selectedDate",
                         QDateTime(QDate(2026, 3, 3), QTime(0, 30), QTimeZone(3600)));
    EXPECT_EQ(calendar.calendar().selectedDate(), QDate(2026, 3, 2));
    EXPECT_EQ(calendar.property("selectedDate").toDateTime(), utcMidnight(2026, 3, 2));
    EXPECT_EQ(selections.count(), 1);

    auto* days = modelOf(calendar.property("daysModel").value<QObject*>());
    ASSERT_NE(days, nullptr);
    QAbstractItemModelTester tester(days, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(days->rowCount(), calendar.property("rows").toInt() * 7);
    const QHash<int, QByteArray> names = days->roleNames();
    EXPECT_EQ(names.value(256), "dayDate");
    EXPECT_EQ(names.value(257), "isSelected");
    EXPECT_EQ(names.value(258), "isToday");
    int selected = 0;
    for (int row = 0; row < days->rowCount(); ++row) {
        const QModelIndex cell = days->index(row, 0);
        const QDateTime date = days->data(cell, 256).toDateTime();
        EXPECT_EQ(date.timeSpec(), Qt::UTC);
        EXPECT_EQ(date.time(), QTime(0, 0));
        if (days->data(cell, 257).toBool()) {
            ++selected;
            EXPECT_EQ(date, utcMidnight(2026, 3, 2));
            EXPECT_EQ(days->data(cell, Qt::DisplayRole).toString(), "2");
        }
    }
    EXPECT_EQ(selected, 1);
}

} // namespace
