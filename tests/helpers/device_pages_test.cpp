// The device helpers' shared pages against the simulated controller, reached in-process on
// 127.0.0.1 by direct address through the engine's own node controller: the controller list
// with its cards, beacon and filters, logging in, waiting, sending firmware, setting the clock
// and the upload result.
#include "helpers/checked_device_item_delegate.h"
#include "helpers/discovered_controller_helper_page.h"
#include "helpers/find_device_page.h"
#include "helpers/helper_login_widget.h"
#include "helpers/new_project_controller_page.h"
#include "helpers/node_login_page.h"
#include "helpers/predicate.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/remote_device_item_delegate.h"
#include "helpers/select_remote_device_page.h"
#include "helpers/set_node_clock_page.h"
#include "helpers/upload_finished_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/message/discovery_datagram.h"
#include "network/message/net_message.h"
#include "network/node_beacon.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "network/node_watcher.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "models/discovered_devices_filter_model.h"
#include "models/discovered_devices_model.h"
#include "models/item_model_engine_services.h"

#include "widgets/card_style.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_message_overlay_dialog.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_core/logging.h"
#include "zelkor_core/progress_handler.h"

#include "zelkor_core/print_capture.h"

#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/loopback_controller.h"
#include "support/test_time_scale.h"
#include "support/time_zone_scope.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace DevicePagesTesting {

QByteArray testSalt()
{
    return QByteArray::fromHex("2122232425262728292a2b2c2d2e2f303132333435363738393a3b3c3d3e");
}

class DevicePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerNodeControllerEngineServices();
        registerItemModelEngineServices();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(testSalt);
    }
    void TearDown() override
    {
        helper.reset();
        controllers.clear();
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    // A simulated controller on 127.0.0.1 with the account admin/secret, found and connected.
    SimulatedController* addController(const QString& serial,
                                       SimulatedController::Identity identity = {})
    {
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = testSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x4});
        identity.accounts.push_back({QStringLiteral("guest"), QStringLiteral("guest"), 0x1});
        auto controller = connectLoopbackController(*nodes, addresses, identity);
        if (!controller)
            return nullptr;
        controllers.push_back(std::move(controller));
        return controllers.back().get();
    }

    // A beacon as discovery hands it over, sent from 127.0.0.1 on the loopback interface.
    void announce(const NetMessage::Beacon& beacon)
    {
        nodes->onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    }

    std::unique_ptr<TovikAppEngine> engine;
    NodeController* nodes = nullptr;
    std::set<QString> addresses;
    std::vector<std::unique_ptr<SimulatedController>> controllers;
    std::unique_ptr<QWidget> helper = std::make_unique<QWidget>();
};

// One row of a list model shaped as the discovered devices: key, number, address, project and
// site columns, the readiness roles and the remote-site status.
struct CardRow
{
    bool online = true;
    const char* address = "10.0.0.5";
    bool security = true;
    bool configured = true;
    bool firmware = true;
    int status = 0;
    const char* site = "";
    bool runsProject = false;
    const char* projectName = "";
};

void appendCard(QStandardItemModel& model, const CardRow& card)
{
    const int row = model.rowCount();
    model.insertRow(row);
    model.setData(model.index(row, 0), QVariant::fromValue(NodeKey(7, QString::number(row))),
                  Qt::EditRole);
    model.setData(model.index(row, 0), card.online, DiscoveredDevicesModel::ReachableRole);
    model.setData(model.index(row, 0), card.security,
                  DiscoveredDevicesModel::SecurityInitialisedRole);
    model.setData(model.index(row, 0), card.configured, DiscoveredDevicesModel::ConfiguredRole);
    model.setData(model.index(row, 0), card.firmware, DiscoveredDevicesModel::FirmwareInOrderRole);
    model.setData(model.index(row, 0), card.status, DiscoveredDevicesModel::CloudStatusRole);
    model.setData(model.index(row, 3), QString::fromLatin1(card.address), Qt::DisplayRole);
    if (card.runsProject)
        model.setData(model.index(row, 5), QUuid::createUuid(), Qt::EditRole);
    model.setData(model.index(row, 6), QString::fromLatin1(card.projectName), Qt::DisplayRole);
    model.setData(model.index(row, 7), QString::fromLatin1(card.site), Qt::DisplayRole);
}

// The beacon of a touch station: its model name, serial and number wheel.
NetMessage::Beacon stationBeacon(const char* type, const QString& serial, const char* wheel)
{
    return {{QStringLiteral("type"), QString::fromLatin1(type)},
            {QStringLiteral("serial"), serial},
            {QStringLiteral("version"), QStringLiteral("1.0.0")},
            {QStringLiteral("port"), QStringLiteral("38008")},
            {QStringLiteral("subnet"), QStringLiteral("8")},
            {QStringLiteral("wheel"), QString::fromLatin1(wheel)}};
}

// Clicks the button of the next message overlay that shows (polled every 5 ms while the caller
// waits in it) and keeps its texts.
struct NoticeSeen
{
    QStringList texts;
    QStringList buttons;
};

void answerNextNotice(const QString& button, NoticeSeen& seen, QObject* owner)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (auto* overlay : widget->findChildren<TovikMessageOverlayDialog*>()) {
                if (!overlay->isVisible())
                    continue;
                poll->stop();
                poll->deleteLater();
                for (const QLabel* label : overlay->findChildren<QLabel*>())
                    seen.texts << label->text();
                QPushButton* chosen = nullptr;
                for (QPushButton* candidate : overlay->findChildren<QPushButton*>()) {
                    seen.buttons << candidate->text();
                    if (candidate->text() == button)
                        chosen = candidate;
                }
                if (chosen)
                    QTest::mouseClick(chosen, Qt::LeftButton);
                else
                    overlay->reject();
                return;
            }
        }
    });
    poll->start();
}

std::vector<quint32> actionIds(const CardStyle& card)
{
    std::vector<quint32> ids;
    for (const CardAction& action : card.actions)
        ids.push_back(action.id);
    return ids;
}

} // namespace DevicePagesTesting

using namespace DevicePagesTesting;

TEST(DeviceCards, TheCardLinesFollowTheDevicesState)
{
    struct Case
    {
        CardRow row;
        const char* lines;
    };
    const Case cases[] = {
        {{true, "10.0.0.5", false, false, false},
         "Security is uninitialised, Requires configuration, Requires firmware reload\n"
         "IP Address: 10.0.0.5"},
        {{true, "10.0.0.5", true, false, true}, "Requires configuration\nIP Address: 10.0.0.5"},
        {{true, "10.0.0.5", true, true, true, 0, "", true, "Hall"},
         "Project: Hall\nIP Address: 10.0.0.5"},
        {{true, "10.0.0.5", true, true, true, 0, "", true, ""},
         "Project: Unnamed\nIP Address: 10.0.0.5"},
        {{true, "10.0.0.5"}, "IP Address: 10.0.0.5"},
        {{false, "", true, true, true, 1, "North Site"}, "Offline - Connected to North Site"},
        {{false, "", true, true, true, 1, ""}, "Offline - Connected to Remote Site"},
        {{false, "", true, true, true, 8, "North Site"}, "Offline"},
        {{false, ""}, "Offline"},
        {{true, "", true, true, true, 3, "North Site", true, "Hall"},
         "Connected to North Site\nProject: Hall"},
    };
    QStandardItemModel model(0, 8);
    for (const Case& item : cases)
        appendCard(model, item.row);
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(CheckedDeviceItemDelegate::detailText(model.index(row, 0)).toStdString(),
                  cases[row].lines)
            << row;
    // A status that is no number reads as 0.
    model.setData(model.index(6, 0), QStringLiteral("not a status"),
                  DiscoveredDevicesModel::CloudStatusRole);
    EXPECT_EQ(CheckedDeviceItemDelegate::detailText(model.index(6, 0)), QStringLiteral("Offline"));
}

TEST(DeviceCards, RemoteDeviceCardsNameWhatIsMissingAndTheAddress)
{
    QStandardItemModel model(0, 8);
    appendCard(model, {true, "10.0.0.7", true, false, false});
    appendCard(model, {true, "", true, true, true});
    EXPECT_EQ(RemoteDeviceItemDelegate::detailText(model.index(0, 0)),
              QStringLiteral("Requires configuration, Requires firmware reload\n"
                             "IP Address: 10.0.0.7"));
    EXPECT_TRUE(RemoteDeviceItemDelegate::detailText(model.index(1, 0)).isEmpty());
}

TEST_F(DevicePagesTest, ConfigureComesOnlyWhenConfigurableAndBeforeTheBeacon)
{
    QStandardItemModel model(0, 8);
    appendCard(model, {true, "10.0.0.5", true, false, true});
    appendCard(model, {true, "10.0.0.6"});
    appendCard(model, {false, ""});
    NodeBeacon* beacon = DiscoveredControllerHelperPage(helper.get(), *engine).beacon();
    ASSERT_NE(beacon, nullptr);
    CheckedDeviceItemDelegate delegate(beacon);
    const auto actionsOf = [&](int row) {
        CardStyle card;
        delegate.fillCard(card, model.index(row, 0));
        return actionIds(card);
    };
    using Ids = std::vector<quint32>;
    EXPECT_EQ(actionsOf(0), Ids{CheckedDeviceItemDelegate::BeaconAction});
    delegate.configurable = true;
    EXPECT_EQ(actionsOf(0), (Ids{CheckedDeviceItemDelegate::ConfigureAction,
                                 CheckedDeviceItemDelegate::BeaconAction}));
    EXPECT_EQ(actionsOf(1), Ids{CheckedDeviceItemDelegate::BeaconAction});
    EXPECT_TRUE(actionsOf(2).empty());
    CheckedDeviceItemDelegate withoutBeacon(nullptr);
    CardStyle card;
    withoutBeacon.fillCard(card, model.index(1, 0));
    EXPECT_TRUE(card.actions.empty());
}

TEST_F(DevicePagesTest, TheControllerListNamesWhatIsOnline)
{
    DiscoveredControllerHelperPage page(helper.get(), *engine);
    page.retranslate();
    EXPECT_EQ(page.titleText(), QStringLiteral("No Tessaro Controls online"));
    EXPECT_EQ(page.cloudLabel()->text(), QStringLiteral("Can't see your Tessaro Control?"));
    EXPECT_FALSE(page.cloudContainer()->isVisibleTo(&page));
    ASSERT_NE(addController(QStringLiteral("6001")), nullptr);
    ASSERT_TRUE(eventsUntil([&] { return page.deviceCount() == 1; }));
    EXPECT_EQ(page.titleText(), QStringLiteral("Online Tessaro Controls"));
    EXPECT_EQ(page.deviceKeyAt(0), NodeKey(7, QStringLiteral("6001")));
    EXPECT_TRUE(page.deviceKeyAt(5).isEmpty());

    SelectRemoteDevicePage remote(helper.get(), *engine, {111, 3});
    remote.retranslate();
    EXPECT_EQ(remote.titleText(), QStringLiteral("No matching devices online"));
}

TEST_F(DevicePagesTest, BeaconClicksToggleAndShowingThePagePutsThemOut)
{
    SimulatedController* first = addController(QStringLiteral("6101"));
    SimulatedController* second = addController(QStringLiteral("6102"));
    ASSERT_TRUE(first && second);
    helper->resize(600, 500);
    helper->show();
    DiscoveredControllerHelperPage page(helper.get(), *engine);
    page.resize(600, 500);
    page.show();
    ASSERT_TRUE(page.isVisible());
    ASSERT_TRUE(eventsUntil([&] { return page.deviceCount() == 2; }));
    QListView* view = page.view();
    // The beacon button of a row: the card's action cell, found as the delegate lays it out.
    const auto clickBeacon = [&](int row) {
        const QModelIndex index = page.deviceIndex(row);
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.rect = view->visualRect(index);
        const CardStyle card = page.delegate()->createItem(option, index);
        for (int x = card.rect.right(); x > card.rect.left(); x -= 2) {
            const QPoint point(x, int(card.rect.center().y()));
            if (card.actionAt(point).first == CheckedDeviceItemDelegate::BeaconAction) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
                return true;
            }
        }
        return false;
    };
    const auto heard = [](SimulatedController* controller) {
        return controller->recorded().identify;
    };
    NodeBeacon* beacon = page.beacon();
    ASSERT_NE(beacon, nullptr);
    const NodeKey firstKey = page.deviceKeyAt(0);
    const NodeKey secondKey = page.deviceKeyAt(1);
    SimulatedController* firstController =
        firstKey.serial == QStringLiteral("6101") ? first : second;
    SimulatedController* secondController = firstController == first ? second : first;

    ASSERT_TRUE(clickBeacon(0));
    EXPECT_TRUE(beacon->isBeaconOn(firstKey));
    EXPECT_TRUE(page.checkedDevice().isEmpty()) << "a beacon click checks no row";
    ASSERT_TRUE(eventsUntil([&] { return heard(firstController) == std::vector<bool>{true}; }));
    ASSERT_TRUE(clickBeacon(1));
    EXPECT_FALSE(beacon->isBeaconOn(firstKey));
    EXPECT_TRUE(beacon->isBeaconOn(secondKey));
    ASSERT_TRUE(eventsUntil([&] { return heard(secondController) == std::vector<bool>{true}; }));
    ASSERT_TRUE(clickBeacon(1));
    EXPECT_FALSE(beacon->isBeaconOn(secondKey));
    ASSERT_TRUE(clickBeacon(0));
    ASSERT_TRUE(beacon->isBeaconOn(firstKey));
    page.hide();
    EXPECT_FALSE(beacon->isBeaconOn(firstKey));
    beacon->setBeacon(secondKey, true);
    page.show();
    EXPECT_FALSE(beacon->isBeaconOn(secondKey));
}

TEST_F(DevicePagesTest, TypeAndNumberFiltersDecideTheRows)
{
    ASSERT_NE(addController(QStringLiteral("6201")), nullptr);
    DiscoveredDeviceHelperPage page(helper.get(), *engine);
    ASSERT_TRUE(eventsUntil([&] { return page.deviceCount() == 1; })) << "no types: every row";
    page.setDeviceNumber(0);
    EXPECT_EQ(page.deviceCount(), 0) << "no types with a number: none";
    page.setDeviceTypes({7});
    EXPECT_EQ(page.deviceCount(), 1);
    page.setShowDirectConnections(false);
    EXPECT_EQ(page.deviceCount(), 0) << "the controller is reached by a direct address";
    page.setShowDirectConnections(true);
    QSignalSpy changes(&page, &DiscoveredDeviceHelperPage::deviceChanged);
    page.setCheckedDevice(NodeKey(7, QStringLiteral("6201")));
    EXPECT_EQ(page.checkedDevice(), NodeKey(7, QStringLiteral("6201")));
    EXPECT_FALSE(changes.isEmpty());
    page.setCheckedDevice(NodeKey(111, QStringLiteral("9")));
    EXPECT_EQ(page.checkedDevice(), NodeKey(7, QStringLiteral("6201")));
}

TEST_F(DevicePagesTest, LoggingInReportsEachOutcome)
{
    SimulatedController::Identity silent;
    silent.answerDelays[NetMessage::AUTHENTICATION] = -1;
    ASSERT_NE(addController(QStringLiteral("6301")), nullptr);
    SimulatedController* quiet = addController(QStringLiteral("6302"), silent);
    ASSERT_NE(quiet, nullptr);
    NodeLoginPage page(helper.get(), *nodes);
    page.retranslate();
    EXPECT_EQ(page.nextButtonText(), QStringLiteral("Log In"));
    page.watcher().setNodeKey(NodeKey(7, QStringLiteral("6301")));
    EXPECT_EQ(page.nextButtonText(), QStringLiteral("Log in"));
    HelperLoginWidget& login = *page.loginWidget();
    EXPECT_EQ(login.passwordEdit()->widget()->echoMode(), QLineEdit::Password);
    page.enter();
    EXPECT_FALSE(page.isValid());

    struct Attempt
    {
        const char* user;
        const char* password;
        const char* message;
        bool passwordSelected;
        bool userSelected;
    };
    const Attempt attempts[] = {
        {"admin", "wrong", "Invalid credentials", true, false},
        {"guest", "guest", "This user has insufficient privileges", false, true},
    };
    for (const Attempt& attempt : attempts) {
        login.usernameEdit()->setText(QString::fromLatin1(attempt.user));
        login.passwordEdit()->widget()->setText(QString::fromLatin1(attempt.password));
        ASSERT_TRUE(page.isValid());
        page.next();
        EXPECT_EQ(login.messageLabel()->text().toStdString(), attempt.message);
        EXPECT_EQ(login.passwordEdit()->widget()->selectedText().isEmpty(),
                  !attempt.passwordSelected);
        EXPECT_EQ(login.usernameEdit()->selectedText().isEmpty(), !attempt.userSelected);
    }
    QSignalSpy authenticated(&page, &NodeLoginPage::authenticated);
    login.usernameEdit()->setText(QStringLiteral("admin"));
    login.passwordEdit()->widget()->setText(QStringLiteral("secret"));
    page.next();
    EXPECT_EQ(authenticated.size(), 1);
    EXPECT_TRUE(login.messageLabel()->text().isEmpty());
    // Enter while authenticated sends nothing.
    const std::size_t logins = controllers.front()->recorded().logins.size();
    emit login.activated();
    EXPECT_EQ(controllers.front()->recorded().logins.size(), logins);
    EXPECT_TRUE(page.leave(HelperLeaveReason::Finish));

    // Silence: timed out after the login's 2000 ms.
    page.watcher().setNodeKey(NodeKey(7, QStringLiteral("6302")));
    login.usernameEdit()->setText(QStringLiteral("admin"));
    login.passwordEdit()->widget()->setText(QStringLiteral("secret"));
    page.next();
    EXPECT_EQ(page.lastResult(), NodeLoginPage::TimedOut);
    EXPECT_EQ(login.messageLabel()->text(), QStringLiteral("The login attempt timed out"));

    // Offline: no Next, and the header says so.
    page.watcher().setNodeKey(NodeKey(7, QStringLiteral("6399")));
    EXPECT_FALSE(page.isValid());
    EXPECT_EQ(login.messageLabel()->text(),
              page.watcher().displayNameWithSerial() + QStringLiteral(" is not online."));
}

TEST_F(DevicePagesTest, AWaitEndsOnItsPredicateOrWhenThePageIsLeft)
{
    WaitForPredicatePage page(helper.get());
    QSignalSpy complete(&page, &AbstractHelperProgressPage::complete);
    int evaluations = 0;
    page.setPredicate(Predicate::wrap([&] { return ++evaluations > 0; }));
    page.startWork();
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(complete.size(), 1);

    page.setPredicate(Predicate::wrap([&] {
        if (++evaluations == 3)
            page.leave(HelperLeaveReason::Back);
        return false;
    }));
    evaluations = 0;
    page.startWork();
    EXPECT_EQ(evaluations, 3);
    EXPECT_EQ(complete.size(), 1) << "leaving early completes nothing";
}

TEST_F(DevicePagesTest, FirmwareUploadsCountTheirBlocksAndReportTheirResult)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString image = folder.filePath(QStringLiteral("gnl.app"));
    QByteArray bytes(1048576, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 + i / 1024);
    {
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The stage a run opens, as the handler reports it.
    struct Seen
    {
        qint64 maximum = 0;
    } seen;
    const auto record = [](qint64, qint64 maximum, void* data) {
        static_cast<Seen*>(data)->maximum = std::max(static_cast<Seen*>(data)->maximum, maximum);
    };
    for (const auto& [type, steps] : {std::pair<int, int>{109, 2048}, {7, 1024}}) {
        ReloadFirmwarePage page(helper.get(), *nodes, image);
        page.setNodeKey(NodeKey(std::uint8_t(type), QStringLiteral("unknown")));
        seen = Seen();
        ProgressHandler handler(record, nullptr, &seen);
        page.run(handler);
        EXPECT_EQ(seen.maximum, steps) << type;
        EXPECT_EQ(page.result(), ReloadFirmwarePage::ConnectionFailed)
            << "no upload started: a failed connection";
    }

    // No image: result 5.
    {
        ReloadFirmwarePage page(nullptr, *nodes, folder.filePath(QStringLiteral("none.app")));
        page.setNodeKey(NodeKey(7, QStringLiteral("x")));
        QSignalSpy complete(&page, &AbstractHelperProgressPage::complete);
        page.startWork();
        EXPECT_EQ(page.result(), ReloadFirmwarePage::Cancelled);
        EXPECT_EQ(complete.size(), 1);
        ReloadFirmwarePage folderPage(nullptr, *nodes, folder.path());
        folderPage.setNodeKey(NodeKey(7, QStringLiteral("x")));
        folderPage.startWork();
        EXPECT_EQ(folderPage.result(), ReloadFirmwarePage::Cancelled);
    }

    // A whole upload: the controller holds the image and its MD5.
    SimulatedController* controller = addController(QStringLiteral("6401"));
    ASSERT_NE(controller, nullptr);
    {
        ReloadFirmwarePage page(helper.get(), *nodes, image);
        page.setNodeKey(NodeKey(7, QStringLiteral("6401")));
        QSignalSpy complete(&page, &AbstractHelperProgressPage::complete);
        page.startWork();
        EXPECT_EQ(page.result(), ReloadFirmwarePage::Success);
        EXPECT_EQ(complete.size(), 1);
        EXPECT_EQ(controller->uploaded(),
                  bytes + QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
    }

    // Cancel: TRANSFER_ABORT, result 5, no complete.
    SimulatedController::Identity silent;
    silent.uploadSilent = true;
    SimulatedController* mute = addController(QStringLiteral("6402"), silent);
    ASSERT_NE(mute, nullptr);
    ReloadFirmwarePage page(helper.get(), *nodes, image);
    page.setNodeKey(NodeKey(7, QStringLiteral("6402")));
    QSignalSpy complete(&page, &AbstractHelperProgressPage::complete);
    QTimer::singleShot(200, &page, [&] { page.leave(HelperLeaveReason::Cancel); });
    page.startWork();
    EXPECT_EQ(page.result(), ReloadFirmwarePage::Cancelled);
    EXPECT_TRUE(complete.isEmpty());
    EXPECT_TRUE(eventsUntil([&] {
        const auto& received = mute->received();
        return std::find(received.begin(), received.end(), NetMessage::TRANSFER_ABORT) !=
               received.end();
    }));
}

// The bar and the detail as a firmware run's handler shows them: at every detail that names a
// share, the percent of the bar at that moment.
struct FirmwareShares
{
    qint64 value = 0;
    qint64 maximum = 0;
    std::vector<std::pair<int, int>> shown;
};

// At every report of a firmware upload the detail's percentage and the bar read one share, the
// last report (all of the image, which the handler takes as no position of its stage) a whole
// bar beside "100% complete"; for an image of fewer blocks than percent steps as well.
TEST_F(DevicePagesTest, TheFirmwareBarAndDetailShowOneShareAtEveryReport)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case
    {
        const char* serial;
        int bytes;
        int ackWindow;
    };
    const Case cases[] = {{"6411", 1048576, 16384}, {"6412", 40000, 4096}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.bytes);
        const QString image = folder.filePath(QStringLiteral("%1.app").arg(test.bytes));
        {
            QFile file(image);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(test.bytes, '\x5a'));
        }
        SimulatedController::Identity windowed;
        windowed.ackWindow = test.ackWindow;
        ASSERT_NE(addController(QString::fromLatin1(test.serial), windowed), nullptr);
        ReloadFirmwarePage page(helper.get(), *nodes, image);
        page.setNodeKey(NodeKey(7, QString::fromLatin1(test.serial)));
        FirmwareShares seen;
        const auto progress = [](qint64 value, qint64 maximum, void* data) {
            auto* shares = static_cast<FirmwareShares*>(data);
            shares->value = value;
            shares->maximum = maximum;
        };
        const auto texts = [](const QString&, const QString& detail, void* data) {
            auto* shares = static_cast<FirmwareShares*>(data);
            static const QRegularExpression percentage(QStringLiteral("^(\\d+)% complete$"));
            const QRegularExpressionMatch match = percentage.match(detail);
            if (match.hasMatch())
                shares->shown.emplace_back(
                    match.captured(1).toInt(),
                    shares->maximum > 0 ? int(shares->value * 100 / shares->maximum) : -1);
        };
        ProgressHandler handler(progress, texts, &seen);
        page.run(handler);
        EXPECT_EQ(page.result(), ReloadFirmwarePage::Success);
        ASSERT_FALSE(seen.shown.empty());
        std::vector<int> details;
        for (const auto& [detail, bar] : seen.shown) {
            EXPECT_EQ(bar, detail);
            details.push_back(detail);
        }
        EXPECT_EQ(details.back(), 100);
        EXPECT_TRUE(std::is_sorted(details.begin(), details.end()));
        EXPECT_GE(std::set<int>(details.begin(), details.end()).size(), 5u);
    }
}

TEST_F(DevicePagesTest, TheClockPageComparesZonesAndCommitsTheClock)
{
    const TimeZoneScope utc("UTC0");
    SimulatedController::Identity refusing;
    refusing.resultCodes[NetMessage::SET_CLOCK] = 1;
    SimulatedController::Identity eastern;
    eastern.status.utcOffsetMinutes = 60;
    SimulatedController* home = addController(QStringLiteral("6501"));
    SimulatedController* away = addController(QStringLiteral("6502"), eastern);
    SimulatedController* refuses = addController(QStringLiteral("6503"), refusing);
    ASSERT_TRUE(home && away && refuses);
    // The sessions are logged in, so the commits are an administrator's.
    for (const char* serial : {"6501", "6502", "6503"})
        ASSERT_EQ(nodes->login(NodeKey(7, QString::fromLatin1(serial)), QStringLiteral("admin"),
                               QStringLiteral("secret")),
                  4);
    NodeEditor editor(nodes);
    SetNodeClockPage page(helper.get(), editor);
    page.retranslate();
    editor.setNodeKey(NodeKey(7, QStringLiteral("6501")));
    ASSERT_TRUE(eventsUntil([&] { return editor.nodeInfo().clockReceivedAt != 0; }));
    page.refresh();
    EXPECT_FALSE(page.equivalenceLine()->isVisibleTo(&page));
    editor.setNodeKey(NodeKey(7, QStringLiteral("6502")));
    ASSERT_TRUE(eventsUntil([&] { return editor.utcOffsetMinutes() == 60; }));
    page.refresh();
    EXPECT_TRUE(page.equivalenceLine()->isVisibleTo(&page));
    EXPECT_TRUE(
        page.equivalenceLabel()->text().startsWith(QStringLiteral("(This is equivalent to ")));

    editor.setNodeKey(NodeKey(7, QStringLiteral("6501")));
    page.enter();
    page.manualButton()->setChecked(true);
    EXPECT_TRUE(page.timeEdit()->isVisibleTo(&page));
    page.dateEdit()->setDate(QDate(2001, 1, 1));
    page.automaticButton()->setChecked(true);
    EXPECT_FALSE(page.timeEdit()->isVisibleTo(&page));
    ASSERT_TRUE(page.leave(HelperLeaveReason::Finish));
    ASSERT_EQ(home->recorded().clocks.size(), 1u);
    const DateTime clock = home->recorded().clocks.front();
    const QDateTime set(QDate(2000 + clock.year, clock.month + 1, clock.day + 1),
                        QTime(clock.hour, clock.minute, clock.second), Qt::UTC);
    EXPECT_LE(std::abs(set.secsTo(QDateTime::currentDateTimeUtc())), 5);

    editor.setNodeKey(NodeKey(7, QStringLiteral("6503")));
    EXPECT_FALSE(page.leave(HelperLeaveReason::Next)) << "a refused commit keeps the page";
    EXPECT_TRUE(page.leave(HelperLeaveReason::Back));
}

TEST_F(DevicePagesTest, TheUploadResultOffersRetryOnlyWhileOnline)
{
    ASSERT_NE(addController(QStringLiteral("6601")), nullptr);
    NodeWatcher watcher(nodes);
    watcher.setNodeKey(NodeKey(7, QStringLiteral("6601")));
    UploadFinishedPage page(helper.get(), watcher);
    page.retranslate();
    EXPECT_EQ(page.nextButtonText(), QStringLiteral("Retry"));
    page.setResult(2);
    EXPECT_EQ(page.titleText(), QStringLiteral("Upload Failed"));
    EXPECT_EQ(page.descriptionText(), QStringLiteral("The connection failed."));
    EXPECT_EQ(page.buttonMask(), HelperNavigation::Next | HelperNavigation::Cancel);
    EXPECT_TRUE(page.isValid());
    page.setResult(5);
    EXPECT_EQ(page.titleText(), QStringLiteral("Upload Failed"));
    EXPECT_EQ(page.descriptionText(), QStringLiteral("The connection failed."));
    page.setResult(0);
    EXPECT_EQ(page.titleText(), QStringLiteral("Upload Succeeded"));
    EXPECT_EQ(page.buttonMask(), HelperNavigationMask(HelperNavigation::Finish));
    watcher.setNodeKey(NodeKey(7, QStringLiteral("offline")));
    page.setResult(1);
    EXPECT_EQ(page.descriptionText(), QStringLiteral("The upload timed out."));
    EXPECT_FALSE(page.isValid()) << "no Retry for a device that is not online";
}

// After an earlier failure, a code the controller reports as a refusal (4) or a rejection (6) is
// told as the remote error it is, and a code with no reason of its own shows none: the reason of
// the earlier failure never stays under the new one.
TEST_F(DevicePagesTest, EveryFailedUploadCodeReplacesTheEarlierReason)
{
    ASSERT_NE(addController(QStringLiteral("6602")), nullptr);
    NodeWatcher watcher(nodes);
    watcher.setNodeKey(NodeKey(7, QStringLiteral("6602")));
    UploadFinishedPage page(helper.get(), watcher);
    page.retranslate();
    const QString remote = QStringLiteral("There was a remote error.");
    const std::pair<int, QString> cases[] = {{4, remote}, {6, remote}, {7, QString()}};
    for (const auto& [code, description] : cases) {
        page.setResult(1);
        page.setResult(code);
        EXPECT_EQ(page.titleText(), QStringLiteral("Upload Failed")) << code;
        EXPECT_EQ(page.descriptionText(), description) << code;
        EXPECT_EQ(page.buttonMask(), HelperNavigation::Next | HelperNavigation::Cancel) << code;
    }
}

TEST(FindDeviceDialog, RefusesWhatIsNoUsableAddress)
{
    QWidget window;
    FindDevicePage::AddressInputDialog dialog(&window);
    dialog.retranslate();
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const std::pair<const char*, bool> cases[] = {
        {"10.0.0.5", true}, {"10.0.0.5:8080", true}, {"a.b", true},         {"host", false},
        {"-a.b", false},    {"10.0.0.5:", false},    {"10.0.0.256", false}, {"a.b:70000", false},
        {"a.b:0", false},   {":70000", false},       {"a..b", false},       {"h\xc3\xa9.b", false},
    };
    for (const auto& [text, accepted] : cases) {
        QVariant answer;
        QObject::connect(&dialog, &TovikOverlayDialog::finished,
                         [&answer](const QVariant& result) { answer = result; });
        edit->setText(QString::fromUtf8(text));
        dialog.accept();
        EXPECT_EQ(answer.isValid(), accepted) << text;
        QObject::disconnect(&dialog, &TovikOverlayDialog::finished, nullptr, nullptr);
        dialog.reject();
    }
    edit->setText(QString(300, QLatin1Char('a')));
    QVariant answer;
    QObject::connect(&dialog, &TovikOverlayDialog::finished,
                     [&answer](const QVariant& result) { answer = result; });
    dialog.accept();
    EXPECT_FALSE(answer.isValid());
}

TEST_F(DevicePagesTest, TheNewProjectControllerPageChoosesTheSoleReadyController)
{
    ASSERT_NE(addController(QStringLiteral("6701")), nullptr);
    NewProjectControllerPage page(helper.get(), *engine);
    ASSERT_TRUE(eventsUntil([&] { return page.deviceCount() == 1; }));
    EXPECT_EQ(page.description(),
              QStringLiteral("Other devices can be added to the project later."));
    QSignalSpy changes(&page, &DiscoveredDeviceHelperPage::deviceChanged);
    page.enter();
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).value<NodeKey>(), NodeKey(7, QStringLiteral("6701")));
    EXPECT_EQ(page.checkedDevice(), NodeKey(7, QStringLiteral("6701")));
    // A second entry keeps the choice and says nothing.
    changes.clear();
    page.enter();
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(DevicePagesTest, NoControllerIsChosenUnlessExactlyOneReadyIsListed)
{
    NewProjectControllerPage empty(helper.get(), *engine);
    empty.enter();
    EXPECT_TRUE(empty.checkedDevice().isEmpty());
    EXPECT_TRUE(empty.description().isEmpty());
    // One listed whose security is not initialised, then two ready ones.
    const std::pair<int, bool> cases[] = {{1, true}, {2, false}};
    int serial = 6800;
    for (const auto& [listed, uninitialised] : cases) {
        const int count = listed;
        controllers.clear();
        addresses.clear();
        nodes->setDirectAddresses(addresses);
        ASSERT_TRUE(eventsUntil([&] { return nodes->getAllNodes().empty(); }, 30000));
        for (int n = 0; n < count; ++n) {
            SimulatedController::Identity identity;
            identity.uninitialised = uninitialised;
            ASSERT_NE(addController(QString::number(++serial), identity), nullptr) << serial;
        }
        NewProjectControllerPage page(helper.get(), *engine);
        ASSERT_TRUE(eventsUntil([&] { return page.deviceCount() == count; })) << serial;
        page.enter();
        EXPECT_TRUE(page.checkedDevice().isEmpty()) << serial;
    }
}

TEST_F(DevicePagesTest, ClickingARowChecksItsController)
{
    ASSERT_NE(addController(QStringLiteral("6901")), nullptr);
    ASSERT_NE(addController(QStringLiteral("6902")), nullptr);
    NewProjectControllerPage page(helper.get(), *engine);
    page.resize(600, 500);
    page.show();
    ASSERT_TRUE(eventsUntil([&] { return page.deviceCount() == 2; }));
    QListView* view = page.view();
    const QRect second = view->visualRect(page.deviceIndex(1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(second.left() + 20, second.center().y()));
    EXPECT_EQ(page.checkedDevice(), page.deviceKeyAt(1));
}

TEST_F(DevicePagesTest, TheRemoteDevicePageListsTheStationsOfItsTypeAndNumber)
{
    SelectRemoteDevicePage page(helper.get(), *engine, {111, 3});
    page.retranslate();
    EXPECT_EQ(page.titleText(), QStringLiteral("No matching devices online"));
    // One at the page's number, one at another number, one of another type.
    announce(stationBeacon("GNV5", QStringLiteral("7001"), "3"));
    announce(stationBeacon("GNV5", QStringLiteral("7002"), "4"));
    announce(stationBeacon("GNV8", QStringLiteral("7003"), "3"));
    ASSERT_TRUE(eventsUntil([&] { return page.deviceModel()->rowCount() == 1; }));
    EXPECT_EQ(page.titleText(), QStringLiteral("Select device"));
    page.resize(600, 400);
    page.show();
    QSignalSpy activated(&page, &HelperListPage::activated);
    QListView* view = page.view();
    const QRect card = view->visualRect(page.deviceModel()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(NodeKey::fromVariant(activated.at(0).at(0)), NodeKey(111, QStringLiteral("7001")));
}

TEST_F(DevicePagesTest, BeaconsNoDeviceCanBeMadeOfListNothing)
{
    DiscoveredControllerHelperPage controllers(helper.get(), *engine);
    SelectRemoteDevicePage stations(helper.get(), *engine, {111, 3});
    NetMessage::Beacon longSerial = stationBeacon("GNL", QString(1000, QLatin1Char('7')), "0");
    NetMessage::Beacon longStation = stationBeacon("GNV5", QString(1000, QLatin1Char('7')), "3");
    NetMessage::Beacon unknownType = stationBeacon("GNX9", QStringLiteral("7101"), "3");
    NetMessage::Beacon noSubnet = stationBeacon("GNV5", QStringLiteral("7102"), "3");
    noSubnet.erase(QStringLiteral("subnet"));
    for (const NetMessage::Beacon& beacon : {longSerial, longStation, unknownType, noSubnet})
        announce(beacon);
    QCoreApplication::processEvents();
    EXPECT_TRUE(nodes->getAllNodes().empty());
    EXPECT_EQ(controllers.deviceCount(), 0);
    EXPECT_EQ(stations.deviceModel()->rowCount(), 0);
}

TEST(DeviceCards, StatusValuesOfOtherKindsAreConvertedOrReadAsNone)
{
    const std::pair<QVariant, const char*> cases[] = {
        {QVariant(9), "Offline - Connected to North Site"},
        {QVariant(QStringLiteral("9")), "Offline - Connected to North Site"},
        {QVariant(QStringLiteral("nine")), "Offline"},
        {QVariant(QRect(1, 2, 3, 4)), "Offline"},
        {QVariant::fromValue(QStringList{QStringLiteral("1")}), "Offline"},
        {QVariant(), "Offline"},
    };
    for (const auto& [status, lines] : cases) {
        QStandardItemModel model(0, 8);
        appendCard(model, {false, "", true, true, true, 0, "North Site"});
        model.setData(model.index(0, 0), status, DiscoveredDevicesModel::CloudStatusRole);
        EXPECT_EQ(CheckedDeviceItemDelegate::detailText(model.index(0, 0)).toStdString(), lines)
            << status.typeName();
    }
}

TEST_F(DevicePagesTest, AMissingImageTellsTheUserToReinstall)
{
    SimulatedController* controller = addController(QStringLiteral("6451"));
    ASSERT_NE(controller, nullptr);
    helper->resize(800, 600);
    helper->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(helper.get()));
    QTemporaryDir folder;
    ReloadFirmwarePage page(helper.get(), *nodes, folder.filePath(QStringLiteral("gnl.app")));
    page.setNodeKey(NodeKey(7, QStringLiteral("6451")));
    NoticeSeen seen;
    answerNextNotice(QStringLiteral("Ok"), seen, &page);
    QSignalSpy complete(&page, &AbstractHelperProgressPage::complete);
    page.startWork();
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("The firmware file was not found.")))
        << seen.texts.join('|').toStdString();
    EXPECT_TRUE(seen.texts.contains(QStringLiteral("Try reinstalling Tessaro")))
        << seen.texts.join('|').toStdString();
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(page.result(), ReloadFirmwarePage::Cancelled);
    EXPECT_EQ(complete.size(), 1);
    EXPECT_TRUE(controller->uploaded().isEmpty());
}

TEST_F(DevicePagesTest, FilesThatAreNoImageAreRefusedAndNothingIsSent)
{
    SimulatedController* controller = addController(QStringLiteral("6461"));
    ASSERT_NE(controller, nullptr);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const char* name, qint64 size) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        if (size > 0)
            EXPECT_TRUE(file.resize(size)); // sparse: no bytes on the disk
        return file.fileName();
    };
    struct Case
    {
        QString path;
        int result;
    };
    std::vector<Case> cases = {
        {write("empty.app", 0), ReloadFirmwarePage::Cancelled},
        {write("huge.app", qint64(5) << 30), ReloadFirmwarePage::Cancelled},
        {folder.path(), ReloadFirmwarePage::Cancelled},
        {folder.filePath(QStringLiteral("missing.app")), ReloadFirmwarePage::Cancelled},
    };
    // Root reads every file, whatever its permissions.
    if (geteuid() != 0) {
        const QString locked = write("locked.app", 4096);
        QFile::setPermissions(locked, QFileDevice::Permissions());
        cases.push_back({locked, ReloadFirmwarePage::ConnectionFailed});
    }
    for (const Case& item : cases) {
        ReloadFirmwarePage page(nullptr, *nodes, item.path);
        page.setNodeKey(NodeKey(7, QStringLiteral("6461")));
        page.startWork();
        EXPECT_EQ(page.result(), item.result) << item.path.toStdString();
    }
    // A long serial names no device: nothing starts.
    ReloadFirmwarePage unknown(nullptr, *nodes, write("gnl.app", 2048));
    unknown.setNodeKey(NodeKey(7, QString(1000, QLatin1Char('9'))));
    unknown.startWork();
    EXPECT_EQ(unknown.result(), ReloadFirmwarePage::ConnectionFailed);
    processEventsWaiting(100);
    const auto& received = controller->received();
    EXPECT_EQ(std::count(received.begin(), received.end(), NetMessage::TRANSFER_START), 0);
    EXPECT_TRUE(controller->uploaded().isEmpty());
}

TEST_F(DevicePagesTest, TheClockPageShowsAControllersOwnClockUntilCommitSetsItToNow)
{
    const TimeZoneScope utc("UTC0");
    SimulatedController::Identity ahead;
    ahead.clockOffset = 2 * 86400;
    SimulatedController* controller = addController(QStringLiteral("6551"), ahead);
    ASSERT_NE(controller, nullptr);
    const NodeKey key(7, QStringLiteral("6551"));
    ASSERT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    NodeEditor editor(nodes);
    SetNodeClockPage page(helper.get(), editor);
    page.retranslate();
    editor.setNodeKey(key);
    const auto daysAhead = [&] {
        return QDateTime::currentDateTimeUtc().daysTo(editor.nodeLocalTime());
    };
    ASSERT_TRUE(eventsUntil([&] { return editor.nodeInfo().clockReceivedAt != 0; }));
    EXPECT_EQ(daysAhead(), 2);
    page.refresh();
    const QDate today = QDateTime::currentDateTimeUtc().date();
    EXPECT_TRUE(
        page.currentClockLabel()->text().startsWith(NodeWatcher::formatDate(today.addDays(2))))
        << page.currentClockLabel()->text().toStdString();
    EXPECT_TRUE(page.expectedClockLabel()->text().startsWith(NodeWatcher::formatDate(today)));

    page.enter();
    ASSERT_TRUE(page.leave(HelperLeaveReason::Finish));
    EXPECT_LE(std::abs(controller->reportedClock() - QDateTime::currentSecsSinceEpoch()), 5);
    // The controller reports the clock it took from then on.
    ASSERT_TRUE(eventsUntil([&] {
        return std::abs(editor.nodeLocalTime().secsTo(QDateTime::currentDateTimeUtc())) <= 5;
    }));
    page.refresh();
    EXPECT_TRUE(page.currentClockLabel()->text().startsWith(NodeWatcher::formatDate(today)));
}

TEST_F(DevicePagesTest, PasswordsAreHiddenEmptiedOnEntryAndNeverLogged)
{
    ASSERT_NE(addController(QStringLiteral("6351")), nullptr);
    NodeLoginPage page(helper.get(), *nodes);
    page.retranslate();
    page.watcher().setNodeKey(NodeKey(7, QStringLiteral("6351")));
    HelperLoginWidget& login = *page.loginWidget();
    QLineEdit* password = login.passwordEdit()->widget();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    login.usernameEdit()->setText(QStringLiteral("admin"));
    password->setText(QStringLiteral("left-from-before"));
    page.enter();
    EXPECT_TRUE(login.usernameEdit()->text().isEmpty());
    EXPECT_TRUE(password->text().isEmpty());

    const LogRecorder log;
    const QString wrong = QStringLiteral("Wr0ng-Pa55word-6351");
    const QString right = QStringLiteral("secret");
    for (const QString& typed : {wrong, right}) {
        login.usernameEdit()->setText(QStringLiteral("admin"));
        QTest::keyClicks(password, typed);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        page.next();
        password->clear();
    }
    EXPECT_EQ(page.lastResult(), NodeLoginPage::Success);
    EXPECT_GT(log.count(), 0u) << "the logins are logged";
    EXPECT_FALSE(log.saw(wrong));
    EXPECT_FALSE(log.saw(QStringLiteral("secret")));
}
