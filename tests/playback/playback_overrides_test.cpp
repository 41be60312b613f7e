#include "components/lx_engine/playback/override_data.h"

#include "playback_look_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace LookTest;

// The crossfade paths a colour element takes when the intensity starts from or goes to dark.
constexpr std::uint8_t startPath = 2;
constexpr std::uint8_t endPath = 3;

class PlaybackOverridesTest : public LookFixture
{
protected:
    void SetUp() override
    {
        LookFixture::SetUp();
        for (std::uint16_t& id : ids)
            id = addColourFixture();
    }

    // The present outputs of a fixture element's intensity and colour channels.
    void setOutputs(std::uint16_t id, std::uint16_t intensity, std::uint16_t cyan)
    {
        param(id, 0).output = intensity;
        param(id, 1).output = cyan;
    }

    static UserApi::OverrideData values(std::int32_t intensity, std::int32_t red,
                                        std::int32_t temperature = -1)
    {
        UserApi::OverrideData data;
        data.intensity = intensity;
        data.red = red;
        data.temperature = temperature;
        data.fade = 100;
        return data;
    }

    const PlayEl* only(std::uint16_t id, std::uint32_t function)
    {
        const auto elements = elementsOf(id, function);
        EXPECT_EQ(elements.size(), 1u) << function;
        return elements.empty() ? nullptr : elements.front();
    }

    std::uint16_t ids[3] = {};
};

TEST_F(PlaybackOverridesTest, ValueCodesLeaveHoldDefaultOrSetTheLevel)
{
    const std::uint16_t f = ids[0];
    setOutputs(f, 51, 204);
    UserApi::OverrideData snapshot = values(-1, -1);
    // Intensity held at 51 (20 %), red held: cyan 204 is 80 %, so red is 20 %; temperature to
    // its default 40; green and blue left alone.
    playback.setOverride(f, 100, 5, values(-2, -2, -3), &snapshot);
    EXPECT_EQ(endValue(only(f, 0)), 51);
    EXPECT_EQ(only(f, 0)->fadeTime, 0);
    EXPECT_EQ(snapshot.intensity, 0x10000 * 51 / 255);
    EXPECT_EQ(snapshot.red, 0x10000 - 0x10000 * 204 / 255);
    EXPECT_EQ(endValue(only(f, 1)), 204);
    EXPECT_EQ(endValue(only(f, 4)), 40);
    EXPECT_EQ(only(f, 4)->fadeTime, 100);
    EXPECT_EQ(snapshot.temperature, -1);
    EXPECT_TRUE(elementsOf(f, 2).empty());
    EXPECT_TRUE(elementsOf(f, 3).empty());
    EXPECT_EQ(only(f, 0)->elementKey, 0xFFFF);
    EXPECT_EQ(only(f, 0)->lookInstance, 0xFFFF);

    // Fractions: intensity 50 %, red 25 % is cyan 75 %.
    const std::uint16_t g = ids[1];
    playback.setOverride(g, 100, 0, values(0x8000, 0x4000), nullptr);
    EXPECT_EQ(endValue(only(g, 0)), 128);
    EXPECT_EQ(endValue(only(g, 1)), 191);
}

TEST_F(PlaybackOverridesTest, IntensityDecidesHowTheColourStarts)
{
    struct Case
    {
        std::int32_t intensity;
        std::uint16_t presentIntensity;
        std::uint8_t colourPath;
    };
    // Down to dark at 0; up from dark when the channel is dark now; otherwise the channel's own.
    const std::uint8_t ownPath = std::uint8_t(param(ids[0], 1).defaultPath());
    for (const Case& c :
         {Case{0, 200, endPath}, Case{0x10000, 0, startPath}, Case{0x10000, 90, ownPath}}) {
        setOutputs(ids[0], c.presentIntensity, 0);
        playback.setOverride(ids[0], 100, 0, values(c.intensity, 0x10000), nullptr);
        EXPECT_EQ(only(ids[0], 1)->getPath(), c.colourPath) << c.intensity;
        playback.kill();
    }
}

TEST_F(PlaybackOverridesTest, ListCopiesTakeTheFirstElementsSnapshot)
{
    setOutputs(ids[0], 30, 100);
    setOutputs(ids[1], 200, 10);
    UserApi::OverrideData data = values(-2, -2);
    data.fade = PlaybackBase::ownFade;
    playback.setOverrides({ids[0], ids[1]}, data);
    for (const std::uint16_t id : {ids[0], ids[1]}) {
        EXPECT_NEAR(endValue(only(id, 0)), 30, 1) << id;
        EXPECT_NEAR(endValue(only(id, 1)), 100, 1) << id;
        // 0x7fffffff in a list means no fade.
        EXPECT_EQ(only(id, 0)->fadeTime, 0) << id;
    }
}

TEST_F(PlaybackOverridesTest, SetAndListFormsTouchOnlyTheirElements)
{
    bitvector set(2000);
    set.set(ids[0]);
    set.set(ids[2]);
    playback.setOverridesInSet(set, values(0x10000, -1));
    EXPECT_EQ(elementsOf(ids[0], 0).size(), 1u);
    EXPECT_TRUE(elementsOf(ids[1], 0).empty());
    EXPECT_EQ(elementsOf(ids[2], 0).size(), 1u);
    playback.kill();

    playback.setOverridesInList({ids[1], ids[2], 1999, -4}, set, values(0x10000, -1));
    EXPECT_TRUE(elementsOf(ids[1], 0).empty());
    EXPECT_EQ(elementsOf(ids[2], 0).size(), 1u);
    EXPECT_TRUE(elementsOf(ids[0], 0).empty());
}

TEST_F(PlaybackOverridesTest, HueTableEmittersGoToZeroAndUnknownElementsAreIgnored)
{
    HueTable red;
    red.functionNumber = 40;
    const std::uint16_t hue = addFixture(
        model({{0, lookChannel()}, {40, lookChannel()}}, PlayFixElement::HueTables, {red}));
    playback.setOverride(hue, 0, 0, values(0x10000, -1), nullptr);
    EXPECT_EQ(endValue(only(hue, 40)), 0);
    playback.setOverride(1999, 0, 0, values(0x10000, 0), nullptr);
    playback.setOverride(-1, 0, 0, values(0x10000, 0), nullptr);
}

TEST_F(PlaybackOverridesTest, DaliColourKindsDriveTheComplement)
{
    DaliEl targets;
    for (std::uint8_t kind : {0, 1, 2, 3, 4})
        targets.set(kind, std::uint8_t(10 + kind));
    targets.setFadeTimeCode(6);
    playback.addDaliTargets(ids[0], targets, std::nullopt);
    EXPECT_EQ(factory.calls,
              (std::vector<std::string>{"dali k0 f0 v10 fade6", "dali k1 f1 v244 fade6",
                                        "dali k2 f2 v243 fade6", "dali k3 f3 v242 fade6",
                                        "dali k4 f4 v14 fade6",
                                        "targets " + std::to_string(ids[0]) + " fade-"}));
    // Made with id 0 and handed to the parameters.
    EXPECT_EQ(elementsOf(ids[0], 1).size(), 1u);
    factory.calls.clear();
    playback.addDaliTargets(1999, targets, std::uint8_t(1));
    EXPECT_TRUE(factory.calls.empty());
}

TEST_F(PlaybackOverridesTest, SixteenBitChannelsTakeWideElements)
{
    const std::uint16_t wide =
        addFixture(model({{0, PlayTest::channelRecord(true)}, {1, lookChannel()}}));
    playback.setOverride(wide, 0, 0, values(0x8000, 0x8000), nullptr);
    const auto* intensity = dynamic_cast<const LtpPlayEl<std::uint16_t>*>(only(wide, 0));
    ASSERT_NE(intensity, nullptr);
    EXPECT_EQ(intensity->endVal, 0x8000);
    EXPECT_NE(dynamic_cast<const LtpPlayEl<std::uint8_t>*>(only(wide, 1)), nullptr);
    playback.addLook(lookOf({level(wide, 0, 0x1234)}), 0, -1, 0, true, false);
    EXPECT_EQ(endValue(elementsOf(wide, 0).front()), 0x1234);
}

} // namespace
