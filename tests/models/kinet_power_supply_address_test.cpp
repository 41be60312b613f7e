// The power-supply table's address cell on a real engine: number, type and name cells refuse,
// addresses without a host part and used addresses are refused with their messages, the same
// address pushes nothing, 0 clears, and a good address is one undoable step.
#include "item_model_engine_test.h"

#include "protocols/python_script.h"
#include "support/recording_user_interface.h"

#include "appengine/tovik_kinet_power_supply_model.h"
#include "commands/set_kinet_power_supply_address_command.h"

#include "operations/pendax_operations.h"

#include "model/kinet_power_supply.h"
#include "model/kinet_power_supply_type.h"
#include "operations/kinet_power_supply_operations.h"

#include <QHostAddress>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

std::uint32_t ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

class KinetPowerSupplyAddressTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        edit([this] {
            const KinetPowerSupplyType type(QStringLiteral("PDS-480"), 2, 2, true);
            north = PendaxOperations::createKinetPowerSupply(type, QStringLiteral("North"),
                                                             ip("10.0.0.1"), 0);
            PendaxOperations::createKinetPowerSupply(type, QStringLiteral("South"), ip("10.0.0.2"),
                                                     0);
        });
        activateWatched();
        supplies().reset();
        PendaxOperations::setUserInterface(&ui);
    }
    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        ItemModelEngineTest::TearDown();
    }

    TovikKinetPowerSupplyModel& supplies() const { return engine->kinetPowerSupplyModel(); }
    QModelIndex cell(int column) const
    {
        return supplies().indexForPowerSupply(north).siblingAtColumn(column);
    }
    std::uint32_t northAddress() const
    {
        return Archive::ConstObjectPtr<KinetPowerSupply>::find(north)->ipAddress();
    }

    std::uint32_t north = 0;
    RecordingUserInterface ui;
};

TEST_F(KinetPowerSupplyAddressTest, OnlyTheAddressCellEdits)
{
    ASSERT_TRUE(cell(0).isValid());
    EXPECT_FALSE(supplies().setData(cell(0), 9u));
    EXPECT_FALSE(supplies().setData(cell(1), QStringLiteral("PDS-60")));
    EXPECT_FALSE(supplies().setData(cell(2), QStringLiteral("East")));
    EXPECT_EQ(undoCount(), 0);

    ASSERT_TRUE(supplies().setData(cell(3), ip("10.0.0.9")));
    EXPECT_EQ(northAddress(), ip("10.0.0.9"));
    EXPECT_EQ(undoCount(), 1);
    EXPECT_EQ(lastUndoText(), QStringLiteral("Set Power Supply Address"));
    engineUndoManager(*engine)->activeStack()->undo();
    EXPECT_EQ(northAddress(), ip("10.0.0.1"));
}

TEST_F(KinetPowerSupplyAddressTest, RefusedAddresses)
{
    for (const char* network : {"10.0.0.0", "172.16.0.0", "192.168.1.0"}) {
        EXPECT_FALSE(supplies().setData(cell(3), ip(network))) << network;
        ASSERT_FALSE(ui.messages.isEmpty());
        EXPECT_EQ(ui.messages.last().text,
                  QStringLiteral("The address must have a non-zero host ID."));
        EXPECT_EQ(ui.messages.last().title, QStringLiteral("Set Power Supply Address"));
    }
    EXPECT_FALSE(supplies().setData(cell(3), ip("10.0.0.2")));
    EXPECT_EQ(ui.messages.last().text,
              QStringLiteral("The address 10.0.0.2 is already used by another power supply in "
                             "the project."));
    const int shown = ui.messages.size();
    EXPECT_FALSE(supplies().setData(cell(3), ip("10.0.0.1")));
    EXPECT_EQ(ui.messages.size(), shown) << "the same address is refused silently";
    EXPECT_EQ(undoCount(), 0);

    EXPECT_TRUE(supplies().setData(cell(3), 0u));
    EXPECT_EQ(northAddress(), 0u);
}

// The host-part rule by address class, against Python's ipaddress networks of the class prefix.
TEST(KinetHostPartTest, MatchesTheClassfulNetworksOfPython)
{
    if (!pythonHasModule(QStringLiteral("ipaddress")))
        GTEST_SKIP() << "python3 without ipaddress";
    const QStringList addresses{"0.0.0.1",     "10.0.0.0",       "10.255.255.255", "127.0.0.0",
                                "128.0.0.0",   "128.0.1.0",      "172.16.0.0",     "191.255.0.0",
                                "192.168.1.0", "192.168.1.1",    "223.255.255.0",  "224.0.0.0",
                                "240.0.0.1",   "255.255.255.255"};
    const QString script = QStringLiteral(
        "import ipaddress, sys\n"
        "for text in sys.argv[1:]:\n"
        "    first = int(text.split('.')[0])\n"
        "    prefix = 8 if first < 128 else 16 if first < 192 else 24 if first < 224 else 0\n"
        "    net = ipaddress.ip_network(text + '/' + str(prefix), strict=False)\n"
        "    print(int(ipaddress.ip_address(text)) & int(net.hostmask))\n");
    QString error;
    const std::optional<QString> output = runPython(script, addresses, &error);
    ASSERT_TRUE(output) << error.toStdString();
    const QStringList lines = output->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), addresses.size());
    for (int i = 0; i < addresses.size(); ++i)
        EXPECT_EQ(SetKinetPowerSupplyAddressCommand::hostPart(ip(addresses[i].toLatin1())),
                  lines[i].toULong())
            << addresses[i].toStdString();
}

} // namespace
