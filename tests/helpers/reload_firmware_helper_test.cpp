// The firmware reload helpers on an activated engine with a real project, against the simulated
// controller in-process on 127.0.0.1 (the controller by its direct address, remote devices by
// the beacons it would send) and with the firmware search path on a made-up application folder
// holding stand-in images: where the controller helper opens, its start page's versions, the
// login it asks for, the upload with the reboot wait and the finish page by result; a remote
// device assigned by serial and one picked by its rotary number; a type without an image;
// images that are missing or folders, and empty or unreadable ones that the upload reports.
#include "appengine/engine_project_test.h"

#include "helpers/device_helper_runners.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"
#include "helpers/rdm_discovery_helper_fixture.h"
#include "helpers/reload_controller_firmware_finish_page.h"
#include "helpers/reload_controller_firmware_helper.h"
#include "helpers/reload_controller_firmware_start_page.h"
#include "helpers/reload_firmware_page.h"
#include "helpers/reload_remote_device_firmware_helper.h"
#include "helpers/reload_remote_device_firmware_start_page.h"
#include "helpers/select_remote_device_page.h"
#include "helpers/upload_finished_page.h"
#include "helpers/wait_for_predicate_page.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "property_models/model_helper_runners.h"
#include "property_models/property_model_engine_services.h"

#include "models/discovered_devices_filter_model.h"
#include "models/item_model_engine_services.h"

#include "commands/undo_engine_services.h"

#include "operations/remote_device_operations.h"
#include "operations/remote_device_spec.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include "project/application_resources.h"
#include "project/firmware_versions.h"

#include "model/remote_device.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/namespace_controller.h"

#include "protocols/network_interfaces.h"
#include "protocols/network_scope_guard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace ReloadFirmwareHelperTesting {

using RdmDiscoveryHelperTesting::hasLabel;
using RdmDiscoveryHelperTesting::salt;
using ControllerHelper = ReloadControllerFirmwareHelper;
using RemoteHelper = ReloadRemoteDeviceFirmwareHelper;

// An application folder whose data folder's "firmware" holds the four stand-in images, made the
// application's folder and the "firmware:" search path while it lives.
class FirmwareApplicationFolder
{
public:
    FirmwareApplicationFolder()
        : m_folderBefore(applicationFolder()),
          m_pathsBefore(QDir::searchPaths(QStringLiteral("firmware")))
    {
        QDir(m_root.path()).mkpath(QStringLiteral("bin"));
        setApplicationFolder(m_root.filePath(QStringLiteral("bin")));
        m_firmware = ApplicationPlatform::dataFolder() + QStringLiteral("/firmware");
        QDir().mkpath(m_firmware);
        const std::pair<const char*, int> images[] = {
            {"gnl.app", 40000}, {"gnv.app", 20000}, {"muvg4.app", 5000}, {"muvd4.app", 3000}};
        for (const auto& [name, size] : images)
            write(QString::fromLatin1(name), image(size));
        registerFirmwareSearchPath();
    }
    ~FirmwareApplicationFolder()
    {
        setApplicationFolder(m_folderBefore);
        QDir::setSearchPaths(QStringLiteral("firmware"), m_pathsBefore);
    }
    FirmwareApplicationFolder(const FirmwareApplicationFolder&) = delete;
    FirmwareApplicationFolder& operator=(const FirmwareApplicationFolder&) = delete;

    static QByteArray image(int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((i * 31 + 7) & 0xFF);
        return bytes;
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        file.remove();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString path(const QString& name) const { return m_firmware + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_root;
    QString m_firmware;
    QString m_folderBefore;
    QStringList m_pathsBefore;
};

class ReloadFirmwareHelperTest : public EngineTest::EngineProjectTest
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
        for (HelperWidget* open : {static_cast<HelperWidget*>(controllerHelper.get()),
                                   static_cast<HelperWidget*>(remoteHelper.get())})
            if (open && open->isVisible())
                open->reject();
        controllerHelper.reset();
        remoteHelper.reset();
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    // The controller reached by its direct address, in a session unless it runs other
    // firmware (the connection keeps no session to such a controller), else known.
    void connectController()
    {
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        NodeWatcher watcher(nodes);
        watcher.setNodeKey(NodeKey(7, serial));
        ASSERT_TRUE(eventsUntil([&] { return watcher.isOnline(); }));
        if (identity.version == QStringLiteral("2.0.3"))
            ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(NodeKey(7, serial)); }));
    }

    void login()
    {
        ASSERT_EQ(
            nodes->login(NodeKey(7, serial), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    }

    // A remote device played by the simulated controller on 127.0.0.1, announced by its
    // beacon now and again after each reboot.
    void startDevice(const QString& type, const QString& deviceSerial, std::optional<int> wheel)
    {
        identity.type = type;
        identity.serial = deviceSerial;
        identity.version = QStringLiteral("2.0.3");
        identity.wheel = wheel;
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        QObject::connect(simulated.get(), &SimulatedController::rebooted, [this] { announce(); });
        announce();
    }
    void announce()
    {
        NetMessage::Beacon beacon = NetMessage::parseBeaconText(simulated->beaconText());
        beacon[QStringLiteral("port")] = QString::number(simulated->sessionPort());
        nodes->onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    }

    RemoteDevice addDevice(std::uint8_t type, std::uint8_t number, const QString& deviceSerial = {})
    {
        Archive::EditTransaction transaction(project->databaseId());
        RemoteDeviceSpec spec;
        spec.type = type;
        spec.number = number;
        const std::uint32_t id = PendaxOperations::createRemoteDevice(spec);
        if (!deviceSerial.isEmpty())
            Archive::editObject<RemoteDevice>(id)->setSerialNumber(deviceSerial, 0);
        transaction.commit();
        lastDeviceId = id;
        return *Archive::findObject<RemoteDevice>(id);
    }

    void openControllerHelper()
    {
        controllerHelper = std::make_unique<ControllerHelper>(*engine, serial, nullptr);
        controllerHelper->resize(1000, 800);
        controllerHelper->open();
        QApplication::processEvents();
    }
    void openRemoteHelper(const RemoteDevice& device)
    {
        remoteHelper = std::make_unique<RemoteHelper>(*engine, device, nullptr);
        remoteHelper->resize(1000, 800);
        remoteHelper->open();
        QApplication::processEvents();
    }

    static HelperPageId current(const HelperWidget& helper) { return helper.history().back().id; }
    HelperPageId controllerPage() const { return current(*controllerHelper); }
    HelperPageId remotePage() const { return current(*remoteHelper); }

    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    const QString serial = QStringLiteral("8850");
    FirmwareApplicationFolder folder;
    SimulatedController::Identity identity;
    NodeController* nodes = nullptr;
    std::uint32_t lastDeviceId = 0;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<ControllerHelper> controllerHelper;
    std::unique_ptr<RemoteHelper> remoteHelper;
};

TEST_F(ReloadFirmwareHelperTest, LoggedInSkipsTheLoginAndWaitsThroughTheReboot)
{
    connectController();
    login();
    openControllerHelper();
    EXPECT_EQ(controllerHelper->title(), QStringLiteral("Reload Firmware"));
    ASSERT_EQ(controllerPage(), ControllerHelper::StartPage);
    ReloadControllerFirmwareStartPage* start = controllerHelper->startPage();
    ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }));
    EXPECT_TRUE(start->fileFound());
    EXPECT_EQ(controllerHelper->nextButton()->text(), QStringLiteral("Reload Firmware"));
    EXPECT_TRUE(start->versionBox()->isVisible());
    const NodeWatcher& watcher = controllerHelper->watcher();
    EXPECT_EQ(start->runningLabel()->text(),
              QStringLiteral("%1 is running version").arg(watcher.displayNameWithSerial()));
    EXPECT_EQ(start->runningVersionLabel()->text(), QStringLiteral("2.0.3"));
    EXPECT_EQ(start->installLabel()->text(),
              QStringLiteral("This is the correct firmware version."));
    EXPECT_FALSE(start->installVersionLabel()->isVisible());

    std::vector<HelperPageId> shown;
    QObject::connect(controllerHelper.get(), &HelperWidget::pageChanged,
                     [&](HelperPageId id) { shown.push_back(id); });
    bool reloaded = false;
    QObject::connect(simulated.get(), &SimulatedController::firmwareReloaded,
                     [&] { reloaded = true; });
    click(controllerHelper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return controllerPage() == ControllerHelper::FinishPage; }, 40000));
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ControllerHelper::LoginPage), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), ControllerHelper::WaitPage), 1);
    // The image went whole, with its digest trailer.
    const QByteArray image = folder.read(QStringLiteral("gnl.app"));
    EXPECT_EQ(simulated->uploaded().left(image.size()), image);
    EXPECT_EQ(simulated->uploaded().size(), image.size() + 16);

    ReloadControllerFirmwareFinishPage* finish = controllerHelper->finishPage();
    EXPECT_EQ(finish->titleText(), QStringLiteral("Upload Succeeded"));
    EXPECT_TRUE(finish->descriptionText().isEmpty());
    EXPECT_FALSE(finish->versionRow()->isVisible());
    EXPECT_TRUE(controllerHelper->finishButton()->isVisible());
    EXPECT_FALSE(controllerHelper->nextButton()->isVisible());
    EXPECT_FALSE(controllerHelper->cancelButton()->isVisible());
    click(controllerHelper->finishButton());
    EXPECT_FALSE(controllerHelper->isVisible());
}

// A controller that acknowledges the whole image right after the first chunk, before the rest
// of it was sent, has not installed it: the page says the upload failed.
TEST_F(ReloadFirmwareHelperTest, AnAcknowledgementAheadOfTheImageIsAFailedUpload)
{
    const QByteArray image = folder.read(QStringLiteral("gnl.app"));
    ASSERT_GT(image.size(), 32768) << "the image must take more than one window";
    identity.acks = {std::uint64_t(image.size()) + 16};
    connectController();
    login();
    openControllerHelper();
    ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }));
    click(controllerHelper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return controllerPage() == ControllerHelper::FinishPage; }, 40000));
    EXPECT_EQ(controllerHelper->finishPage()->titleText(), QStringLiteral("Upload Failed"));
}

TEST_F(ReloadFirmwareHelperTest, AnotherVersionAfterTheRebootOffersRetry)
{
    identity.reloadVersion = QStringLiteral("1.9.0");
    connectController();
    login();
    openControllerHelper();
    ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }));
    click(controllerHelper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return controllerPage() == ControllerHelper::FinishPage; }, 40000));
    ReloadControllerFirmwareFinishPage* finish = controllerHelper->finishPage();
    EXPECT_EQ(finish->result(), 0);
    EXPECT_EQ(finish->titleText(), QStringLiteral("Upload Succeeded"));
    EXPECT_EQ(finish->descriptionText(),
              QStringLiteral("However, the firmware versions don't match."));
    EXPECT_TRUE(finish->versionRow()->isVisible());
    EXPECT_EQ(finish->nodeVersionLabel()->text(), QStringLiteral("1.9.0"));
    EXPECT_EQ(finish->expectedVersionLabel()->text(),
              SoftwareVersion::toString(matchingControllerFirmwareVersion));
    EXPECT_EQ(controllerHelper->nextButton()->text(), QStringLiteral("Retry"));
    EXPECT_TRUE(controllerHelper->cancelButton()->isVisible());
    EXPECT_FALSE(controllerHelper->finishButton()->isVisible());

    // Retry returns to the upload page, which sends the image again.
    int reloads = 0;
    QObject::connect(simulated.get(), &SimulatedController::firmwareReloaded, [&] { ++reloads; });
    ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }));
    click(controllerHelper->nextButton());
    EXPECT_EQ(controllerPage(), ControllerHelper::UploadPage);
    ASSERT_TRUE(
        eventsUntil([&] { return controllerPage() == ControllerHelper::FinishPage; }, 40000));
    EXPECT_EQ(reloads, 1);
}

TEST_F(ReloadFirmwareHelperTest, OtherFirmwareNamesTheVersionAReloadInstalls)
{
    identity.version = QStringLiteral("1.0.0");
    connectController();
    openControllerHelper();
    ReloadControllerFirmwareStartPage* start = controllerHelper->startPage();
    ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }));
    const NodeWatcher& watcher = controllerHelper->watcher();
    EXPECT_FALSE(watcher.hasMatchingFirmware());
    EXPECT_TRUE(hasLabel(start->header(),
                         QStringLiteral("Press Reload Firmware to reload the firmware on %1.")
                             .arg(watcher.displayNameWithSerial())));
    EXPECT_EQ(start->runningLabel()->text(),
              QStringLiteral("%1 is running version").arg(watcher.displayNameWithSerial()));
    EXPECT_EQ(start->runningVersionLabel()->text(), QStringLiteral("1.0.0"));
    EXPECT_EQ(start->installLabel()->text(), QStringLiteral("Reloading firmware will install"));
    EXPECT_EQ(start->installVersionLabel()->text(),
              SoftwareVersion::toString(matchingControllerFirmwareVersion));
    EXPECT_TRUE(start->installVersionLabel()->isVisible());
}

TEST_F(ReloadFirmwareHelperTest, LoggedOutAsksForTheLoginFirst)
{
    connectController();
    openControllerHelper();
    ReloadControllerFirmwareStartPage* start = controllerHelper->startPage();
    ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }));
    EXPECT_TRUE(start->versionBox()->isVisible());
    click(controllerHelper->nextButton());
    ASSERT_EQ(controllerPage(), ControllerHelper::LoginPage);
    NodeLoginPage* page = controllerHelper->loginPage();
    EXPECT_TRUE(hasLabel(page, QStringLiteral("You must log in to reload the firmware.")));
    QTest::keyClicks(page->loginWidget()->usernameEdit(), QStringLiteral("admin"));
    QTest::keyClicks(page->loginWidget()->passwordEdit()->widget(), QStringLiteral("secret"));
    click(controllerHelper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return controllerPage() != ControllerHelper::LoginPage; }));
    ASSERT_TRUE(
        eventsUntil([&] { return controllerPage() == ControllerHelper::FinishPage; }, 40000));
    EXPECT_EQ(controllerHelper->finishPage()->titleText(), QStringLiteral("Upload Succeeded"));
}

TEST_F(ReloadFirmwareHelperTest, AControllerImageThatIsNoFileKeepsNextDisabled)
{
    connectController();
    const QString nonFile = folder.path(QStringLiteral("folder.app"));
    QDir().mkpath(nonFile);
    const std::vector<std::pair<QString, std::function<void()>>> cases = {
        {QStringLiteral("missing"), [&] { QFile::remove(folder.path(QStringLiteral("gnl.app"))); }},
        {QStringLiteral("folder"),
         [&] {
             QFile::remove(folder.path(QStringLiteral("gnl.app")));
             QDir().mkpath(folder.path(QStringLiteral("gnl.app")));
         }},
    };
    for (const auto& [name, spoil] : cases) {
        spoil();
        openControllerHelper();
        ReloadControllerFirmwareStartPage* start = controllerHelper->startPage();
        EXPECT_FALSE(start->fileFound()) << name.toStdString();
        ASSERT_TRUE(eventsUntil([&] { return start->versionBox()->isVisible(); }));
        EXPECT_TRUE(hasLabel(start->header(), QStringLiteral("The firmware file is not found.")))
            << name.toStdString();
        EXPECT_TRUE(hasLabel(start->header(), QStringLiteral("The firmware cannot be reloaded.")));
        EXPECT_FALSE(controllerHelper->nextButton()->isEnabled()) << name.toStdString();
        controllerHelper->reject();
        controllerHelper.reset();
    }
    QDir(folder.path(QStringLiteral("gnl.app"))).removeRecursively();
    // The prefix alone names the firmware folder, which is no image either.
    EXPECT_FALSE(ReloadControllerFirmwareStartPage::isFirmwareImage(QStringLiteral("firmware:")));
    EXPECT_FALSE(ReloadControllerFirmwareStartPage::isFirmwareImage(nonFile));
    EXPECT_TRUE(
        ReloadControllerFirmwareStartPage::isFirmwareImage(QStringLiteral("firmware:muvg4.app")));
}

// A file is found even when it is empty or unreadable: the upload page reports it, and the
// finish page shows its code with Retry.
TEST_F(ReloadFirmwareHelperTest, AnEmptyOrUnreadableImageFailsOnTheUploadPage)
{
    connectController();
    login();
    struct Case
    {
        QString name;
        std::function<void()> spoil;
        QStringList notices;
        int code;
        QString description;
    };
    std::vector<Case> cases = {
        {QStringLiteral("empty"),
         [&] { folder.write(QStringLiteral("gnl.app"), QByteArray()); },
         {QStringLiteral("The firmware file was not found.")},
         ReloadFirmwarePage::Cancelled,
         QStringLiteral("The upload was cancelled.")},
    };
    // Unreadable only means something without root's rights.
    if (::geteuid() != 0)
        cases.push_back({QStringLiteral("unreadable"),
                         [&] {
                             folder.write(QStringLiteral("gnl.app"), QByteArray(64, 'x'));
                             QFile::setPermissions(folder.path(QStringLiteral("gnl.app")),
                                                   QFileDevice::WriteOwner);
                         },
                         {},
                         ReloadFirmwarePage::ConnectionFailed,
                         QStringLiteral("The connection failed.")});
    for (const Case& test : cases) {
        QFile::remove(folder.path(QStringLiteral("gnl.app")));
        test.spoil();
        helper_overlays::OverlaySequence notices;
        notices.click = QStringLiteral("Ok");
        helper_overlays::answerEveryOverlay(notices);
        openControllerHelper();
        EXPECT_TRUE(controllerHelper->startPage()->fileFound()) << test.name.toStdString();
        ASSERT_TRUE(eventsUntil([&] { return controllerHelper->nextButton()->isEnabled(); }))
            << test.name.toStdString();
        click(controllerHelper->nextButton());
        ASSERT_TRUE(
            eventsUntil([&] { return controllerPage() == ControllerHelper::FinishPage; }, 40000))
            << test.name.toStdString();
        ReloadControllerFirmwareFinishPage* finish = controllerHelper->finishPage();
        EXPECT_EQ(finish->result(), test.code) << test.name.toStdString();
        EXPECT_EQ(finish->titleText(), QStringLiteral("Upload Failed")) << test.name.toStdString();
        EXPECT_EQ(finish->descriptionText(), test.description) << test.name.toStdString();
        EXPECT_EQ(controllerHelper->nextButton()->text(), QStringLiteral("Retry"));
        ASSERT_EQ(notices.texts.size(), std::size_t(test.notices.size()))
            << test.name.toStdString();
        for (int i = 0; i < test.notices.size(); ++i)
            EXPECT_TRUE(notices.texts[std::size_t(i)].contains(test.notices[i]))
                << notices.texts[std::size_t(i)].join('|').toStdString();
        // Nothing reached the controller.
        EXPECT_TRUE(simulated->uploaded().isEmpty()) << test.name.toStdString();
        controllerHelper->reject();
        controllerHelper.reset();
    }
}

TEST(ReloadControllerFirmwareFinishPage, TheTextsFollowTheResult)
{
    NodeWatcher watcher;
    HelperWidget helper(nullptr);
    auto* page = new ReloadControllerFirmwareFinishPage(&helper, watcher);
    helper.addPage(0, page);
    page->retranslate();
    // An unknown node has no matching firmware: a success still shows both versions.
    page->setResult(0);
    EXPECT_EQ(page->titleText(), QStringLiteral("Upload Succeeded"));
    EXPECT_EQ(page->descriptionText(),
              QStringLiteral("However, the firmware versions don't match."));
    EXPECT_TRUE(page->isValid());
    EXPECT_EQ(page->buttonMask(), HelperNavigation::Next | HelperNavigation::Cancel);
    const std::vector<std::pair<int, QString>> cases = {
        {1, QStringLiteral("The upload timed out.")},
        {2, QStringLiteral("The connection failed.")},
        {3, QStringLiteral("There was a remote error.")},
        {5, QStringLiteral("The upload was cancelled.")},
        // The controller refused or rejected the transfer.
        {4, QStringLiteral("There was a remote error.")},
        {5, QStringLiteral("The upload was cancelled.")},
        {6, QStringLiteral("There was a remote error.")},
        // Any other code has no reason to tell, and never keeps the one before it.
        {77, QString()},
    };
    for (const auto& [code, text] : cases) {
        page->setResult(code);
        EXPECT_EQ(page->titleText(), QStringLiteral("Upload Failed")) << code;
        EXPECT_EQ(page->descriptionText(), text) << code;
        EXPECT_EQ(page->buttonMask(), HelperNavigation::Next | HelperNavigation::Cancel) << code;
        // Retry needs the controller online.
        EXPECT_FALSE(page->isValid()) << code;
    }
}

TEST_F(ReloadFirmwareHelperTest, AStationAssignedBySerialOpensOnItsStartPageAndReloads)
{
    const RemoteDevice station = addDevice(111, 0, QStringLiteral("7001"));
    startDevice(QStringLiteral("GNV5"), QStringLiteral("7001"), 0);
    openRemoteHelper(station);
    EXPECT_EQ(remoteHelper->title(), QStringLiteral("Reload Firmware"));
    ASSERT_EQ(remotePage(), RemoteHelper::StartPage);
    EXPECT_TRUE(remoteHelper->startPage()->fileFound());
    ASSERT_TRUE(eventsUntil([&] { return remoteHelper->nextButton()->isEnabled(); }));
    EXPECT_TRUE(hasLabel(remoteHelper->startPage()->header(),
                         QStringLiteral("Press Reload Firmware to reload the firmware on %1.")
                             .arg(QStringLiteral("7001"))));
    EXPECT_EQ(remoteHelper->nextButton()->text(), QStringLiteral("Reload Firmware"));
    click(remoteHelper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return remotePage() == RemoteHelper::FinishPage; }, 40000));
    EXPECT_EQ(remoteHelper->finishPage()->titleText(), QStringLiteral("Upload Succeeded"));
    EXPECT_TRUE(remoteHelper->finishButton()->isVisible());
    const QByteArray image = folder.read(QStringLiteral("gnv.app"));
    EXPECT_EQ(simulated->uploaded().left(image.size()), image);
    // The session was ready without a session info; no login was asked for.
    const auto& history = remoteHelper->history();
    EXPECT_TRUE(std::none_of(history.begin(), history.end(), [](const auto& entry) {
        return entry.id == RemoteHelper::SelectPage;
    }));
}

TEST_F(ReloadFirmwareHelperTest, ARotaryNumberedDeviceIsChosenThenTakesSmallChunks)
{
    const RemoteDevice device = addDevice(114, 2);
    startDevice(QStringLiteral("MUVG4"), QStringLiteral("4102"), 2);
    openRemoteHelper(device);
    ASSERT_EQ(remotePage(), RemoteHelper::SelectPage);
    SelectRemoteDevicePage* page = remoteHelper->selectPage();
    ASSERT_TRUE(eventsUntil([&] { return page->deviceModel()->rowCount() == 1; }));
    QListView* view = page->view();
    const QRect card = view->visualRect(page->deviceModel()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
    ASSERT_EQ(remotePage(), RemoteHelper::StartPage);
    EXPECT_EQ(remoteHelper->watcher().nodeKey(), NodeKey(114, QStringLiteral("4102")));
    EXPECT_EQ(remoteHelper->uploadPage()->nodeKey(), NodeKey(114, QStringLiteral("4102")));
    ASSERT_TRUE(eventsUntil([&] { return remoteHelper->nextButton()->isEnabled(); }));

    qint64 reloaded = -1;
    QObject::connect(simulated.get(), &SimulatedController::firmwareReloaded,
                     [&](qint64 bytes) { reloaded = bytes; });
    click(remoteHelper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return remotePage() == RemoteHelper::FinishPage; }, 40000));
    EXPECT_EQ(remoteHelper->finishPage()->titleText(), QStringLiteral("Upload Succeeded"));
    // A small device takes the image alone, without a digest.
    const QByteArray image = folder.read(QStringLiteral("muvg4.app"));
    EXPECT_EQ(simulated->uploaded(), image);
    EXPECT_EQ(reloaded, image.size());
}

TEST_F(ReloadFirmwareHelperTest, ATypeWithoutAnImageSaysTheFileIsNotFound)
{
    EXPECT_EQ(RemoteHelper::firmwarePath(101), QStringLiteral("firmware:"));
    EXPECT_EQ(RemoteHelper::firmwareFileName(111), QStringLiteral("gnv.app"));
    EXPECT_EQ(RemoteHelper::firmwareFileName(112), QStringLiteral("gnv.app"));
    EXPECT_EQ(RemoteHelper::firmwareFileName(113), QString());
    EXPECT_EQ(RemoteHelper::firmwareFileName(114), QStringLiteral("muvg4.app"));
    EXPECT_EQ(RemoteHelper::firmwareFileName(115), QStringLiteral("muvd4.app"));
    // Number 20 is past the rotary switch: the device is assigned by serial. Without an image
    // Next stays disabled whatever the device does.
    const RemoteDevice input = addDevice(101, 20, QStringLiteral("1201"));
    openRemoteHelper(input);
    ASSERT_EQ(remotePage(), RemoteHelper::StartPage);
    EXPECT_FALSE(remoteHelper->startPage()->fileFound());
    EXPECT_TRUE(
        hasLabel(remoteHelper->startPage()->header(), QStringLiteral("The device is not online.")));
    EXPECT_FALSE(remoteHelper->nextButton()->isEnabled());
    remoteHelper->reject();
    remoteHelper.reset();

    // The device choice lists only the types 111 to 115, so no type without an image is chosen
    // there: a touch station of type 113 has none either; once online, on the right network
    // and idle, the page says so.
    const RemoteDevice station = addDevice(113, 0, QStringLiteral("7301"));
    startDevice(QStringLiteral("ZAZO"), QStringLiteral("7301"), 0);
    openRemoteHelper(station);
    ASSERT_EQ(remotePage(), RemoteHelper::StartPage);
    EXPECT_FALSE(remoteHelper->startPage()->fileFound());
    ASSERT_TRUE(eventsUntil([&] { return remoteHelper->watcher().isOnline(); }));
    QApplication::processEvents();
    EXPECT_TRUE(remoteHelper->watcher().isOnCorrectNetwork());
    EXPECT_TRUE(hasLabel(remoteHelper->startPage()->header(),
                         QStringLiteral("The firmware file is not found.")));
    EXPECT_TRUE(hasLabel(remoteHelper->startPage()->header(),
                         QStringLiteral("The firmware cannot be reloaded.")));
    EXPECT_FALSE(remoteHelper->nextButton()->isEnabled());
}

TEST_F(ReloadFirmwareHelperTest, TheRunnersOpenTheHelpers)
{
    registerDeviceHelperRunners();
    EXPECT_TRUE(ModelHelperRunners::isAvailable(ModelHelperKind::ReloadControllerFirmware));
    EXPECT_TRUE(ModelHelperRunners::isAvailable(ModelHelperKind::ReloadRemoteDeviceFirmware));
    addDevice(114, 2);
    QStringList titles;
    QTimer close;
    QObject::connect(&close, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::allWidgets())
            if (auto* open = qobject_cast<HelperWidget*>(top); open && open->isVisible()) {
                titles << open->title() + QLatin1Char(' ') + open->metaObject()->className();
                open->reject();
            }
    });
    close.start(20);
    ModelHelperTarget controller;
    controller.serial = serial;
    ModelHelperRunners::run(ModelHelperKind::ReloadControllerFirmware, *engine, controller);
    ModelHelperTarget remote;
    remote.id = lastDeviceId;
    ModelHelperRunners::run(ModelHelperKind::ReloadRemoteDeviceFirmware, *engine, remote);
    removeDeviceHelperRunners();
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Reload Firmware ReloadControllerFirmwareHelper"),
                           QStringLiteral("Reload Firmware ReloadRemoteDeviceFirmwareHelper")}));
}

// The same helpers with the simulated controller program answering from a network namespace of
// its own, found by its beacons: a remote device numbered by its rotary switch. Without root the
// tests skip.
class ReloadFirmwareNamespaceTest : public ReloadFirmwareHelperTest
{
protected:
    void SetUp() override
    {
        network = std::make_unique<NamespacePair>();
        if (!network->isReady())
            GTEST_SKIP() << network->reason().toStdString();
        NetworkInterfaces::clear();
        NetworkInterfaces::refresh();
        ReloadFirmwareHelperTest::SetUp();
        set = true;
    }
    void TearDown() override
    {
        if (set)
            ReloadFirmwareHelperTest::TearDown();
        network.reset();
        NetworkInterfaces::clear();
    }

    // Discovery crosses the veth pair only with the whole network in scope.
    const WholeNetworkScope everywhere;
    std::unique_ptr<NamespacePair> network;
    bool set = false;
};

TEST_F(ReloadFirmwareNamespaceTest, TheProgramPlaysARotaryNumberedDeviceThatTakesItsImage)
{
    NamespaceController device(*network, {QStringLiteral("--type"), QStringLiteral("MUVG4"),
                                          QStringLiteral("--wheel"), QStringLiteral("2"),
                                          QStringLiteral("--serial"), QStringLiteral("4102"),
                                          QStringLiteral("--version"), QStringLiteral("2.15.1"),
                                          QStringLiteral("--subnet"), QStringLiteral("24"),
                                          QStringLiteral("--reboot-ms"), QStringLiteral("200")});
    ASSERT_TRUE(device.started()) << device.transcript();
    const RemoteDevice remote = addDevice(114, 2);
    openRemoteHelper(remote);
    ASSERT_EQ(remotePage(), RemoteHelper::SelectPage);
    SelectRemoteDevicePage* page = remoteHelper->selectPage();
    ASSERT_TRUE(eventsUntil([&] { return page->deviceModel()->rowCount() == 1; }, 30000))
        << device.transcript();
    QListView* view = page->view();
    const QRect card = view->visualRect(page->deviceModel()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
    ASSERT_EQ(remotePage(), RemoteHelper::StartPage);
    EXPECT_EQ(remoteHelper->watcher().nodeKey(), NodeKey(114, QStringLiteral("4102")));
    ASSERT_TRUE(eventsUntil([&] { return remoteHelper->nextButton()->isEnabled(); }, 30000));
    click(remoteHelper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return remotePage() == RemoteHelper::FinishPage; }, 60000))
        << device.transcript();
    EXPECT_EQ(remoteHelper->finishPage()->titleText(), QStringLiteral("Upload Succeeded"))
        << device.transcript();
    ASSERT_TRUE(device.waitFor("rebooted")) << device.transcript();
    EXPECT_EQ(device.linesStartingWith({"firmware", "rebooted"}),
              (QList<QByteArray>{"firmware 5000", "rebooted"}));
}

} // namespace ReloadFirmwareHelperTesting
