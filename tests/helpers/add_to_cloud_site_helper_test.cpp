// "Add to Remote Site" on an activated engine logged in to a site of the loopback test portal,
// with the engine's own node controller and a simulated controller in-process on 127.0.0.1: the
// start page's texts in their order, the device name, the controller's login, the key the
// portal issued arriving at the controller with its big-endian length, a silent controller and
// an unusable key failing.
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

#include "model/cloud_connection.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/project_cloud_connection.h"

#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include "zelkor_core/versioned_settings.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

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
    void startController(const SimulatedController::Identity& identity)
    {
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key()); }, 20000));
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
    QStringList startTexts() const
    {
        QStringList texts;
        for (const QLabel* label : helper->startPage()->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts << label->text();
        return texts;
    }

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

    // No controller at all.
    openHelper(NodeKey(7, QString()));
    EXPECT_TRUE(helper->startPage()->descriptionText().startsWith(QStringLiteral("There is no ")))
        << helper->startPage()->descriptionText().toStdString();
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
    const QByteArray stored = settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    for (const QByteArray& field : QByteArray(deviceKey).split('.')) {
        EXPECT_FALSE(stored.contains(field));
        for (const std::string& line : log.texts())
            EXPECT_EQ(line.find(field.toStdString()), std::string::npos) << line;
    }
}

TEST_F(AddToCloudSiteHelperTest, ASilentControllerOrAnUnusableKeyFails)
{
    struct Case
    {
        const char* name;
        bool silent;
        const char* password;
        std::size_t keysReceived;
    };
    const Case cases[] = {
        {"silent", true, "dev-pass-9f3a", 1},
        {"empty field", false, "", 0},
    };
    ASSERT_NO_FATAL_FAILURE(connectToSite());
    for (const Case& entry : cases) {
        QJsonObject scenario = siteScenario();
        QJsonObject keys = scenario.value("device_keys").toObject();
        keys.insert("cognitoPassword", QString::fromLatin1(entry.password));
        scenario.insert("device_keys", keys);
        portal.setScenario(scenario);
        SimulatedController::Identity controller =
            identity(entry.silent ? QStringLiteral("SILENT") : QStringLiteral("EMPTY1"));
        if (entry.silent)
            controller.answerDelays[58] = -1;
        startController(controller);
        openHelper(key());
        ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }, 20000));
        ASSERT_NO_FATAL_FAILURE(runToResult(QStringLiteral("Lobby")));
        EXPECT_EQ(helper->resultTitle(), QStringLiteral("Failed to add Tessaro Control to Main"))
            << entry.name;
        EXPECT_EQ(helper->helperEngine().errorMessage,
                  QStringLiteral("Failed to provision device."));
        EXPECT_EQ(simulated->recorded().deviceKeys.size(), entry.keysReceived) << entry.name;
        helper->reject();
    }
}

} // namespace
} // namespace AddToCloudSiteTesting
