// The assign-remote-device and authenticate helpers on an activated engine with a real project,
// through the engine's own node controller: touch stations announced by beacons from 127.0.0.1
// and a simulated controller with an account in-process on 127.0.0.1. The assign list's rows
// and titles, the one "Set device serial number" step that moves a serial from another device
// and its undo, Finish staying off for the bound device; the login that closes the helper.
#include "appengine/engine_project_test.h"

#include "helpers/assign_remote_device_helper.h"
#include "helpers/assign_remote_device_helper_model.h"
#include "helpers/assign_remote_device_helper_page.h"
#include "helpers/authenticate_user_helper.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "widgets/password_widget.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"
#include "protocols/device_types.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "property_models/property_model_engine_services.h"

#include "models/item_model_engine_services.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "operations/remote_device_operations.h"
#include "operations/remote_device_spec.h"

#include "widgets/card_button.h"

#include "model/remote_device.h"

#include "appengine/usage_tracker.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "support/event_wait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace RemoteDeviceAndLoginHelpersTesting {

QByteArray salt()
{
    return QByteArray::fromHex("5152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d6e");
}

NetMessage::Beacon stationBeacon(const char* type, const QString& serial, const char* wheel)
{
    return {{QStringLiteral("type"), QString::fromLatin1(type)},
            {QStringLiteral("serial"), serial},
            {QStringLiteral("version"), QStringLiteral("2.0.3")},
            {QStringLiteral("port"), QStringLiteral("38008")},
            {QStringLiteral("subnet"), QStringLiteral("8")},
            {QStringLiteral("wheel"), QString::fromLatin1(wheel)}};
}

class RemoteDeviceAndLoginHelpersTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerItemModelEngineServices();
        registerPropertyModelEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        activate();
    }
    void TearDown() override
    {
        assign.reset();
        login.reset();
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    std::uint32_t addDevice(std::uint8_t type, std::uint8_t number, const QString& serial = {})
    {
        std::uint32_t id = 0;
        {
            Archive::EditTransaction transaction(project->databaseId());
            RemoteDeviceSpec spec;
            spec.type = type;
            spec.number = number;
            id = PendaxOperations::createRemoteDevice(spec);
            if (!serial.isEmpty()) {
                Archive::editObject<RemoteDevice>(id)->setSerialNumber(serial, 0);
                // The usage index learns a serial set outside a command as an opened project
                // gives it.
                UsageTracker::addRemoteDeviceSerialNumber(id, 0, type, serial);
            }
            transaction.commit();
        }
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
        return id;
    }

    static QString serialOf(std::uint32_t id)
    {
        return Archive::findObject<RemoteDevice>(id)->serialNumber(0);
    }

    void announce(const NetMessage::Beacon& beacon)
    {
        nodes->onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    }

    void openAssign(std::uint32_t id)
    {
        assign = std::make_unique<AssignRemoteDeviceHelper>(*engine, id, nullptr);
        assign->resize(1000, 800);
        assign->open();
        QApplication::processEvents();
    }

    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }))
            << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    NodeController* nodes = nullptr;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<AssignRemoteDeviceHelper> assign;
    std::unique_ptr<AuthenticateUserHelper> login;
};

TEST_F(RemoteDeviceAndLoginHelpersTest, WithoutDevicesOnlineOnlyTheFindCardIsOffered)
{
    const std::uint32_t station = addDevice(111, 0);
    openAssign(station);
    EXPECT_EQ(assign->title(), QStringLiteral("Select a Tessaro Doder 5"));
    EXPECT_EQ(assign->selectPage()->deviceCount(), 0);
    EXPECT_EQ(assign->selectPage()->titleText(), QStringLiteral("No devices online"));
    ASSERT_NE(assign->selectPage()->findDeviceButton(), nullptr);
    EXPECT_TRUE(assign->selectPage()->findDeviceButton()->isVisible());
    EXPECT_FALSE(assign->finishButton()->isEnabled());
    click(assign->selectPage()->findDeviceButton());
    EXPECT_EQ(assign->history().back().id, AssignRemoteDeviceHelper::FindPage);
    // Finish on the find page returns to the list; the helper stays open.
    click(assign->finishButton());
    EXPECT_EQ(assign->history().back().id, AssignRemoteDeviceHelper::SelectPage);
    EXPECT_TRUE(assign->isVisible());
}

// The title's article follows the sound of the device type's name.
TEST_F(RemoteDeviceAndLoginHelpersTest, TheTitleNamesTheDeviceTypeWithItsArticle)
{
    const struct
    {
        std::uint8_t type;
        const char* title;
    } cases[] = {
        {111, "Select a Tessaro Doder 5"},   {112, "Select a Tessaro Vuzez 8"},
        {113, "Select a Tessaro Dodud Uvo"}, {115, "Select an MUV D4"},
        {109, "Select an FQW 20"},           {116, "Select a WKQ"},
    };
    for (const auto& c : cases) {
        openAssign(addDevice(c.type, 0));
        EXPECT_EQ(assign->title(), QString::fromUtf8(c.title)) << int(c.type);
        assign.reset();
    }
}

TEST_F(RemoteDeviceAndLoginHelpersTest, OnlyStationsOfTheTypeAtNumberZeroAreListed)
{
    const std::uint32_t station = addDevice(111, 0, QStringLiteral("7001"));
    announce(stationBeacon("GNV5", QStringLiteral("7001"), "0"));
    announce(stationBeacon("GNV5", QStringLiteral("7002"), "0"));
    announce(stationBeacon("GNV5", QStringLiteral("7003"), "4"));
    announce(stationBeacon("GNV8", QStringLiteral("7004"), "0"));
    openAssign(station);
    AssignRemoteDeviceHelperPage* page = assign->selectPage();
    ASSERT_TRUE(eventsUntil([&] { return page->deviceCount() == 2; })) << page->deviceCount();
    QStringList serials;
    for (int row = 0; row < page->deviceCount(); ++row)
        serials << page->deviceKeyAt(row).serial;
    serials.sort();
    EXPECT_EQ(serials, QStringList({QStringLiteral("7001"), QStringLiteral("7002")}));
    EXPECT_EQ(page->titleText(), QStringLiteral("Assign device"));
    EXPECT_EQ(page->checkedDevice(), NodeKey(111, QStringLiteral("7001")));
    EXPECT_EQ(assign->finishButton()->text(), QStringLiteral("Commit"));
    EXPECT_FALSE(assign->finishButton()->isEnabled()) << "the bound device changes nothing";
}

TEST_F(RemoteDeviceAndLoginHelpersTest, BindingASerialAnotherDeviceHoldsMovesItInOneStep)
{
    const std::uint32_t first = addDevice(111, 0, QStringLiteral("7001"));
    const std::uint32_t second = addDevice(111, 0, QStringLiteral("7002"));
    announce(stationBeacon("GNV5", QStringLiteral("7001"), "0"));
    announce(stationBeacon("GNV5", QStringLiteral("7002"), "0"));
    openAssign(first);
    AssignRemoteDeviceHelperPage* page = assign->selectPage();
    ASSERT_TRUE(eventsUntil([&] { return page->deviceCount() == 2; }));
    const int steps = stack().count();
    page->setCheckedDevice(NodeKey(111, QStringLiteral("7002")));
    QApplication::processEvents();
    EXPECT_TRUE(assign->model().isModified());
    click(assign->finishButton());
    EXPECT_FALSE(assign->isVisible());
    ASSERT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().text(stack().count() - 1), QStringLiteral("Set device serial number"));
    EXPECT_EQ(serialOf(first), QStringLiteral("7002"));
    EXPECT_EQ(serialOf(second), QString()) << "a physical device binds one object of its type";
    stack().undo();
    EXPECT_EQ(serialOf(first), QStringLiteral("7001"));
    EXPECT_EQ(serialOf(second), QStringLiteral("7002"));
}

TEST_F(RemoteDeviceAndLoginHelpersTest, CancelKeepsTheProjectAndAMissingDeviceChangesNothing)
{
    const std::uint32_t station = addDevice(111, 0);
    announce(stationBeacon("GNV5", QStringLiteral("7005"), "0"));
    openAssign(station);
    ASSERT_TRUE(eventsUntil([&] { return assign->selectPage()->deviceCount() == 1; }));
    assign->selectPage()->setCheckedDevice(NodeKey(111, QStringLiteral("7005")));
    QApplication::processEvents();
    EXPECT_TRUE(assign->finishButton()->isEnabled());
    const int steps = stack().count();
    assign->reject();
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(serialOf(station), QString());
    assign.reset();

    // An id that names no remote device: no type, nothing to commit.
    AssignRemoteDeviceHelperModel missing(*engine, 4242);
    EXPECT_EQ(missing.deviceType(), 255);
    missing.setNodeKey(NodeKey(111, QStringLiteral("7005")));
    EXPECT_FALSE(missing.commit());
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(RemoteDeviceAndLoginHelpersTest, ACorrectLoginClosesTheAuthenticateHelperAtOnce)
{
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("7700");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.salt = salt();
    identity.rights = 0;
    identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
    simulated = std::make_unique<SimulatedController>(identity);
    ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
    const NodeKey key(7, QStringLiteral("7700"));
    ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key); }));

    login = std::make_unique<AuthenticateUserHelper>(*nodes, key, nullptr);
    login->resize(800, 600);
    login->open();
    QApplication::processEvents();
    EXPECT_EQ(login->title(), QStringLiteral("Authenticate"));
    QStringList texts;
    for (const QLabel* label : login->loginPage()->findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Enter your credentials to access restricted functions.")))
        << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(login->finishButton()->text(), QStringLiteral("Log In"));
    EXPECT_FALSE(login->backButton()->isVisible());
    EXPECT_FALSE(login->finishButton()->isEnabled()) << "both fields are empty";

    HelperLoginWidget* fields = login->loginPage()->loginWidget();
    QLineEdit* user = fields->usernameEdit();
    QLineEdit* password = fields->passwordEdit()->widget();
    // A wrong password keeps the helper open with the page's message.
    QTest::keyClicks(user, QStringLiteral("admin"));
    QTest::keyClicks(password, QStringLiteral("wrong"));
    click(login->finishButton());
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(login->loginPage()->lastResult(), NodeLoginPage::InvalidCredentials);
    EXPECT_FALSE(nodes->isAuthenticated(key));

    password->clear();
    QTest::keyClicks(password, QStringLiteral("secret"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(eventsUntil([&] { return !login->isVisible(); }));
    EXPECT_EQ(login->result(), QDialog::Accepted);
    EXPECT_TRUE(nodes->isAuthenticated(key));
}

} // namespace RemoteDeviceAndLoginHelpersTesting
