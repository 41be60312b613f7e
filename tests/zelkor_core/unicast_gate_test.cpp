#include "zelkor_core/network_interface_lookup.h"
#include "zelkor_core/unicast_send_gate.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return (a << 24) | (b << 16) | (c << 8) | d;
}

class FakeInterfaces : public NetworkInterfaceLookup
{
public:
    FakeInterfaces(uint32_t address, uint32_t netmask, uint32_t gateway)
        : address(address), netmask(netmask), gateway(gateway)
    {
    }
    uint32_t interfaceIpAddress(unsigned index) override { return index == 3 ? address : 0; }
    uint32_t interfaceNetmask(unsigned index) override { return index == 3 ? netmask : 0; }
    uint32_t interfaceGateway(unsigned index) override { return index == 3 ? gateway : 0; }
    uint32_t address, netmask, gateway;
};

class UnicastGate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UnicastSendGate::destroy();
        UnicastSendGate::setClock([this] { return now; });
    }
    void TearDown() override
    {
        UnicastSendGate::destroy();
        UnicastSendGate::setClock({});
        UnicastSendGate::setInterfaceLookup(nullptr);
    }
    void createFor(uint32_t gateway)
    {
        UnicastSendGate::setInterfaceLookup(
            std::make_shared<FakeInterfaces>(ip(10, 0, 0, 5), ip(255, 255, 255, 0), gateway));
        UnicastSendGate::create(3);
    }
    // Sets the clock to `ms` and lets the gate release what is due.
    void tickAt(int64_t ms)
    {
        now = ms;
        UnicastSendGate::tick();
    }
    int64_t now = 0;
};

TEST_F(UnicastGate, EveryAddressRefusedWithoutState)
{
    const uint32_t addresses[] = {ip(10, 0, 0, 7), ip(10, 0, 0, 0), ip(192, 168, 1, 9),
                                  ip(255, 255, 255, 255), 0};
    for (int round = 0; round < 3; ++round) {
        for (uint32_t address : addresses)
            EXPECT_FALSE(UnicastSendGate::allows(address)) << std::hex << address;
        now += 1000;
        UnicastSendGate::tick(); // no state: nothing to release
    }
    EXPECT_FALSE(UnicastSendGate::exists());
}

TEST_F(UnicastGate, OffSubnetFollowsTheGateway)
{
    createFor(ip(10, 0, 0, 1));
    EXPECT_TRUE(UnicastSendGate::allows(ip(192, 168, 1, 9)));
    EXPECT_TRUE(UnicastSendGate::allows(ip(192, 168, 1, 9)));
    UnicastSendGate::destroy();
    createFor(0);
    EXPECT_FALSE(UnicastSendGate::allows(ip(192, 168, 1, 9)));
}

TEST_F(UnicastGate, HeldUntilTick)
{
    createFor(ip(10, 0, 0, 1));
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 7))); // entry made with state 7
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 7)));
    tickAt(250); // not more than 250 ms since the last reset
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 7)));
    tickAt(251);
    EXPECT_TRUE(UnicastSendGate::allows(ip(10, 0, 0, 7)));
    EXPECT_TRUE(UnicastSendGate::allows(ip(10, 0, 0, 7)));  // released stays released
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 8))); // a new destination is held
    // 149 ms after the reset at 251: still held.
    tickAt(400);
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 8)));
    tickAt(502);
    EXPECT_TRUE(UnicastSendGate::allows(ip(10, 0, 0, 8)));
}

TEST_F(UnicastGate, LowestByteZeroPassesOnce)
{
    createFor(ip(10, 0, 0, 1));
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 0)));
    EXPECT_TRUE(UnicastSendGate::allows(ip(10, 0, 0, 0))); // state 0 passes, becomes 240
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 0)));
    tickAt(1000);
    EXPECT_TRUE(UnicastSendGate::allows(ip(10, 0, 0, 0)));
}

TEST_F(UnicastGate, CreateKeepsAnExistingState)
{
    createFor(ip(10, 0, 0, 1));
    UnicastSendGate::setInterfaceLookup(
        std::make_shared<FakeInterfaces>(ip(192, 168, 1, 5), ip(255, 255, 255, 0), 0));
    UnicastSendGate::create(3);
    EXPECT_TRUE(UnicastSendGate::allows(ip(192, 168, 1, 9))); // still the first interface
    UnicastSendGate::destroy();
    EXPECT_FALSE(UnicastSendGate::allows(ip(192, 168, 1, 9)));
    UnicastSendGate::create(3);
    EXPECT_FALSE(UnicastSendGate::allows(ip(10, 0, 0, 9))); // now off the new subnet
}

} // namespace
