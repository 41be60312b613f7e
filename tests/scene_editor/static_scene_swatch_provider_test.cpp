// The static scene editor's swatch provider over a recording IcmyEditor: saving only with one
// selected colour, saving a colour already there, applying and deleting.
#include "support/recording_icmy_editor.h"

#include "widgets/scene/static_scene_colour_swatch_data_provider.h"

#include "zelkor_widgets/colour_palette.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class StaticSceneSwatchProviderTest : public ::testing::Test
{
protected:
    RecordingIcmyEditor adapter;
    ColourPalette palette;
    StaticSceneColourSwatchDataProvider provider{&adapter, &palette};
    QSignalSpy changed{&provider, &ColourSwatchDataProvider::colourChanged};
    QSignalSpy saved{&provider, &ColourSwatchDataProvider::colourSavedToPalette};
};

TEST_F(StaticSceneSwatchProviderTest, TwoSelectedColoursCannotBeSavedButTakeASwatch)
{
    adapter.show(RecordingIcmyEditor::level(0),
                 {RGBData::fromRgb(255, 0, 0), RGBData::fromRgb(0, 255, 0)});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(provider.canSaveColour());
    provider.saveColour();
    EXPECT_EQ(palette.count(), 0);
    EXPECT_EQ(saved.count(), 0);

    const RGBData blue = RGBData::fromRgb(0, 0, 255);
    provider.applyColour(blue);
    EXPECT_EQ(adapter.colourCalls, std::vector<RGBData>{blue});
    EXPECT_EQ(provider.palette(), &palette);
}

TEST_F(StaticSceneSwatchProviderTest, SavingAColourAlreadyThereStillReportsIt)
{
    const RGBData red = RGBData::fromRgb(255, 0, 0);
    adapter.show(RecordingIcmyEditor::level(0), {red});
    ASSERT_TRUE(provider.canSaveColour());
    provider.saveColour();
    EXPECT_EQ(palette.colours(), std::vector<RGBData>{red});
    QSignalSpy paletteChanged(&palette, &ColourPalette::changed);
    provider.saveColour();
    EXPECT_EQ(palette.colours(), std::vector<RGBData>{red});
    EXPECT_EQ(paletteChanged.count(), 0);
    ASSERT_EQ(saved.count(), 2);
    EXPECT_EQ(saved.at(1).at(0).value<RGBData>(), red);

    provider.removeColour(red);
    EXPECT_EQ(palette.count(), 0);
}

} // namespace
