// Protocol, bus, universe-number, universe-set, node and remote-device texts, and the universe
// number patterns, checked against hand-made ranges and against Python's own regular
// expressions where python3 is installed.
#include "output/universe_display_texts.h"

#include "model/object_display_names.h"
#include "protocols/python_script.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

QBitArray bitsOf(std::initializer_list<int> numbers, int size = 80)
{
    QBitArray bits(size);
    for (const int n : numbers)
        bits.setBit(n);
    return bits;
}

TEST(OutputText, BusProtocolNames)
{
    struct Case
    {
        std::uint8_t protocol;
        std::uint8_t brand;
        const char* text;
    } const cases[] = {{0, 0, "None"},    {1, 0, "DMX"},           {2, 3, "Art-Net"},
                       {3, 0, "sACN"},    {3, 1, "sACN (Tarnel)"}, {3, 6, "sACN"},
                       {4, 0, "Unknown"}, {255, 1, "Unknown"}};
    for (const Case& c : cases)
        EXPECT_EQ(busProtocolName(c.protocol, c.brand), QString::fromLatin1(c.text))
            << int(c.protocol);
}

TEST(OutputText, UniverseNumberTexts)
{
    struct Case
    {
        std::uint16_t kind;
        std::uint32_t number;
        const char* text;
    } const cases[] = {
        {1, 0, "1"},     {2, 63, "64"},        {16, 0x1FFFF, "65536"},
        {16, 6, "7"},    {4, 0x0123, "1/2/3"}, {4, 0x7FFF, "127/15/15"},
        {4, 0, "0/0/0"}, {8, 3, ""},           {32, 0, ""},
        {64, 1, ""},     {3, 0, ""},           {1024, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(universeNumberText(c.kind, c.number), QString::fromLatin1(c.text))
            << c.kind << " " << c.number;
}

TEST(OutputText, UniverseSetTexts)
{
    struct Case
    {
        UniverseSet set;
        const char* text;
    } const cases[] = {
        {{16, bitsOf({0, 1, 2, 6})}, "sACN 1-3, 7"},
        {{16, bitsOf({79})}, "sACN 80"},
        {{16, bitsOf({0, 2, 3, 5, 6, 7})}, "sACN 1, 3-4, 6-8"},
        {{16, QBitArray(80)}, "sACN "},
        {{16, QBitArray()}, "sACN "},
        {{4, bitsOf({1, 2})}, "Art-Net 0/0/1, 0/0/2"},
        {{4, bitsOf({0x12, 0x123}, 0x200)}, "Art-Net 0/1/2, 1/2/3"},
        {{4, QBitArray(8)}, "Art-Net "},
        {{1, bitsOf({0})}, ""},
        {{8, bitsOf({0})}, ""},
        {{0, bitsOf({0})}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(universeSetText(c.set), QString::fromLatin1(c.text)) << c.text;
}

TEST(OutputText, NodeKeyTexts)
{
    EXPECT_EQ(nodeKeyText(NodeKey(101, QStringLiteral("A17")), 0), QStringLiteral("MUV 80 A17"));
    EXPECT_EQ(nodeKeyText(NodeKey(108, QStringLiteral("9")), 1), QStringLiteral("WKR-MUV 9"));
}

TEST(OutputText, DeviceKeyTexts)
{
    struct Case
    {
        std::uint8_t type;
        std::uint8_t number;
        std::uint8_t brand;
        bool anyWhenZero;
        bool capitalised;
        const char* text;
    } const cases[] = {
        {101, 0, 0, false, false, "MUV 80 number ???"},
        {101, 0, 0, true, true, "Any MUV 80"},
        {101, 0, 0, true, false, "any MUV 80"},
        {101, 2, 0, true, true, "MUV 80 number 2"},
        {111, 0, 0, false, false, "Tessaro Doder 5"},
        {111, 4, 5, false, false, "Orvest 5\" Touchscreen number 4"},
        {111, 0, 6, false, false, "Tessaro Doder 5"},
        {118, 0, 0, false, false, "WKQ 8"},
        {114, 0, 0, false, false, "MUV G4 number ???"},
        {100, 3, 0, false, false, "??? number 3"},
        {255, 0, 0, false, false, "??? number ???"},
        {255, 0, 0, true, true, "Any ???"},
        {108, 9, 1, false, false, "WKR-MUV number 9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(deviceKeyText(RDKey(c.type, c.number), c.brand, c.anyWhenZero, c.capitalised),
                  QString::fromUtf8(c.text))
            << int(c.type) << " " << int(c.number);
    EXPECT_EQ(deviceKeyText(RDKey(101, 5)), QStringLiteral("MUV 80 number 5"));
}

// The numbers from 0 to 70000 that the pattern of a kind accepts, as runs (first, last).
using Runs = std::vector<std::pair<int, int>>;

struct PatternCase
{
    std::uint16_t kind;
    Runs accepted;
};

const PatternCase patternCases[] = {
    {1, {{1, 63999}}}, {16, {{1, 63999}}}, {64, {{1, 63999}}}, {2, {{1, 64}}},
    {4, {{0, 32767}}}, {8, {{1, 65536}}},  {128, {{1, 20}}},   {256, {{1, 20}}},
};

// Typed lists and whether every pattern with numbers 1 to 20 accepts them.
struct ListCase
{
    const char* text;
    bool accepted;
};

const ListCase listCases[] = {
    {"1-4, 7,9", true}, {"1 - 4,7", true}, {"1,2,3", true},   {"3-1", true},
    {"1 ,2", true},     {"1 ", true},      {"1-4 ,7", false}, {"1, 2 - 3 , 4", false},
    {" 1", false},      {"1,", false},     {"-1", false},     {"1--2", false},
    {"1-2-3", false},   {"", false},       {"1;2", false},    {"1,,2", false},
    {"a", false},       {"1 2", false},    {"1,-2", false},   {"1-4, 7 - 9", true},
};

Runs runsOf(const std::vector<bool>& accepted)
{
    Runs runs;
    for (int n = 0; n < int(accepted.size()); ++n) {
        if (!accepted[std::size_t(n)])
            continue;
        if (!runs.empty() && runs.back().second == n - 1)
            runs.back().second = n;
        else
            runs.emplace_back(n, n);
    }
    return runs;
}

Runs qtRuns(const QString& pattern)
{
    const QRegularExpression expression(pattern);
    std::vector<bool> accepted(70001);
    for (int n = 0; n <= 70000; ++n)
        accepted[std::size_t(n)] = expression.match(QString::number(n)).hasMatch();
    return runsOf(accepted);
}

TEST(OutputText, NumberPatternsAcceptExactlyTheirRanges)
{
    for (const PatternCase& c : patternCases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(qtRuns(universeNumberPattern(c.kind)), c.accepted);
    }
    for (const std::uint16_t kind : {0, 3, 32, 512, 1024, 0xFFFF})
        EXPECT_EQ(universeNumberPattern(kind), QStringLiteral("*")) << kind;
}

TEST(OutputText, NumberPatternsOfListForms)
{
    for (const std::uint16_t kind : {1, 2, 4, 8, 16, 64, 128, 256}) {
        const QRegularExpression expression(universeNumberPattern(kind));
        for (const ListCase& c : listCases)
            EXPECT_EQ(expression.match(QString::fromLatin1(c.text)).hasMatch(), c.accepted)
                << kind << " '" << c.text << "'";
    }
    const QRegularExpression kinet(universeNumberPattern(8));
    EXPECT_TRUE(kinet.match(QStringLiteral("65536")).hasMatch());
    EXPECT_TRUE(kinet.match(QStringLiteral("1-65536, 70")).hasMatch());
    EXPECT_FALSE(kinet.match(QStringLiteral("1-65537")).hasMatch());
    const QRegularExpression artNet(universeNumberPattern(4));
    EXPECT_TRUE(artNet.match(QStringLiteral("0")).hasMatch());
    EXPECT_TRUE(artNet.match(QStringLiteral("0-32767")).hasMatch());
    EXPECT_FALSE(artNet.match(QStringLiteral("0, 32768")).hasMatch());
}

TEST(OutputText, NumberPatternsAreKeptForTheProcess)
{
    const QString first = universeNumberPattern(16);
    const QString second = universeNumberPattern(16);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(first.isSharedWith(second));
}

// Python's re.fullmatch over the same numbers and lists must agree with the hand-made ranges.
TEST(OutputText, NumberPatternsAgreeWithPython)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const char* script = R"(import re, sys
lines = sys.stdin.read().split("\n")
count = int(lines[0])
patterns = lines[1:1 + count]
samples = [s for s in lines[1 + count:] if s != "<end>"]
for p in patterns:
    runs = []
    for n in range(70001):
        if re.fullmatch(p, str(n)):
            if runs and runs[-1][1] == n - 1:
                runs[-1][1] = n
            else:
                runs.append([n, n])
    print(" ".join("%d-%d" % (a, b) for a, b in runs))
    print("".join("1" if re.fullmatch(p, s) else "0" for s in samples))
)";
    QStringList input;
    input << QString::number(std::size(patternCases));
    for (const PatternCase& c : patternCases)
        input << universeNumberPattern(c.kind);
    for (const ListCase& c : listCases)
        input << QString::fromLatin1(c.text);
    input << QStringLiteral("<end>");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(script)});
    ASSERT_TRUE(process.waitForStarted());
    process.write(input.join(QLatin1Char('\n')).toUtf8());
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 2 * int(std::size(patternCases)));
    QString expectedSamples;
    for (const ListCase& c : listCases)
        expectedSamples += c.accepted ? QLatin1Char('1') : QLatin1Char('0');
    for (std::size_t i = 0; i < std::size(patternCases); ++i) {
        const PatternCase& c = patternCases[i];
        SCOPED_TRACE(c.kind);
        QStringList runs;
        for (const auto& run : c.accepted)
            runs << QStringLiteral("%1-%2").arg(run.first).arg(run.second);
        EXPECT_EQ(lines[int(2 * i)], runs.join(QLatin1Char(' ')));
        EXPECT_EQ(lines[int(2 * i + 1)], expectedSamples);
    }
}

} // namespace
