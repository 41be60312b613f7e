// A KiNET driver frame on the wire: inside a network namespace pair of its own the test hands
// the frame's address fields and channels to the KiNET client, and tshark on the far end of the
// veth link reads the datagram back, checked byte by byte against the port-out layout.
#include "output/kinet_output_driver.h"

#include "protocols/interface_table_lookup.h"
#include "protocols/kinet_api.h"
#include "protocols/network_interfaces.h"
#include "zelkor_core/unicast_send_gate.h"

#include "../protocols/network_namespace.h"
#include "../protocols/network_scope_guard.h"
#include "output_driver_frames.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

class KinetFrameWireTest : public OutputDriverDatabaseTest
{
protected:
    void SetUp() override
    {
        OutputDriverDatabaseTest::SetUp();
        if (!network.isReady())
            GTEST_SKIP() << network.reason().toStdString();
        if (QStandardPaths::findExecutable("tshark").isEmpty())
            GTEST_SKIP() << "tshark is not installed";
        NetworkInterfaces::clear();
        ASSERT_TRUE(NetworkInterfaces::refresh());
    }
    void TearDown() override
    {
        KiNETAPI::close();
        UnicastSendGate::destroy();
        UnicastSendGate::setInterfaceLookup(nullptr);
        UnicastSendGate::setClock({});
        NetworkInterfaces::clear();
        OutputDriverDatabaseTest::TearDown();
    }

    int32_t vethIndex()
    {
        for (int32_t index : NetworkInterfaces::indexes()) {
            QString text;
            if (NetworkInterfaces::displayText(index, &text) && text.endsWith(network.firstLink))
                return index;
        }
        return -1;
    }

    // Inside its own namespace the test may use every address there is.
    NetworkScopeGuard scope{NetworkScope::All};
    NamespacePair network;
};

TEST_F(KinetFrameWireTest, DriverFrameSentByTheClientReadsBackWithItsValues)
{
    const std::int32_t controller = addController(1);
    const Archive::ObjectId supply = addSupply(2, false, NamespacePair::secondAddress);
    KinetOutputDriver driver(controller);
    const Universe& universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::Kinet, supply, 3));
    driver.addUniverse(universe, false);
    for (std::uint32_t i = 0; i < 512; ++i)
        driver.parkChannel(universe, i, std::uint8_t(i * 13 + 5));
    driver.output();
    const auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    const auto& bytes = frames[0].bytes;

    PacketCapture capture(network, "udp port 6038");
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();
    const int32_t index = vethIndex();
    ASSERT_GE(index, 0);
    UnicastSendGate::setInterfaceLookup(std::make_shared<InterfaceTableLookup>());
    int64_t gateTime = 0;
    UnicastSendGate::setClock([&gateTime] { return gateTime; });
    UnicastSendGate::create(unsigned(index));
    ASSERT_TRUE(KiNETAPI::open(uint32_t(index), false));

    const std::uint32_t address =
        std::uint32_t(bytes[71]) << 24 | bytes[72] << 16 | bytes[73] << 8 | bytes[74];
    EXPECT_EQ(address, NamespacePair::secondAddress);
    // The gate enters a new destination on the first send and admits it after its reset.
    KiNETAPI::sendDmx(address, bytes[66], bytes[67] != 0, bytes[68], bytes.data() + 75, 512);
    gateTime = 1000;
    UnicastSendGate::tick();
    KiNETAPI::sendDmx(address, bytes[66], bytes[67] != 0, bytes[68], bytes.data() + 75, 512);

    const auto datagrams = capture.waitFor(1);
    ASSERT_EQ(datagrams.size(), 1u);
    EXPECT_EQ(datagrams[0].source, QStringLiteral("10.52.0.1"));
    EXPECT_EQ(datagrams[0].destination, QStringLiteral("10.52.0.2"));
    const QByteArray& payload = datagrams[0].payload;
    ASSERT_EQ(payload.size(), 24 + 512);
    // Port-out: magic, version 2, type 0x0108, universe all ones, the port, 512 level bytes.
    EXPECT_EQ(payload.left(8).toHex().toStdString(), "0401dc4a02000801");
    EXPECT_EQ(payload.mid(12, 4).toHex().toStdString(), "ffffffff");
    EXPECT_EQ(std::uint8_t(payload[16]), 3);
    EXPECT_EQ(std::uint8_t(payload[20]) | std::uint8_t(payload[21]) << 8, 512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ(std::uint8_t(payload[24 + i]), std::uint8_t(i * 13 + 5)) << i;
}
