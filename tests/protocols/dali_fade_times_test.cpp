// The DALI fade-time table and the code of a duration.
#include "protocols/dali_fade_times.h"
#include "protocols/python_script.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

TEST(DaliFadeTimes, SecondsAndRatesOfEveryCode)
{
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(1), 0.7f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(4), 2.0f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(7), 5.6f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(13), 45.2f);
    EXPECT_FLOAT_EQ(daliFadeTimeSeconds(15), 90.5f);
    EXPECT_EQ(daliFadeTimeSeconds(0), 0.0f);
    EXPECT_EQ(daliFadeTimeSeconds(16), 0.0f);
    EXPECT_FLOAT_EQ(Dali::fadeRate(1), 357.8f);
    EXPECT_FLOAT_EQ(Dali::fadeRate(15), 2.8f);
    EXPECT_EQ(Dali::fadeRate(-1), 0.0f);
}

TEST(DaliFadeTimes, CodeOfADuration)
{
    const struct
    {
        int centiseconds;
        int code;
    } cases[] = {{0, 0},   {69, 0},  {70, 1},  {99, 1},    {100, 2},   {199, 3},     {200, 4},
                 {279, 4}, {799, 7}, {800, 8}, {9049, 14}, {9050, 15}, {100000, 15}, {-5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(daliFadeTimeCode(c.centiseconds), c.code) << c.centiseconds;
}

TEST(DaliFadeTimes, SecondsFollowTheDaliCurve)
{
    for (int code = 1; code <= 15; ++code)
        EXPECT_NEAR(daliFadeTimeSeconds(code), 0.5 * std::sqrt(std::pow(2.0, code)), 0.1) << code;
}

// IEC 62386-102: fade time 0.5 * sqrt(2^n) s and fade rate 506 / sqrt(2^n) steps/s, to a tenth;
// the table keeps 5.6 s and 45.2 s for codes 7 and 13 and 3.9 steps/s for code 14, where the
// formula rounds up.
TEST(DaliFadeTimes, PythonAgreesWithTheFormulas)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const QString script = QStringLiteral("import math\n"
                                          "for n in range(1, 16):\n"
                                          "    s = math.sqrt(2 ** n)\n"
                                          "    print('%.1f %.1f' % (0.5 * s, 506 / s))\n");
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines = QString::fromLatin1(process.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 15);
    for (int code = 1; code <= 15; ++code) {
        const QStringList values = lines[code - 1].split(QLatin1Char(' '));
        const float seconds = code == 7 ? 5.6f : code == 13 ? 45.2f : values[0].toFloat();
        EXPECT_FLOAT_EQ(daliFadeTimeSeconds(code), seconds) << code;
        const float rate = code == 14 ? 3.9f : values[1].toFloat();
        EXPECT_FLOAT_EQ(Dali::fadeRate(code), rate) << code;
    }
    EXPECT_EQ(lines[6].split(QLatin1Char(' '))[0], QStringLiteral("5.7"));
    EXPECT_EQ(lines[12].split(QLatin1Char(' '))[0], QStringLiteral("45.3"));
    EXPECT_EQ(lines[13].split(QLatin1Char(' '))[1], QStringLiteral("4.0"));
}
