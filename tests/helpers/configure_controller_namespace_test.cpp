// The configure controller helper against the simulated controller program in a network
// namespace of its own, found by discovery across a veth pair: a controller on a network that
// does not suit this computer (a /32 subnet) and also running other firmware shows the network
// warning, with only the Network card enabled and no details on the others; a netmask chosen
// and Finish send the settings, and the wait ends with the controller's next announcement, after
// which the menu names the firmware as what still stands in the way. Without root it skips.
#include "appengine/engine_project_test.h"

#include "helpers/configure_controller_helper.h"
#include "helpers/configure_controller_pages.h"
#include "helpers/configure_device_network_page.h"
#include "helpers/node_login_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"

#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/information_popup_button.h"

#include "protocols/network_interfaces.h"
#include "protocols/network_scope_guard.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/namespace_controller.h"
#include "support/preparation_steps.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace ConfigureControllerNamespaceTesting {

const char* const namespaceSaltHex = "606162636465666768696a6b6c6d6e6f707172737475767778797a7b7c7d";

using Helper = ConfigureControllerHelper;
using Card = ConfigureControllerMenuPage::Card;

class ConfigureControllerNamespaceTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
    }

    void SetUp() override
    {
        // The namespace first, so that the engine's controller connections live in it.
        network = std::make_unique<NamespacePair>();
        NetworkInterfaces::clear();
        NetworkInterfaces::refresh();
        EngineTest::EngineProjectTest::SetUp();
        if (!network->isReady())
            GTEST_SKIP() << network->reason().toStdString();
        activate();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource([] { return QByteArray::fromHex(namespaceSaltHex); });
    }

    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        controller.reset();
        EngineTest::EngineProjectTest::TearDown();
        network.reset();
        NetworkInterfaces::clear();
    }

    HelperPageId current() const { return helper->history().back().id; }
    ConfigureControllerMenuPage* menu() const
    {
        return static_cast<ConfigureControllerMenuPage*>(helper->page(Helper::MenuPage));
    }
    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    const NetworkScopeGuard everywhere{NetworkScope::All};
    std::unique_ptr<NamespacePair> network;
    NodeController* nodes = nullptr;
    std::unique_ptr<NamespaceController> controller;
    std::unique_ptr<Helper> helper;
};

TEST_F(ConfigureControllerNamespaceTest, ADifferentNetworkLeavesOnlyNetworkUntilNewSettingsArrive)
{
    const NodeKey key(7, QStringLiteral("7611"));
    controller = std::make_unique<NamespaceController>(
        *network, QStringList{QStringLiteral("--serial"), key.serial, QStringLiteral("--subnet"),
                              QStringLiteral("32"), QStringLiteral("--version"),
                              QStringLiteral("1.0.0"), QStringLiteral("--multicast-key"),
                              QStringLiteral("77"), QStringLiteral("--rights"), QStringLiteral("0"),
                              QStringLiteral("--user"), QStringLiteral("admin:secret:7"),
                              QStringLiteral("--salt"), QString::fromLatin1(namespaceSaltHex)});
    ASSERT_TRUE(controller->started());
    ASSERT_TRUE(eventsUntil([&] { return nodes->hasNode(key); }, 30000))
        << controller->transcript();

    helper = std::make_unique<Helper>(*engine, key.serial, nullptr);
    helper->resize(1000, 800);
    helper->open();
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::LoginPage; }, 30000));
    typeNodeLogin(*static_cast<NodeLoginPage*>(helper->page(Helper::LoginPage)),
                  QStringLiteral("admin"), QStringLiteral("secret"));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }, 30000))
        << controller->transcript();

    // Another network, and other firmware too: the network warning, only Network usable.
    const QString name = helper->model().editor().displayNameWithSerial();
    ASSERT_TRUE(eventsUntil([&] { return menu()->warningLabel()->isVisible(); }));
    EXPECT_EQ(menu()->warningLabel()->text(),
              QStringLiteral("The following options are disabled because %1 is on a different "
                             "network. Try changing the network settings.")
                  .arg(name));
    EXPECT_TRUE(menu()->card(Card::NetworkCard)->isEnabled());
    for (Card card : {Card::UsersCard, Card::ClockCard, Card::StorageCard, Card::AdvancedCard})
        EXPECT_FALSE(menu()->card(card)->isEnabled());
    for (Card card : {Card::UsersCard, Card::ClockCard, Card::StorageCard})
        EXPECT_TRUE(ConfigureControllerMenuPage::detailText(menu()->card(card)).isEmpty());
    EXPECT_FALSE(ConfigureControllerMenuPage::detailText(menu()->card(Card::NetworkCard)).isEmpty());

    // A netmask that suits this computer, Finish, and the wait for the next announcement.
    click(menu()->card(Card::NetworkCard));
    ASSERT_EQ(current(), Helper::NetworkPage);
    auto* networkPage = static_cast<ConfigureDeviceNetworkPage*>(helper->page(Helper::NetworkPage));
    ASSERT_TRUE(chooseNetmask(*networkPage, QStringLiteral("255.255.255.0")));
    click(helper->finishButton());
    ASSERT_TRUE(current() == Helper::NetworkWaitPage || current() == Helper::MenuPage);
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }, 30000))
        << controller->transcript();
    EXPECT_TRUE(controller->waitFor("configuration 24")) << controller->transcript();

    // On this computer's network now: the firmware is what is left.
    ASSERT_TRUE(eventsUntil([&] { return helper->model().editor().isOnCorrectNetwork(); }, 30000));
    EXPECT_TRUE(eventsUntil([&] {
        return menu()->warningLabel()->text() ==
               QStringLiteral("The following options are disabled because %1 is running a "
                              "different firmware version. Try reloading the firmware.")
                   .arg(name);
    }));
    EXPECT_TRUE(menu()->card(Card::NetworkCard)->isEnabled());
    EXPECT_FALSE(menu()->card(Card::ClockCard)->isEnabled());
}

TEST_F(ConfigureControllerNamespaceTest, AFormattedStorageIsWaitedForThroughTheRebootAndReadsNormal)
{
    const NodeKey key(7, QStringLiteral("7612"));
    controller = std::make_unique<NamespaceController>(
        *network,
        QStringList{QStringLiteral("--serial"), key.serial, QStringLiteral("--rights"),
                    QStringLiteral("0"), QStringLiteral("--user"), QStringLiteral("admin:secret:7"),
                    QStringLiteral("--salt"), QString::fromLatin1(namespaceSaltHex),
                    QStringLiteral("--storage-status"), QStringLiteral("3"),
                    QStringLiteral("--storage-capacity"), QStringLiteral("1073741824"),
                    QStringLiteral("--reboot-ms"), QStringLiteral("1500")});
    ASSERT_TRUE(controller->started());
    // Connected first: a controller found but not yet reached counts as logged into.
    ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key); }, 30000))
        << controller->transcript();

    helper = std::make_unique<Helper>(*engine, key.serial, nullptr);
    helper->resize(1000, 800);
    helper->open();
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::LoginPage; }, 30000))
        << "page " << current() << " " << controller->transcript();
    typeNodeLogin(*static_cast<NodeLoginPage*>(helper->page(Helper::LoginPage)),
                  QStringLiteral("admin"), QStringLiteral("secret"));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::MenuPage; }, 30000))
        << controller->transcript();
    ASSERT_TRUE(eventsUntil([&] {
        return ConfigureControllerMenuPage::detailText(menu()->card(Card::StorageCard)) ==
               QStringLiteral("The storage media is corrupt.");
    }, 20000));

    click(menu()->card(Card::StorageCard));
    ASSERT_EQ(current(), Helper::StoragePage);
    auto* storage = static_cast<ConfigureControllerStoragePage*>(helper->page(Helper::StoragePage));
    EXPECT_TRUE(storage->statusInformation()->isVisible());
    EXPECT_TRUE(storage->capacityLabel()->text().contains(QStringLiteral("1GB")))
        << storage->capacityLabel()->text().toStdString();
    QStringList seen;
    helper_overlays::clickOnNextOverlay(QStringLiteral("Format storage"), seen);
    bool waited = false;
    QObject::connect(helper.get(), &HelperWidget::pageChanged, [&](HelperPageId id) {
        waited = waited || id == Helper::RebootWaitPage;
    });
    click(storage->formatCard());
    ASSERT_TRUE(seen.contains(
        QStringLiteral("Are you sure that you want to format the internal storage?")));
    ASSERT_TRUE(eventsUntil([&] { return current() == Helper::StoragePage; }, 60000))
        << controller->transcript();
    EXPECT_TRUE(waited);
    EXPECT_TRUE(controller->waitFor("format")) << controller->transcript();
    EXPECT_TRUE(controller->waitFor("rebooted", 30000)) << controller->transcript();
    EXPECT_TRUE(eventsUntil([&] { return !storage->statusRow()->isVisible(); }, 30000));
    EXPECT_TRUE(storage->formatCard()->isEnabled());
}

} // namespace ConfigureControllerNamespaceTesting
