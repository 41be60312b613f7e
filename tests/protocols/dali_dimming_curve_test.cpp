// The DALI dimming-curve conversion, checked against the logarithmic curve computed by python3.
#include "protocols/dali_dimming_curve.h"
#include "protocols/python_script.h"

#include "zelkor_core/print_capture.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

TEST(DaliDimmingCurveTest, LinearLevels)
{
    const struct
    {
        int level;
        int arcPower;
    } cases[] = {{0, 0},     {1, 51},    {2, 77},    {3, 91},    {4, 102},   {5, 110},
                 {6, 117},   {7, 122},   {8, 127},   {9, 132},   {10, 136},  {128, 229},
                 {240, 252}, {245, 253}, {250, 253}, {251, 254}, {254, 254}, {255, 254}};
    for (const auto& c : cases)
        EXPECT_EQ(Dali::convertLevel(std::uint8_t(c.level), 1), c.arcPower) << c.level;
}

TEST(DaliDimmingCurveTest, NativeLevelsPassUnchanged)
{
    for (int level = 0; level < 256; ++level)
        EXPECT_EQ(Dali::convertLevel(std::uint8_t(level), 0), level);
}

TEST(DaliDimmingCurveTest, UnknownCurveIsReportedAndPassesTheLevel)
{
    PrintCapture capture;
    EXPECT_EQ(Dali::convertLevel(77, 2), 77);
    EXPECT_EQ(Dali::convertLevel(200, 255), 200);
    const std::vector<std::string> texts = PrintCapture::texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Error Unhandled DimmingCurve conversion at line ", 0), 0u)
        << texts[0];
    EXPECT_NE(texts[0].find(" in file dali\n"), std::string::npos) << texts[0];
}

TEST(DaliDimmingCurveTest, PythonAgreesWithTheWholeTable)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const QString script = QStringLiteral(
        "import math\n"
        "print(0)\n"
        "for x in range(1, 256):\n"
        "    print(min(254, int(math.floor(1 + (253 / 3) * (math.log10(100 * x / 254) + 1) "
        "+ 0.5))))\n");
    QProcess process;
    process.start(python, QStringList{QStringLiteral("-c"), script});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList levels = QString::fromLatin1(process.readAllStandardOutput())
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(levels.size(), 256);
    for (int x = 0; x < 256; ++x)
        EXPECT_EQ(Dali::convertLevel(std::uint8_t(x), 1), levels[x].toInt()) << x;
}
