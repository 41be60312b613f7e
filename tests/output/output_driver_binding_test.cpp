// Binding a play fixture element's values to a driver's records: 8-bit and 16-bit channels
// (coarse byte first), refusals for a range past the row or with a bound record, and unbinding
// that keeps parks.
#include "output/art_net_output_driver.h"

#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "model/fixture_element.h"
#include "model/parameter.h"

#include "output_driver_frames.h"

#include <gtest/gtest.h>

namespace {

// A parameter whose output the test sets itself.
class FixedOutputParam : public PlayParamBase
{
public:
    FixedOutputParam(const Parameter& parameter, std::uint16_t value)
    {
        info = &parameter;
        output = value;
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
        narrow.type = Parameter::Ltp8Bit;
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

    Parameter wide, narrow;
    FixtureElement fixtureElement;
    std::unique_ptr<PlayFixElement> element;
    std::int32_t controller = 0;
    const Universe* universe = nullptr;
    std::unique_ptr<ArtNetOutputDriver> driver;
};

TEST_F(OutputDriverBindingTest, SixteenBitValueGivesCoarseThenFine)
{
    driver->bindChannels(*universe, PatchRecord(1, 0, 20, 3), fixtureElement, nullptr, *element);
    EXPECT_EQ(outputs(19, 5), (std::vector<std::uint8_t>{0, 0x12, 0x34, 0xAB, 0}));
    // The records read the element's bytes at each pass.
    static_cast<FixedOutputParam&>(*element->params[1]).output = 0x5678;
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
    driver->bindChannels(*universe, PatchRecord(1, 0, 10, 3), fixtureElement, nullptr, *element);
    EXPECT_EQ(outputs(10, 3), (std::vector<std::uint8_t>{0, 0, 7}));
    driver->bindChannels(*universe, PatchRecord(1, 0, 510, 3), fixtureElement, nullptr, *element);
    EXPECT_EQ(outputs(509, 3), (std::vector<std::uint8_t>{0, 0, 0}));
    // Unbinding past the row touches only the records that exist.
    driver->unbindChannels(*universe, PatchRecord(1, 0, 511, 40));
    EXPECT_EQ(outputs(12, 1), (std::vector<std::uint8_t>{7}));
}
