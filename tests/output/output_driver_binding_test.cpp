// Binding a play fixture element's values to a driver's records: the part of the element's
// channels that the record's patch group covers, 8-bit and 16-bit channels (coarse byte first),
// fixed-value and mirrored channels, refusals for a range past the row or with a bound record,
// unbinding that keeps parks, and the element form.
#include "output/art_net_output_driver.h"

#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "model/fixture_element.h"
#include "model/fixture_model_element.h"
#include "model/parameter.h"

#include "output_driver_frames.h"

#include <gtest/gtest.h>

namespace {

// A parameter whose output the test sets itself, published as a refresh would.
class FixedOutputParam : public PlayParamBase
{
public:
    FixedOutputParam(const Parameter& parameter, std::uint16_t value)
    {
        info = &parameter;
        set(value);
    }
    void set(std::uint16_t value)
    {
        output = value;
        publishOutput();
    }
    std::uint32_t defaultPath() const override { return 0; }
    std::size_t eraseElement(std::size_t position) override { return position; }
    void refresh(PlayFixElement&) override {}
};

} // namespace

class OutputDriverBindingTest : public OutputDriverDatabaseTest
{
protected:
    void SetUp() override
    {
        OutputDriverDatabaseTest::SetUp();
        wide.type = Parameter::Ltp16Bit;
        wide.patchOffset = 0;
        narrow.type = Parameter::Ltp8Bit;
        narrow.patchOffset = 2;
        // One patch group of three channels: the 16-bit parameter, then the 8-bit one.
        definition.parameters[1] = wide;
        definition.parameters[2] = narrow;
        definition.patchPoints.push_back(PatchPointData(0, 3));
        element = std::make_unique<PlayFixElement>(PlaybackEngine::get(),
                                                   Archive::ConstObjectPtr<FixtureElement>());
        element->params[1] = std::make_unique<FixedOutputParam>(wide, 0x1234);
        element->params[2] = std::make_unique<FixedOutputParam>(narrow, 0x00AB);
        controller = addController(1);
        universe = &addUniverse(controller, UniverseAddress(OutputDriverType::ArtNet, 2));
        driver = std::make_unique<ArtNetOutputDriver>(controller);
        driver->addUniverse(*universe, false);
    }
    void TearDown() override
    {
        driver.reset();
        element.reset();
        OutputDriverDatabaseTest::TearDown();
    }

    std::vector<std::uint8_t> outputs(std::size_t first, std::size_t count)
    {
        OutputChannel* begin = nullptr;
        OutputChannel* end = nullptr;
        driver->channelRecords(*universe, begin, end);
        std::vector<std::uint8_t> values;
        for (std::size_t i = first; i < first + count; ++i)
            values.push_back(begin[i].outputValue());
        return values;
    }

    OutputChannel* records()
    {
        OutputChannel* begin = nullptr;
        OutputChannel* end = nullptr;
        driver->channelRecords(*universe, begin, end);
        return begin;
    }

    Parameter wide, narrow;
    FixtureModelElement definition;
    FixtureElement fixtureElement;
    std::unique_ptr<PlayFixElement> element;
    std::int32_t controller = 0;
    const Universe* universe = nullptr;
    std::unique_ptr<ArtNetOutputDriver> driver;
};

TEST_F(OutputDriverBindingTest, SixteenBitValueGivesCoarseThenFine)
{
    driver->bindChannels(*universe, PatchRecord(1, 0, 20, 3), fixtureElement, &definition,
                         *element);
    EXPECT_EQ(outputs(19, 5), (std::vector<std::uint8_t>{0, 0x12, 0x34, 0xAB, 0}));
    // The records read the element's bytes at each pass.
    static_cast<FixedOutputParam&>(*element->params[1]).set(0x5678);
    EXPECT_EQ(outputs(20, 2), (std::vector<std::uint8_t>{0x56, 0x78}));
    driver->parkChannel(*universe, 21, 9);
    driver->unbindChannels(*universe, PatchRecord(1, 0, 20, 3));
    EXPECT_EQ(outputs(20, 3), (std::vector<std::uint8_t>{0, 9, 0}));
    EXPECT_FALSE(driver->hasBoundChannels(*universe));
}

TEST_F(OutputDriverBindingTest, RangeWithABoundRecordOrPastTheRowBindsNothing)
{
    OutputChannel* begin = nullptr;
    OutputChannel* end = nullptr;
    driver->channelRecords(*universe, begin, end);
    begin[12].bindFixed(7);
    driver->bindChannels(*universe, PatchRecord(1, 0, 10, 3), fixtureElement, &definition,
                         *element);
    EXPECT_EQ(outputs(10, 3), (std::vector<std::uint8_t>{0, 0, 7}));
    driver->bindChannels(*universe, PatchRecord(1, 0, 510, 3), fixtureElement, &definition,
                         *element);
    EXPECT_EQ(outputs(509, 3), (std::vector<std::uint8_t>{0, 0, 0}));
    // Unbinding past the row touches only the records that exist.
    driver->unbindChannels(*universe, PatchRecord(1, 0, 511, 40));
    EXPECT_EQ(outputs(12, 1), (std::vector<std::uint8_t>{7}));
}

TEST_F(OutputDriverBindingTest, WithoutADefinitionNothingIsBound)
{
    driver->bindChannels(*universe, PatchRecord(1, 0, 20, 3), fixtureElement, nullptr, *element);
    EXPECT_FALSE(driver->hasBoundChannels(*universe));
}

// An element of two patch groups: group 5 holds channels 0-3, group 0 channels 4-9. Each record
// binds the channels of its group's part only, at (channel - part start) from its first channel.
TEST_F(OutputDriverBindingTest, PartOfThePatchGroupWithFixedAndMirroredChannels)
{
    Parameter first8;
    first8.type = Parameter::Ltp8Bit;
    first8.patchOffset = 1;
    Parameter coarseFine = wide;
    coarseFine.patchOffset = 4;
    Parameter later8 = narrow;
    later8.patchOffset = 7;
    Parameter virtualOne = narrow;
    virtualOne.patchOffset = 8;
    virtualOne.isVirtual = true;
    Parameter unplayed = narrow;
    unplayed.patchOffset = 9;
    FixtureModelElement twoGroups;
    twoGroups.patchPoints = {PatchPointData(5, 4), PatchPointData(0, 6)};
    twoGroups.parameters = {
        {3, first8}, {1, coarseFine}, {2, later8}, {4, virtualOne}, {6, unplayed}};
    ConstChanInfo fixedInGroup0;
    fixedInGroup0.channel = 6;
    fixedInGroup0.value = 0x44;
    ConstChanInfo fixedInGroup5;
    fixedInGroup5.channel = 2;
    fixedInGroup5.value = 0x99;
    twoGroups.constants = {fixedInGroup0, fixedInGroup5};
    DuplicateChanInfo ofCoarse;
    ofCoarse.destination = 8;
    ofCoarse.source = 4;
    DuplicateChanInfo ofFixed;
    ofFixed.destination = 9;
    ofFixed.source = 6;
    DuplicateChanInfo acrossGroups;
    acrossGroups.destination = 5;
    acrossGroups.source = 1;
    twoGroups.duplicates = {ofCoarse, ofFixed, acrossGroups};
    element->params[3] = std::make_unique<FixedOutputParam>(first8, 0x00C1);
    element->params[4] = std::make_unique<FixedOutputParam>(virtualOne, 0x00D4);

    // Group 0 from channel 100: coarse, fine, fixed 0x44, the 8-bit value, the mirrored coarse,
    // the mirrored fixed value; the unplayed channel 9 gives way to the mirror.
    driver->bindChannels(*universe, PatchRecord(1, 0, 100, 6), fixtureElement, &twoGroups,
                         *element);
    EXPECT_EQ(outputs(99, 8),
              (std::vector<std::uint8_t>{0, 0x12, 0x34, 0x44, 0xAB, 0x12, 0x44, 0}));
    const OutputChannel* bound = records();
    const std::uint8_t flagsOf[] = {OutputChannel::SourceAddress, OutputChannel::SourceAddress,
                                    OutputChannel::SourceFixed,   OutputChannel::SourceAddress,
                                    OutputChannel::SourceAddress, OutputChannel::SourceFixed};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(bound[100 + i].flags, flagsOf[i]) << i;
    // The mirror reads the same byte as its source.
    static_cast<FixedOutputParam&>(*element->params[1]).set(0x5678);
    EXPECT_EQ(outputs(100, 6), (std::vector<std::uint8_t>{0x56, 0x78, 0x44, 0xAB, 0x56, 0x44}));

    // Group 5 from channel 200: the 8-bit parameter at 1 and the fixed 0x99 at 2; channels 0 and
    // 3 have nothing and stay unbound.
    driver->bindChannels(*universe, PatchRecord(1, 5, 200, 4), fixtureElement, &twoGroups,
                         *element);
    EXPECT_EQ(outputs(200, 4), (std::vector<std::uint8_t>{0, 0xC1, 0x99, 0}));
    EXPECT_FALSE(bound[200].isBound());
    EXPECT_FALSE(bound[203].isBound());

    // A group the element does not have binds nothing.
    driver->bindChannels(*universe, PatchRecord(1, 7, 300, 4), fixtureElement, &twoGroups,
                         *element);
    for (std::size_t i = 300; i < 304; ++i)
        EXPECT_FALSE(bound[i].isBound()) << i;
}

// A range shorter than its part binds only the channels inside the range; a 16-bit channel
// whose fine byte falls outside keeps its coarse byte.
TEST_F(OutputDriverBindingTest, ChannelsPastTheRangeAreNotBound)
{
    driver->bindChannels(*universe, PatchRecord(1, 0, 40, 1), fixtureElement, &definition,
                         *element);
    EXPECT_EQ(outputs(40, 3), (std::vector<std::uint8_t>{0x12, 0, 0}));
    EXPECT_FALSE(records()[41].isBound());
}

// Element codes: three-component elements index x 8 + 0, 2, 4; two-component ones index x 4 +
// 0, 2; bit 0 on an element's first record. Such records output 0.
TEST_F(OutputDriverBindingTest, ElementFormCodesAndRefusals)
{
    // Seven records hold two whole three-component elements from index 3; the seventh stays.
    driver->bindElementChannels(*universe, 10, 7, 3, 3);
    const OutputChannel* bound = records();
    const std::uint64_t threeCodes[] = {25, 26, 28, 33, 34, 36};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bound[10 + i].source, threeCodes[i]) << i;
        EXPECT_EQ(bound[10 + i].flags, OutputChannel::ElementThree) << i;
        EXPECT_EQ(bound[10 + i].outputValue(), 0) << i;
    }
    EXPECT_FALSE(bound[16].isBound());
    driver->bindElementChannels(*universe, 30, 4, 5, 2);
    const std::uint64_t twoCodes[] = {21, 22, 25, 26};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bound[30 + i].source, twoCodes[i]) << i;
        EXPECT_EQ(bound[30 + i].flags, OutputChannel::ElementTwo) << i;
    }
    EXPECT_TRUE(driver->hasBoundChannels(*universe));

    // Refused: a bound record in the range, a range past the row, other component counts.
    driver->bindElementChannels(*universe, 14, 6, 0, 3);
    EXPECT_FALSE(bound[16].isBound());
    driver->bindElementChannels(*universe, 510, 3, 0, 3);
    EXPECT_FALSE(bound[510].isBound());
    driver->bindElementChannels(*universe, 60, 4, 0, 4);
    EXPECT_FALSE(bound[60].isBound());

    // Unbinding clears only element-form records of the range; parks and other sources stay.
    driver->parkChannel(*universe, 31, 9);
    records()[20].bindFixed(0x66);
    driver->unbindElementChannels(*universe, 14, 20);
    EXPECT_EQ(bound[13].flags, OutputChannel::ElementThree);
    for (std::size_t i : {14, 15, 30, 31, 32, 33}) {
        EXPECT_FALSE(bound[i].isElementForm()) << i;
        EXPECT_EQ(bound[i].source, 0u) << i;
    }
    EXPECT_EQ(bound[31].outputValue(), 9);
    EXPECT_EQ(bound[20].outputValue(), 0x66);
    // Records past the row are left alone.
    driver->unbindElementChannels(*universe, 10, 600);
    EXPECT_FALSE(bound[10].isElementForm());
}
