#include "protocols/rdm_uid.h"

#include <gtest/gtest.h>

namespace {

struct UidCase
{
    std::uint64_t fixtureUid;
    const char* text;
};

TEST(RdmUid, FixtureUidsFormatAsManufacturerDeviceAndSubDevice)
{
    const UidCase cases[] = {
        {0x7FF000000001ull, "7ff0:00000001"},
        {0x00037FF000000001ull, "7ff0:00000001:3"},
        {0, "0000:00000000"},
        {0xFFFFFFFFFFFFFFFFull, "ffff:ffffffff:65535"},
    };
    for (const UidCase& c : cases) {
        const Rdm::DeviceId id = Rdm::DeviceId::fromFixtureUid(c.fixtureUid);
        EXPECT_EQ(Rdm::uidToString(id).toStdString(), c.text) << std::hex << c.fixtureUid;
        EXPECT_EQ(id.toFixtureUid(), c.fixtureUid);
    }
}

TEST(RdmUid, FieldsSplitAtTheirBits)
{
    const Rdm::DeviceId id = Rdm::DeviceId::fromFixtureUid(0x00037FF012345678ull);
    EXPECT_EQ(id.subDevice, 3);
    EXPECT_EQ(id.manufacturer, 0x7FF0);
    EXPECT_EQ(id.device, 0x12345678u);
}

} // namespace
