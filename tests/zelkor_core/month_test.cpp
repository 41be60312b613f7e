// The 8-bit month: its length against Python's calendar module, its name and the meta-type.
#include "protocols/python_script.h"
#include "zelkor_core/month.h"

#include <QProcess>
#include <QStandardPaths>
#include <QVariant>
#include <gtest/gtest.h>

namespace month_test {

TEST(Month, LengthsAgreeWithPythonCalendar)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    // 2023 is a common year, 2024 a leap year.
    QProcess process;
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import calendar\n"
                                          "for y in (2023, 2024):\n"
                                          "    print(' '.join(str(calendar.monthrange(y, m)[1])"
                                          " for m in range(1, 13)))\n")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QStringList lines =
        QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (int leap = 0; leap < 2; ++leap) {
        const QStringList days = lines.at(leap).split(' ');
        ASSERT_EQ(days.size(), 12);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(Zelkor::daysInMonth(static_cast<Zelkor::Month>(m), leap == 1),
                      days.at(m).toInt())
                << m;
    }
}

TEST(Month, NoMonthHasNoLengthAndNoName)
{
    EXPECT_EQ(Zelkor::daysInMonth(Zelkor::NoMonth, false), -1);
    EXPECT_TRUE(Zelkor::monthName(Zelkor::NoMonth).isEmpty());
    EXPECT_TRUE(Zelkor::monthName(static_cast<Zelkor::Month>(200)).isEmpty());
    EXPECT_EQ(Zelkor::monthName(Zelkor::January), QStringLiteral("January"));
    EXPECT_EQ(Zelkor::monthName(Zelkor::December), QStringLiteral("December"));
    EXPECT_EQ(sizeof(Zelkor::Month), 1u);
}

TEST(Month, RegisteredUnderItsQualifiedName)
{
    Zelkor::registerMonthMetaType();
    EXPECT_EQ(QMetaType::type("Zelkor::Month"), qMetaTypeId<Zelkor::Month>());
    const QVariant v = QVariant::fromValue(Zelkor::October);
    EXPECT_EQ(v.value<Zelkor::Month>(), Zelkor::October);
}

} // namespace month_test
