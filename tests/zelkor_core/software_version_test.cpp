#include "zelkor_core/software_version.h"

#include "support/quoted_text.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char* text;
    SoftwareVersion expected;
};

// Names the case in the test's name by its text.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    printQuoted(c.text, os);
}

class SoftwareVersionParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(SoftwareVersionParse, GivesTheFourBytes)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(SoftwareVersion::parse(QString::fromLatin1(c.text)), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SoftwareVersionParse,
    ::testing::Values(ParseCase{"1.2", {1, 2, 0, 0}}, ParseCase{"1.2.3", {1, 2, 3, 0}},
                      ParseCase{"1.2.3 RC2", {1, 2, 3, 0x42}},
                      ParseCase{"1.2.3.RC2", {1, 2, 3, 0x42}},
                      ParseCase{"2.0.3 BETA4", {2, 0, 3, 0x84}},
                      ParseCase{"2.0 DEBUG1", {2, 0, 0, 0xC1}},
                      ParseCase{"1.2.3-RC2", {0, 0, 0, 0}}, ParseCase{"1.2.3 rc2", {0, 0, 0, 0}},
                      ParseCase{"1", {0, 0, 0, 0}}, ParseCase{" 1.2", {0, 0, 0, 0}},
                      ParseCase{"1.2.3 RC", {0, 0, 0, 0}}, ParseCase{"", {0, 0, 0, 0}},
                      // Numbers are cut to their low byte; a release number of 64 or more
                      // spills into the kind bits.
                      ParseCase{"257.2.3", {1, 2, 3, 0}}, ParseCase{"1.2.3 RC65", {1, 2, 3, 0x41}},
                      ParseCase{"1.2.3 RC200", {1, 2, 3, 0xC8}},
                      // Numbers too long for 64 bits are cut the same way (2^64 + 1).
                      ParseCase{"18446744073709551617.2", {1, 2, 0, 0}},
                      ParseCase{"1.2.3 RC18446744073709551617", {1, 2, 3, 0x41}}));

TEST(SoftwareVersion, TextForms)
{
    const SoftwareVersion beta(2, 0, 3, 0x84);
    EXPECT_EQ(SoftwareVersion::toStdString(beta, false), "2.0.3 BETA4");
    EXPECT_EQ(SoftwareVersion::toStdString(beta, true), "2.0.3.BETA4");
    EXPECT_EQ(SoftwareVersion::toString(beta, true), QStringLiteral("2.0.3.BETA4"));
    EXPECT_EQ(SoftwareVersion::toString({2, 1, 0, 0x42}, true), QStringLiteral("2.1.0.RC2"));
    EXPECT_EQ(SoftwareVersion::toString({1, 2, 3, 0x40}, false), QStringLiteral("1.2.3 RC0"));
    EXPECT_EQ(SoftwareVersion::toString({1, 2, 3, 0x3F}, false), QStringLiteral("1.2.3"));
    EXPECT_EQ(SoftwareVersion::toString({255, 0, 9, 0xFF}, false),
              QStringLiteral("255.0.9 DEBUG63"));
}

TEST(SoftwareVersion, ReleaseKindNames)
{
    EXPECT_EQ(SoftwareVersion::releaseKindName(0x40, true), QStringLiteral("RC"));
    EXPECT_EQ(SoftwareVersion::releaseKindName(0x40, false), QStringLiteral("RC"));
    EXPECT_EQ(SoftwareVersion::releaseKindName(0x80, true), QStringLiteral("BETA"));
    EXPECT_EQ(SoftwareVersion::releaseKindName(0x80, false), QStringLiteral("B"));
    EXPECT_EQ(SoftwareVersion::releaseKindName(0xC0, true), QStringLiteral("DEBUG"));
    EXPECT_EQ(SoftwareVersion::releaseKindName(0xC0, false), QStringLiteral("D"));
    EXPECT_TRUE(SoftwareVersion::releaseKindName(0x00, true).isEmpty());
    EXPECT_TRUE(SoftwareVersion::releaseKindName(0x41, true).isEmpty());
}

struct DisplayCase
{
    SoftwareVersion version;
    const char* pattern;
    const char* expected;
};

// Names the case in the test's name by its version's four bytes and its pattern.
void PrintTo(const DisplayCase& c, std::ostream* os)
{
    const SoftwareVersion& v = c.version;
    *os << int(v.major) << '.' << int(v.minor) << '.' << int(v.patch) << '.' << int(v.release)
        << ' ';
    printQuoted(c.pattern, os);
}

class SoftwareVersionDisplay : public ::testing::TestWithParam<DisplayCase>
{
};

TEST_P(SoftwareVersionDisplay, FillsThePattern)
{
    const DisplayCase& c = GetParam();
    EXPECT_EQ(SoftwareVersion::toDisplayString(c.version, QString::fromLatin1(c.pattern)),
              QString::fromLatin1(c.expected))
        << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, SoftwareVersionDisplay,
    ::testing::Values(
        DisplayCase{{2, 0, 0, 0}, "M.m<.p>< b>", "2.0"},
        DisplayCase{{2, 0, 3, 0}, "M.m<.p>< b>", "2.0.3"},
        DisplayCase{{2, 0, 3, 0x84}, "M.m<.p>< b>", "2.0.3 B4"},
        DisplayCase{{2, 0, 3, 0x84}, "M.m", "2.0"}, DisplayCase{{2, 0, 3, 0x84}, "%M", "M"},
        DisplayCase{{2, 0, 3, 0x84}, "%<M%>", "<2>"},
        DisplayCase{{2, 0, 3, 0x84}, "T t B b n", "BETA B BETA4 B4 4"},
        DisplayCase{{2, 0, 3, 0x00}, "[T][t][B][b]", "[][][][]"},
        // A kind field counts as set even with release number 0.
        DisplayCase{{1, 0, 0, 0x40}, "M<-t>", "1-RC"}, DisplayCase{{1, 0, 0, 0x40}, "M<-n>", "1"},
        // '<' inside a group and '>' outside one are literal.
        DisplayCase{{1, 2, 0, 0}, "<a<m>>", "a<2>"}, DisplayCase{{1, 0, 0, 0}, "M>", "1>"},
        // A group left open at the end is dropped.
        DisplayCase{{1, 2, 3, 0}, "M<.m.p", "1"}, DisplayCase{{1, 0, 0, 0}, "x<.p>y", "xy"}));

TEST(SoftwareVersion, ByteFormAndRoundTrip)
{
    const SoftwareVersion v(2, 0, 3, 0x84);
    EXPECT_EQ(SoftwareVersion::toByteArray(v), QByteArray("\x02\x00\x03\x84", 4));
    EXPECT_EQ(v.toWord(), 0x84030002u);
    const SoftwareVersion samples[] = {
        {0, 0, 0, 0}, {1, 2, 3, 0}, {255, 255, 255, 0x40}, {2, 0, 3, 0xBF}, {9, 8, 7, 0xFF}};
    for (const SoftwareVersion& s : samples)
        EXPECT_EQ(SoftwareVersion::fromByteArray(SoftwareVersion::toByteArray(s)), s);
}

TEST(SoftwareVersion, FromBytesDropsANumberWithoutKindAndRefusesShortInput)
{
    EXPECT_EQ(SoftwareVersion::fromByteArray(QByteArray("\x01\x02\x03\x3F", 4)),
              SoftwareVersion(1, 2, 3, 0));
    EXPECT_EQ(SoftwareVersion::fromByteArray(QByteArray("\x01\x02\x03", 3)), SoftwareVersion());
}

TEST(SoftwareVersion, OrderPutsFinalAboveRcAboveBetaAboveDebug)
{
    const SoftwareVersion ascending[] = {{1, 9, 0, 0},    {2, 0, 3, 0xC5}, {2, 0, 3, 0x81},
                                         {2, 0, 3, 0x84}, {2, 0, 3, 0x41}, {2, 0, 3, 0},
                                         {2, 0, 4, 0xC0}, {2, 1, 0, 0},    {10, 0, 0, 0}};
    const int n = int(sizeof(ascending) / sizeof(ascending[0]));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
        }
    }
}

} // namespace
