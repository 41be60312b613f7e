// The interface monitor over a test's own interface list: which interfaces are reported added
// and removed, poll by poll, and what the system's list gives while the program is confined.
#include "network/network_interface_monitor.h"

#include "protocols/network_scope_guard.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using State = NetworkInterfaceMonitor::InterfaceState;
using Report = std::tuple<State, int, QString, int>;

QNetworkAddressEntry ipv4Entry(const char* address, int prefixLength)
{
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QString::fromLatin1(address)));
    entry.setPrefixLength(prefixLength);
    return entry;
}

NetworkInterfaceMonitor::Interface usableInterface(int index, QList<QNetworkAddressEntry> addresses)
{
    return NetworkInterfaceMonitor::Interface{index, true, std::move(addresses)};
}

// A monitor over a list the test changes, recording every report; added interfaces are accepted
// unless `refuse` is set.
struct MonitorUnderTest
{
    MonitorUnderTest() : monitor([this] { return interfaces; }) {}
    void start()
    {
        monitor.setCallback(
            [this](State state, int index, const QHostAddress& address, int prefixLength) {
                reports.emplace_back(state, index, address.toString(), prefixLength);
                return !refuse;
            });
    }
    std::vector<Report> take()
    {
        std::vector<Report> taken;
        taken.swap(reports);
        return taken;
    }

    std::vector<NetworkInterfaceMonitor::Interface> interfaces;
    std::vector<Report> reports;
    bool refuse = false;
    NetworkInterfaceMonitor monitor;
};

} // namespace

TEST(NetworkInterfaceMonitor, TwoInterfacesInOneSubnetOnlyTheFirstIsAdded)
{
    MonitorUnderTest test;
    test.interfaces = {usableInterface(2, {ipv4Entry("10.1.0.5", 24)}),
                       usableInterface(3, {ipv4Entry("10.1.0.9", 24)}),
                       usableInterface(4, {ipv4Entry("10.1.0.9", 16)})};
    test.start();
    // The same network with another prefix length is another subnet.
    EXPECT_EQ(test.take(), (std::vector<Report>{{State::Added, 2, "10.1.0.5", 24},
                                                {State::Added, 4, "10.1.0.9", 16}}));
    test.monitor.poll();
    EXPECT_TRUE(test.take().empty());
}

TEST(NetworkInterfaceMonitor, ChangedAddressIsRemovedOnOnePollAndAddedOnTheNext)
{
    MonitorUnderTest test;
    test.interfaces = {usableInterface(2, {ipv4Entry("10.1.0.5", 24)})};
    test.start();
    test.take();
    test.interfaces = {usableInterface(2, {ipv4Entry("10.1.0.6", 24)})};
    test.monitor.poll();
    EXPECT_EQ(test.take(), (std::vector<Report>{{State::Removed, 2, "10.1.0.5", 24}}));
    test.monitor.poll();
    EXPECT_EQ(test.take(), (std::vector<Report>{{State::Added, 2, "10.1.0.6", 24}}));
}

TEST(NetworkInterfaceMonitor, EntriesChosenAndInterfacesLost)
{
    MonitorUnderTest test;
    // Loopback and IPv6 entries are passed over; an entry in a taken subnet gives way to the
    // interface's next one.
    test.interfaces = {
        usableInterface(1, {ipv4Entry("127.0.0.1", 8), ipv4Entry("10.2.0.1", 24)}),
        usableInterface(5, {ipv4Entry("fe80::1", 64), ipv4Entry("10.2.0.7", 24),
                            ipv4Entry("192.168.7.2", 24), ipv4Entry("192.168.8.2", 24)}),
        NetworkInterfaceMonitor::Interface{6, false, {ipv4Entry("172.16.0.1", 16)}}};
    test.start();
    EXPECT_EQ(test.take(), (std::vector<Report>{{State::Added, 1, "10.2.0.1", 24},
                                                {State::Added, 5, "192.168.7.2", 24}}));
    // A further address of a known interface leaves it as it is; going down removes it.
    test.interfaces[1].usable = false;
    test.interfaces[0].addresses.append(ipv4Entry("10.3.0.1", 24));
    test.monitor.poll();
    EXPECT_EQ(test.take(), (std::vector<Report>{{State::Removed, 5, "192.168.7.2", 24}}));
    test.interfaces.clear();
    test.monitor.poll();
    EXPECT_EQ(test.take(), (std::vector<Report>{{State::Removed, 1, "10.2.0.1", 24}}));
}

TEST(NetworkInterfaceMonitor, RefusedInterfaceIsOfferedAgainAndClearReportsNothing)
{
    MonitorUnderTest test;
    test.interfaces = {usableInterface(2, {ipv4Entry("10.1.0.5", 24)})};
    test.refuse = true;
    test.start();
    test.monitor.poll();
    EXPECT_EQ(test.take().size(), 2u);
    test.refuse = false;
    test.monitor.poll();
    EXPECT_EQ(test.take().size(), 1u);
    test.monitor.clear();
    test.interfaces.clear();
    test.monitor.poll();
    EXPECT_TRUE(test.take().empty());
}

TEST(NetworkInterfaceMonitor, SystemListIsEmptyWhileConfined)
{
    NetworkScopeGuard confined(NetworkScope::Loopback);
    EXPECT_TRUE(NetworkInterfaceMonitor::systemInterfaces().empty());
}
