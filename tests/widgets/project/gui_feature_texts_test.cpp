// The feature vocabulary: every number's name, description and Auto flag, the model names
// that fill the placeholders, numbers past the table, and the group titles.
#include "widgets/project/gui_feature_texts.h"

#include "model/gui_features.h"
#include "protocols/device_types.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString longName(std::uint8_t type, std::uint8_t brand = 0)
{
    return deviceTypeName(type, brand, false);
}

struct VocabularyCase
{
    int feature;
    QString name;
    QString description;
    bool hasAuto;
};

// The whole table in the maker's own column, and numbers beyond it.
std::vector<VocabularyCase> vocabularyCases()
{
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    return {
        {0, s("Dravelink"), s("Patch fixtures to Dravelink nodes"), true},
        {1, s("Art-Net"), s("Patch fixtures to Art-Net nodes"), true},
        {2, s("KiNET"), s("Patch fixtures to KiNET power supplies"), true},
        {3, s("sACN"), s("Patch fixtures to Streaming ACN"), true},
        {4, s("MUV DMX"), s("Patch fixtures to a MUV's serial port"), true},
        {5, s("DALI"),
         s("Configure DALI interfaces and ballasts, program and recall scenes, receive DALI "
           "triggers, and schedule ballast tests"),
         true},
        {6, s("Scene"), s("Create scenes and control their playback from triggers"), true},
        {7, s("Media"), QString(), true},
        {8, s("Touch devices"), s("Enable interface editor and triggers for touch devices"), true},
        {9, s("Digital/Analog IO"),
         s("Receive digital and analog triggers, and send digital actions"), true},
        {10, s("Serial"),
         s("Configure a controller's multi-protocol serial port, and send and receive serial "
           "messages"),
         true},
        {11, s("MIDI"), s("Send and receive MIDI messages"), true},
        {12, s("Timecode"), s("Use timecode to control playback time"), true},
        {13, s("Audio"), s("Use audio to control playback time"), true},
        {14, s("Ethernet"), s("Send and receive Ethernet messages"), false},
        {15, s("DMX in"), s("Receive DMX triggers"), false},
        {16, longName(104), s("Configure %1 button station triggers").arg(longName(104)), true},
        {17, s("MUV"), s("Configure remote device triggers"), true},
        {18, s("Trigger variables"), s("Use values captured by triggers in actions"), false},
        {19, s("Lua script"), s("Create custom scripts for complex behaviours"), false},
        {20, s("Custom presets"), s("Create custom presets"), false},
        {21, s("eDMX pass-through"), s("Receive eDMX and send it out of the DMX port"), true},
        {22, s("DMX proxy"),
         s("Use the second DMX port of %1 controllers to send DMX for %2 controllers")
             .arg(longName(1), longName(3)),
         true},
        {23, s("Selvane Corant"), s("Communicate with Selvane Corant systems"), false},
        {24, s("DVI/DisplayPort"), s("Patch a pixel matrix or layout to DVI/DisplayPort"), false},
        {25, longName(4),
         s("Enable Composition editor and triggers for %1 controllers").arg(longName(4)), true},
        {26, longName(5),
         s("Enable Composition editor and triggers for %1 controllers").arg(longName(5)), true},
        {27, s("IO modules"),
         s("Use IO Modules in Trigger for plugin integration with third-party devices and "
           "Internet services"),
         false},
        {28, s("IO module creator"), s("Create custom IO modules"), false},
        {29, s("Live video"),
         s("Use the video input on the %1, %2 or %3 controllers to playback live video on "
           "lighting fixtures")
             .arg(longName(4), longName(5), longName(2)),
         true},
        {30, s("Install replications"),
         s("Create multiple identical installations of the same project"), false},
        {31, s("Trigger controller edit"),
         s("Modify which controller a trigger, condition or action will use"), false},
        {32, s("Timeline audio"), s("Enable audio playback on timelines"), true},
        {33, s("Layouts"), QString(), true},
        {34, s("Tridonic custom DALI commands"), s("Enabled light and motion sensor commands"),
         false},
        {35, s("Additional %1 targets").arg(longName(5)),
         s("Program up to 8 clips simultaneously on a single timeline on %1").arg(longName(5)),
         false},
        {36, s("FQW"), s("Enable configuration and patching of FQW"), true},
        {37, s("Remote Site integration"), s("Enable communicating with a Remote Site Portal"),
         true},
        {38, s("Unknown"), QString(), true},
        {39, s("Unknown"), QString(), true},
        {40, s("60Hz Refresh (beta)"), QString(), false},
        {41, s("Stations"), s("Enable configuration of stations"), false},
        {42, s("Tags"), s("Enable programming of scene changes via tags"), false},
        {43, s("Scheduling"), s("Enable scheduling of active tags"), false},
        {44, s("Dynamic scene"), s("Create dynamic scenes for displaying effects"), false},
        {45, s("Timeline scene"),
         s("Create scenes which can display a range of effects according to a timeline"), false},
        {46, s("Interactions"), s("Bind inputs to outputs"), false},
        {47, s("DMX recordings"), s("Import DMX recordings and play them back on a timeline"),
         true},
        {48, s("Multi-controller project"),
         s("Enable triggers for projects with multiple controllers"), true},
        {49, s("MUV D4"), s("Enable configuration of MUV D4"), false},
        // Past the table, as a damaged project may hold them.
        {50, s("Unknown"), QString(), true},
        {60, s("Unknown"), QString(), true},
        {255, s("Unknown"), QString(), true},
        {-1, s("Unknown"), QString(), true},
    };
}

class GuiFeatureVocabularyTest : public ::testing::TestWithParam<VocabularyCase>
{
};

TEST_P(GuiFeatureVocabularyTest, NameDescriptionAndAutoOfEachNumber)
{
    const VocabularyCase c = GetParam();
    EXPECT_EQ(guiFeatureName(c.feature, 0), c.name);
    EXPECT_EQ(guiFeatureDescription(c.feature, 0), c.description);
    EXPECT_EQ(guiFeatureHasAuto(c.feature), c.hasAuto);
}

INSTANTIATE_TEST_SUITE_P(AllNumbers, GuiFeatureVocabularyTest,
                         ::testing::ValuesIn(vocabularyCases()));

TEST(GuiFeatureVocabulary, ModelNamesComeFromTheBrandColumn)
{
    // The maker's own column names the composition controller "ZRM+".
    EXPECT_EQ(guiFeatureName(FeatureAdditionalZrmPlusTargets, 0),
              QStringLiteral("Additional %1 targets").arg(longName(5)));
    EXPECT_TRUE(
        guiFeatureName(FeatureAdditionalZrmPlusTargets, 0).contains(QStringLiteral("ZRM+")));
    for (std::uint8_t brand = 0; brand <= 5; ++brand) {
        EXPECT_EQ(guiFeatureName(FeatureButtonStation, brand), longName(104, brand));
        EXPECT_EQ(guiFeatureName(FeatureZrm, brand), longName(4, brand));
        EXPECT_EQ(guiFeatureName(FeatureZrmPlus, brand), longName(5, brand));
        EXPECT_EQ(guiFeatureDescription(FeatureDmxProxy, brand),
                  QStringLiteral(
                      "Use the second DMX port of %1 controllers to send DMX for %2 controllers")
                      .arg(longName(1, brand), longName(3, brand)));
    }
    // The proxy's two models differ: the one with the second port comes first.
    EXPECT_NE(longName(1), longName(3));
    EXPECT_FALSE(guiFeatureName(FeatureButtonStation, 0).isEmpty());
}

TEST(GuiFeatureVocabulary, AutoAgreesWithTheStoredDefaults)
{
    // A feature whose default is not Auto offers no Auto segment, and the other way round.
    for (int feature = 0; feature < GuiFeatureCount; ++feature)
        EXPECT_EQ(guiFeatureHasAuto(feature), !GuiFeatures::hasNoAutoMode(feature)) << feature;
}

TEST(GuiFeatureVocabulary, GroupTitles)
{
    const std::vector<std::pair<int, QString>> cases = {{0, QStringLiteral("Protocols")},
                                                        {1, QStringLiteral("Trigger")},
                                                        {2, QStringLiteral("Devices")},
                                                        {3, QStringLiteral("Editors")},
                                                        {4, QStringLiteral("Tags")},
                                                        {5, QString()},
                                                        {7, QString()},
                                                        {255, QString()},
                                                        {-1, QString()}};
    for (const auto& [group, title] : cases)
        EXPECT_EQ(guiFeatureGroupTitle(group), title) << group;
}

} // namespace
