// "Add to Remote Site" on an activated engine logged in to a site of the loopback test portal,
// with the engine's own node controller and a simulated controller in-process on 127.0.0.1: the
// start page's texts in their order, the device name, the controller's login (skipped when it is
// logged in already), the texts of each step, the key the portal issued arriving at the
// controller with its big-endian length (up to the controller's limit of 1040 bytes), a silent
// controller failing after its 3000 ms and an unusable key never sent.
#include "appengine/engine_project_test.h"

#include "helpers/cloud/add_to_cloud_site_helper.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/remote_site_portal.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "cloud/tovik_cloud_facade.h"
#include "commands/set_cloud_connection_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/password_widget.h"
#include "widgets/util/helper/helper_progress_page.h"
#include "zelkor_core/progress_handler.h"

#include "model/cloud_connection.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/project_cloud_connection.h"

#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include "zelkor_core/versioned_settings.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAddressEntry>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace AddToCloudSiteTesting {
namespace {

const char deviceKey[] = "dev-token-9f3a.dev-user-9f3a.dev-pass-9f3a.pool-id-9f3a";

QJsonObject siteScenario()
{
    return QJsonDocument::fromJson(R"({
      "accounts": {"user@test": {"password": "pw-user-1", "id": "user-1"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}}],
      "devices": {"s1": []},
      "device_keys": {"deviceToken": "dev-token-9f3a", "cognitoUsername": "dev-user-9f3a",
                      "cognitoPassword": "dev-pass-9f3a", "userPoolId": "pool-id-9f3a"}
    })")
        .object();
}

QByteArray salt()
{
    return QByteArray::fromHex("5152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d6e");
}

class AddToCloudSiteHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerCloudEngineServices();
    }
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::editObject<GuiFeatures>(GuiFeatures::singletonId)
                ->setState(FeatureRemoteSiteIntegration, GuiFeatures::Enabled);
            transaction.commit();
        }
        activate();
        watch = std::make_unique<Archive::ObjectTransponder>(37, ProjectCloudConnection::fixedId,
                                                             project->databaseId());
        watch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onProjectCloudConnectionChanged(signal);
        };
        facade = engine->serviceAs<TovikCloudFacade>(TovikCloudFacade::member);
        ASSERT_NE(facade, nullptr);
    }
    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        simulated.reset();
        watch.reset();
        EngineTest::EngineProjectTest::TearDown();
    }
    // The project logged in to site "Main".
    void connectToSite()
    {
        ASSERT_TRUE(portal.ok());
        auto connection = std::make_shared<CloudConnection>();
        connection->setOriginDomain("web.portal.test");
        connection->setApiDomain(QStringLiteral("portal.test"));
        const auto result = await(connection->login("user@test", "pw-user-1"), &context);
        ASSERT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
        connection->setSite(QStringLiteral("s1"), QStringLiteral("Main"));
        auto command = std::make_unique<SetCloudConnectionCommand>(connection, *engine);
        ASSERT_TRUE(engineUndoManager(*engine)->push(command));
        ASSERT_TRUE(facade->isConnectedToSite());
    }
    // Each case's controller has a serial of its own, so that its node starts afresh.
    SimulatedController::Identity identity(const QString& serialNumber = QStringLiteral("C0FFEE"))
    {
        serial = serialNumber;
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serialNumber;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.salt = salt();
        identity.status.clockSeconds = QDateTime::currentSecsSinceEpoch();
        identity.clockOffset = 0;
        identity.rights = 0;
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        return identity;
    }
    NodeKey key() const { return NodeKey(7, serial); }
    // A controller of another firmware is found but never connected.
    void startController(const SimulatedController::Identity& identity, bool connects = true)
    {
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil(
            [&] { return connects ? nodes->isConnected(key()) : nodes->hasNode(key()); }, 20000));
    }
    void openHelper(const NodeKey& node)
    {
        helper = std::make_unique<AddToCloudSiteHelper>(*engine, node, nullptr);
        helper->resize(900, 800);
        helper->open();
        QApplication::processEvents();
    }
    HelperPageId page() const { return helper->history().back().id; }
    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }, 20000))
            << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // From the start page to the result page, logging in to the controller on the way.
    void runToResult(const QString& name)
    {
        ASSERT_EQ(page(), AddToCloudSiteHelper::StartPage);
        click(helper->nextButton());
        ASSERT_EQ(page(), AddToCloudSiteHelper::DeviceNamePage);
        QTest::keyClicks(helper->deviceNamePage()->nameEdit(), name);
        click(helper->nextButton());
        ASSERT_EQ(page(), AddToCloudSiteHelper::LoginPage);
        HelperLoginWidget* fields = helper->loginPage()->loginWidget();
        QTest::keyClicks(fields->usernameEdit(), QStringLiteral("admin"));
        QTest::keyClicks(fields->passwordEdit()->widget(), QStringLiteral("secret"));
        QTest::keyClick(fields->passwordEdit()->widget(), Qt::Key_Return);
        ASSERT_TRUE(eventsUntil([&] { return page() == AddToCloudSiteHelper::ResultPage; }, 30000));
    }
    static QStringList labelTexts(const QWidget* page)
    {
        QStringList texts;
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts;
    }
    QStringList startTexts() const { return labelTexts(helper->startPage()); }

    PortalCaTrust trust;
    RemoteSitePortal portal{siteScenario()};
    QObject context;
    QString serial = QStringLiteral("C0FFEE");
    NodeController* nodes = nullptr;
    TovikCloudFacade* facade = nullptr;
    std::unique_ptr<Archive::ObjectTransponder> watch;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<AddToCloudSiteHelper> helper;
};

TEST_F(AddToCloudSiteHelperTest, TheStartPageNamesTheFirstReasonInItsOrder)
{
    // Not connected to a site, a controller that is not online, then one that is.
    openHelper(key());
    EXPECT_EQ(helper->title(), QStringLiteral("Add to Remote Site"));
    EXPECT_FALSE(helper->startPage()->isValid());
    EXPECT_TRUE(helper->startPage()->descriptionText().endsWith(QStringLiteral(" is not online.")))
        << helper->startPage()->descriptionText().toStdString();
    EXPECT_FALSE(helper->nextButton()->isEnabled());

    startController(identity());
    ASSERT_TRUE(eventsUntil(
        [&] {
            return helper->startPage()->descriptionText() ==
                   QStringLiteral("Tessaro is not connected to a Remote Site.");
        },
        20000))
        << helper->startPage()->descriptionText().toStdString();
    ASSERT_NO_FATAL_FAILURE(connectToSite());
    ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }, 20000))
        << helper->startPage()->descriptionText().toStdString();
    EXPECT_TRUE(helper->startPage()->descriptionText().isEmpty());
    EXPECT_TRUE(startTexts().contains(
        QStringLiteral("Tessaro Control is ready to be added to a Remote Site")))
        << startTexts().join('|').toStdString();
    helper->reject();

    // A controller that reports its own remote-site state has been added already.
    SimulatedController::Identity added = identity(QStringLiteral("ADDED1"));
    added.cloudState = 2;
    startController(added);
    openHelper(key());
    ASSERT_TRUE(eventsUntil(
        [&] {
            return helper->startPage()->descriptionText().endsWith(
                QStringLiteral(" has already been added to a Remote Site."));
        },
        20000))
        << helper->startPage()->descriptionText().toStdString();
    EXPECT_FALSE(helper->startPage()->isValid());
    helper->reject();

    // A controller with another firmware.
    SimulatedController::Identity older = identity(QStringLiteral("OLDER1"));
    older.version = QStringLiteral("1.9.0");
    startController(older, false);
    openHelper(key());
    ASSERT_TRUE(eventsUntil(
        [&] {
            return helper->startPage()->descriptionText().endsWith(
                QStringLiteral(" is running a different firmware version."));
        },
        20000))
        << helper->startPage()->descriptionText().toStdString();
    EXPECT_FALSE(helper->startPage()->isValid());
    EXPECT_TRUE(
        startTexts().contains(QStringLiteral("Tessaro Control cannot be added to a Remote Site")))
        << startTexts().join('|').toStdString();
    helper->reject();

    // No controller at all.
    openHelper(NodeKey(7, QString()));
    EXPECT_TRUE(helper->startPage()->descriptionText().startsWith(QStringLiteral("There is no ")))
        << helper->startPage()->descriptionText().toStdString();
}

// The start page over records of each kind: the first failing check names the reason (%1 the
// controller's name with its serial).
TEST_F(AddToCloudSiteHelperTest, TheStartPageChecksRunInTheirOrder)
{
    QNetworkAddressEntry local;
    local.setIp(QHostAddress(QStringLiteral("10.0.0.9")));
    struct Row
    {
        const char* name;
        std::function<void(NodeInfo&)> make;
        bool connected;
        QString description;
    };
    const auto reachable = [&](NodeInfo& record) { record.reachAddress = local; };
    const Row rows[] = {
        {"offline", [](NodeInfo&) {}, true, QStringLiteral("%1 is not online.")},
        {"on a site and on the network",
         [&](NodeInfo& record) {
             reachable(record);
             record.remoteDeviceId = QStringLiteral("device-1");
         },
         true, QStringLiteral("%1 has already been added to a Remote Site.")},
        {"own site state",
         [&](NodeInfo& record) {
             reachable(record);
             record.cloudState = 1;
         },
         true, QStringLiteral("%1 has already been added to a Remote Site.")},
        {"wrong network, other firmware",
         [&](NodeInfo& record) {
             reachable(record);
             record.flags = NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion;
         },
         true, QStringLiteral("%1 is on the wrong network.")},
        {"other firmware",
         [&](NodeInfo& record) {
             reachable(record);
             record.flags = NodeInfo::IncompatibleVersion;
         },
         true, QStringLiteral("%1 is running a different firmware version.")},
        {"project not on a site", reachable, false,
         QStringLiteral("Tessaro is not connected to a Remote Site.")},
        {"ready", reachable, true, QString()},
    };
    for (const Row& row : rows) {
        if (row.connected && !facade->isConnectedToSite())
            ASSERT_NO_FATAL_FAILURE(connectToSite());
        if (!row.connected && facade->isConnectedToSite())
            engineUndoManager(*engine)->projectStack().undo();
        ASSERT_EQ(facade->isConnectedToSite(), row.connected) << row.name;
        openHelper(NodeKey(7, QStringLiteral("S1")));
        NodeInfo record;
        record.deviceType = 7;
        row.make(record);
        NodeWatcher::Source source;
        source.record = [record](const NodeKey&) { return record; };
        source.known = [](const NodeKey&) { return true; };
        NodeWatcher& watcher = helper->helperEngine().nodeWatcher;
        watcher.setSource(source);
        watcher.setNodeKey(NodeKey());
        watcher.setNodeKey(NodeKey(7, QStringLiteral("S1")));
        const QString expected = row.description.contains(QLatin1String("%1"))
                                     ? row.description.arg(watcher.displayNameWithSerial())
                                     : row.description;
        EXPECT_EQ(helper->startPage()->descriptionText(), expected) << row.name;
        EXPECT_EQ(helper->startPage()->isValid(), row.description.isEmpty()) << row.name;
        helper->reject();
    }
}

TEST_F(AddToCloudSiteHelperTest, TheControllerReceivesTheKeyThePortalIssued)
{
    LogRecorder log;
    ASSERT_NO_FATAL_FAILURE(connectToSite());
    startController(identity());
    openHelper(key());
    ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }, 20000));
    EXPECT_EQ(helper->loginPage()->findChildren<QLabel*>().size() > 0, true);
    // A single space is a name.
    ASSERT_NO_FATAL_FAILURE(runToResult(QStringLiteral(" ")));
    EXPECT_EQ(helper->resultTitle(), QStringLiteral("Tessaro Control was added to Main"));
    EXPECT_TRUE(helper->helperEngine().errorMessage.isEmpty());
    EXPECT_EQ(helper->helperEngine().deviceName, QStringLiteral(" "));
    const auto& keys = simulated->recorded().deviceKeys;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].first, int(sizeof(deviceKey) - 1));
    EXPECT_TRUE(keys[0].second == QByteArray(deviceKey));
    click(helper->finishButton());
    EXPECT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 20000));

    // Neither the key nor any of its fields reaches the log or the settings.
    VersionedSettings::instance()->settings().sync();
    QFile settings(VersionedSettings::instance()->settings().fileName());
    const QByteArray stored =
        settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    for (const QByteArray& field : QByteArray(deviceKey).split('.')) {
        EXPECT_FALSE(stored.contains(field));
        for (const std::string& line : log.texts())
            EXPECT_EQ(line.find(field.toStdString()), std::string::npos) << line;
    }
}

TEST_F(AddToCloudSiteHelperTest, ASilentControllerOrAnUnusableKeyFails)
{
    // The rest of the portal's key around the password: 42 bytes.
    const int around = int(sizeof(deviceKey) - 1) - int(qstrlen("dev-pass-9f3a"));
    struct Case
    {
        const char* name;
        bool silent;
        QString password;
        std::size_t keysReceived;
        bool added;
    };
    const Case cases[] = {
        {"silent", true, QStringLiteral("dev-pass-9f3a"), 1, false},
        {"empty field", false, QString(), 0, false},
        {"at the limit", false, QString(1040 - around, QLatin1Char('p')), 1, true},
        {"over the limit", false, QString(1041 - around, QLatin1Char('p')), 0, false},
    };
    ASSERT_NO_FATAL_FAILURE(connectToSite());
    int controllers = 0;
    for (const Case& entry : cases) {
        QJsonObject scenario = siteScenario();
        QJsonObject keys = scenario.value("device_keys").toObject();
        keys.insert("cognitoPassword", entry.password);
        scenario.insert("device_keys", keys);
        portal.setScenario(scenario);
        SimulatedController::Identity controller =
            identity(QStringLiteral("KEY%1").arg(++controllers));
        if (entry.silent)
            controller.answerDelays[58] = -1;
        startController(controller);
        openHelper(key());
        ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }, 20000));
        QElapsedTimer run;
        run.start();
        ASSERT_NO_FATAL_FAILURE(runToResult(QStringLiteral("Lobby")));
        // A silent controller is given its whole 3000 ms.
        if (entry.silent)
            EXPECT_GE(run.elapsed(), 3000) << entry.name;
        EXPECT_EQ(helper->resultTitle(),
                  entry.added ? QStringLiteral("Tessaro Control was added to Main")
                              : QStringLiteral("Failed to add Tessaro Control to Main"))
            << entry.name;
        EXPECT_EQ(helper->helperEngine().errorMessage,
                  entry.added ? QString() : QStringLiteral("Failed to provision device."))
            << entry.name;
        const auto& received = simulated->recorded().deviceKeys;
        ASSERT_EQ(received.size(), entry.keysReceived) << entry.name;
        if (entry.added) {
            EXPECT_EQ(received[0].first, 1040);
            EXPECT_EQ(received[0].second.size(), 1040);
        }
        helper->reject();
    }
}

TEST_F(AddToCloudSiteHelperTest, ASilentSiteFailsAfterTheStallTimeOutAndCancelEndsTheWaitAtOnce)
{
    constexpr int stall = 1000;
    ASSERT_NO_FATAL_FAILURE(connectToSite());
    const QString created = QStringLiteral("/logical_devices/connection_data");
    struct Case
    {
        const char* name;
        bool cancel;
    };
    int controllers = 0;
    for (const Case& entry : {Case{"silent site", false}, Case{"cancel while silent", true}}) {
        // Named by the case: the portal counts the uses of each override.
        portal.addOverride(QJsonObject{{"method", "POST"},
                                       {"path", created},
                                       {"silence", true},
                                       {"times", 1},
                                       {"case", entry.name}});
        // A cancel does not wait for the time-out: the program's default, far beyond the bound.
        facade->connection()->setStallTimeout(
            entry.cancel ? CloudConnection::defaultStallTimeoutSeconds * 1000 : stall);
        const int before = portal.requests().size();
        startController(identity(QStringLiteral("SILENT%1").arg(++controllers)));
        openHelper(key());
        ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }, 20000));
        // Watched from inside the progress page's own wait: when the site has the request.
        QElapsedTimer clock;
        clock.start();
        qint64 asked = -1;
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (asked >= 0)
                return;
            for (const QJsonObject& request : portal.requests().mid(before))
                if (request.value("path").toString() == created)
                    asked = clock.elapsed();
            if (asked >= 0 && entry.cancel)
                QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        });
        watcher.start();
        if (entry.cancel) {
            ASSERT_EQ(page(), AddToCloudSiteHelper::StartPage);
            click(helper->nextButton());
            QTest::keyClicks(helper->deviceNamePage()->nameEdit(), QStringLiteral("Lobby"));
            click(helper->nextButton());
            HelperLoginWidget* fields = helper->loginPage()->loginWidget();
            QTest::keyClicks(fields->usernameEdit(), QStringLiteral("admin"));
            QTest::keyClicks(fields->passwordEdit()->widget(), QStringLiteral("secret"));
            QTest::keyClick(fields->passwordEdit()->widget(), Qt::Key_Return);
            // This wait returns only once the progress page's wait has ended.
            ASSERT_TRUE(eventsUntil([&] { return asked >= 0 && !helper->isVisible(); }, 30000))
                << entry.name;
            EXPECT_LT(clock.elapsed() - asked, scaledTimeout(1000)) << entry.name;
            EXPECT_FALSE(helper->helperEngine().errorMessage.isEmpty()) << entry.name;
        } else {
            ASSERT_NO_FATAL_FAILURE(runToResult(QStringLiteral("Lobby")));
            ASSERT_GE(asked, 0) << entry.name;
            const qint64 waited = clock.elapsed() - asked;
            EXPECT_GE(waited, stall / 2) << entry.name;
            EXPECT_LT(waited, stall + scaledTimeout(1000)) << entry.name;
            EXPECT_EQ(helper->resultTitle(),
                      QStringLiteral("Failed to add Tessaro Control to Main"));
            EXPECT_EQ(helper->helperEngine().errorMessage,
                      QStringLiteral("No answer from portal.test"));
            helper->reject();
        }
        watcher.stop();
        // The request is given up on the wire, and no key went to the controller.
        EXPECT_TRUE(
            eventsUntil([&] { return portal.closedPaths().count(created) == controllers; }, 20000))
            << entry.name;
        EXPECT_TRUE(simulated->recorded().deviceKeys.empty()) << entry.name;
    }
}

void recordProgressTexts(const QString& text, const QString& detail, void* texts)
{
    static_cast<QStringList*>(texts)->append(text + QLatin1Char('|') + detail);
}

TEST_F(AddToCloudSiteHelperTest, ALoggedInControllerSkipsTheLoginAndEachStepIsNamed)
{
    ASSERT_NO_FATAL_FAILURE(connectToSite());
    startController(identity());
    openHelper(key());
    EXPECT_TRUE(
        labelTexts(helper->loginPage())
            .contains(QStringLiteral("Enter your credentials to add Tessaro Control to Main.")))
        << labelTexts(helper->loginPage()).join('|').toStdString();
    nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret"));
    ASSERT_TRUE(
        eventsUntil([&] { return helper->helperEngine().nodeWatcher.isAuthenticated(); }, 20000));
    ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }, 20000));

    click(helper->nextButton());
    ASSERT_EQ(page(), AddToCloudSiteHelper::DeviceNamePage);
    const QStringList nameTexts = labelTexts(helper->deviceNamePage());
    EXPECT_TRUE(nameTexts.contains(QStringLiteral("Set the device name")))
        << nameTexts.join('|').toStdString();
    EXPECT_TRUE(nameTexts.contains(QStringLiteral("What is the device's name?")));
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    QTest::keyClicks(helper->deviceNamePage()->nameEdit(), QStringLiteral("Lobby"));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return page() == AddToCloudSiteHelper::ResultPage; }, 30000));
    for (const auto& visited : helper->history())
        EXPECT_NE(visited.id, AddToCloudSiteHelper::LoginPage);
    EXPECT_EQ(helper->resultTitle(), QStringLiteral("Tessaro Control was added to Main"));
    helper->reject();

    // The progress texts of each step, in the order they are shown.
    AddToCloudSiteHelperEngine& work = helper->helperEngine();
    work.deviceName = QStringLiteral("Hall");
    QStringList shown;
    ProgressHandler progress(nullptr, &recordProgressTexts, &shown);
    work.addDeviceToCloud(progress);
    EXPECT_TRUE(work.errorMessage.isEmpty());
    EXPECT_EQ(shown.last(),
              QStringLiteral("Adding Tessaro Control to Main...|Sending device key to "
                             "Tessaro Control..."));
    EXPECT_TRUE(shown.contains(
        QStringLiteral("Adding Tessaro Control to Main...|Creating device Hall in Main...")))
        << shown.join('\n').toStdString();
    EXPECT_EQ(simulated->recorded().deviceKeys.size(), 2u);
}

} // namespace
} // namespace AddToCloudSiteTesting
