// The table of discovered KiNET power supplies, fed with the events the discovery worker posts
// (no network): rows, columns, texts and roles, the port columns that grow with the reports,
// the description's parts, progress over the steps, bad reports, and a run confined to loopback.
#include "network/discovered_kinet_power_supplies.h"
#include "network/kinet_discovery_event.h"

#include "fixture_library/kinet_power_supply_library.h"
#include "protocols/network_scope.h"

#include "support/event_wait.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace DiscoveredKinetTests {
namespace {

using Report = KiNETAPI::DiscoveryReport;

constexpr std::uint32_t firstSupply = 0x0A000005u;  // 10.0.0.5
constexpr std::uint32_t secondSupply = 0x0A000103u; // 10.0.1.3

class DiscoveredKinetTest : public ::testing::Test
{
protected:
    DiscoveredKinetTest() : library(QString())
    {
        QByteArray text("\"Two Port\", 2, 2, 1, 0x3100\n\"One Port\", 1, 1, 0, 0x2000\n");
        QBuffer buffer(&text);
        buffer.open(QIODevice::ReadOnly);
        library.load(&buffer);
    }

    static Report supply(std::uint32_t address, std::uint16_t productCode,
                         const QByteArray& description = "M:Maker D:Kind #:7 R:2",
                         const QByteArray& name = "Hall")
    {
        Report report;
        report.kind = Report::SupplyFound;
        report.address = address;
        report.number = 0x0102;
        report.value64 = std::uint64_t(productCode) << 16 | 0x1234;
        report.mac = {0x00, 0x0a, 0xc5, 0x1f, 0xa0, 0x0b};
        report.text1 = description;
        report.text2 = name;
        return report;
    }
    static Report portReport(Report::Kind kind, std::uint32_t address, std::int32_t port,
                             std::uint32_t value = 0)
    {
        Report report;
        report.kind = kind;
        report.address = address;
        report.number = port;
        report.value32 = value;
        return report;
    }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return table.index(row, column).data(role);
    }
    void post(const Report& report)
    {
        QCoreApplication::postEvent(&table, new KinetDiscoveryEvent(report, table.currentRun()));
    }

    KinetPowerSupplyLibrary library;
    DiscoveredKinetPowerSupplies table{library};
};

TEST_F(DiscoveredKinetTest, RowTextsRolesAndColumnsOfAKnownAndAnUnknownSupply)
{
    table.applyRecord(supply(firstSupply, 0x3100));
    table.applyRecord(supply(secondSupply, 0x7777, "M:Other D:Strange Box #:9", "Lobby"));
    ASSERT_EQ(table.rowCount(), 2);
    ASSERT_EQ(table.columnCount(), 6);
    const QStringList headers{"Type", "Name", "IP Address", "MAC Address", "Port 1", "Port 2"};
    for (int column = 0; column < headers.size(); ++column)
        EXPECT_EQ(table.headerData(column, Qt::Horizontal).toString(), headers[column]);
    EXPECT_FALSE(table.headerData(0, Qt::Vertical).isValid());
    EXPECT_FALSE(table.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

    EXPECT_EQ(cell(0, 0).toString(), "Two Port");
    EXPECT_EQ(cell(0, 1).toString(), "Hall");
    EXPECT_EQ(cell(0, 2).toString(), "10.0.0.5");
    EXPECT_EQ(cell(0, 3).toString(), "00:0a:c5:1f:a0:0b");
    EXPECT_EQ(cell(0, 4).toUInt(), 0u);
    EXPECT_EQ(cell(0, 0, DiscoveredKinetPowerSupplies::PortCountRole).toUInt(), 2u);
    EXPECT_EQ(cell(0, 0, DiscoveredKinetPowerSupplies::ProtocolVersionRole).toUInt(), 2u);
    EXPECT_TRUE(cell(0, 3, DiscoveredKinetPowerSupplies::ChromasicRole).toBool());
    EXPECT_EQ(cell(0, 1, DiscoveredKinetPowerSupplies::AddressRole).toUInt(), firstSupply);
    EXPECT_EQ(cell(0, 2, DiscoveredKinetPowerSupplies::SortRole).toUInt(), firstSupply);
    EXPECT_EQ(cell(0, 3, DiscoveredKinetPowerSupplies::SortRole).toULongLong(), 0x000ac51fa00bull);
    EXPECT_EQ(cell(0, 1, DiscoveredKinetPowerSupplies::SortRole).toString(), "Hall");
    EXPECT_EQ(table.flags(table.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // The unknown product code: the D text as its type, no ports, so no flags and greyed.
    EXPECT_EQ(cell(1, 0).toString(), "Strange Box");
    EXPECT_EQ(cell(1, 0, DiscoveredKinetPowerSupplies::TypeRole).toString(), "Strange Box");
    EXPECT_FALSE(cell(1, 0, DiscoveredKinetPowerSupplies::ChromasicRole).toBool());
    EXPECT_EQ(cell(1, 0, DiscoveredKinetPowerSupplies::PortCountRole).toUInt(), 0u);
    EXPECT_EQ(table.flags(table.index(1, 0)), Qt::NoItemFlags);
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(cell(1, 1, Qt::ForegroundRole).value<QColor>(),
              palette.color(QPalette::Disabled, QPalette::Text));
    EXPECT_EQ(cell(0, 1, Qt::ForegroundRole).value<QColor>(),
              palette.color(QPalette::Active, QPalette::Text));
    EXPECT_FALSE(cell(1, 4).isValid());
    EXPECT_FALSE(cell(1, 4, DiscoveredKinetPowerSupplies::SortRole).isValid());
    EXPECT_EQ(cell(1, 4, Qt::BackgroundRole).value<QColor>(),
              palette.color(QPalette::Disabled, QPalette::Base));
    EXPECT_FALSE(cell(0, 4, Qt::BackgroundRole).isValid());
}

TEST_F(DiscoveredKinetTest, ASupplyAnsweringTwiceIsListedOnce)
{
    table.applyRecord(supply(firstSupply, 0x3100, "M:a D:b #:c", "First"));
    table.applyRecord(supply(firstSupply, 0x2000, "M:x D:y #:z", "Second"));
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(cell(0, 1).toString(), "First");
}

TEST_F(DiscoveredKinetTest, PortReportsGrowTheColumnsCountDevicesAndAPortListResetsThem)
{
    table.applyRecord(supply(firstSupply, 0x3100));
    table.applyRecord(supply(secondSupply, 0x3100));
    QSignalSpy inserted(&table, &QAbstractItemModel::columnsInserted);
    table.applyRecord(portReport(Report::PortValue32, firstSupply, 3, 99));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(table.columnCount(), 7);
    EXPECT_EQ(cell(0, 6).toUInt(), 1u);
    EXPECT_FALSE(cell(1, 6).isValid());
    EXPECT_TRUE(cell(1, 6, Qt::BackgroundRole).isValid());

    table.applyRecord(portReport(Report::PortValue32, firstSupply, 1));
    table.applyRecord(portReport(Report::PortSum32, firstSupply, 1, 5));
    Report wide = portReport(Report::PortValue64, firstSupply, 0x00070002);
    table.applyRecord(wide);
    wide.kind = Report::PortValue48;
    table.applyRecord(wide);
    EXPECT_EQ(cell(0, 4).toUInt(), 6u);
    EXPECT_EQ(cell(0, 5).toUInt(), 2u);
    EXPECT_EQ(cell(0, 6, DiscoveredKinetPowerSupplies::SortRole).toUInt(), 1u);

    Report list;
    list.kind = Report::PortTable;
    list.address = firstSupply;
    list.ports = {{1, 9}, {3, 9}};
    table.applyRecord(list);
    EXPECT_EQ(cell(0, 4).toUInt(), 0u);
    EXPECT_EQ(cell(0, 5).toUInt(), 2u);
    EXPECT_EQ(cell(0, 6).toUInt(), 0u);
    EXPECT_EQ(table.columnCount(), 7);
}

TEST_F(DiscoveredKinetTest, BadPortWordsAndReportsForUnknownAddressesChangeNothing)
{
    table.applyRecord(supply(firstSupply, 0x3100));
    for (const std::int32_t port : {0, 256, std::numeric_limits<std::int32_t>::min(), -1, -255,
                                    std::numeric_limits<std::int32_t>::max()}) {
        for (const Report::Kind kind : {Report::PortValue32, Report::PortSum32})
            table.applyRecord(portReport(kind, firstSupply, port, 7));
    }
    // Kinds 5 and 6 take the low 16 bits: 0x10000 is port 0, 0x1FFFF port 65535.
    for (const std::int32_t port : {0x10000, 0x1FFFF, 0x100})
        table.applyRecord(portReport(Report::PortValue64, firstSupply, port));
    Report list;
    list.kind = Report::PortTable;
    list.address = firstSupply;
    list.ports = {{0, 1}};
    table.applyRecord(list);
    EXPECT_EQ(table.columnCount(), 6);
    EXPECT_EQ(cell(0, 4).toUInt(), 0u);
    EXPECT_EQ(cell(0, 5).toUInt(), 0u);

    // Reports for an address without a row are dropped.
    table.applyRecord(portReport(Report::PortValue32, 0x0B000001u, 9));
    list.address = 0x0B000001u;
    list.ports = {{200, 1}};
    table.applyRecord(list);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.columnCount(), 6);

    // A count report near the 32-bit limit stops there.
    table.applyRecord(portReport(Report::PortSum32, firstSupply, 1, 0xFFFFFFF0u));
    table.applyRecord(portReport(Report::PortSum32, firstSupply, 1, 0x100u));
    EXPECT_EQ(cell(0, 4).toUInt(), 0xFFFFFFFFu);
}

TEST_F(DiscoveredKinetTest, TruncatedAndNonUtf8TextsStillMakeARow)
{
    Report report = supply(firstSupply, 0x2000, QByteArray("M:\xff\xfe D:\xc3 #:1"),
                           QByteArray("\xc3\x28name", 6));
    table.applyRecord(report);
    report = supply(secondSupply, 0x2000, QByteArray(), QByteArray(4000, 'n'));
    table.applyRecord(report);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(cell(0, 0).toString(), "One Port");
    EXPECT_EQ(cell(1, 1).toString().size(), 4000);
    EXPECT_TRUE(table.rows()[1].dText.isEmpty());
}

TEST(DiscoveredKinetDescription, PartsOfTheDescription)
{
    struct Case
    {
        const char* text;
        bool matches;
        const char *m, *d, *number, *r;
    };
    const Case cases[] = {
        {"M:a b D:c #:d R:e", true, "a b", "c", "d", "e"},
        {"M:Maker Inc D:PDS-60ca #:12 34", true, "Maker Inc", "PDS-60ca", "12 34", ""},
        {"M:a D:b #:x1R:y", true, "a", "b", "x", ""},
        {"M:a D:b #:12 R:3 4", true, "a", "b", "12", "3 4"},
        {"no tags at all", false, "", "", "", ""},
        {"M:a D:b", false, "", "", "", ""},
        {"", false, "", "", "", ""},
    };
    for (const Case& c : cases) {
        DiscoveredKinetPowerSupply row;
        row.mText = QStringLiteral("old");
        EXPECT_EQ(DiscoveredKinetPowerSupplies::parseDescription(QString::fromUtf8(c.text), row),
                  c.matches)
            << c.text;
        EXPECT_EQ(row.mText, QString::fromUtf8(c.m)) << c.text;
        EXPECT_EQ(row.dText, QString::fromUtf8(c.d)) << c.text;
        EXPECT_EQ(row.numberText, QString::fromUtf8(c.number)) << c.text;
        EXPECT_EQ(row.rText, QString::fromUtf8(c.r)) << c.text;
    }
}

TEST_F(DiscoveredKinetTest, ProgressCountsStepsOfAHundredAndIgnoresAnEarlierRun)
{
    // Confined to loopback the exchange does not open: each interface ends at once.
    NetworkScope::set(NetworkScope::Loopback);
    QSignalSpy progress(&table, &DiscoveredKinetPowerSupplies::progress);
    table.startDiscovery({41, 42, 43});
    ASSERT_GE(progress.count(), 1);
    EXPECT_EQ(progress.first().at(0).toUInt(), 0u);
    EXPECT_EQ(progress.first().at(1).toUInt(), 300u);
    // What an earlier run left in the queue counts for nothing, and a progress report after the
    // last step does not run past the total.
    const std::uint32_t run = table.currentRun();
    QCoreApplication::postEvent(&table, new KinetDiscoveryStepComplete(run - 1));
    ASSERT_TRUE(eventsUntil([&] {
        return !progress.isEmpty() && progress.last().at(0).toUInt() == 300u &&
               !table.isDiscovering();
    }));
    Report percent;
    percent.number = 40;
    QCoreApplication::postEvent(&table, new KinetDiscoveryEvent(percent, run));
    QCoreApplication::postEvent(&table, new KinetDiscoveryStepComplete(run));
    QCoreApplication::processEvents();
    EXPECT_EQ(table.finishedSteps(), 3u);
    for (const QList<QVariant>& signal : progress) {
        EXPECT_LE(signal.at(0).toUInt(), 300u);
        EXPECT_EQ(signal.at(1).toUInt(), 300u);
    }
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.currentInterface(), -1);
    NetworkScope::reload();
}

TEST_F(DiscoveredKinetTest, AnEmptyInterfaceListFinishesAtOnce)
{
    table.applyRecord(supply(firstSupply, 0x3100));
    QSignalSpy progress(&table, &DiscoveredKinetPowerSupplies::progress);
    table.startDiscovery({});
    ASSERT_EQ(progress.count(), 1);
    EXPECT_EQ(progress.first().at(0).toUInt(), 0u);
    EXPECT_EQ(progress.first().at(1).toUInt(), 0u);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_TRUE(eventsUntil([&] { return !table.isDiscovering(); }));
}

TEST_F(DiscoveredKinetTest, TenThousandPostedSuppliesAreAllListed)
{
    for (std::uint32_t i = 0; i < 10000; ++i)
        post(supply(0x0A000000u + i, 0x3100));
    for (std::uint32_t i = 0; i < 10000; ++i)
        post(portReport(Report::PortValue32, 0x0A000000u + i, 1));
    ASSERT_TRUE(eventsUntil(
        [&] { return table.rowCount() == 10000 && cell(9999, 4).toUInt() == 1; }, 60000));
    EXPECT_EQ(table.columnCount(), 6);
}

} // namespace
} // namespace DiscoveredKinetTests
