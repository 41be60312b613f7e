// Fixed names and helpers shared by the project model.
#include "archive/name_tables.h"
#include "archive/shared_texts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Archive::ColourComponent;

struct NameCase
{
    const char* table;
    QString (*function)(int);
    int index;
    const char* expected;
};

// Names the case in the test's name: the table's function and the index.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.table << '(' << c.index << ')';
}

// A case of the table `function` of Archive.
#define NAME_CASE(function, index, expected)                                                       \
    (NameCase{#function, Archive::function, index, expected})

class NameTableTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NameTableTest, GivesTheListedText)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(c.function(c.index), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    EveryTable, NameTableTest,
    ::testing::Values(
        NAME_CASE(dimmerCurveName, 0, "Linear"), NAME_CASE(dimmerCurveName, 2, "5% Preheat"),
        NAME_CASE(dimmerCurveName, 7, "Square Law"), NAME_CASE(dimmerCurveName, 8, "Unknown"),
        NAME_CASE(dimmerCurveName, -1, "Unknown"),
        NAME_CASE(contentTargetName, -1, "All Content Targets"),
        NAME_CASE(contentTargetName, 255, "All Content Targets"),
        NAME_CASE(contentTargetName, 0, "Primary"), NAME_CASE(contentTargetName, 1, "Secondary"),
        NAME_CASE(contentTargetName, 7, "Target 8"), NAME_CASE(contentTargetName, 8, "Unknown"),
        NAME_CASE(contentTargetName, -2, "Unknown"), NAME_CASE(elementShapeName, 0, "Square"),
        NAME_CASE(elementShapeName, 1, "Round"), NAME_CASE(elementShapeName, 2, "Unknown"),
        NAME_CASE(elementShapeName, -1, "Unknown"),
        NAME_CASE(spaceTypeName, 2, "Independent Except Off"),
        NAME_CASE(spaceTypeName, 3, "Unknown"), NAME_CASE(spaceTypeName, -1, "Unknown"),
        NAME_CASE(parameterKindName, 0, "Intensity"), NAME_CASE(parameterKindName, 8, "DALI"),
        NAME_CASE(parameterKindName, 9, "Unknown"), NAME_CASE(parameterKindName, -1, "Unknown"),
        NAME_CASE(offsetStyleName, 4, "Chaser-Once"), NAME_CASE(offsetStyleName, 5, "Unknown"),
        NAME_CASE(crossfadePathName, 0, "Default"),
        NAME_CASE(crossfadePathName, 13, "Intensity First"),
        NAME_CASE(crossfadePathName, 14, "Unknown"), NAME_CASE(crossfadePathName, 1000, "Unknown"),
        NAME_CASE(skewDirectionName, 4, "Shuffled"), NAME_CASE(skewDirectionName, 5, "Unknown"),
        NAME_CASE(skewTypeName, 6, "Multispeed"), NAME_CASE(skewTypeName, 7, "Unknown"),
        NAME_CASE(skew2DTypeName, 4, "Radial Wipe (CW)"),
        NAME_CASE(skew2DTypeName, 7, "Radial Wipe (CCW)"), NAME_CASE(skew2DTypeName, 8, "Unknown"),
        NAME_CASE(effectShapeName, 6, "Ramp Down"), NAME_CASE(effectShapeName, 7, "Unknown"),
        NAME_CASE(dviResolutionName, 0, "Auto"), NAME_CASE(dviResolutionName, 5, "1024x768"),
        NAME_CASE(dviResolutionName, 6, "Unknown"),
        // Read as an unsigned byte: 257 is 1.
        NAME_CASE(dviResolutionName, 257, "1920x1080"),
        NAME_CASE(dviResolutionName, -1, "Unknown")));

#undef NAME_CASE

TEST(NameTables, SharedTextConstants)
{
    EXPECT_EQ(Archive::defaultFontFamily, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Archive::unknownValueText, QStringLiteral("???"));
}

TEST(NameTables, ProjectFolderNames)
{
    namespace F = Archive::ProjectFolderNames;
    const QStringList names{F::resources, F::mediaImages,       F::webInterface, F::customTheme,
                            F::ioModules, F::customCertificate, F::frameArrays,  F::interfaceFonts,
                            F::gobos,     F::dmxRecordings};
    EXPECT_EQ(names, (QStringList{"resources", "media_images", "web_interface", "custom_theme",
                                  "io_modules", "custom_certificate", "framearrays",
                                  "interfacefonts", "gobos", "dmx_recordings"}));
}

TEST(NameTables, DefaultColourTexts)
{
    EXPECT_TRUE(Archive::defaultColourText(0).isEmpty());
    EXPECT_FALSE(Archive::defaultColourText(0).isNull());
    EXPECT_EQ(Archive::defaultColourText(1), QStringLiteral("#e18383"));
    EXPECT_EQ(Archive::defaultColourText(6), QStringLiteral("#b47cb4"));
    EXPECT_TRUE(Archive::defaultColourText(7).isNull());
    EXPECT_EQ(Archive::defaultColourText(256 + 3), QStringLiteral("#f3dd75"));
}

TEST(NameTables, ContentTargetColours)
{
    EXPECT_EQ(Archive::contentTargetColour(-4), 0u);
    EXPECT_EQ(Archive::contentTargetColour(-3), 0xFF404040u);
    EXPECT_EQ(Archive::contentTargetColour(-1), 0u);
    EXPECT_EQ(Archive::contentTargetColour(0), 0xFF0000FFu);
    EXPECT_EQ(Archive::contentTargetColour(2), 0xFF00C641u);
    EXPECT_EQ(Archive::contentTargetColour(7), 0xFF8B5600u);
    EXPECT_EQ(Archive::contentTargetColour(8), 0u);
    EXPECT_EQ(Archive::contentTargetColour(255), 0u); // -1 as a signed byte
}

TEST(NameTables, ColourComponentOrder)
{
    const std::vector<std::pair<QString, int>> cases{
        {"red", 0}, {"GREEN", 1}, {"Blue", 2}, {"amber", 3}, {"White", 4}, {"Cyan", 5}, {"", 5}};
    for (const auto& c : cases) {
        ColourComponent record{c.first, -7};
        Archive::colourComponentOrder(record);
        EXPECT_EQ(record.order, c.second) << c.first.toStdString();
        EXPECT_EQ(record.name, c.first);
    }
}

TEST(NameTables, BitGroupIndex)
{
    const std::vector<std::pair<std::uint64_t, int>> cases{
        {0x11, 2}, {0x80, 255}, {0x00, 255}, {0x20, 3},    {0x41, 3}, {0x02, 1},
        {0x0E, 1}, {0x01, 0},   {0x70, 2},   {0x100, 255}, {0x161, 3}};
    for (const auto& c : cases) {
        boost::dynamic_bitset<std::uint64_t> flags(128, c.first);
        flags.set(100); // later words do not count
        EXPECT_EQ(Archive::bitGroupIndex(flags), c.second) << std::hex << c.first;
    }
    EXPECT_EQ(Archive::bitGroupIndex(boost::dynamic_bitset<std::uint64_t>()), 255);
}

TEST(NameTables, SingleLineReplacesOnlyLineFeeds)
{
    EXPECT_EQ(Archive::singleLine(QStringLiteral("a\r\nb\nc")), QStringLiteral("a\r b c"));
    EXPECT_EQ(Archive::singleLine(QStringLiteral("plain")), QStringLiteral("plain"));
}

} // namespace
