#include "protocols/rdm_uid.h"

#include <gtest/gtest.h>

#include <iterator>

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
        {0x005000001234ull, "0050:00001234"},
        {0x0003005000001234ull, "0050:00001234:3"},
        {0x0200005000001234ull, "0050:00001234:512"},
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

TEST(RdmUid, BroadcastIsManufacturerAndDeviceAllOnesForAnySubDevice)
{
    for (const std::uint16_t subDevice : {0, 1, 512, 0xFFFF}) {
        const Rdm::DeviceId broadcast{0xFFFF, subDevice, 0xFFFFFFFFu};
        EXPECT_TRUE(broadcast.isBroadcast()) << subDevice;
        EXPECT_EQ(Rdm::uidToString(broadcast).left(13), QStringLiteral("ffff:ffffffff"));
    }
    EXPECT_FALSE((Rdm::DeviceId{0xFFFF, 0, 0xFFFFFFFEu}.isBroadcast()));
    EXPECT_FALSE((Rdm::DeviceId{0x7FFF, 0, 0xFFFFFFFFu}.isBroadcast()));

    Rdm::DeviceId id{0x0050, 7, 0x1234};
    id.setBroadcast(0x0050);
    EXPECT_EQ(id, (Rdm::DeviceId{0x0050, 7, 0xFFFFFFFFu}));
    EXPECT_FALSE(id.isBroadcast());
    id.setBroadcast(0xFFFF);
    EXPECT_TRUE(id.isBroadcast());
    EXPECT_EQ(id.subDevice, 7);
}

TEST(RdmUid, UidsOrderByDeviceThenSubDeviceThenManufacturer)
{
    // Ascending.
    const Rdm::DeviceId ordered[] = {
        {0xFFFF, 0xFFFF, 0}, {0x0001, 0, 1}, {0x0002, 0, 1}, {0x0001, 1, 1}, {0x0000, 0, 2},
    };
    for (std::size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    }
    EXPECT_FALSE(ordered[2] < ordered[2]);
}

} // namespace
