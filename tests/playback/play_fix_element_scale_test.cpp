#include "play_element_test_support.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/hue_table.h"
#include "model/parameter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FixElementScaleTest : public PlayTest::PlayElementTest
{
protected:
    PlayFixElement& element = fixture;
};

TEST_F(FixElementScaleTest, WithoutAnObjectTheIdIsMinusOne)
{
    EXPECT_EQ(element.objectId(), -1);
    auto object = std::make_shared<FixtureElement>();
    object->id = 42;
    object->setOwner(3, 5);
    PlayFixElement bound(engine, Archive::ConstObjectPtr<FixtureElement>(object));
    EXPECT_EQ(bound.objectId(), 42);
    EXPECT_EQ(bound.elementIndex, 5);
    EXPECT_EQ(bound.intensityScale, 0x10000);
    EXPECT_EQ(bound.fixtureScale, 0x10000);
}

TEST_F(FixElementScaleTest, MasterScaleMultipliesEveryMasterAndTheFixtureScale)
{
    EXPECT_EQ(element.masterScale(200), 200);
    GroupFader half;
    half.current = 0x8000;
    GroupFader quarter;
    quarter.current = 0x4000;
    element.masters = {&half, &quarter};
    EXPECT_EQ(element.masterScale(0xFFFF), 0x2000);
    element.fixtureScale = 0x8000;
    EXPECT_EQ(element.masterScale(0xFFFF), 0x1000);
    EXPECT_EQ(element.masterScale(-800), -50);
}

// A master is counted once per element, however often it is added, so removing it balances.
TEST_F(FixElementScaleTest, MastersAreCountedOncePerElement)
{
    GroupFader group;
    GroupFader space;
    element.addMaster(group);
    element.addMaster(group);
    element.addMaster(space);
    EXPECT_EQ(group.users, 1);
    ASSERT_EQ(element.masters.size(), 2u);
    EXPECT_EQ(element.masters.front(), &space);
    element.removeMaster(group);
    element.removeMaster(group);
    EXPECT_EQ(group.users, 0);
    element.clearMasters();
    EXPECT_EQ(space.users, 0);
    EXPECT_TRUE(element.masters.empty());
}

TEST_F(FixElementScaleTest, ScaleLevelByTheVirtualIntensity)
{
    struct Case
    {
        std::uint16_t flags;
        std::int32_t scale;
        std::int32_t value;
        bool wide;
        std::int32_t result;
    };
    const Case cases[] = {
        {0, 0x8000, 200, false, 100},
        {0, 0x10000, 0xFFFF, true, 0xFFFF},
        {PlayFixElement::InvertIntensity, 0x8000, 0, false, 128}, // pulled halfway to full
        {PlayFixElement::InvertIntensity, 0x8000, 200, false, 228},
        {PlayFixElement::InvertIntensity, 0, 10, true, 0xFFFF},
        {PlayFixElement::HueSaturationBrightness, 0, 77, false, 77},
    };
    for (const Case& c : cases) {
        element.flags = c.flags;
        element.intensityScale = c.scale;
        EXPECT_EQ(element.scaleLevel(c.value, c.wide), c.result) << c.flags << " " << c.value;
    }
}

TEST_F(FixElementScaleTest, HueLevelsInterpolateTheTableAndMixInTheDesaturatedLevel)
{
    auto model = std::make_shared<FixtureModel>();
    HueTable red;
    red.functionNumber = 30;
    red.whiteLevel = 100;
    red.steps.fill(0);
    red.steps[0] = 255;
    red.steps[2047] = 255;
    HueTable green = red;
    green.functionNumber = 31;
    green.steps.fill(0);
    green.steps[683] = 255; // hue 1/3
    model->setHueTables({red, green});
    element.model = Archive::ConstObjectPtr<FixtureModel>(model);

    Parameter colour;
    colour.type = Parameter::Ltp8Bit;
    PlayParam cyan(1, element, colour, 0, false);
    PlayParam magenta(2, element, colour, 0, false);
    PlayParam yellow(3, element, colour, 0, false);
    element.cyanParam = &cyan;
    element.magentaParam = &magenta;
    element.yellowParam = &yellow;

    cyan.output = 0;
    magenta.output = yellow.output = 255; // full red
    EXPECT_EQ(element.hueLevel(30), 255);
    EXPECT_EQ(element.hueLevel(31), 0);
    EXPECT_EQ(element.hueLevel(99), 0); // no table

    // Cached until the next refresh empties the cache.
    magenta.output = yellow.output = 0;
    EXPECT_EQ(element.hueLevel(30), 255);
    element.refresh();                    // a new tick empties the cache
    EXPECT_EQ(element.hueLevel(30), 100); // white: the desaturated level
    EXPECT_EQ(element.hueLevel(31), 100);

    // Red at a quarter value: the level follows the value.
    cyan.output = 191;
    magenta.output = yellow.output = 255;
    element.refresh(); // a new tick empties the cache
    EXPECT_NEAR(element.hueLevel(30), 64, 1);

    // Half saturated red at full value: halfway between the table and the desaturated level.
    cyan.output = 0;
    magenta.output = yellow.output = 128;
    element.refresh(); // a new tick empties the cache
    EXPECT_NEAR(element.hueLevel(30), (255 + 100) / 2, 2);
}

} // namespace
