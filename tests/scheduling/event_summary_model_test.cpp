// The event summary lines: the sun-event, duration, list and recurrence wordings, the rows and
// roles of the model, and which rows a format change signals. Texts are checked in their
// source forms (no translator is installed); dates and times through explicit formats, except
// in the locale test, which runs as its own ctest entry under en_GB.
#include "scheduling/event/event_summary_model.h"

#include "scheduling/event/recurrence_flags.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QSignalSpy>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using namespace Scheduling;

// Describes whatever the test puts into it.
class FixedSummaryModel : public EventSummaryModel
{
public:
    FixedSummaryModel()
    {
        setDateFormat(QStringLiteral("yyyy-MM-dd"));
        setTimeFormat(QStringLiteral("HH:mm"));
    }

    Extent extentValue;
    RecurrencePattern patternValue;
    RecurrenceEnd endValue;
    QString task = QStringLiteral("Scene 1");
    bool valid = true;

    QString value(EventSummaryProperty property) const
    {
        return data(index(int(property)), ValueRole).toString();
    }

protected:
    Extent extent() const override { return extentValue; }
    RecurrencePattern pattern() const override { return patternValue; }
    RecurrenceEnd end() const override { return endValue; }
    QString taskText() const override { return task; }
    QString autoEndText() const override { return QStringLiteral("when the next one starts"); }
    bool isValid() const override { return valid; }
};

const QDate june3(2025, 6, 3);

QString day(int number)
{
    return QLocale::system().dayName(number);
}

RecurrenceEnd countEnd(int count)
{
    RecurrenceEnd end;
    end.setType(RecurrenceEndType::Count);
    end.setCount(count);
    return end;
}

RecurrenceEnd dateEnd(const QDate& date)
{
    RecurrenceEnd end;
    end.setType(RecurrenceEndType::Date);
    end.setEndDate(date);
    return end;
}

TEST(EventSummaryModelTest, SunEventTexts)
{
    const FixedSummaryModel model;
    struct Case
    {
        QDate date;
        std::int64_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {june3, -90, "2025-06-03, 1 minute(s) before sunset"},
        {june3, 59, "2025-06-03 at sunset"},
        {june3, -59, "2025-06-03 at sunset"},
        {june3, 60, "2025-06-03, 1 minute(s) after sunset"},
        {june3, 7260, "2025-06-03, 121 minute(s) after sunset"},
        {QDate(), -60, "1 minute(s) before sunset"},
        {QDate(), -119, "1 minute(s) before sunset"},
        {QDate(), 0, "At sunset"},
        {QDate(), 180, "3 minute(s) after sunset"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model.sunEventText(c.date, AstroTime(AstroType::Sunset, c.offset)),
                  QString::fromLatin1(c.expected))
            << c.offset;
    }
    EXPECT_EQ(model.sunEventText(june3, AstroTime(AstroType::NauticalDawn, 0)),
              "2025-06-03 at nautical dawn");
}

TEST(EventSummaryModelTest, DurationAndListTexts)
{
    EXPECT_EQ(EventSummaryModel::durationText(90061),
              "After 1 day(s), 1 hour(s), 1 minute(s) and 1 second(s)");
    EXPECT_EQ(EventSummaryModel::durationText(3600), "After 1 hour(s)");
    EXPECT_EQ(EventSummaryModel::durationText(2 * 86400 + 120), "After 2 day(s) and 2 minute(s)");
    EXPECT_EQ(EventSummaryModel::durationText(0), "After ");

    EXPECT_EQ(EventSummaryModel::joinList({}), "");
    EXPECT_EQ(EventSummaryModel::joinList({"a"}), "a");
    EXPECT_EQ(EventSummaryModel::joinList({"a", "b"}), "a and b");
    EXPECT_EQ(EventSummaryModel::joinList({"a", "b", "c"}), "a, b and c");
    // An item's own place markers are not filled again.
    EXPECT_EQ(EventSummaryModel::joinList({"%2", "%1"}), "%2 and %1");

    EXPECT_EQ(EventSummaryModel::dayListText(DayFlags::Sunday | DayFlags::Monday),
              day(1) + " and " + day(7));
    EXPECT_EQ(
        EventSummaryModel::weekListText(WeekFlags::First | WeekFlags::Third | WeekFlags::Last),
        "First, Third and Last");
    EXPECT_EQ(EventSummaryModel::weekListText(0), "");
}

TEST(EventSummaryModelTest, DateTimeAndTaskTexts)
{
    const FixedSummaryModel model;
    EXPECT_EQ(model.dateTimeText(june3, QTime(21, 5)), "2025-06-03 at 21:05");
    EXPECT_EQ(model.dateTimeText(QDate(), QTime(21, 5)), "21:05");
    EXPECT_EQ(model.dateTimeText(june3, QTime()), "2025-06-03");
    EXPECT_EQ(model.dateTimeText(QDate(), QTime()), "");

    EXPECT_EQ(EventSummaryModel::taskText("", "Hall"), "Data unavailable");
    EXPECT_EQ(EventSummaryModel::taskText("Warm", "Hall"), "Activate Warm in Hall");
    EXPECT_EQ(EventSummaryModel::taskText("Warm", ""), "Warm");

    EXPECT_EQ(model.endValueText(dateEnd(QDate(2025, 7, 1))), "2025-07-01");
    EXPECT_EQ(model.endValueText(countEnd(4)), "4 recurrence(s)");
    EXPECT_EQ(model.endValueText(RecurrenceEnd()), "");
}

TEST(EventSummaryModelTest, RecurrenceTexts)
{
    RecurrencePattern none;
    RecurrencePattern daily;
    daily.makeDaily(3);
    RecurrencePattern noInterval;
    noInterval.makeDaily(0);
    RecurrencePattern weekly;
    weekly.makeWeekly(DayFlags::Monday | DayFlags::Wednesday | DayFlags::Friday);
    RecurrencePattern lastFriday;
    lastFriday.makeMonthlyOnWeekDay(WeekFlags::Last, DayFlags::Friday);
    RecurrencePattern onDate;
    onDate.makeMonthlyOnDate(31);
    RecurrencePattern yearly;
    yearly.makeYearly();
    RecurrencePattern ofMonths;
    ofMonths.makeYearlyOnDateOfMonths(1, 5, 1);

    const QString mwf = day(1) + ", " + day(3) + " and " + day(5);
    struct Case
    {
        RecurrencePattern pattern;
        RecurrenceEnd end;
        QString expected;
    };
    const Case cases[] = {
        {none, countEnd(3), "No recurrence"},
        {noInterval, RecurrenceEnd(), ""},
        {daily, RecurrenceEnd(), "Every 3 day(s)"},
        {daily, countEnd(5), "Every 3 day(s), stopping after 5 recurrence(s)"},
        {daily, dateEnd(QDate(2025, 7, 1)), "Every 3 day(s) until 2025-07-01"},
        {weekly, RecurrenceEnd(), "Every " + mwf},
        {weekly, countEnd(2), "Every " + mwf + ", stopping after 2 recurrence(s)"},
        {lastFriday, countEnd(4),
         "On the Last " + day(5) + " of every month, stopping after 4 recurrence(s)"},
        {lastFriday, RecurrenceEnd(), "On the Last " + day(5) + " of every month"},
        {onDate, dateEnd(QDate(2026, 1, 31)), "On day 31 of every month until 2026-01-31"},
        {yearly, RecurrenceEnd(), "Every year"},
        {yearly, countEnd(1), "Every year, stopping after 1 recurrence(s)"},
        {ofMonths, RecurrenceEnd(), ""},
    };
    for (const Case& c : cases) {
        FixedSummaryModel model;
        model.patternValue = c.pattern;
        model.endValue = c.end;
        EXPECT_EQ(model.value(EventSummaryProperty::Recurrence), c.expected)
            << c.expected.toStdString();
    }
}

TEST(EventSummaryModelTest, StartAndEndRows)
{
    FixedSummaryModel model;
    model.extentValue.setStartDate(june3);
    model.extentValue.setStartTime(QTime(20, 0));
    model.extentValue.setDuration(5400);
    EXPECT_EQ(model.value(EventSummaryProperty::Start), "2025-06-03 at 20:00");
    EXPECT_EQ(model.value(EventSummaryProperty::End), "After 1 hour(s) and 30 minute(s)");

    model.extentValue.setStartAstroTime(AstroTime(AstroType::Sunset, -90));
    model.extentValue.setEndDateTime(QDateTime(QDate(2025, 6, 4), QTime(1, 30), Qt::UTC));
    EXPECT_EQ(model.value(EventSummaryProperty::Start), "2025-06-03, 1 minute(s) before sunset");
    EXPECT_EQ(model.value(EventSummaryProperty::End), "2025-06-04 at 01:30");

    model.extentValue.setEndAstroTime(AstroTime(AstroType::Sunrise, 600));
    EXPECT_EQ(model.value(EventSummaryProperty::End), "2025-06-04, 10 minute(s) after sunrise");

    model.extentValue = Extent();
    model.extentValue.setStartDate(june3);
    EXPECT_EQ(model.value(EventSummaryProperty::End), "when the next one starts");
}

TEST(EventSummaryModelTest, RowsAndRoles)
{
    FixedSummaryModel model;
    model.task = QStringLiteral("Activate Warm in Hall");
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.rowCount(model.index(0)), 0);

    const QModelIndex task = model.index(0);
    EXPECT_EQ(model.data(task, Qt::DisplayRole).toString(), "Task: Activate Warm in Hall");
    EXPECT_EQ(model.data(task, 256).value<EventSummaryProperty>(), EventSummaryProperty::Task);
    EXPECT_EQ(model.data(task, 257).toString(), "Task");
    EXPECT_EQ(model.data(task, 258).toString(), "Activate Warm in Hall");
    EXPECT_FALSE(model.data(task, 259).isValid());
    EXPECT_FALSE(model.data(task, Qt::ToolTipRole).isValid());
    EXPECT_EQ(model.data(model.index(3), 257).toString(), "Recurrence");
    EXPECT_EQ(model.propertyOf(model.index(2)), EventSummaryProperty::End);
    EXPECT_FALSE(model.data(model.index(4), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), Qt::DisplayRole).isValid());

    model.valid = false;
    EXPECT_FALSE(model.data(task, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(task, 256).isValid());

    EXPECT_EQ(eventSummaryPropertyName(EventSummaryProperty::Start), "Start");
    EXPECT_EQ(eventSummaryPropertyName(EventSummaryProperty::End), "End");
    EXPECT_EQ(eventSummaryPropertyName(static_cast<EventSummaryProperty>(4)), "");
}

// The rows a format change signals: start and end, and the recurrence row only while it shows
// an until-date.
TEST(EventSummaryModelTest, FormatChangesSignalTheRowsThatShowThem)
{
    struct Case
    {
        RecurrenceEnd end;
        bool valid;
        bool dateFormat;
        int lastRow; // -1: no signal
    };
    const Case cases[] = {
        {countEnd(3), true, true, 2},
        {dateEnd(QDate(2025, 7, 1)), true, true, 3},
        {RecurrenceEnd(), true, true, 2},
        {dateEnd(QDate(2025, 7, 1)), true, false, 2},
        {dateEnd(QDate(2025, 7, 1)), false, true, -1},
    };
    for (const Case& c : cases) {
        FixedSummaryModel model;
        model.endValue = c.end;
        model.valid = c.valid;
        QSignalSpy spy(&model, &QAbstractItemModel::dataChanged);
        if (c.dateFormat) {
            model.setDateFormat(QStringLiteral("dd.MM.yyyy"));
            model.setDateFormat(QStringLiteral("dd.MM.yyyy"));
        } else {
            model.setTimeFormat(QStringLiteral("hh:mm ap"));
            model.setTimeFormat(QStringLiteral("hh:mm ap"));
        }
        if (c.lastRow < 0) {
            EXPECT_EQ(spy.count(), 0);
            continue;
        }
        ASSERT_EQ(spy.count(), 1) << c.lastRow;
        EXPECT_EQ(spy[0][0].toModelIndex().row(), 1);
        EXPECT_EQ(spy[0][1].toModelIndex().row(), c.lastRow);
        EXPECT_EQ(spy[0][2].value<QVector<int>>(), (QVector<int>{0, 258}));
    }
}

// The plural forms of the application's English translation.
TEST(EventSummaryModelTest, PluralFormsOfTheTranslation)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lang.en_GB.qm"))));
    QCoreApplication::installTranslator(&translator);
    FixedSummaryModel model;
    EXPECT_EQ(EventSummaryModel::durationText(90061), "After 1 day, 1 hour, 1 minute and 1 second");
    EXPECT_EQ(EventSummaryModel::durationText(2 * 86400 + 7200 + 180 + 4),
              "After 2 days, 2 hours, 3 minutes and 4 seconds");
    EXPECT_EQ(model.sunEventText(june3, AstroTime(AstroType::Sunset, -90)),
              "2025-06-03, 1 minute before sunset");
    EXPECT_EQ(model.sunEventText(QDate(), AstroTime(AstroType::Sunrise, 600)),
              "10 minutes after sunrise");
    model.patternValue.makeDaily(1);
    model.endValue = countEnd(1);
    EXPECT_EQ(model.value(EventSummaryProperty::Recurrence),
              "Every day, stopping after 1 recurrence");
    model.patternValue.makeDaily(2);
    model.endValue = countEnd(3);
    EXPECT_EQ(model.value(EventSummaryProperty::Recurrence),
              "Every 2 days, stopping after 3 recurrences");
    QCoreApplication::removeTranslator(&translator);
}

// Default formats follow the system locale; runs as its own ctest entry with LC_ALL=en_GB.
TEST(EventSummaryLocaleTest, SystemLocaleFormatsAndDayNames)
{
    if (QLocale::system().name() != QLatin1String("en_GB"))
        GTEST_SKIP() << "runs as its own ctest entry under en_GB";
    FixedSummaryModel model;
    model.setDateFormat(QString());
    model.setTimeFormat(QString());
    EXPECT_EQ(model.dateText(june3), "03/06/2025");
    EXPECT_EQ(model.timeText(QTime(21, 5)), "21:05");
    EXPECT_EQ(model.dateTimeText(june3, QTime(21, 5)), "03/06/2025 at 21:05");
    EXPECT_EQ(
        EventSummaryModel::dayListText(DayFlags::Monday | DayFlags::Wednesday | DayFlags::Friday),
        "Monday, Wednesday and Friday");
    model.patternValue.makeMonthlyOnWeekDay(WeekFlags::Last, DayFlags::Friday);
    model.endValue = dateEnd(QDate(2025, 12, 31));
    EXPECT_EQ(model.value(EventSummaryProperty::Recurrence),
              "On the Last Friday of every month until 31/12/2025");
}

} // namespace
