// Fixed names and helpers shared by the project model.
#include "archive/name_tables.h"
#include "archive/shared_texts.h"

#include <gtest/gtest.h>

namespace {

using Archive::ColourComponent;

struct NameCase
{
    QString (*function)(int);
    int index;
    const char* expected;
};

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
    ::testing::Values(NameCase{Archive::dimmerCurveName, 0, "Linear"},
                      NameCase{Archive::dimmerCurveName, 2, "5% Preheat"},
                      NameCase{Archive::dimmerCurveName, 7, "Square Law"},
                      NameCase{Archive::dimmerCurveName, 8, "Unknown"},
                      NameCase{Archive::dimmerCurveName, -1, "Unknown"},
                      NameCase{Archive::contentTargetName, -1, "All Content Targets"},
                      NameCase{Archive::contentTargetName, 255, "All Content Targets"},
                      NameCase{Archive::contentTargetName, 0, "Primary"},
                      NameCase{Archive::contentTargetName, 1, "Secondary"},
                      NameCase{Archive::contentTargetName, 7, "Target 8"},
                      NameCase{Archive::contentTargetName, 8, "Unknown"},
                      NameCase{Archive::contentTargetName, -2, "Unknown"},
                      NameCase{Archive::elementShapeName, 0, "Square"},
                      NameCase{Archive::elementShapeName, 1, "Round"},
                      NameCase{Archive::elementShapeName, 2, "Unknown"},
                      NameCase{Archive::elementShapeName, -1, "Unknown"},
                      NameCase{Archive::spaceTypeName, 2, "Independent Except Off"},
                      NameCase{Archive::spaceTypeName, 3, "Unknown"},
                      NameCase{Archive::spaceTypeName, -1, "Unknown"},
                      NameCase{Archive::parameterKindName, 0, "Intensity"},
                      NameCase{Archive::parameterKindName, 8, "DALI"},
                      NameCase{Archive::parameterKindName, 9, "Unknown"},
                      NameCase{Archive::parameterKindName, -1, "Unknown"},
                      NameCase{Archive::offsetStyleName, 4, "Chaser-Once"},
                      NameCase{Archive::offsetStyleName, 5, "Unknown"},
                      NameCase{Archive::crossfadePathName, 0, "Default"},
                      NameCase{Archive::crossfadePathName, 13, "Intensity First"},
                      NameCase{Archive::crossfadePathName, 14, "Unknown"},
                      NameCase{Archive::crossfadePathName, 1000, "Unknown"},
                      NameCase{Archive::skewDirectionName, 4, "Shuffled"},
                      NameCase{Archive::skewDirectionName, 5, "Unknown"},
                      NameCase{Archive::skewTypeName, 6, "Multispeed"},
                      NameCase{Archive::skewTypeName, 7, "Unknown"},
                      NameCase{Archive::skew2DTypeName, 4, "Radial Wipe (CW)"},
                      NameCase{Archive::skew2DTypeName, 7, "Radial Wipe (CCW)"},
                      NameCase{Archive::skew2DTypeName, 8, "Unknown"},
                      NameCase{Archive::effectShapeName, 6, "Ramp Down"},
                      NameCase{Archive::effectShapeName, 7, "Unknown"},
                      NameCase{Archive::dviResolutionName, 0, "Auto"},
                      NameCase{Archive::dviResolutionName, 5, "1024x768"},
                      NameCase{Archive::dviResolutionName, 6, "Unknown"},
                      // Read as an unsigned byte: 257 is 1.
                      NameCase{Archive::dviResolutionName, 257, "1920x1080"},
                      NameCase{Archive::dviResolutionName, -1, "Unknown"}));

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
