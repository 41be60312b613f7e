// The KiNET client against a fake power supply on loopback: the bytes of every datagram it
// sends, the discovery's answers and reports, its progress, cancellation and refusals.
#include "protocols/kinet_api.h"
#include "protocols/network_scope.h"

#include "zelkor_core/network_interface_lookup.h"
#include "zelkor_core/unicast_send_gate.h"

#include "debug_print_capture.h"
#include "kinet_test_support.h"
#include "network_scope_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

namespace {

using KinetTest::Bytes;
using Report = KiNETAPI::DiscoveryReport;

Bytes prefix(const Bytes& bytes, std::size_t length)
{
    return Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(length, bytes.size())));
}

bool allZero(const Bytes& bytes, std::size_t from)
{
    return std::all_of(bytes.begin() + std::ptrdiff_t(from), bytes.end(),
                       [](uint8_t b) { return b == 0; });
}

class KiNETApiTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(supply.isReady()) << "no free loopback subnet"; }
    void TearDown() override
    {
        KiNETAPI::close();
        KiNETAPI::setClock({});
        UnicastSendGate::destroy();
        UnicastSendGate::setInterfaceLookup(nullptr);
        UnicastSendGate::setClock({});
    }

    // Starts a discovery on its own thread; answers the endpoint its discover came from.
    SocketAddress startDiscovery()
    {
        discovery = std::thread([this] {
            KiNETAPI::discoverSupplies(KinetTest::LoopbackSupply::interfaceIndex, log.callback());
            finished = true;
        });
        SocketAddress link;
        discover = supply.nextBroadcast(&link);
        return link;
    }
    void finishDiscovery()
    {
        KiNETAPI::cancelDiscovery();
        if (discovery.joinable())
            discovery.join();
    }

    // Everything the tests send goes to 127.x addresses; the client refuses to open while
    // confined, so the tests lift the confinement.
    NetworkScopeGuard scope{NetworkScope::All};
    KinetTest::LoopbackSupply supply;
    KinetTest::ReportLog log;
    std::thread discovery;
    std::atomic<bool> finished{false};
    Bytes discover;
};

TEST_F(KiNETApiTest, VersionOneSupplyGetsDmxOutAndTheOldDetailRequest)
{
    const SocketAddress link = startDiscovery();
    EXPECT_EQ(discover, (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
                               0x00, 0x0A, 0x01, 0xFA, 0xFA}));
    EXPECT_EQ(link.address, supply.interfaceAddress());
    ASSERT_TRUE(supply.sendFromSupply(
        KinetTest::announcement(supply.supplyAddress(), 1, 99, false, 5, "D:PDS-60", "Hall"),
        link));

    const Bytes dmx = supply.nextAtSupply();
    ASSERT_EQ(dmx.size(), 21u + 512u);
    EXPECT_EQ(prefix(dmx, 21), (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x01, 0x01, 0,    0,   0,
                                      0,    0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00}));
    EXPECT_TRUE(allZero(dmx, 21));
    // No port-table request for version 1: the next datagram is the detail request.
    EXPECT_EQ(supply.nextAtSupply(),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(log.waitFor([](const Report& r) { return r.kind == Report::SupplyFound; }));
    finishDiscovery();
    const auto reports = log.reports();
    const auto found = std::find_if(reports.begin(), reports.end(),
                                    [](const Report& r) { return r.kind == Report::SupplyFound; });
    EXPECT_EQ(found->address, supply.supplyAddress());
    EXPECT_EQ(found->number, 1);
    EXPECT_EQ(found->value64, 99u);
    EXPECT_EQ(found->value32b, 5u);
    EXPECT_EQ(found->text1, QByteArray("D:PDS-60"));
    EXPECT_EQ(found->text2, QByteArray("Hall"));
}

TEST_F(KiNETApiTest, VersionTwoSupplyGetsPortOutPortTableAndDetailRequests)
{
    const SocketAddress link = startDiscovery();
    ASSERT_TRUE(supply.sendFromSupply(
        KinetTest::announcement(supply.supplyAddress(), 2, 0x1122334455ull, true, 6, "M:x", "y"),
        link));
    const Bytes portOut = supply.nextAtSupply();
    ASSERT_EQ(portOut.size(), 24u + 512u);
    EXPECT_EQ(prefix(portOut, 24),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x08, 0x01, 0,    0,    0,    0,
                     0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00}));
    EXPECT_TRUE(allZero(portOut, 24));
    EXPECT_EQ(supply.nextAtSupply(),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x01, 0x00, 0x0A, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(supply.nextAtSupply(),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x07, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));

    // The replies, an echo from the link's own address and a last value that marks the end.
    ASSERT_TRUE(supply.sendFromSupply(KinetTest::portTable({{0, 1}, {1, 2}, {0, 3}}), link));
    ASSERT_TRUE(supply.sendFromSupply(KinetTest::detailValue(0x0206, {1, 2, 3, 4}), link));
    ASSERT_TRUE(supply.sendFromSupply(KinetTest::detailValue(0x0206, {0, 0, 0, 0}), link));
    ASSERT_TRUE(supply.sendFromSupply(KinetTest::detailList({{1, 1, {9, 0, 0, 0}},
                                                             {2, 2, {8, 0, 0, 0}},
                                                             {3, 3, {7, 0, 0, 0, 0, 0, 0, 0}},
                                                             {4, 4, {6, 0, 0, 0, 0, 0}}}),
                                      link));
    Socket echo;
    ASSERT_TRUE(echo.create(false, 0));
    ASSERT_TRUE(echo.bind(SocketAddress(supply.interfaceAddress(), 0)));
    const Bytes echoed = KinetTest::detailValue(0x0202, {0xAA, 0, 0, 0});
    ASSERT_EQ(echo.sendTo(echoed.data(), echoed.size(), link), int64_t(echoed.size()));
    echo.close();
    ASSERT_TRUE(supply.sendFromSupply(KinetTest::detailValue(0x0202, {0xED, 0xFE, 0, 0}), link));
    ASSERT_TRUE(log.waitFor([](const Report& r) { return r.value32 == 0xFEEDu; }));
    finishDiscovery();

    std::vector<Report> answers;
    for (const Report& r : log.reports()) {
        if (r.kind != Report::Progress)
            answers.push_back(r);
    }
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[0].kind, Report::SupplyFound);
    EXPECT_EQ(answers[0].value64, 0x1122334455ull);
    EXPECT_EQ(answers[0].number, 2);
    EXPECT_EQ(answers[1].kind, Report::PortTable);
    EXPECT_EQ(answers[1].ports, (std::map<uint8_t, uint8_t>{{0, 3}, {1, 2}}));
    EXPECT_EQ(answers[2].kind, Report::PortSum32);
    EXPECT_EQ(answers[2].value32, 10u);
    const std::vector<std::pair<int32_t, int32_t>> kindsAndPorts = {{3, 1}, {4, 2}, {5, 3}, {6, 4}};
    for (std::size_t i = 0; i < kindsAndPorts.size(); ++i) {
        EXPECT_EQ(answers[3 + i].kind, kindsAndPorts[i].first);
        EXPECT_EQ(answers[3 + i].number, kindsAndPorts[i].second);
        EXPECT_EQ(answers[3 + i].address, supply.supplyAddress());
    }
    // The echo (0xAA) was ignored; the marker came after it.
    EXPECT_EQ(answers[7].value32, 0xFEEDu);
    const auto all = log.reports();
    EXPECT_EQ(
        std::count_if(all.begin(), all.end(), [](const Report& r) { return r.value32 == 0xAAu; }),
        0);
}

TEST_F(KiNETApiTest, ProgressAboutOnceASecondAndTheEndAfterFifteenSeconds)
{
    // A clock that moves 1001 ms per reading; junk datagrams keep every wait short.
    std::atomic<int64_t> now{0};
    KiNETAPI::setClock([&now] { return now.fetch_add(1001) + 1001; });
    const SocketAddress link = startDiscovery();
    const Bytes junk = {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 40; ++i)
        supply.sendFromSupply(junk, link);
    for (int i = 0; i < 1000 && !finished; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(finished);
    discovery.join();
    std::vector<int32_t> percents;
    for (const Report& r : log.reports()) {
        EXPECT_EQ(r.kind, Report::Progress);
        percents.push_back(r.number);
    }
    // Start at 1001 ms; the readings at 2002, 3003 ... 16016 ms report 6 % ... 100 %.
    const std::vector<int32_t> expected = {6,  13, 20, 26, 33, 40, 46, 53,
                                           60, 66, 73, 80, 86, 93, 100};
    EXPECT_EQ(percents, expected);
    EXPECT_FALSE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex + 1, false));
    EXPECT_TRUE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex, false)); // link gone
}

TEST_F(KiNETApiTest, ASecondDiscoveryReturnsAtOnce)
{
    std::atomic<int> nestedReports{0};
    std::atomic<bool> nestedReturned{false};
    discovery = std::thread([&] {
        KiNETAPI::discoverSupplies(KinetTest::LoopbackSupply::interfaceIndex, [&](Report& r) {
            log.add(r);
            if (r.kind == Report::SupplyFound) {
                KiNETAPI::discoverSupplies(KinetTest::LoopbackSupply::interfaceIndex,
                                           [&](Report&) { ++nestedReports; });
                nestedReturned = true;
            }
        });
    });
    SocketAddress link;
    supply.nextBroadcast(&link);
    ASSERT_TRUE(supply.sendFromSupply(
        KinetTest::announcement(supply.supplyAddress(), 1, 1, false, 1, "", ""), link));
    ASSERT_TRUE(log.waitFor([](const Report& r) { return r.kind == Report::SupplyFound; }));
    finishDiscovery();
    EXPECT_TRUE(nestedReturned);
    EXPECT_EQ(nestedReports, 0);
}

TEST_F(KiNETApiTest, PortOutWithDataSyncAndTheUnicastGate)
{
    ASSERT_TRUE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex, true));
    const uint8_t levels[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // To the broadcast address the gate is not asked: 10 data bytes go out as 24.
    KiNETAPI::sendDmx(supply.broadcastAddress(), 2, true, 3, levels, sizeof levels);
    const Bytes portOut = supply.nextBroadcast();
    ASSERT_EQ(portOut.size(), 24u + 24u);
    EXPECT_EQ(prefix(portOut, 24),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x08, 0x01, 0,  0,    0,    0,
                     0xFF, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x04, 0x00, 24, 0x00, 0xFF, 0x0F}));
    EXPECT_EQ(Bytes(portOut.begin() + 24, portOut.begin() + 34), Bytes(levels, levels + 10));
    EXPECT_TRUE(allZero(portOut, 34));
    KiNETAPI::sendSync();
    EXPECT_EQ(supply.nextBroadcast(),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x09, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Without a gate state unicast levels are dropped; with one, a new address is entered and
    // refused, then admitted once the gate has released its addresses.
    const uint8_t full[512] = {0x42};
    KiNETAPI::OutputAddress output;
    output.version = 1;
    output.address = supply.supplyAddress();
    KiNETAPI::sendDmx(output, full, sizeof full);
    struct Lookup : NetworkInterfaceLookup
    {
        uint32_t address;
        explicit Lookup(uint32_t address) : address(address) {}
        uint32_t interfaceIpAddress(unsigned) override { return address; }
        uint32_t interfaceNetmask(unsigned) override { return 0xFFFFFF00u; }
        uint32_t interfaceGateway(unsigned) override { return 0; }
    };
    UnicastSendGate::setInterfaceLookup(std::make_shared<Lookup>(supply.interfaceAddress()));
    int64_t gateTime = 0;
    UnicastSendGate::setClock([&gateTime] { return gateTime; });
    UnicastSendGate::create(KinetTest::LoopbackSupply::interfaceIndex);
    KiNETAPI::sendDmx(output, full, sizeof full);
    gateTime = 1000;
    UnicastSendGate::tick();
    KiNETAPI::sendDmx(output, full, sizeof full);
    // Requests are forced past the gate.
    KiNETAPI::sendDetailRequest(supply.supplyAddress(), 7);
    const Bytes dmx = supply.nextAtSupply();
    ASSERT_EQ(dmx.size(), 21u + 512u);
    EXPECT_EQ(dmx[21], 0x42);
    EXPECT_EQ(supply.nextAtSupply(),
              (Bytes{0x04, 0x01, 0xDC, 0x4A, 0x02, 0x00, 0x07, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}));

    // Levels longer than the buffer allows are cut to it.
    std::vector<uint8_t> huge(4000, 7);
    KiNETAPI::sendDmx(supply.broadcastAddress(), 2, false, 0, huge.data(), huge.size());
    const Bytes cut = supply.nextBroadcast();
    ASSERT_EQ(cut.size(), KiNETAPI::bufferSize);
    EXPECT_EQ(cut[20] | cut[21] << 8, int(KiNETAPI::bufferSize - 24));
}

TEST_F(KiNETApiTest, OpenRefusalsAndFailureTexts)
{
    EXPECT_FALSE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex + 1, false)); // down
    KiNETAPI::close(); // nothing to close
    KiNETAPI::sendSync();
    KiNETAPI::sendPDU(16, supply.supplyAddress(), true); // without a link: nothing
    {
        const NetworkScopeGuard confined(NetworkScope::Loopback);
        EXPECT_FALSE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex, false));
    }
    ASSERT_TRUE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex, false));
    EXPECT_FALSE(KiNETAPI::open(KinetTest::LoopbackSupply::interfaceIndex, false)); // one link
    KiNETAPI::sendSync(); // sync is off: nothing is sent
    {
        DebugPrintCapture capture;
        const NetworkScopeGuard confined(NetworkScope::Loopback);
        KiNETAPI::sendPortTableRequest(0x0A000001u);
        const auto printed = capture.printed();
        ASSERT_FALSE(printed.empty());
        char expected[64];
        std::snprintf(expected, sizeof expected, "KiNETAPI::sendPDU failed %d\n", EPERM);
        EXPECT_EQ(printed.back(), expected);
    }
    KiNETAPI::close();

    // An interface address that no local interface has cannot be bound.
    KiNETAPI::setInterfaceQuery([](uint32_t) {
        KiNETAPI::InterfaceState state;
        state.upAndRunning = true;
        state.address = 0x0AFFFF01u;
        state.netmask = 0xFFFFFF00u;
        return state;
    });
    DebugPrintCapture capture;
    EXPECT_FALSE(KiNETAPI::open(1, false));
    char expected[64];
    std::snprintf(expected, sizeof expected, "Failed to create KiNET socket %d\n", EADDRNOTAVAIL);
    EXPECT_EQ(capture.printed(), std::vector<std::string>{expected});
    capture.clear();
    Report none;
    KiNETAPI::discoverSupplies(1, [&none](Report& r) { none = r; });
    EXPECT_EQ(capture.printed(), std::vector<std::string>{expected});
    EXPECT_EQ(none.kind, Report::Progress);
    EXPECT_EQ(none.number, 0);
}

TEST(KiNETApiDeathTest, SendsWithoutALinkStopTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto toStderr = [](const char* text) { std::fputs(text, stderr); };
    EXPECT_DEATH(
        {
            setDebugPrintWriter(toStderr);
            KiNETAPI::sendDiscoverSupplies();
        },
        "Error Assert: 'pInternals' is FALSE at line [0-9]+ in file kinet_api");
    EXPECT_DEATH(
        {
            setDebugPrintWriter(toStderr);
            KiNETAPI::sendDmx(1, 1, false, 0, nullptr, 512);
        },
        "pInternals");
    EXPECT_DEATH(
        {
            setDebugPrintWriter(toStderr);
            KiNETAPI::sendDetailRequest(1, 1);
        },
        "pInternals");
}

} // namespace
