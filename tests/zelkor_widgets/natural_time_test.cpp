// Natural time texts: the accepted forms and their milliseconds, frames, clock times, bounds,
// and the edit widget's typing, canonical texts and silent setters.
#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/input/natural_time_validator.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace natural_time_test {

struct TimeCase
{
    const char* text;
    millisecs expected;
};

QValidator::State check(const NaturalTimeValidator& validator, const char* text)
{
    QString input = QString::fromLatin1(text);
    int position = input.size();
    return validator.validate(input, position);
}

TEST(NaturalTimeValidator, DurationFormsAndTheirMilliseconds)
{
    NaturalTimeValidator validator(true);
    const TimeCase cases[] = {
        {"1:30", 90000},
        {"1:02:03", 3723000},
        {"1:02:", 3720000},
        {"130", 90000},
        {"90", 90000},
        {"13000", 5400000},
        {"1.5h", 5400000},
        {"90m", 5400000},
        {"1h30m", 5400000},
        {"45s", 45000},
        {"2.5s", 2500},
        {"1m30", 90000},
        {"1.5", 1500},
        {"1.234s", 1230},
        {"1.234", 1230},
        {".5", 500},
        {".05", 50},
        {".25", 250},
        {"", 0},
        {"1:00:00.5", 3600500},
        {"2h", 7200000},
        {"0.5m", 30000},
        {"1h5", 3605000},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check(validator, c.text), QValidator::Acceptable);
        EXPECT_EQ(validator.time(), c.expected);
        EXPECT_EQ(validator.parse(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(NaturalTimeValidator, UnknownTextsAreRefused)
{
    NaturalTimeValidator validator(true);
    validator.setAllowClockTimes(true);
    for (const char* text : {"abc", "1PM", "1:30x", "-5", "1,5", "1h1h", "13pm"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(check(validator, text), QValidator::Invalid);
    }
}

TEST(NaturalTimeValidator, ClockTimesWhenAllowed)
{
    NaturalTimeValidator validator(true);
    EXPECT_EQ(check(validator, "12am"), QValidator::Invalid);
    validator.setAllowClockTimes(true);
    const TimeCase cases[] = {
        {"12am", 0},       {"12pm", 43200000},    {"1.30pm", 48600000},  {"1:30:15.5pm", 48615500},
        {"9am", 32400000}, {"11:59pm", 86340000}, {"1:00.25am", 3600250}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check(validator, c.text), QValidator::Acceptable);
        EXPECT_EQ(validator.time(), c.expected);
    }
    // Durations stay acceptable beside clock times.
    EXPECT_EQ(check(validator, "1:30"), QValidator::Acceptable);
    EXPECT_EQ(validator.time(), 90000);
}

TEST(NaturalTimeValidator, FractionsAreFramesAtAFrameRate)
{
    NaturalTimeValidator validator(true);
    validator.setFrameRate(25);
    const TimeCase cases[] = {{"1.13", 1520}, {"1.40", 1960}, {"1.5", 1200}, {"0.24", 960}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validator.parse(QString::fromLatin1(c.text)), c.expected);
    }
    QString text = QStringLiteral("1.40");
    validator.fixup(text);
    EXPECT_EQ(text, QStringLiteral("00:00:01.24"));
}

TEST(NaturalTimeValidator, HugeTimesStopAtTheLargestTime)
{
    NaturalTimeValidator validator(true);
    const TimeCase cases[] = {{"1000h", 2147483646},
                              {"99999999", 2147483646},
                              {"596h", 2145600000},
                              {"597h", 2147483646},
                              {"99999999999999999999999:00", 2147483646},
                              {"9999999999999999999999999s", 2147483646},
                              {"1e300h", 0}};
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(validator.parse(QString::fromLatin1(c.text)), c.expected);
    }
    EXPECT_LT(NaturalTimeValidator::largestTime, NaturalTimeEditWidget::noTime);
}

TEST(NaturalTimeEditWidget, CanonicalTexts)
{
    NaturalTimeEditWidget widget;
    const std::pair<millisecs, const char*> cases[] = {
        {0, "0.00"}, {1500, "1.50"}, {61000, "1:01.00"}, {3600000, "1:00:00.00"}};
    for (const auto& c : cases) {
        widget.setTime(c.first);
        EXPECT_EQ(widget.text(), QString::fromLatin1(c.second));
    }
    widget.setFrameRate(25);
    widget.setTime(1960);
    EXPECT_EQ(widget.text(), QStringLiteral("00:00:01.24"));
}

TEST(NaturalTimeEditWidget, SettersAndClearNeverEmit)
{
    NaturalTimeEditWidget widget(2500, 2);
    QSignalSpy changes(&widget, &NaturalTimeEditWidget::timeChanged);
    widget.setTime(4000);
    widget.clear();
    EXPECT_TRUE(widget.text().isEmpty());
    EXPECT_EQ(widget.time(), NaturalTimeEditWidget::noTime);
    widget.setTime(1500);
    EXPECT_EQ(widget.text(), QStringLiteral("1.50"));
    widget.setText(QStringLiteral("99"));
    EXPECT_EQ(widget.text(), QStringLiteral("1.50"));
    EXPECT_EQ(changes.count(), 0);
}

TEST(NaturalTimeEditWidget, TypingReportsNewTimesAndEndsCanonical)
{
    NaturalTimeEditWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    widget.setFocus();
    widget.selectAll();
    QSignalSpy changes(&widget, &NaturalTimeEditWidget::timeChanged);
    QTest::keyClicks(&widget, QStringLiteral("1:30"));
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last()[0].toInt(), 90000);
    EXPECT_EQ(widget.time(), 90000);
    // While typing, setTime leaves the text alone.
    widget.setTime(5000);
    EXPECT_EQ(widget.text(), QStringLiteral("1:30"));
    QTest::keyClick(&widget, Qt::Key_Return);
    EXPECT_EQ(widget.text(), QStringLiteral("5.00"));

    // Typing the same value again emits nothing.
    widget.selectAll();
    changes.clear();
    QTest::keyClicks(&widget, QStringLiteral("5"));
    EXPECT_EQ(changes.count(), 0);
    // A refused key leaves text and time as they were.
    QTest::keyClicks(&widget, QStringLiteral("x"));
    EXPECT_EQ(widget.text(), QStringLiteral("5"));
    EXPECT_EQ(widget.time(), 5000);
}

} // namespace natural_time_test
