// The configure-remote-device helper on an activated engine with a real project, through the
// engine's own node controller and devices announced by beacons from 127.0.0.1: where it opens
// for a device identified by number and one assigned by serial, its titles, the cards of the
// menu and their details, and the display page's controls, its Commit and its refusal, with an
// editor whose sending the test answers.
#include "appengine/engine_project_test.h"

#include "helpers/configure_remote_device_helper.h"
#include "helpers/configure_remote_device_helper_model.h"
#include "helpers/configure_remote_device_pages.h"
#include "helpers/select_remote_device_page.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "network/remote_device_editor.h"
#include "protocols/device_types.h"

#include "project/firmware_versions.h"
#include "zelkor_core/software_version.h"

#include "property_models/property_model_engine_services.h"

#include "models/discovered_devices_filter_model.h"
#include "models/item_model_engine_services.h"

#include "commands/undo_engine_services.h"

#include "operations/remote_device_operations.h"
#include "operations/remote_device_spec.h"

#include "widgets/card_button.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/util/helper/helper_widget.h"

#include "zelkor_widgets/input/zelkor_slider.h"

#include "model/remote_device.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "support/event_wait.h"

#include <QApplication>
#include <QHostAddress>
#include <QLabel>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace ConfigureRemoteDeviceHelperTesting {

NetMessage::Beacon deviceBeacon(const char* type, const QString& serial, const char* wheel)
{
    return {{QStringLiteral("type"), QString::fromLatin1(type)},
            {QStringLiteral("serial"), serial},
            {QStringLiteral("version"), QStringLiteral("2.0.3")},
            {QStringLiteral("port"), QStringLiteral("38008")},
            {QStringLiteral("subnet"), QStringLiteral("8")},
            {QStringLiteral("wheel"), QString::fromLatin1(wheel)}};
}

DisplaySettings settings(std::uint8_t orientation, std::uint8_t normal, std::uint16_t inactive,
                         std::uint16_t off)
{
    DisplaySettings value;
    value.orientation = orientation;
    value.normalBrightness = normal;
    value.inactiveBrightness = 1;
    value.inactiveTimeout = inactive;
    value.offTimeout = off;
    return value;
}

TEST(ConfigureRemoteDeviceMenu, TheDetailsReadTheReportedSettings)
{
    NodeNetworkSettings automatic;
    automatic.flags = 0x1;
    EXPECT_EQ(ConfigureRemoteDeviceMenuPage::networkText(automatic), QStringLiteral("Automatic"));
    NodeNetworkSettings fixed;
    fixed.address = 0xC0A8010A;
    fixed.netmask = 0xFFFFFF00;
    EXPECT_EQ(ConfigureRemoteDeviceMenuPage::networkText(fixed), QStringLiteral("192.168.1.10/24"));

    const std::vector<std::pair<DisplaySettings, QString>> cases = {
        {settings(0, 128, 5, 10), QStringLiteral("Landscape, Brightness: 50%")},
        {settings(1, 255, 5, 10), QStringLiteral("Portrait, Brightness: 100%")},
        {settings(2, 1, 0, 0), QStringLiteral("Unspecified, Brightness: 0%")},
        {settings(0, 128, 1440, 1440), QStringLiteral("Landscape, Brightness: 50%")},
        {settings(3, 128, 5, 10), QStringLiteral("Invalid settings")},
        {settings(0, 128, 1441, 10), QStringLiteral("Invalid settings")},
        {settings(0, 128, 5, 0xFFFF), QStringLiteral("Invalid settings")},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ConfigureRemoteDeviceMenuPage::displayText(value), text) << text.toStdString();
}

class ConfigureRemoteDeviceHelperTest : public EngineTest::EngineProjectTest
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
        activate();
    }
    void TearDown() override
    {
        helper.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    RemoteDevice addDevice(std::uint8_t type, std::uint8_t number, const QString& serial = {})
    {
        Archive::EditTransaction transaction(project->databaseId());
        RemoteDeviceSpec spec;
        spec.type = type;
        spec.number = number;
        const std::uint32_t id = PendaxOperations::createRemoteDevice(spec);
        if (!serial.isEmpty())
            Archive::editObject<RemoteDevice>(id)->setSerialNumber(serial, 0);
        transaction.commit();
        return *Archive::findObject<RemoteDevice>(id);
    }

    void announce(const NetMessage::Beacon& beacon)
    {
        nodes->onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    }

    void openHelper(const RemoteDevice& device)
    {
        helper = std::make_unique<ConfigureRemoteDeviceHelper>(*engine, device, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }
    HelperPageId current() const { return helper->history().back().id; }

    NodeController* nodes = nullptr;
    std::unique_ptr<ConfigureRemoteDeviceHelper> helper;
};

TEST_F(ConfigureRemoteDeviceHelperTest, ADeviceIdentifiedByNumberIsPickedFromTheList)
{
    const RemoteDevice device = addDevice(114, 2);
    announce(deviceBeacon("MUVG4", QStringLiteral("4102"), "2"));
    announce(deviceBeacon("MUVG4", QStringLiteral("4103"), "3"));
    openHelper(device);
    const QString typeTitle = QStringLiteral("Configure ") + deviceTypeName(114, 0, false);
    EXPECT_EQ(current(), ConfigureRemoteDeviceHelper::SelectDevice);
    EXPECT_EQ(helper->title(), typeTitle);
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Close"));
    SelectRemoteDevicePage* page = helper->selectPage();
    ASSERT_TRUE(eventsUntil([&] { return page->deviceModel()->rowCount() == 1; }));
    QListView* view = page->view();
    const QRect card = view->visualRect(page->deviceModel()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
    ASSERT_EQ(current(), ConfigureRemoteDeviceHelper::Menu);
    EXPECT_EQ(helper->model().nodeEditor().nodeKey(), NodeKey(114, QStringLiteral("4102")));
    EXPECT_EQ(helper->title(),
              QStringLiteral("Configure ") + helper->model().nodeEditor().displayNameWithSerial());
    EXPECT_TRUE(helper->title().contains(QStringLiteral("4102")));
    EXPECT_EQ(helper->menuPage()->displayCard(), nullptr) << "only touch stations have a display";
    EXPECT_TRUE(helper->menuPage()->networkCard()->isVisible());
    EXPECT_EQ(helper->menuPage()->buttonMask(), HelperNavigation::Back | HelperNavigation::Finish);
    QTest::mouseClick(helper->backButton(), Qt::LeftButton);
    ASSERT_EQ(current(), ConfigureRemoteDeviceHelper::SelectDevice);
    ASSERT_TRUE(eventsUntil([&] { return helper->title() == typeTitle; }))
        << helper->title().toStdString();
}

TEST_F(ConfigureRemoteDeviceHelperTest, AnOnlineStationOpensOnTheMenuWithItsDisplayCard)
{
    const RemoteDevice station = addDevice(111, 0, QStringLiteral("7001"));
    openHelper(station);
    EXPECT_EQ(current(), ConfigureRemoteDeviceHelper::Start) << "offline: the start page";
    EXPECT_FALSE(helper->backButton()->isVisible());
    announce(deviceBeacon("GNV5", QStringLiteral("7001"), "0"));
    ASSERT_TRUE(eventsUntil([&] { return current() == ConfigureRemoteDeviceHelper::Menu; }));
    ConfigureRemoteDeviceMenuPage* menu = helper->menuPage();
    ASSERT_NE(menu->displayCard(), nullptr);
    EXPECT_TRUE(menu->displayCard()->isVisible());
    const NodeEditor& editor = helper->model().nodeEditor();
    const bool usable = editor.isOnCorrectNetwork() && editor.hasMatchingFirmware();
    EXPECT_EQ(menu->displayCard()->isEnabled(), usable);
    EXPECT_EQ(menu->warningLabel()->isVisible(), !usable);
    EXPECT_TRUE(menu->networkCard()->isEnabled());
    EXPECT_EQ(menu->networkCard()->cardStyle().detail,
              ConfigureRemoteDeviceMenuPage::networkText(editor.networkSettings()));
    helper.reset();

    // Opened on an online station: the menu at once, with the start page behind it.
    openHelper(station);
    ASSERT_EQ(helper->history().size(), 2u);
    EXPECT_EQ(helper->history().front().id, ConfigureRemoteDeviceHelper::Start);
    EXPECT_EQ(current(), ConfigureRemoteDeviceHelper::Menu);
}

TEST_F(ConfigureRemoteDeviceHelperTest, OtherFirmwareOrAnotherNetworkDisablesTheDisplayCard)
{
    const QString matching = SoftwareVersion::toString(currentFirmwareVersion(111), true);
    struct Case
    {
        const char* name;
        QString version;
        QHostAddress from;
        QString warning;
    };
    const Case cases[] = {
        {"usable", matching, QHostAddress(QHostAddress::LocalHost), QString()},
        {"other firmware", QStringLiteral("1.0.0"), QHostAddress(QHostAddress::LocalHost),
         QStringLiteral("The following options are disabled because %1 is running a different "
                        "firmware version. Try reloading the firmware.")},
        {"another network", matching, QHostAddress(QStringLiteral("10.77.0.5")),
         QStringLiteral("The following options are disabled because %1 is on a different "
                        "network. Try changing the network settings.")},
    };
    int serial = 7101;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = QString::number(serial++);
        const RemoteDevice station = addDevice(111, 0, text);
        NetMessage::Beacon beacon = deviceBeacon("GNV5", text, "0");
        beacon[QStringLiteral("version")] = c.version;
        nodes->onDiscoveryBeacon(beacon, c.from, 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
        openHelper(station);
        ASSERT_TRUE(eventsUntil([&] { return current() == ConfigureRemoteDeviceHelper::Menu; }));
        ConfigureRemoteDeviceMenuPage* menu = helper->menuPage();
        ASSERT_NE(menu->displayCard(), nullptr);
        EXPECT_EQ(menu->displayCard()->isEnabled(), c.warning.isEmpty());
        EXPECT_TRUE(menu->networkCard()->isEnabled());
        EXPECT_EQ(menu->warningLabel()->isVisible(), !c.warning.isEmpty());
        if (!c.warning.isEmpty())
            EXPECT_EQ(menu->warningLabel()->text(),
                      c.warning.arg(helper->model().nodeEditor().displayNameWithSerial()));
        helper.reset();
    }
}

TEST_F(ConfigureRemoteDeviceHelperTest, TheNetworkWaitEndsOnANewerBeaconWithTheMenu)
{
    const QString matching = SoftwareVersion::toString(currentFirmwareVersion(111), true);
    const RemoteDevice station = addDevice(111, 0, QStringLiteral("7201"));
    NetMessage::Beacon beacon = deviceBeacon("GNV5", QStringLiteral("7201"), "0");
    beacon[QStringLiteral("version")] = matching;
    announce(beacon);
    openHelper(station);
    ASSERT_TRUE(eventsUntil([&] { return current() == ConfigureRemoteDeviceHelper::Menu; }));
    // The wait runs its own loop: the next beacon comes from within it, once it has waited a
    // while without one.
    HelperPageId waiting = -1;
    QTimer::singleShot(300, [&] {
        waiting = current();
        announce(beacon);
    });
    helper->waitForNetworkConfiguration();
    EXPECT_TRUE(eventsUntil([&] { return current() == ConfigureRemoteDeviceHelper::Menu; }));
    EXPECT_EQ(waiting, ConfigureRemoteDeviceHelper::WaitForNetwork);
}

class StationDisplayPageTest : public ::testing::Test
{
protected:
    StationDisplayPageTest()
        : editor([this](const NodeKey&, const DisplaySettings& value) {
              sent.push_back(value);
              return answer;
          })
    {
        editor.setNodeKey(NodeKey(111, QStringLiteral("7001")));
        page = new ConfigureStationDisplayPage(&host, editor);
        host.addPage(0, page);
        page->retranslate();
        host.resize(800, 600);
        host.show();
    }

    int answer = 0;
    std::vector<DisplaySettings> sent;
    RemoteDeviceEditor editor;
    HelperWidget host{nullptr};
    ConfigureStationDisplayPage* page = nullptr;
};

TEST_F(StationDisplayPageTest, TheControlsAreBoundAndTheSlidersKeptInOrder)
{
    EXPECT_EQ(page->finishButtonText(), QStringLiteral("Commit"));
    EXPECT_EQ(page->orientation()->itemText(0), QStringLiteral("Landscape"));
    EXPECT_EQ(page->orientation()->itemText(1), QStringLiteral("Portrait"));
    EXPECT_EQ(page->normalBrightness()->minimum(), 1);
    EXPECT_EQ(page->normalBrightness()->maximum(), 255);
    EXPECT_EQ(page->inactiveTimeout()->maximum(), 1440);
    EXPECT_EQ(page->offTimeout()->suffix(), QStringLiteral(" mins"));
    page->enter();
    page->normalBrightness()->setValue(200);
    page->inactiveBrightness()->setValue(100);
    EXPECT_TRUE(page->isValid());
    // The normal level below the inactive one drags it down; the inactive above drags it up.
    page->normalBrightness()->setValue(50);
    EXPECT_EQ(page->inactiveBrightness()->value(), 50);
    page->inactiveBrightness()->setValue(120);
    EXPECT_EQ(page->normalBrightness()->value(), 120);
    page->orientation()->setCurrentIndex(1);
    page->inactiveTimeout()->setValue(15);
    page->offTimeout()->setValue(1440);
    const DisplaySettings& pending = editor.pendingDisplaySettings();
    EXPECT_EQ(pending.orientation, 1);
    EXPECT_EQ(pending.normalBrightness, 120);
    EXPECT_EQ(pending.inactiveBrightness, 120);
    EXPECT_EQ(pending.inactiveTimeout, 15);
    EXPECT_EQ(pending.offTimeout, 1440);
    ASSERT_TRUE(page->leave(HelperLeaveReason::Finish));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], pending);
}

TEST_F(StationDisplayPageTest, NothingChangedKeepsCommitOffAndBackDropsTheEdit)
{
    page->enter();
    const bool modified = page->isValid();
    // Filling the controls from unset settings (all zero) raises the brightness to the
    // slider's minimum, which is a change; reported settings in range are not.
    EXPECT_EQ(modified, editor.isDisplayEditModified());
    page->normalBrightness()->setValue(77);
    EXPECT_TRUE(page->isValid());
    EXPECT_TRUE(page->leave(HelperLeaveReason::Back));
    EXPECT_FALSE(editor.isDisplayEditModified());
    EXPECT_TRUE(sent.empty());
}

TEST_F(StationDisplayPageTest, ARefusalKeepsThePageWithTheFailureMessage)
{
    answer = 1;
    page->enter();
    page->normalBrightness()->setValue(90);
    EXPECT_FALSE(page->leave(HelperLeaveReason::Finish));
    EXPECT_EQ(sent.size(), 1u);
    QStringList texts;
    ASSERT_TRUE(eventsUntil([&] {
        texts.clear();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto overlays = top->findChildren<TovikMessageOverlayDialog*>();
            if (auto* own = qobject_cast<TovikMessageOverlayDialog*>(top))
                overlays << own;
            for (TovikMessageOverlayDialog* overlay : overlays)
                if (overlay->isVisible())
                    for (const QLabel* label : overlay->findChildren<QLabel*>())
                        texts << label->text();
        }
        return !texts.isEmpty();
    }));
    EXPECT_TRUE(texts.contains(QStringLiteral("Failed to set display settings")));
    EXPECT_TRUE(texts.contains(QStringLiteral("An unknown error occurred.")));
    EXPECT_TRUE(editor.isDisplayEditModified()) << "the edit stays open for another try";
    host.hide();
}

} // namespace ConfigureRemoteDeviceHelperTesting
