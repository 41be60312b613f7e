// KiNET power-supply discovery against the fake supply (tests/tools/fake_kinet_supply.py) in the
// second namespace of a pair the test makes: the broadcast's bytes as tshark sees them, two
// supplies with their ports and device counts, a supply heard on two interfaces listed once,
// junk, truncated and silent answers, and a cancel that still completes every step. The
// discovery's clock runs ten times faster, so that a 15 s exchange takes 1.5 s. Needs root.
#include "network/discovered_kinet_power_supplies.h"

#include "fixture_library/kinet_power_supply_library.h"
#include "protocols/network_interfaces.h"
#include "protocols/network_namespace.h"
#include "protocols/network_scope.h"
#include "protocols/python_script.h"

#include "support/event_wait.h"
#include "support/test_data_dir.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace KinetNamespaceTests {
namespace {

constexpr std::uint32_t secondSupplyAddress = 0x0A340003u; // 10.52.0.3

QString hallSupply(const char* extra = "")
{
    return QStringLiteral("{\"ip\": \"10.52.0.2\", \"mac\": \"00:0a:c5:10:20:30\", \"version\": "
                          "2, \"serial\": \"0x31000042\", \"description\": \"M:Maker Inc "
                          "D:PDS-60ca #:1234 R:B\", \"name\": \"Hall\", \"ports\": {\"1\": 1, "
                          "\"2\": 1}, \"devices\": {\"1\": 3, \"3\": 2}%1}")
        .arg(QString::fromUtf8(extra));
}

QString lobbySupply()
{
    return QStringLiteral("{\"ip\": \"10.52.0.3\", \"mac\": \"00:0a:c5:10:20:31\", \"version\": "
                          "1, \"serial\": \"0x77770001\", \"long\": true, \"description\": "
                          "\"M:Maker D:Odd Box #:9\", \"name\": \"Lobby\", \"counts\": true}");
}

class KinetNamespaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!network.isReady())
            GTEST_SKIP() << network.reason().toStdString();
        if (systemPython().isEmpty())
            GTEST_SKIP() << "python3 is missing";
        ASSERT_TRUE(network.ip(
            {"-n", network.second, "addr", "add", "10.52.0.3/24", "dev", network.secondLink}));
        NetworkScope::set(NetworkScope::All);
        NetworkInterfaces::clear();
        NetworkInterfaces::refresh();
        KiNETAPI::setClock([] {
            static QElapsedTimer clock;
            if (!clock.isValid())
                clock.start();
            return clock.elapsed() * 10;
        });
        QByteArray text("\"PDS-60ca\", 2, 2, 1, 0x3100\n");
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        library.load(&buffer);
    }
    void TearDown() override
    {
        if (supply)
            stopCapture(*supply);
        KiNETAPI::setClock({});
        NetworkInterfaces::clear();
        NetworkScope::reload();
    }

    bool startSupply(const QStringList& supplies, const QString& mode = QStringLiteral("normal"))
    {
        QStringList arguments{testDataPath(QStringLiteral("../tools/fake_kinet_supply.py")),
                              QStringLiteral("--mode"), mode};
        for (const QString& spec : supplies)
            arguments << QStringLiteral("--supply") << spec;
        supply = network.startInSecond(systemPython(), arguments);
        for (int i = 0; i < 100 && supply->state() != QProcess::NotRunning; ++i) {
            supply->waitForReadyRead(200);
            if (supply->readAllStandardOutput().contains("ready"))
                return true;
        }
        ADD_FAILURE() << supply->readAllStandardError().toStdString();
        return false;
    }

    bool discoverToTheEnd(const std::vector<std::int32_t>& interfaces)
    {
        QSignalSpy progress(&table, &DiscoveredKinetPowerSupplies::progress);
        table.startDiscovery(interfaces);
        const unsigned total = unsigned(interfaces.size()) * 100;
        return eventsUntil(
            [&] {
                return !table.isDiscovering() && !progress.isEmpty() &&
                       progress.last().at(0).toUInt() == total;
            },
            60000);
    }

    NamespacePair network;
    KinetPowerSupplyLibrary library{QString()};
    DiscoveredKinetPowerSupplies table{library};
    std::unique_ptr<QProcess> supply;
};

TEST_F(KinetNamespaceTest, TwoSuppliesAreListedWithTheirPortsAndDevices)
{
    ASSERT_TRUE(startSupply({hallSupply(), lobbySupply()}));
    FieldCapture capture(network, QStringLiteral("udp dst port 6038"), {QStringLiteral("ip.dst")});
    ASSERT_TRUE(capture.isReady()) << capture.errors().toStdString();
    const std::vector<std::int32_t> interfaces = NetworkInterfaces::indexes();
    ASSERT_EQ(interfaces.size(), 1u);

    QSignalSpy progress(&table, &DiscoveredKinetPowerSupplies::progress);
    ASSERT_TRUE(discoverToTheEnd(interfaces));
    bool sawPercent = false;
    for (const QList<QVariant>& signal : progress)
        sawPercent = sawPercent || (signal.at(0).toUInt() > 0 && signal.at(0).toUInt() < 100);
    EXPECT_TRUE(sawPercent);

    // The broadcast: magic, version 1, type 1, sequence 0, then 0A 01 FA FA.
    bool sawBroadcast = false;
    for (const QStringList& line : capture.waitFor(1))
        sawBroadcast =
            sawBroadcast || (line.value(0) == QStringLiteral("10.52.0.255") &&
                             line.value(1) == QStringLiteral("0401dc4a01000100000000000a01fafa"));
    EXPECT_TRUE(sawBroadcast);

    ASSERT_EQ(table.rowCount(), 2);
    const int hall = table.rowOfAddress(NamespacePair::secondAddress);
    const int lobby = table.rowOfAddress(secondSupplyAddress);
    ASSERT_GE(hall, 0);
    ASSERT_GE(lobby, 0);
    auto cell = [&](int row, int column) { return table.index(row, column).data(); };
    EXPECT_EQ(cell(hall, 0).toString(), "PDS-60ca");
    EXPECT_EQ(cell(hall, 1).toString(), "Hall");
    EXPECT_EQ(cell(hall, 2).toString(), "10.52.0.2");
    EXPECT_EQ(cell(hall, 3).toString(), "00:0a:c5:10:20:30");
    EXPECT_EQ(table.rows()[std::size_t(hall)].mText, "Maker Inc");
    EXPECT_EQ(table.rows()[std::size_t(hall)].numberText, "1234");
    EXPECT_EQ(table.rows()[std::size_t(hall)].rText, "B");
    // Devices on ports 1 and 3; port 3 adds a column for every row.
    ASSERT_EQ(table.columnCount(), 7);
    EXPECT_EQ(cell(hall, 4).toUInt(), 3u);
    EXPECT_EQ(cell(hall, 5).toUInt(), 0u);
    EXPECT_EQ(cell(hall, 6).toUInt(), 2u);
    // The unknown type: its D text; port 1 from the 0x0202 report and the 0x0206 count of 2.
    EXPECT_EQ(cell(lobby, 0).toString(), "Odd Box");
    EXPECT_EQ(cell(lobby, 4).toUInt(), 3u);
    EXPECT_FALSE(cell(lobby, 5).isValid());
}

TEST_F(KinetNamespaceTest, ASupplyHeardOnTwoInterfacesIsListedOnce)
{
    const QString link = QStringLiteral("tk%1a").arg(getpid());
    const QString peer = QStringLiteral("tk%1b").arg(getpid());
    ASSERT_TRUE(network.ip({"link", "add", link, "netns", network.first, "type", "veth", "peer",
                            "name", peer, "netns", network.second}));
    ASSERT_TRUE(network.ip(
        {"-n", network.first, "addr", "add", "10.53.0.1/24", "broadcast", "+", "dev", link}));
    ASSERT_TRUE(network.ip(
        {"-n", network.second, "addr", "add", "10.53.0.2/24", "broadcast", "+", "dev", peer}));
    ASSERT_TRUE(network.ip({"-n", network.first, "link", "set", link, "up"}));
    ASSERT_TRUE(network.ip({"-n", network.second, "link", "set", peer, "up"}));
    NetworkInterfaces::clear();
    NetworkInterfaces::refresh();
    const std::vector<std::int32_t> interfaces = NetworkInterfaces::indexes();
    ASSERT_EQ(interfaces.size(), 2u);
    ASSERT_TRUE(startSupply({hallSupply()}));
    ASSERT_TRUE(discoverToTheEnd(interfaces));
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.finishedSteps(), 2u);
}

TEST_F(KinetNamespaceTest, JunkTruncatedAndSilentAnswers)
{
    // Junk around a good answer: the supply alone. Answers cut short: at most the supply, with
    // whatever its cut texts hold. Silence: nothing.
    for (const char* mode : {"junk", "truncated", "silent"}) {
        ASSERT_TRUE(startSupply({hallSupply()}, QString::fromLatin1(mode)));
        ASSERT_TRUE(discoverToTheEnd(NetworkInterfaces::indexes())) << mode;
        const QString name = QString::fromLatin1(mode);
        if (name == QLatin1String("junk"))
            EXPECT_EQ(table.rowCount(), 1);
        else if (name == QLatin1String("silent"))
            EXPECT_EQ(table.rowCount(), 0);
        else
            EXPECT_LE(table.rowCount(), 1);
        for (const DiscoveredKinetPowerSupply& row : table.rows())
            EXPECT_EQ(row.address, NamespacePair::secondAddress) << mode;
        EXPECT_LE(table.portColumns(), 255u);
        stopCapture(*supply);
        supply.reset();
    }
}

TEST_F(KinetNamespaceTest, CancelInTheFirstOfThreeStepsCompletesEveryStep)
{
    // The discovery's own clock: the first step would last its whole 15 s.
    KiNETAPI::setClock({});
    ASSERT_TRUE(startSupply({hallSupply()}));
    std::vector<std::int32_t> interfaces = NetworkInterfaces::indexes();
    ASSERT_EQ(interfaces.size(), 1u);
    // Two more steps on indexes of no interface.
    interfaces.push_back(9001);
    interfaces.push_back(9002);
    QSignalSpy progress(&table, &DiscoveredKinetPowerSupplies::progress);
    table.startDiscovery(interfaces);
    ASSERT_TRUE(eventsUntil([&] { return table.rowCount() == 1; }, 20000));
    EXPECT_EQ(table.currentInterface(), interfaces[0]);
    table.cancelDiscovery();
    ASSERT_TRUE(eventsUntil(
        [&] { return !progress.isEmpty() && progress.last().at(0).toUInt() == 300u; }, 20000));
    EXPECT_EQ(progress.last().at(1).toUInt(), 300u);
    EXPECT_EQ(table.finishedSteps(), 3u);
}

} // namespace
} // namespace KinetNamespaceTests
