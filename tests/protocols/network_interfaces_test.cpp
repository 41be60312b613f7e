#include "protocols/interface_table_lookup.h"
#include "protocols/network_interfaces.h"

#include "network_scope_guard.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct SystemAddress
{
    uint32_t address, netmask;
};

// The first IPv4 address of every non-loop-back interface, as getifaddrs reports it.
std::map<std::string, SystemAddress> systemAddresses()
{
    std::map<std::string, SystemAddress> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (ifaddrs* item = list; item; item = item->ifa_next) {
        if (!item->ifa_addr || item->ifa_addr->sa_family != AF_INET ||
            (item->ifa_flags & IFF_LOOPBACK) ||
            std::string(item->ifa_name).find(':') != std::string::npos)
            continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(item->ifa_addr);
        const auto* mask = reinterpret_cast<const sockaddr_in*>(item->ifa_netmask);
        result.emplace(item->ifa_name, SystemAddress{ntohl(in->sin_addr.s_addr),
                                                     mask ? ntohl(mask->sin_addr.s_addr) : 0});
    }
    freeifaddrs(list);
    return result;
}

// Listing the machine's interfaces sends nothing, so these tests lift the confinement.
class InterfaceTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NetworkInterfaces::clear();
        ASSERT_TRUE(NetworkInterfaces::refresh());
    }
    void TearDown() override { NetworkInterfaces::clear(); }

    NetworkScopeGuard scope{NetworkScope::All};
};

TEST_F(InterfaceTable, MatchesTheSystemWithoutLoopback)
{
    const auto system = systemAddresses();
    const auto indexes = NetworkInterfaces::indexes();
    EXPECT_EQ(indexes.size(), system.size());
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    EXPECT_FALSE(NetworkInterfaces::contains(int32_t(if_nametoindex("lo"))));
    for (const auto& item : system) {
        const int32_t index = int32_t(if_nametoindex(item.first.c_str()));
        ASSERT_TRUE(NetworkInterfaces::contains(index)) << item.first;
        EXPECT_EQ(NetworkInterfaces::getInterfaceIpAddress(index), item.second.address);
        EXPECT_EQ(NetworkInterfaces::getInterfaceNetmask(index), item.second.netmask);
        EXPECT_EQ(NetworkInterfaces::getInterfaceGateway(index), 0u);
        EXPECT_FALSE(NetworkInterfaces::hasValidGateway(index)); // no gateway is filled in
        EXPECT_EQ(NetworkInterfaces::broadcastAddress(index),
                  item.second.address | ~item.second.netmask);
        EXPECT_TRUE(NetworkInterfaces::isOnSubnet(item.second.address, index));
        QString text;
        ASSERT_TRUE(NetworkInterfaces::displayText(index, &text));
        EXPECT_EQ(text, "[" + ipv4ToString(item.second.address) + "] " +
                            QString::fromStdString(item.first));
        EXPECT_EQ(NetworkInterfaces::findByDisplayText(text), index);
        // The first entry in index order with the same hardware address.
        const auto hardware = NetworkInterfaces::hardwareAddress(index);
        const int32_t found = NetworkInterfaces::findByHardwareAddress(hardware);
        EXPECT_LE(found, index);
        EXPECT_EQ(NetworkInterfaces::hardwareAddress(found), hardware);
    }
}

TEST_F(InterfaceTable, UnknownIndexesAnswerZero)
{
    const int32_t unknown[] = {0, -1, 0x7FFFFFFF};
    for (int32_t index : unknown) {
        EXPECT_FALSE(NetworkInterfaces::contains(index));
        EXPECT_FALSE(NetworkInterfaces::isUp(index));
        EXPECT_EQ(NetworkInterfaces::getInterfaceIpAddress(index), 0u);
        EXPECT_EQ(NetworkInterfaces::getInterfaceNetmask(index), 0u);
        EXPECT_EQ(NetworkInterfaces::getInterfaceGateway(index), 0u);
        EXPECT_EQ(NetworkInterfaces::hardwareAddress(index), NetworkInterfaces::HardwareAddress{});
        QString text = "unchanged";
        EXPECT_FALSE(NetworkInterfaces::displayText(index, &text));
        EXPECT_EQ(text, QString("unchanged"));
    }
    EXPECT_EQ(NetworkInterfaces::findByDisplayText("[0.0.0.0] none"), -1);
    InterfaceTableLookup lookup;
    EXPECT_EQ(lookup.interfaceIpAddress(0), 0u);
    EXPECT_EQ(lookup.interfaceNetmask(0xFFFFFFFFu), 0u);
    EXPECT_EQ(lookup.interfaceGateway(0), 0u);
}

TEST_F(InterfaceTable, ClearEmptiesAndRefreshFillsAgain)
{
    const auto before = NetworkInterfaces::indexes();
    EXPECT_TRUE(NetworkInterfaces::refresh());     // initialised: returns at once
    EXPECT_TRUE(NetworkInterfaces::refresh(true)); // adds only new interfaces
    EXPECT_EQ(NetworkInterfaces::indexes(), before);
    NetworkInterfaces::clear();
    EXPECT_TRUE(NetworkInterfaces::indexes().empty());
    EXPECT_TRUE(NetworkInterfaces::hardwareAddresses().empty());
    ASSERT_TRUE(NetworkInterfaces::refresh());
    EXPECT_EQ(NetworkInterfaces::indexes(), before);
    EXPECT_EQ(NetworkInterfaces::hardwareAddresses().size(), before.size());
}

TEST(InterfaceTableConfined, ListsNothing)
{
    const NetworkScopeGuard confined(NetworkScope::Loopback);
    NetworkInterfaces::clear();
    EXPECT_TRUE(NetworkInterfaces::refresh());
    EXPECT_TRUE(NetworkInterfaces::indexes().empty());
    EXPECT_TRUE(NetworkInterfaces::refresh(true));
    EXPECT_TRUE(NetworkInterfaces::indexes().empty());
    EXPECT_EQ(NetworkInterfaces::probeIPv6LinkLocal(), 0);
    NetworkInterfaces::clear();
}

} // namespace
