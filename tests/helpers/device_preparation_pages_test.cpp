// The network, checklist and security pages of a controller's preparation against the simulated
// controller, reached in-process on 127.0.0.1 by direct address through the engine's own node
// controller: what a static configuration is refused with and where the focus goes, what is
// sent, the checklist's cards and the security initialisation's checks.
#include "helpers/configure_device_network_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/security_initialisation_page.h"

#include "network/message/net_message.h"
#include "network/node_configuration_checklist.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "models/item_model_engine_services.h"

#include "model/password_edit_validator.h"
#include "model/username_edit_validator.h"
#include "widgets/card_button.h"
#include "widgets/ip_configuration_widget.h"
#include "widgets/password_edit_widget.h"
#include "widgets/password_widget.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/username_edit_widget.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "support/event_wait.h"
#include "support/loopback_controller.h"
#include "support/test_time_scale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace DevicePreparationPagesTesting {

QByteArray preparationSalt()
{
    return QByteArray::fromHex("2122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e");
}

std::uint32_t bigEndian32(const QByteArray& bytes, int offset)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData()) + offset;
    return (std::uint32_t(data[0]) << 24) | (std::uint32_t(data[1]) << 16) |
           (std::uint32_t(data[2]) << 8) | data[3];
}

quint32 ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// The texts of the visible message overlays, closing them.
QStringList takeMessages()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        for (auto* overlay : widget->findChildren<TovikMessageOverlayDialog*>()) {
            if (!overlay->isVisible())
                continue;
            for (const QLabel* label : overlay->findChildren<QLabel*>())
                texts << label->text();
            overlay->reject();
        }
    }
    return texts;
}

class DevicePreparationPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerNodeControllerEngineServices();
        registerItemModelEngineServices();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(preparationSalt);
        helper->resize(640, 600);
        helper->show();
    }
    void TearDown() override
    {
        helper.reset();
        controllers.clear();
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    SimulatedController* addController(const QString& serial,
                                       SimulatedController::Identity identity = {})
    {
        identity.serial = serial;
        if (identity.version == QStringLiteral("1.0.0"))
            identity.version = QStringLiteral("2.0.3");
        if (identity.subnet.isEmpty())
            identity.subnet = QStringLiteral("8");
        identity.salt = preparationSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        auto controller = connectLoopbackController(*nodes, addresses, identity);
        if (!controller)
            return nullptr;
        controllers.push_back(std::move(controller));
        return controllers.back().get();
    }

    std::unique_ptr<TovikAppEngine> engine;
    NodeController* nodes = nullptr;
    std::set<QString> addresses;
    std::vector<std::unique_ptr<SimulatedController>> controllers;
    std::unique_ptr<QWidget> helper = std::make_unique<QWidget>();
};

TEST_F(DevicePreparationPagesTest, StaticSettingsAreCheckedBeforeAnythingIsSent)
{
    SimulatedController* simulated = addController(QStringLiteral("7101"));
    ASSERT_NE(simulated, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7101")));
    ConfigureDeviceNetworkPage page(helper.get(), editor);
    page.retranslate();
    page.show();
    EXPECT_EQ(page.finishButtonText(), QStringLiteral("Commit"));
    QWidget* form = page.ipConfiguration();
    struct Case
    {
        const char* address;
        const char* mask;
        const char* gateway;
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"127.0.0.5", "255.0.0.0", "0.0.0.0", "The IP address is a loopback address.",
         "ipAddressEdit"},
        {"192.168.1.10", "255.255.0.255", "0.0.0.0", "The subnet mask is invalid.",
         "subnetMaskEdit"},
        {"192.168.1.10", "0.0.0.0", "0.0.0.0", "The subnet mask is invalid.", "subnetMaskEdit"},
        {"192.168.1.10", "255.255.255.255", "0.0.0.0", "The subnet mask is invalid.",
         "subnetMaskEdit"},
        {"192.168.1.0", "255.255.255.0", "0.0.0.0", "The IP address is a local address.",
         "ipAddressEdit"},
        {"192.168.1.255", "255.255.255.0", "0.0.0.0", "The IP address is a broadcast address.",
         "ipAddressEdit"},
        {"192.168.1.10", "255.255.255.0", "192.168.1.0", "The default gateway address is invalid.",
         "defaultGatewayEdit"},
        {"192.168.1.10", "255.255.255.0", "192.168.1.255",
         "The default gateway address is invalid.", "defaultGatewayEdit"},
        {"0.0.0.0", "255.255.255.0", "0.0.0.0", "The IP address is invalid.", "ipAddressEdit"},
        {"255.255.255.255", "255.255.255.0", "0.0.0.0", "The IP address is a broadcast address.",
         "ipAddressEdit"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        page.enter();
        EXPECT_FALSE(page.isValid()) << "Commit waits for a change";
        emit page.ipConfiguration()->dhcpToggled(false);
        emit page.ipConfiguration()->ipAddressChanged(QHostAddress(ip(test.address)));
        emit page.ipConfiguration()->subnetChanged(QHostAddress(ip(test.mask)));
        emit page.ipConfiguration()->defaultGatewayChanged(QHostAddress(ip(test.gateway)));
        EXPECT_EQ(editor.pendingSettings().flags & 0x40000u, 0u);
        EXPECT_FALSE(page.leave(HelperLeaveReason::Finish));
        QStringList texts;
        ASSERT_TRUE(eventsUntil([&] { return !(texts = takeMessages()).isEmpty(); }, 3000));
        EXPECT_TRUE(texts.contains(QStringLiteral("The settings are not valid.")));
        EXPECT_TRUE(texts.contains(QString::fromLatin1(test.text)))
            << texts.join('|').toStdString();
        QWidget* field = form->findChild<QWidget*>(QString::fromLatin1(test.field));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()) ||
                    QApplication::focusWidget() == nullptr)
            << "focus on " << test.field;
        EXPECT_TRUE(page.leave(HelperLeaveReason::Back));
    }
    EXPECT_TRUE(simulated->recorded().configurations.empty()) << "no refusal sends anything";

    // 128.0.0.5 is no loopback address; a gateway outside the subnet becomes the address.
    const Case sent[] = {{"128.0.0.5", "255.255.255.0", "0.0.0.0", "", ""},
                         {"192.168.1.10", "255.255.255.0", "10.0.0.1", "", ""}};
    for (const Case& test : sent) {
        page.enter();
        emit page.ipConfiguration()->dhcpToggled(false);
        emit page.ipConfiguration()->ipAddressChanged(QHostAddress(ip(test.address)));
        emit page.ipConfiguration()->subnetChanged(QHostAddress(ip(test.mask)));
        emit page.ipConfiguration()->defaultGatewayChanged(QHostAddress(ip(test.gateway)));
        EXPECT_TRUE(page.leave(HelperLeaveReason::Finish)) << test.address;
    }
    ASSERT_EQ(simulated->recorded().configurations.size(), 2u);
    const QByteArray last = simulated->recorded().configurations.back();
    EXPECT_EQ(bigEndian32(last, 16), ip("192.168.1.10"));
    EXPECT_EQ(bigEndian32(last, 24), ip("192.168.1.10")) << "the gateway is rewritten";
    EXPECT_EQ(bigEndian32(last, 12) & 0x40000u, 0u);
}

// Addresses typed over the ones shown, as a user mends a controller's address: the whole text
// selected and a new address typed. Commit is offered exactly when the fields hold whole
// addresses, and what it sends is the address typed.
TEST_F(DevicePreparationPagesTest, CommitSendsTheAddressTypedAndWaitsForWholeAddresses)
{
    SimulatedController* simulated = addController(QStringLiteral("7105"));
    ASSERT_NE(simulated, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7105")));
    ConfigureDeviceNetworkPage page(helper.get(), editor);
    page.retranslate();
    page.show();
    QApplication::setActiveWindow(helper.get());
    auto* address =
        page.ipConfiguration()->findChild<IPAddressEdit*>(QStringLiteral("ipAddressEdit"));
    auto* gateway =
        page.ipConfiguration()->findChild<IPAddressEdit*>(QStringLiteral("defaultGatewayEdit"));
    auto* staticEdit =
        page.ipConfiguration()->findChild<QRadioButton*>(QStringLiteral("staticEdit"));
    ASSERT_TRUE(address && gateway && staticEdit);
    const auto typeOver = [](IPAddressEdit* field, const char* keys) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(keys));
    };
    struct Case
    {
        const char* name;
        const char* address;
        const char* gateway;
        bool whole;
    };
    const Case cases[] = {
        {"address typed over the shown one", "10.78.0.1", nullptr, true},
        {"gateway typed over the shown one", "10.78.0.1", "10.0.0.254", true},
        {"a fourth section over 255", "10.78.0.256", nullptr, false},
        {"an empty section", "10.78..1", nullptr, false},
        {"an address left unfinished", "10.78", nullptr, false},
        {"a gateway with a digit too many", "10.78.0.1", "10.0.0.2541", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.enter();
        staticEdit->click();
        emit page.ipConfiguration()->subnetChanged(QHostAddress(ip("255.0.0.0")));
        typeOver(address, c.address);
        if (c.gateway)
            typeOver(gateway, c.gateway);
        // Leaving the field keeps what was typed.
        staticEdit->setFocus();
        EXPECT_EQ(page.isValid(), c.whole);
        const std::size_t sent = simulated->recorded().configurations.size();
        EXPECT_EQ(page.leave(HelperLeaveReason::Finish), c.whole);
        takeMessages();
        if (!c.whole) {
            EXPECT_EQ(simulated->recorded().configurations.size(), sent) << "nothing is sent";
            EXPECT_TRUE(page.leave(HelperLeaveReason::Back));
            continue;
        }
        ASSERT_EQ(simulated->recorded().configurations.size(), sent + 1);
        const QByteArray last = simulated->recorded().configurations.back();
        EXPECT_EQ(bigEndian32(last, 16), ip(c.address));
        if (c.gateway)
            EXPECT_EQ(bigEndian32(last, 24), ip(c.gateway));
    }
}

// A field typed to hold what is not an address, and left with Tab: Commit stays disabled and
// sends nothing, and the line under the fields names the field and says why. A whole address
// typed over it takes the line away.
TEST_F(DevicePreparationPagesTest, AFieldHoldingNoAddressIsNamedWithWhy)
{
    SimulatedController* simulated = addController(QStringLiteral("7109"));
    ASSERT_NE(simulated, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7109")));
    ConfigureDeviceNetworkPage page(helper.get(), editor);
    page.retranslate();
    page.show();
    QApplication::setActiveWindow(helper.get());
    IpConfigurationWidget* form = page.ipConfiguration();
    auto* staticEdit = form->findChild<QRadioButton*>(QStringLiteral("staticEdit"));
    ASSERT_NE(staticEdit, nullptr);
    const auto typeOver = [](IPAddressEdit* field, const char* keys) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(keys));
        QTest::keyClick(field, Qt::Key_Tab);
    };
    struct Case
    {
        const char* name;
        IPAddressEdit* field;
        const char* keys;
        const char* note;
    };
    const Case cases[] = {
        {"a section above 255", form->defaultGatewayEditor(), "10.79.0.300",
         "The default gateway address is invalid: 300 is above 255."},
        {"an empty section", form->defaultGatewayEditor(), "10.79.0.",
         "The default gateway address is invalid: section 4 is empty."},
        {"a leading zero", form->defaultGatewayEditor(), "10.79.0.01",
         "The default gateway address is invalid: 01 begins with a zero."},
        {"the address", form->ipAddressEditor(), "10.79.0.300",
         "The IP address is invalid: 300 is above 255."},
        {"a DNS server", page.dnsServer1Edit(), "10.79..1",
         "The address of DNS server 1 is invalid: section 3 is empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page.enter();
        ASSERT_TRUE(page.dnsContainer()->isVisible());
        EXPECT_FALSE(page.addressNote()->isVisible());
        staticEdit->click();
        emit form->subnetChanged(QHostAddress(ip("255.0.0.0")));
        typeOver(form->ipAddressEditor(), "10.79.0.1");
        typeOver(c.field, c.keys);
        ASSERT_FALSE(c.field->hasFocus()) << "Tab left the field";
        EXPECT_TRUE(page.addressNote()->isVisible());
        EXPECT_EQ(page.addressNote()->text(), QString::fromLatin1(c.note));
        EXPECT_FALSE(page.isValid()) << "Commit stays disabled";
        const std::size_t sent = simulated->recorded().configurations.size();
        EXPECT_FALSE(page.leave(HelperLeaveReason::Finish));
        takeMessages();
        EXPECT_EQ(simulated->recorded().configurations.size(), sent) << "nothing is sent";

        typeOver(c.field, "10.79.0.2");
        EXPECT_FALSE(page.addressNote()->isVisible());
        EXPECT_TRUE(page.addressNote()->text().isEmpty());
        EXPECT_TRUE(page.isValid());
        EXPECT_TRUE(page.leave(HelperLeaveReason::Back));
    }
    EXPECT_TRUE(simulated->recorded().configurations.empty());
}

TEST_F(DevicePreparationPagesTest, DhcpBackAndRefusalsKeepWhatTheyShould)
{
    SimulatedController::Identity refusing;
    refusing.resultCodes[NetMessage::SET_CONFIGURATION] = 1;
    SimulatedController* simulated = addController(QStringLiteral("7102"));
    SimulatedController* refuser = addController(QStringLiteral("7103"), refusing);
    ASSERT_NE(simulated, nullptr);
    ASSERT_NE(refuser, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7102")));
    ConfigureDeviceNetworkPage page(helper.get(), editor);
    page.retranslate();

    // Back sends nothing.
    page.enter();
    emit page.ipConfiguration()->ipAddressChanged(QHostAddress(ip("10.1.2.3")));
    EXPECT_TRUE(page.leave(HelperLeaveReason::Back));
    EXPECT_TRUE(simulated->recorded().configurations.empty());

    // DHCP on: address 0 goes unchecked, the DNS editors are disabled.
    page.enter();
    emit page.ipConfiguration()->dhcpToggled(true);
    emit page.ipConfiguration()->ipAddressChanged(QHostAddress(quint32(0)));
    EXPECT_FALSE(page.dnsServer1Edit()->isEnabled());
    EXPECT_FALSE(page.dnsServer2Edit()->isEnabled());
    EXPECT_TRUE(page.leave(HelperLeaveReason::Finish));
    ASSERT_EQ(simulated->recorded().configurations.size(), 1u);
    EXPECT_EQ(bigEndian32(simulated->recorded().configurations[0], 12) & 1u, 1u);
    EXPECT_EQ(bigEndian32(simulated->recorded().configurations[0], 16), 0u);

    // A refusal keeps the page and its open edit, without a message.
    editor.setNodeKey(NodeKey(7, QStringLiteral("7103")));
    page.enter();
    emit page.ipConfiguration()->dhcpToggled(true);
    EXPECT_FALSE(page.leave(HelperLeaveReason::Finish));
    EXPECT_TRUE(editor.isModified());
    processEventsWaiting(50);
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(refuser->recorded().configurations.size(), 1u);
}

TEST_F(DevicePreparationPagesTest, SettingsNeverAnsweredKeepThePageAndTheLoopTurns)
{
    SimulatedController::Identity silent;
    silent.answerDelays[NetMessage::SET_CONFIGURATION] = -1;
    SimulatedController* simulated = addController(QStringLiteral("7107"), silent);
    ASSERT_NE(simulated, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7107")));
    ConfigureDeviceNetworkPage page(helper.get(), editor);
    page.retranslate();
    page.enter();
    emit page.ipConfiguration()->dhcpToggled(true);
    // The reply is waited for with the event loop turning: a timer keeps firing meanwhile.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    EXPECT_FALSE(page.leave(HelperLeaveReason::Finish));
    EXPECT_GT(ticks, 10);
    EXPECT_TRUE(editor.isModified()) << "the edit stays open for another try";
    EXPECT_EQ(simulated->recorded().configurations.size(), 1u);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(DevicePreparationPagesTest, AWindowHiddenOverAPendingRefusalDropsItSafely)
{
    ASSERT_NE(addController(QStringLiteral("7105")), nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7105")));
    // The page and its message are both children of the window, as in a helper of its own.
    auto* page = new ConfigureDeviceNetworkPage(helper.get(), editor);
    page->setParent(helper.get());
    page->retranslate();
    page->show();
    page->enter();
    emit page->ipConfiguration()->dhcpToggled(false);
    emit page->ipConfiguration()->ipAddressChanged(QHostAddress(ip("127.0.0.5")));
    EXPECT_FALSE(page->leave(HelperLeaveReason::Finish));
    const auto overlays = [] {
        int count = 0;
        for (QWidget* widget : QApplication::allWidgets())
            count += dynamic_cast<TovikMessageOverlayDialog*>(widget) != nullptr;
        return count;
    };
    ASSERT_EQ(overlays(), 1);
    helper->hide();
    EXPECT_TRUE(eventsUntil([&] { return overlays() == 0; })) << "the message goes with the page";
    helper->show();
    EXPECT_EQ(overlays(), 0);
}

TEST_F(DevicePreparationPagesTest, DnsRowsShowOnlyForAControllerOnThisNetwork)
{
    ASSERT_NE(addController(QStringLiteral("7104")), nullptr);
    NodeEditor editor(nodes);
    ConfigureDeviceNetworkPage page(helper.get(), editor);
    page.retranslate();
    page.show();
    editor.setNodeKey(NodeKey(7, QStringLiteral("7104")));
    page.enter();
    EXPECT_TRUE(page.dnsContainer()->isVisible());
    EXPECT_FALSE(page.warningLabel()->isVisible());

    // A remote device never shows them.
    editor.setNodeKey(NodeKey(111, QStringLiteral("7106")));
    page.enter();
    EXPECT_FALSE(page.dnsContainer()->isVisible());
}

TEST_F(DevicePreparationPagesTest, DnsEditorsLineUpWithTheGatewayTheFirstTimeThePageShows)
{
    ASSERT_NE(addController(QStringLiteral("7108")), nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7108")));
    // As in the helper: the page is translated and entered before it is first shown.
    auto* page = new ConfigureDeviceNetworkPage(helper.get(), editor);
    page->setParent(helper.get());
    page->resize(600, 500);
    page->retranslate();
    page->enter();
    page->show();
    QApplication::processEvents();
    ASSERT_TRUE(page->dnsContainer()->isVisible());

    const auto* gateway = page->ipConfiguration()->findChild<QWidget*>("defaultGatewayEdit");
    const auto* gatewayLabel = page->ipConfiguration()->findChild<QLabel*>("defaultGatewayLabel");
    ASSERT_NE(gateway, nullptr);
    ASSERT_NE(gatewayLabel, nullptr);
    const auto left = [&](const QWidget* widget) { return widget->mapTo(page, QPoint()).x(); };
    EXPECT_EQ(left(page->dnsServer1Edit()), left(gateway));
    EXPECT_EQ(left(page->dnsServer2Edit()), left(gateway));
    EXPECT_GE(gatewayLabel->width(), gatewayLabel->sizeHint().width())
        << "the widest label is not cut";
}

TEST_F(DevicePreparationPagesTest, TheChecklistOffersOneTaskAtATime)
{
    SimulatedController::Identity needy;
    needy.uninitialised = true;
    ASSERT_NE(addController(QStringLiteral("7201"), needy), nullptr);
    NodeWatcher watcher(nodes);
    NodeConfigurationChecklist checklist(&watcher);
    ConfigureNodeChecklistPage page(helper.get(), checklist);
    page.retranslate();
    page.show();
    watcher.setNodeKey(NodeKey(7, QStringLiteral("7201")));
    const QString name = watcher.displayNameWithSerial();
    QSignalSpy activated(&page, &ConfigureNodeChecklistPage::activated);

    CardButton* security = page.card(NodeConfigurationChecklist::InitialiseSecurity);
    CardButton* network = page.card(NodeConfigurationChecklist::FixNetworkSettings);
    CardButton* firmware = page.card(NodeConfigurationChecklist::ReloadFirmware);
    EXPECT_TRUE(security->isVisible());
    EXPECT_FALSE(network->isVisible());
    EXPECT_FALSE(firmware->isVisible());
    EXPECT_TRUE(page.isHighlighted(NodeConfigurationChecklist::InitialiseSecurity));
    EXPECT_FALSE(page.isHighlighted(NodeConfigurationChecklist::FixNetworkSettings));
    EXPECT_EQ(security->text(), QStringLiteral("The security needs initialising."));
    EXPECT_EQ(security->cardStyle().detail,
              QStringLiteral("The security settings on %1 need to be initialised before it can "
                             "be used.")
                  .arg(name));
    EXPECT_FALSE(page.offlineLabel()->isVisible());
    EXPECT_FALSE(page.isValid());

    QTest::mouseClick(firmware, Qt::LeftButton);
    EXPECT_EQ(activated.size(), 0) << "only the due card reacts";
    QTest::mouseClick(security, Qt::LeftButton);
    EXPECT_EQ(activated.size(), 1);

    // Offline: said so, and no card reacts.
    watcher.setNodeKey(NodeKey(7, QStringLiteral("7299")));
    EXPECT_TRUE(page.offlineLabel()->isVisible());
    EXPECT_EQ(page.offlineLabel()->text(),
              watcher.displayNameWithSerial() + QStringLiteral(" is offline."));
    for (std::uint32_t step : {1u, 2u, 4u})
        EXPECT_FALSE(page.isHighlighted(step));
    QTest::mouseClick(security, Qt::LeftButton);
    EXPECT_EQ(activated.size(), 1) << "offline, no card reacts";
}

TEST_F(DevicePreparationPagesTest, SecurityInitialisationChecksNamesAndSendsOnlyADigest)
{
    SimulatedController::Identity fresh;
    fresh.uninitialised = true;
    SimulatedController* simulated = addController(QStringLiteral("7301"), fresh);
    ASSERT_NE(simulated, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7301")));
    SecurityInitialisationPage page(helper.get(), editor);
    page.retranslate();
    page.show();
    const QString name = editor.displayNameWithSerial();
    EXPECT_EQ(page.questionLabel()->text(),
              QStringLiteral("Do you want to enable security on %1?").arg(name));
    EXPECT_EQ(page.finishButtonText(), QStringLiteral("Commit"));

    page.enter();
    EXPECT_TRUE(page.isValid());
    EXPECT_FALSE(page.usernameWidget()->isVisible());
    page.securitySwitch()->click();
    EXPECT_TRUE(page.usernameWidget()->isVisible());
    EXPECT_FALSE(page.isValid());
    struct Case
    {
        QString name;
        bool acceptable;
    };
    const Case names[] = {{QString(28, QLatin1Char('a')), true},
                          {QString(29, QLatin1Char('a')), false},
                          {QString(14, QChar(0x00E9)), true},
                          {QString(14, QChar(0x00E9)) + QLatin1Char('a'), false},
                          {QStringLiteral("   "), false},
                          {QStringLiteral("ad") + QChar(0) + QStringLiteral("min"), false}};
    const QString longPassword(10000, QLatin1Char('p'));
    page.passwordWidget()->passwordLine()->widget()->setText(longPassword);
    page.passwordWidget()->confirmationLine()->widget()->setText(longPassword + QLatin1Char('x'));
    for (const Case& test : names) {
        SCOPED_TRACE(test.name.toStdString());
        page.usernameWidget()->lineEdit()->setText(test.name);
        EXPECT_FALSE(page.leave(HelperLeaveReason::Finish)) << "the confirmation differs";
        EXPECT_EQ(page.usernameValidator().isAcceptable(), test.acceptable);
        QWidget* focused = QApplication::focusWidget();
        if (focused)
            EXPECT_EQ(page.usernameWidget()->isAncestorOf(focused), !test.acceptable);
    }
    EXPECT_TRUE(simulated->recorded().setPasswords.empty());

    // On and off again: both validators start over and the page is valid at once.
    page.securitySwitch()->click();
    EXPECT_TRUE(page.isValid());
    EXPECT_FALSE(page.usernameWidget()->isVisible());
    EXPECT_TRUE(page.usernameValidator().needsValidation());
    EXPECT_TRUE(page.passwordValidator().needsValidation());

    // A long password travels only as its 32-byte digest.
    page.securitySwitch()->click();
    page.usernameWidget()->lineEdit()->setText(QString(28, QLatin1Char('a')));
    page.passwordWidget()->passwordLine()->widget()->setText(longPassword);
    page.passwordWidget()->confirmationLine()->widget()->setText(longPassword);
    EXPECT_TRUE(page.leave(HelperLeaveReason::Finish));
    ASSERT_EQ(simulated->recorded().setPasswords.size(), 1u);
    const QByteArray sent = simulated->recorded().setPasswords[0];
    EXPECT_FALSE(sent.contains(QByteArray(16, 'p')));
    EXPECT_EQ(sent.mid(13, 28), QByteArray(28, 'a'));
    EXPECT_NE(sent.mid(41, 32), QByteArray(32, '\0'));

    // Already initialised (as the node reports now): vetoed, nothing sent.
    SimulatedController::Identity done;
    ASSERT_NE(addController(QStringLiteral("7302"), done), nullptr);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7302")));
    page.enter();
    EXPECT_FALSE(page.leave(HelperLeaveReason::Finish));
    EXPECT_TRUE(controllers.back()->recorded().setPasswords.empty());
}

TEST_F(DevicePreparationPagesTest, SecurityOffSendsAnEmptyNameAndNoPassword)
{
    SimulatedController::Identity fresh;
    fresh.uninitialised = true;
    SimulatedController* simulated = addController(QStringLiteral("7303"), fresh);
    ASSERT_NE(simulated, nullptr);
    NodeEditor editor(nodes);
    editor.setNodeKey(NodeKey(7, QStringLiteral("7303")));
    SecurityInitialisationPage page(helper.get(), editor);
    page.retranslate();
    page.enter();
    EXPECT_TRUE(page.leave(HelperLeaveReason::Finish));
    ASSERT_EQ(simulated->recorded().setPasswords.size(), 1u);
    const QByteArray sent = simulated->recorded().setPasswords[0];
    EXPECT_EQ(sent.mid(13, 28), QByteArray(28, '\0'));
    EXPECT_EQ(sent.mid(41, 32), QByteArray(32, '\0'));
}

} // namespace DevicePreparationPagesTesting
