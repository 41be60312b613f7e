// The configure controller helper against the simulated controller in-process on 127.0.0.1: the
// first pages by the controller's state, the settings menu's cards and warning, the time-server,
// storage and advanced pages and what they send, and the waits after a format and a clock
// change.
#include "appengine/engine_project_test.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/configure_controller_pages.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/rdm_discovery_helper_fixture.h"
#include "helpers/wait_for_predicate_page.h"

#include "helpers/configure_device_network_page.h"
#include "helpers/security_initialisation_page.h"

#include "network/message/net_message.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/information_popup_button.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_header_label.h"
#include "zelkor_widgets/input/ip_address_edit.h"

#include "protocols/size_text.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/preparation_steps.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace ConfigureControllerTesting {

using RdmDiscoveryHelperTesting::clickOnNextOverlay;
using RdmDiscoveryHelperTesting::hasLabel;
using RdmDiscoveryHelperTesting::salt;
using Helper = ConfigureControllerHelper;

class ConfigureControllerHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = salt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        identity.rebootMs = 50;
    }

    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    void connectController()
    {
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(NodeKey(7, serial)); }));
        NodeWatcher status(nodes);
        status.setNodeKey(NodeKey(7, serial));
        ASSERT_TRUE(eventsUntil([&] { return status.isReady(); }));
    }

    void login()
    {
        ASSERT_EQ(
            nodes->login(NodeKey(7, serial), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    }

    void openHelper()
    {
        helper = std::make_unique<Helper>(*engine, serial, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }

    // Connected, logged in, the helper open on the menu.
    void openOnMenu()
    {
        connectController();
        login();
        openHelper();
        ASSERT_EQ(current(), Helper::MenuPage);
    }

    HelperPageId current() const { return helper->history().back().id; }
    std::vector<HelperPageId> historyIds() const
    {
        std::vector<HelperPageId> ids;
        for (const HelperWidget::HistoryEntry& entry : helper->history())
            ids.push_back(entry.id);
        return ids;
    }
    template <typename Page> Page* page(HelperPageId id) const
    {
        return static_cast<Page*>(helper->page(id));
    }
    ConfigureControllerMenuPage* menu() const
    {
        return page<ConfigureControllerMenuPage>(Helper::MenuPage);
    }
    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The wait polls in a nested event loop of its own once it runs, so a timer inside that
    // loop looks for the title and then leaves the wait; after 15 s it leaves it untitled.
    // Whether the title showed.
    bool leavesOnceTitled(WaitForPredicatePage* wait, const QString& title,
                          const std::function<void()>& leave)
    {
        bool titled = false;
        bool left = false;
        QElapsedTimer clock;
        clock.start();
        QTimer check;
        check.setInterval(10);
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (left)
                return;
            titled = hasLabel(wait, title);
            if (!titled && clock.elapsed() < 15000)
                return;
            left = true;
            check.stop();
            leave();
        });
        check.start();
        eventsUntil([&] { return left; }, 20000);
        return titled;
    }
    int receivedOf(std::uint16_t type) const
    {
        const auto& received = simulated->received();
        return int(std::count(received.begin(), received.end(), type));
    }

    const QString serial = QStringLiteral("8840");
    SimulatedController::Identity identity;
    NodeController* nodes = nullptr;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<Helper> helper;
};

TEST_F(ConfigureControllerHelperTest, AuthenticatedOpensOnTheMenuOverTheStartPage)
{
    openOnMenu();
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage, Helper::MenuPage}));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(helper->title().startsWith(QStringLiteral("Configure ")));
    EXPECT_TRUE(helper->title().contains(serial));
}

TEST_F(ConfigureControllerHelperTest, LoggedOutAsksForTheLoginThenShowsTheMenu)
{
    connectController();
    openHelper();
    ASSERT_EQ(current(), Helper::LoginPage);
    auto* login = page<NodeLoginPage>(Helper::LoginPage);
    EXPECT_TRUE(hasLabel(login, QStringLiteral("You must log in to configure the %1.")
                                    .arg(login->watcher().typeDisplayName())));
    QTest::keyClicks(login->loginWidget()->usernameEdit(), QStringLiteral("admin"));
    QTest::keyClicks(login->loginWidget()->passwordEdit()->widget(), QStringLiteral("secret"));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }));
}

TEST_F(ConfigureControllerHelperTest, NotLocalShowsTheStartPageAloneAndMovesOnByItself)
{
    openHelper();
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage}));
    EXPECT_TRUE(helper->cancelButton()->isVisible());
    EXPECT_FALSE(helper->nextButton()->isVisible());
    connectController();
    // Secured and not logged in: the login page.
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::LoginPage; }));
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage, Helper::LoginPage}));
}

// A controller announced on the local network is found before its session is up: until a login
// succeeds the helper asks for it, also while the session opens and once it is open.
TEST_F(ConfigureControllerHelperTest, AControllerFoundButNotYetReachedAsksForTheLogin)
{
    simulated = std::make_unique<SimulatedController>(identity);
    ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    const NodeKey key(7, serial);
    const NetMessage::Beacon beacon{
        {QStringLiteral("type"), QStringLiteral("GNL")},
        {QStringLiteral("serial"), serial},
        {QStringLiteral("version"), QStringLiteral("2.0.3")},
        {QStringLiteral("port"), QString::number(simulated->sessionPort())},
        {QStringLiteral("subnet"), QStringLiteral("8")}};
    nodes->onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                             QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    ASSERT_TRUE(nodes->hasNode(key));
    ASSERT_FALSE(nodes->isConnected(key));
    EXPECT_FALSE(nodes->isAuthenticated(key));
    openHelper();
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage, Helper::LoginPage}));
    ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key); }));
    QApplication::processEvents();
    EXPECT_EQ(current(), Helper::LoginPage);
    auto* login = page<NodeLoginPage>(Helper::LoginPage);
    QTest::keyClicks(login->loginWidget()->usernameEdit(), QStringLiteral("admin"));
    QTest::keyClicks(login->loginWidget()->passwordEdit()->widget(), QStringLiteral("secret"));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }));
    EXPECT_TRUE(nodes->isAuthenticated(key));
}

TEST_F(ConfigureControllerHelperTest, UninitialisedOpensOnSecurityOverTheMenuAndCancelCloses)
{
    identity.uninitialised = true;
    connectController();
    openHelper();
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage, Helper::MenuPage,
                                                       Helper::SecurityPage}));
    click(helper->cancelButton());
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(helper->result(), QDialog::Rejected);
}

TEST(ConfigureControllerMenuPage, NetworkDetailIsAutomaticOrTheAddressWithItsPrefix)
{
    struct Case
    {
        std::uint32_t flags, address, netmask;
        const char* text;
    };
    const Case cases[] = {{1, 0xC0A8010A, 0xFFFFFF00, "Automatic"},
                          {0, 0xC0A8010A, 0xFFFFFF00, "192.168.1.10/24"},
                          {0, 0xC0A8010A, 0xFF00FF00, "192.168.1.10/255"},
                          {0, 0x0A000001, 0, "10.0.0.1/0"}};
    for (const Case& test : cases)
        EXPECT_EQ(
            ConfigureControllerMenuPage::networkDetail(test.flags, test.address, test.netmask),
            QString::fromUtf8(test.text));
}

TEST_F(ConfigureControllerHelperTest, MenuCardsShowTheControllersState)
{
    identity.accounts.clear();
    identity.rights = 0x7;
    identity.status.firstStatusValue = 2 * 1024 * 1024;
    connectController();
    openHelper();
    ASSERT_EQ(current(), Helper::MenuPage);
    using Card = ConfigureControllerMenuPage::Card;
    EXPECT_EQ(ConfigureControllerMenuPage::detailText(menu()->card(Card::UsersCard)),
              QStringLiteral("No user accounts. Security is disabled."));
    EXPECT_TRUE(eventsUntil([&] {
        return ConfigureControllerMenuPage::detailText(menu()->card(Card::StorageCard)) ==
               QStringLiteral("2MB");
    })) << ConfigureControllerMenuPage::detailText(menu()->card(Card::StorageCard)).toStdString();
    EXPECT_FALSE(ConfigureControllerMenuPage::detailText(menu()->card(Card::ClockCard)).isEmpty());
    EXPECT_FALSE(menu()->warningLabel()->isVisible());
    for (Card card : {Card::UsersCard, Card::ClockCard, Card::StorageCard, Card::AdvancedCard})
        EXPECT_TRUE(menu()->card(card)->isEnabled());
}

TEST_F(ConfigureControllerHelperTest, OtherFirmwareDisablesAllButNetworkWithTheFirmwareWarning)
{
    // A controller with other firmware is found but not connected; the menu still explains.
    identity.version = QStringLiteral("1.9.0");
    simulated = std::make_unique<SimulatedController>(identity);
    ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
    nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
    openHelper();
    NodeEditor& editor = helper->model().editor();
    ASSERT_TRUE(eventsUntil([&] { return editor.isLocal() && !editor.hasMatchingFirmware(); }));
    helper->showPage(Helper::MenuPage);
    ASSERT_EQ(current(), Helper::MenuPage);
    using Card = ConfigureControllerMenuPage::Card;
    ASSERT_TRUE(eventsUntil([&] { return menu()->warningLabel()->isVisible(); }));
    EXPECT_TRUE(menu()->warningLabel()->text().contains(
        QStringLiteral("is running a different firmware version. Try reloading the firmware.")));
    EXPECT_TRUE(menu()->card(Card::NetworkCard)->isEnabled());
    for (Card card : {Card::UsersCard, Card::ClockCard, Card::StorageCard, Card::AdvancedCard})
        EXPECT_FALSE(menu()->card(card)->isEnabled());
    for (Card card : {Card::UsersCard, Card::ClockCard, Card::StorageCard})
        EXPECT_TRUE(ConfigureControllerMenuPage::detailText(menu()->card(card)).isEmpty());
}

TEST_F(ConfigureControllerHelperTest, SntpItemsValidityAndCommitSendsTheRecord)
{
    identity.status.sntpInterval = 42;
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::ClockCard));
    ASSERT_EQ(current(), Helper::ClockMenuPage);
    helper->showPage(Helper::SntpPage);
    auto* sntp = page<ConfigureControllerSntpPage>(Helper::SntpPage);
    QComboBox* box = sntp->intervalBox();
    ASSERT_EQ(box->count(), 6);
    const std::pair<const char*, unsigned> items[] = {{"Automatic", 0},   {"1 minute", 60},
                                                      {"5 minutes", 300}, {"15 minutes", 900},
                                                      {"1 hour", 3600},   {"1 day", 86400}};
    for (int index = 0; index < 6; ++index) {
        EXPECT_EQ(box->itemText(index), QString::fromUtf8(items[index].first));
        EXPECT_EQ(box->itemData(index).toUInt(), items[index].second);
    }
    // An interval that is not one of the six selects none.
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_FALSE(sntp->isValid());
    EXPECT_FALSE(box->isVisible());
    // On with 0.0.0.0: Commit disabled; off again unchanged: disabled.
    click(sntp->switchControl());
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    click(sntp->switchControl());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    click(sntp->switchControl());
    sntp->serverEdit()->setFocus();
    QTest::keyClicks(sntp->serverEdit(), QStringLiteral("10.0.0.5"));
    box->setCurrentIndex(2);
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    const int before = receivedOf(NetMessage::SET_CONFIGURATION);
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::ClockMenuPage; }));
    ASSERT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), before + 1);
    const QByteArray sent = simulated->recorded().configurations.back();
    ASSERT_GE(sent.size(), 40);
    EXPECT_EQ(quint32(qFromBigEndian<quint32>(sent.constData() + 32)), 0x0A000005u);
    EXPECT_EQ(quint32(qFromBigEndian<quint32>(sent.constData() + 36)), 300u);
}

// A time server typed over the shown address: unfinished, it keeps Commit disabled and, once
// left, the line under it says why; whole, it is the address sent and the line goes.
TEST_F(ConfigureControllerHelperTest, SntpServerTypedOverTheShownOneIsTheOneSent)
{
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::ClockCard));
    ASSERT_EQ(current(), Helper::ClockMenuPage);
    helper->showPage(Helper::SntpPage);
    auto* sntp = page<ConfigureControllerSntpPage>(Helper::SntpPage);
    click(sntp->switchControl());
    sntp->intervalBox()->setCurrentIndex(2);
    IPAddressEdit* server = sntp->serverEdit();
    const auto typeOver = [&](const char* keys) {
        server->setFocus();
        QTest::keyClick(server, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(server, QString::fromLatin1(keys));
    };
    const std::pair<const char*, const char*> unfinished[] = {
        {"10.78..5", "The server address is invalid: section 3 is empty."},
        {"10.78.0.256", "The server address is invalid: 256 is above 255."},
        {"10.78.0.01", "The server address is invalid: 01 begins with a zero."},
        {"10.78", "The server address is invalid: section 3 is empty."}};
    for (const auto& [keys, note] : unfinished) {
        typeOver("10.1.2.3");
        ASSERT_TRUE(helper->finishButton()->isEnabled()) << keys;
        typeOver(keys);
        QTest::keyClick(server, Qt::Key_Tab);
        EXPECT_FALSE(helper->finishButton()->isEnabled()) << keys;
        EXPECT_TRUE(sntp->serverNote()->isVisible()) << keys;
        EXPECT_EQ(sntp->serverNote()->text(), QString::fromLatin1(note));
    }
    typeOver("10.78.0.5");
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    EXPECT_FALSE(sntp->serverNote()->isVisible());
    const int before = receivedOf(NetMessage::SET_CONFIGURATION);
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::ClockMenuPage; }));
    ASSERT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), before + 1);
    const QByteArray sent = simulated->recorded().configurations.back();
    ASSERT_GE(sent.size(), 40);
    EXPECT_EQ(quint32(qFromBigEndian<quint32>(sent.constData() + 32)), 0x0A4E0005u);
}

TEST_F(ConfigureControllerHelperTest, AdvancedCancelSendsNothingAndALogLevelAloneSendsTheRecord)
{
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::AdvancedCard));
    ASSERT_EQ(current(), Helper::AdvancedPage);
    auto* advanced = page<ConfigureControllerAdvancedPage>(Helper::AdvancedPage);
    EXPECT_EQ(advanced->logLevelBox()->count(), 6);
    EXPECT_EQ(advanced->logLevelBox()->itemText(5), QStringLiteral("Debug"));
    EXPECT_EQ(advanced->logLevelBox()->currentData().toInt(), 2);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    click(advanced->watchdogSwitch());
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    click(helper->cancelButton());
    ASSERT_EQ(current(), Helper::MenuPage);
    EXPECT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 0);

    click(menu()->card(ConfigureControllerMenuPage::AdvancedCard));
    EXPECT_FALSE(advanced->watchdogSwitch()->isChecked());
    QComboBox* box = advanced->logLevelBox();
    box->setCurrentIndex(4);
    emit box->activated(4);
    click(helper->finishButton());
    ASSERT_EQ(current(), Helper::MenuPage);
    ASSERT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 1);
    const QByteArray sent = simulated->recorded().configurations.back();
    ASSERT_GE(sent.size(), 49);
    EXPECT_EQ(int(std::uint8_t(sent.at(48))), 4);
    // The address values went with it unchanged.
    EXPECT_EQ(qFromBigEndian<quint32>(sent.constData() + 16), 0x7F000001u);
}

struct StorageCase
{
    int status;
    bool capacityShown, formatShown, formatEnabled, informationShown;
};

class ConfigureControllerStorage : public ConfigureControllerHelperTest,
                                   public ::testing::WithParamInterface<StorageCase>
{
};

TEST_P(ConfigureControllerStorage, StatusDecidesTheCapacityAndTheFormatCard)
{
    const StorageCase& test = GetParam();
    identity.status.firstStatusByte = std::uint8_t(test.status);
    identity.status.firstStatusValue = 1024;
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::StorageCard));
    ASSERT_EQ(current(), Helper::StoragePage);
    auto* storage = page<ConfigureControllerStoragePage>(Helper::StoragePage);
    EXPECT_EQ(storage->capacityLabel()->isVisible(), test.capacityShown);
    EXPECT_EQ(storage->formatCard()->isVisible(), test.formatShown);
    EXPECT_EQ(storage->formatCard()->isEnabled(), test.formatEnabled);
    EXPECT_EQ(storage->statusInformation()->isVisible(), test.informationShown);
    EXPECT_EQ(storage->statusRow()->isVisible(), test.status != 0);
    if (test.status == 3)
        EXPECT_EQ(storage->statusInformation()->information(),
                  QStringLiteral("The internal storage is corrupted. Try formatting it to "
                                 "resolve the issue."));
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConfigureControllerStorage,
                         ::testing::Values(StorageCase{0, true, true, true, false},
                                           StorageCase{1, false, false, false, false},
                                           StorageCase{2, true, true, false, false},
                                           StorageCase{3, true, true, true, true},
                                           StorageCase{9, true, true, false, false}));

TEST_F(ConfigureControllerHelperTest, FormatAsksFirstThenWaitsForTheReboot)
{
    identity.status.firstStatusByte = 3;
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::StorageCard));
    auto* storage = page<ConfigureControllerStoragePage>(Helper::StoragePage);
    QStringList seen;
    clickOnNextOverlay(QStringLiteral("Cancel"), seen);
    click(storage->formatCard());
    EXPECT_TRUE(seen.contains(
        QStringLiteral("Are you sure that you want to format the internal storage?")));
    EXPECT_EQ(receivedOf(NetMessage::FORMAT_STORAGE), 0);
    EXPECT_EQ(current(), Helper::StoragePage);

    QSignalSpy formatted(simulated.get(), &SimulatedController::storageFormatted);
    seen.clear();
    clickOnNextOverlay(QStringLiteral("Format storage"), seen);
    click(storage->formatCard());
    ASSERT_EQ(current(), Helper::RebootWaitPage);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Close without waiting"));
    ASSERT_TRUE(eventsUntil([&] { return formatted.count() == 1; }));
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::StoragePage; }));
    ASSERT_TRUE(eventsUntil([&] { return !storage->statusRow()->isVisible(); }));
}

TEST_F(ConfigureControllerHelperTest, ClockWaitEndsWhenTheReportedClockChangesAndCancelReturns)
{
    identity.status.clockSeconds = 1000000000;
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::ClockCard));
    helper->showPage(Helper::SetClockPage);
    ASSERT_EQ(current(), Helper::SetClockPage);
    click(helper->finishButton());
    ASSERT_TRUE(current() == Helper::ClockWaitPage || current() == Helper::ClockMenuPage);
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::ClockMenuPage; }));
    EXPECT_EQ(simulated->recorded().clocks.size(), 1u);

    // Cancel on the clock wait returns to the clock-setting page.
    identity.answerDelays[NetMessage::SET_CLOCK] = 0;
    helper->showPage(Helper::SetClockPage);
    auto* wait = page<WaitForPredicatePage>(Helper::ClockWaitPage);
    wait->setPredicate(Predicate::wrap([] { return false; }));
    helper->showPage(Helper::ClockWaitPage);
    ASSERT_EQ(current(), Helper::ClockWaitPage);
    click(helper->cancelButton());
    EXPECT_EQ(current(), Helper::SetClockPage);
}

// The menu's cards from what the controller reports: DHCP reads "Automatic" on the Network
// card, and the Storage card follows the status byte, a status the program does not know (9)
// reading like a normal one: the capacity.
struct MenuStorageCase
{
    int status;
    const char* text; // null: the capacity's size text
};

class ConfigureControllerMenuStorage : public ConfigureControllerHelperTest,
                                       public ::testing::WithParamInterface<MenuStorageCase>
{
};

TEST_P(ConfigureControllerMenuStorage, DhcpReadsAutomaticAndTheStorageCardFollowsTheStatus)
{
    const MenuStorageCase& test = GetParam();
    identity.status.statusFlags |= 0x1;
    identity.status.firstStatusByte = std::uint8_t(test.status);
    identity.status.firstStatusValue = 3 * 1024 * 1024;
    openOnMenu();
    using Card = ConfigureControllerMenuPage::Card;
    const QString storage = test.text ? QString::fromUtf8(test.text) : sizeText(3 * 1024 * 1024);
    EXPECT_TRUE(eventsUntil([&] {
        return ConfigureControllerMenuPage::detailText(menu()->card(Card::StorageCard)) == storage;
    })) << ConfigureControllerMenuPage::detailText(menu()->card(Card::StorageCard)).toStdString();
    EXPECT_EQ(ConfigureControllerMenuPage::detailText(menu()->card(Card::NetworkCard)),
              QStringLiteral("Automatic"));
    EXPECT_TRUE(menu()->card(Card::StorageCard)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Statuses, ConfigureControllerMenuStorage,
                         ::testing::Values(MenuStorageCase{0, nullptr},
                                           MenuStorageCase{1, "The storage media is missing."},
                                           MenuStorageCase{2, "The storage media is read-only."},
                                           MenuStorageCase{3, "The storage media is corrupt."},
                                           MenuStorageCase{9, nullptr}));

// Network settings the controller refuses keep the network page with what was chosen; the wait
// after accepted ones says "Configuring network...", Back on it returns to the network page
// and Cancel to the menu.
TEST_F(ConfigureControllerHelperTest, RefusedNetworkSettingsStayAndTheWaitGoesBackOrToTheMenu)
{
    identity.resultCodes[NetMessage::SET_CONFIGURATION] = 2;
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::NetworkCard));
    ASSERT_EQ(current(), Helper::NetworkPage);
    // Any notice the page shows is answered, so that a fault fails instead of waiting.
    helper_overlays::OverlaySequence notices{QStringLiteral("OK"), {}, {}};
    helper_overlays::answerEveryOverlay(notices);
    auto* network = page<ConfigureDeviceNetworkPage>(Helper::NetworkPage);
    auto* dhcp = network->ipConfiguration()->findChild<QRadioButton*>(QStringLiteral("dhcpEdit"));
    ASSERT_NE(dhcp, nullptr);
    ASSERT_FALSE(dhcp->isChecked());
    click(dhcp);
    ASSERT_TRUE(eventsUntil([&] { return helper->finishButton()->isEnabled(); }));
    click(helper->finishButton());
    EXPECT_EQ(current(), Helper::NetworkPage);
    EXPECT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 1);
    EXPECT_TRUE(helper->model().editor().isModified());
    EXPECT_TRUE(helper->finishButton()->isEnabled());

    // Accepted: "Configuring network..." until the controller's next announcement, which the
    // session it comes back on brings, then the menu.
    simulated->setResultCode(NetMessage::SET_CONFIGURATION, 0);
    auto* wait = page<WaitForPredicatePage>(Helper::NetworkWaitPage);
    bool waitShown = false;
    QObject::connect(helper.get(), &HelperWidget::pageChanged, [&](HelperPageId id) {
        waitShown = waitShown || id == Helper::NetworkWaitPage;
    });
    click(helper->finishButton());
    EXPECT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 2);
    EXPECT_TRUE(waitShown);
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }, 30000));
    EXPECT_EQ(ConfigureControllerMenuPage::detailText(
                  menu()->card(ConfigureControllerMenuPage::NetworkCard)),
              QStringLiteral("Automatic"));

    // A wait that does not end: Back returns to the network page, Cancel to the menu. With
    // DHCP on the DNS fields are disabled, so each round changes the pending DNS server itself.
    wait->setPredicate(Predicate::wrap([] { return false; }));
    const auto waitAfterADnsChange = [&](std::uint32_t dns) {
        ASSERT_EQ(current(), Helper::NetworkPage);
        helper->model().editor().pendingSettings().dnsServer1 = dns;
        ASSERT_TRUE(helper->model().editor().isModified());
        ASSERT_TRUE(helper->showPages({Helper::NetworkWaitPage}));
        ASSERT_EQ(current(), Helper::NetworkWaitPage);
    };
    click(menu()->card(ConfigureControllerMenuPage::NetworkCard));
    waitAfterADnsChange(0x0A000035);
    EXPECT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 3);
    EXPECT_TRUE(leavesOnceTitled(wait, QStringLiteral("Configuring network..."),
                                 [&] { click(helper->backButton()); }));
    EXPECT_EQ(current(), Helper::NetworkPage);
    waitAfterADnsChange(0x0A000036);
    EXPECT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 4);
    EXPECT_TRUE(leavesOnceTitled(wait, QStringLiteral("Configuring network..."),
                                 [&] { click(helper->cancelButton()); }));
    EXPECT_EQ(current(), Helper::MenuPage);
    EXPECT_TRUE(notices.texts.empty());
}

// The wait pages' titles, the reboot wait's with the controller's name and serial.
TEST_F(ConfigureControllerHelperTest, TheWaitPagesSayWhatTheyWaitFor)
{
    openOnMenu();
    const QString name = helper->model().editor().displayNameWithSerial();
    EXPECT_TRUE(name.contains(serial));
    const std::pair<HelperPageId, QString> waits[] = {
        {Helper::SecurityWaitPage, QStringLiteral("Initialising security...")},
        {Helper::NetworkWaitPage, QStringLiteral("Configuring network...")},
        {Helper::ClockWaitPage, QStringLiteral("Setting the clock...")},
        {Helper::RebootWaitPage, QStringLiteral("Waiting for %1 to reboot...").arg(name)}};
    for (const auto& entry : waits) {
        const HelperPageId id = entry.first;
        const QString title = entry.second;
        auto* wait = page<WaitForPredicatePage>(id);
        wait->setPredicate(Predicate::wrap([] { return false; }));
        helper->showPage(id);
        ASSERT_EQ(current(), id);
        EXPECT_TRUE(leavesOnceTitled(wait, title, [&] { helper->goBackToPage(Helper::MenuPage); }))
            << title.toStdString();
        ASSERT_EQ(current(), Helper::MenuPage);
    }
}

// Bad values in the controller's record: a log level past the six names selects none and
// Commit stays disabled until a level is chosen; an SNTP interval that is none of the six
// selects none until one is chosen, which makes the page valid.
TEST_F(ConfigureControllerHelperTest, UnknownLogLevelAndIntervalSelectNoneUntilChosen)
{
    identity.status.logLevel = 200;
    identity.status.statusFlags |= 0x8;
    identity.status.sntpServer = 0x0A000005;
    identity.status.sntpInterval = 7;
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::AdvancedCard));
    auto* advanced = page<ConfigureControllerAdvancedPage>(Helper::AdvancedPage);
    QComboBox* levels = advanced->logLevelBox();
    EXPECT_EQ(levels->currentIndex(), -1);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    levels->setCurrentIndex(3);
    emit levels->activated(3);
    ASSERT_TRUE(helper->finishButton()->isEnabled());
    click(helper->finishButton());
    ASSERT_EQ(current(), Helper::MenuPage);
    ASSERT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 1);
    EXPECT_EQ(int(std::uint8_t(simulated->recorded().configurations.back().at(48))), 3);

    click(menu()->card(ConfigureControllerMenuPage::ClockCard));
    helper->showPage(Helper::SntpPage);
    auto* sntp = page<ConfigureControllerSntpPage>(Helper::SntpPage);
    EXPECT_TRUE(sntp->switchControl()->isChecked());
    EXPECT_EQ(sntp->intervalBox()->currentIndex(), -1);
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    sntp->intervalBox()->setCurrentIndex(4);
    EXPECT_TRUE(helper->finishButton()->isEnabled());
    click(helper->finishButton());
    ASSERT_EQ(current(), Helper::ClockMenuPage);
    ASSERT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 2);
    const QByteArray sent = simulated->recorded().configurations.back();
    EXPECT_EQ(qFromBigEndian<quint32>(sent.constData() + 36), 3600u);
    EXPECT_EQ(qFromBigEndian<quint32>(sent.constData() + 32), 0x0A000005u);
}

// An uninitialised controller: the account typed on the security page and Finish wait on
// "Initialising security..." until the controller reports its security set up, then the menu.
TEST_F(ConfigureControllerHelperTest, SecurityInitialisedThroughThePageWaitsThenShowsTheMenu)
{
    identity.uninitialised = true;
    connectController();
    openHelper();
    ASSERT_EQ(current(), Helper::SecurityPage);
    auto* wait = page<WaitForPredicatePage>(Helper::SecurityWaitPage);
    bool waitShown = false;
    QObject::connect(helper.get(), &HelperWidget::pageChanged, [&](HelperPageId id) {
        waitShown = waitShown || id == Helper::SecurityWaitPage;
    });
    typeSecurityAccount(*page<SecurityInitialisationPage>(Helper::SecurityPage),
                        QStringLiteral("admin"), QStringLiteral("secret7"));
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }, 20000));
    EXPECT_TRUE(waitShown);
    EXPECT_TRUE(hasLabel(wait, QStringLiteral("Initialising security...")));
    EXPECT_EQ(simulated->recorded().setPasswords.size(), 1u);
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage, Helper::MenuPage}));
}

// Cancel on the security page once the controller's security was set up meanwhile (here by a
// second client's initialisation) returns to the menu instead of closing the helper.
TEST_F(ConfigureControllerHelperTest, CancelOnSecurityInitialisedMeanwhileReturnsToTheMenu)
{
    identity.uninitialised = true;
    connectController();
    openHelper();
    ASSERT_EQ(current(), Helper::SecurityPage);
    ASSERT_EQ(nodes->initialiseSecurity(NodeKey(7, serial), QStringLiteral("admin"),
                                        QStringLiteral("secret7")),
              0);
    ASSERT_TRUE(eventsUntil([&] { return helper->model().editor().isUsable(); }, 20000));
    click(helper->cancelButton());
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(current(), Helper::MenuPage);
}

// Without a controller serial the title names the type alone and the start page says that no
// controller is assigned; Cancel is the only way on.
TEST_F(ConfigureControllerHelperTest, AnEmptySerialNamesTheTypeAndSaysNoneIsAssigned)
{
    helper = std::make_unique<Helper>(*engine, QString(), nullptr);
    helper->resize(1000, 800);
    helper->open();
    QApplication::processEvents();
    const QString type = helper->model().editor().typeDisplayName();
    ASSERT_FALSE(type.isEmpty());
    EXPECT_EQ(helper->title(), QStringLiteral("Configure %1").arg(type));
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage}));
    EXPECT_TRUE(eventsUntil([&] {
        return hasLabel(helper->page(Helper::StartPage),
                        QStringLiteral("There is no %1 assigned to the project.").arg(type));
    }));
    EXPECT_FALSE(helper->nextButton()->isVisible());
    EXPECT_TRUE(helper->cancelButton()->isVisible());
}

// A controller that drops off the network while a settings page is shown brings the helper
// back to the start page, which drops the pending edit; when it is back the helper goes on by
// itself.
TEST_F(ConfigureControllerHelperTest, AControllerLostOnAPageReturnsToTheStartAndGoesOnWhenBack)
{
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::AdvancedCard));
    ASSERT_EQ(current(), Helper::AdvancedPage);
    click(page<ConfigureControllerAdvancedPage>(Helper::AdvancedPage)->watchdogSwitch());
    ASSERT_TRUE(helper->model().editor().isModified());
    simulated.reset();
    nodes->setDirectAddresses({});
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::StartPage; }, 30000));
    EXPECT_EQ(historyIds(), (std::vector<HelperPageId>{Helper::StartPage}));
    EXPECT_FALSE(helper->model().editor().isModified());
    EXPECT_FALSE(helper->nextButton()->isVisible());

    connectController();
    ASSERT_TRUE(eventsUntil(
        [&] { return current() == Helper::LoginPage || current() == Helper::MenuPage; }, 30000));
    EXPECT_EQ(historyIds().front(), Helper::StartPage);
    EXPECT_EQ(historyIds().size(), 2u);
    EXPECT_EQ(receivedOf(NetMessage::SET_CONFIGURATION), 0);
}

// The reboot wait does not move when the controller drops off the network meanwhile; "Close
// without waiting" closes the helper at once.
TEST_F(ConfigureControllerHelperTest, TheRebootWaitStaysWhenTheControllerGoesAndCloseLeavesIt)
{
    openOnMenu();
    click(menu()->card(ConfigureControllerMenuPage::StorageCard));
    auto* wait = page<WaitForPredicatePage>(Helper::RebootWaitPage);
    wait->setPredicate(Predicate::wrap([] { return false; }));
    helper->showPage(Helper::RebootWaitPage);
    ASSERT_EQ(current(), Helper::RebootWaitPage);
    // The wait polls in a nested event loop: the steps run from a timer inside it.
    bool removed = false;
    bool gone = false;
    bool stayed = false;
    bool labelled = false;
    QElapsedTimer clock;
    clock.start();
    QTimer step;
    step.setInterval(10);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (!removed) {
            removed = true;
            simulated.reset();
            nodes->setDirectAddresses({});
            return;
        }
        gone = !helper->model().editor().isLocal();
        if (!gone && clock.elapsed() < 30000)
            return;
        step.stop();
        stayed = current() == Helper::RebootWaitPage;
        labelled = helper->finishButton()->isVisible() &&
                   helper->finishButton()->text() == QStringLiteral("Close without waiting");
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    });
    step.start();
    EXPECT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 40000));
    EXPECT_TRUE(gone);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(labelled);
}

} // namespace ConfigureControllerTesting
