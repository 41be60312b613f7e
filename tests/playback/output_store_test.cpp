// The output store: slots handed out lowest first and at fixed addresses, and the values a
// fixture element publishes at the end of its refresh, the derived channels included.
#include "play_element_test_support.h"

#include "components/lx_engine/playback/output_store.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"

#include "model/parameter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(OutputStoreTest, SlotsAreHandedOutLowestFirstAndKeepTheirAddress)
{
    const std::uint32_t first = OutputStore::acquire();
    const std::uint32_t second = OutputStore::acquire();
    const std::uint32_t third = OutputStore::acquire();
    // Slots freed earlier in the process may lie between them; none lies below the first.
    EXPECT_GT(second, first);
    EXPECT_GT(third, second);
    std::uint16_t* const secondValue = OutputStore::slot(second);
    *secondValue = 0x1234;

    // Given back and taken again, the lower slot comes first and holds 0.
    OutputStore::release(third);
    OutputStore::release(first);
    const std::uint32_t again = OutputStore::acquire();
    EXPECT_EQ(again, first);
    EXPECT_EQ(*OutputStore::slot(again), 0);
    EXPECT_EQ(OutputStore::acquire(), third);

    // A whole block more does not move the slots made before.
    std::vector<std::uint32_t> more;
    for (std::uint32_t i = 0; i < OutputStore::slotsPerBlock; ++i)
        more.push_back(OutputStore::acquire());
    EXPECT_EQ(OutputStore::slot(second), secondValue);
    EXPECT_EQ(*secondValue, 0x1234);
    for (const std::uint32_t slot : more)
        OutputStore::release(slot);
    for (const std::uint32_t slot : {first, second, third})
        OutputStore::release(slot);
}

class OutputPublishTest : public PlayTest::PlayElementTest
{
};

TEST_F(OutputPublishTest, TheElementPublishesItsFinalOutputs)
{
    Parameter colour;
    colour.type = Parameter::Ltp8Bit;
    Parameter cyanRecord = colour;
    cyanRecord.defaultValue = 0x40;
    Parameter magentaRecord = colour;
    magentaRecord.defaultValue = 0x20;
    auto cyan = std::make_unique<PlayParam>(PlayFixElement::Cyan, fixture, cyanRecord, 0, false);
    auto magenta =
        std::make_unique<PlayParam>(PlayFixElement::Magenta, fixture, magentaRecord, 0, false);
    auto amber = std::make_unique<PlayParam>(PlayFixElement::Amber, fixture, colour, 0, false);
    // A new parameter publishes its default.
    EXPECT_EQ(cyan->publishedOutput()[0], 0x40);
    EXPECT_EQ(amber->publishedOutput()[0], 0);
    fixture.cyanParam = cyan.get();
    fixture.magentaParam = magenta.get();
    PlayParam& derived = *amber;
    fixture.params.emplace(PlayFixElement::Cyan, std::move(cyan));
    fixture.params.emplace(PlayFixElement::Magenta, std::move(magenta));
    fixture.params.emplace(PlayFixElement::Amber, std::move(amber));
    fixture.flags = PlayFixElement::HasAmber;

    // The amber is derived after the parameters' refresh: the driver reads the derived value.
    fixture.refresh();
    EXPECT_EQ(derived.output, 0x20);
    EXPECT_EQ(derived.publishedOutput()[0], 0x20);
    EXPECT_EQ(fixture.cyanParam->publishedOutput()[0], 0x40);

    // What is written after the refresh is not sent until the next one publishes it.
    derived.output = 0x10;
    EXPECT_EQ(derived.publishedOutput()[0], 0x20);
    fixture.params.clear();
    fixture.cyanParam = fixture.magentaParam = nullptr;
}

} // namespace
