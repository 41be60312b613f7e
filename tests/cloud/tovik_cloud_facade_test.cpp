// The remote-site facade in an engine with a real project and the loopback test portal: what an
// activation loads per feature state and stored data, the icon per connection state, the
// signal rule of committed connections (with undo and redo through the project's stack), the
// discovery that runs exactly while logged in to a site, the texts, the preference, the
// configure action and the upload manager on the facade's connection.
#include "cloud/tovik_cloud_facade.h"

#include "appengine/engine_project_test.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/remote_site_portal.h"

#include "commands/set_cloud_connection_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/cloud_upload_access.h"
#include "appengine/engine_service_factories.h"
#include "appengine/theme_icon_hook.h"
#include "appengine/tovik_preferences.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "model/cloud_connection.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"

#include "archive/object_access.h"
#include "archive/object_transponder.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace CloudFacadeTesting {

QJsonObject facadeScenario()
{
    return QJsonDocument::fromJson(R"({
      "accounts": {"user@test": {"password": "pw-user-1", "id": "user-1"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}}],
      "devices": {"s1": [
          {"id": "d1", "attributes": {"name": "One", "model": "MUV 80", "serialNumber": "A1",
                                      "manufacturerName": "Selvane", "online": true}}]},
      "details": {"d1": {"sw": {"fw": "2.10.1"}, "if": {"dmx": {"ccmax": 512}}}},
      "grants": {"resources": {}}
    })")
        .object();
}

// The node controllers' member without its start: nothing listens on the network.
class QuietNodeControllerService : public NodeControllerService
{
public:
    void attach(int step, const EngineProjectContext& context) override
    {
        if (step != 0)
            NodeControllerService::attach(step, context);
    }
    void detach(int step) override
    {
        if (step != 0)
            NodeControllerService::detach(step);
    }
};

// Each theme icon is a pixmap of its own colour.
QColor iconColour(const QString& name)
{
    if (name == QLatin1String("cloud_connected"))
        return Qt::green;
    if (name == QLatin1String("cloud_not_authenticated"))
        return Qt::yellow;
    if (name == QLatin1String("cloud_not_configured"))
        return Qt::red;
    return Qt::black;
}

QString iconNameOf(const QIcon& icon)
{
    if (icon.isNull())
        return QStringLiteral("none");
    const QColor colour = icon.pixmap(8, 8).toImage().pixelColor(4, 4);
    for (const char* name : {"cloud_connected", "cloud_not_authenticated", "cloud_not_configured"})
        if (colour == iconColour(QLatin1String(name)))
            return QLatin1String(name);
    return QStringLiteral("other");
}

class TovikCloudFacadeTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        ThemeIconHook::install([](const QString& name, const ThemeIconHook::Variants&) {
            QPixmap pixmap(8, 8);
            pixmap.fill(iconColour(name));
            return QIcon(pixmap);
        });
        EngineTest::EngineProjectTest::SetUp();
        engine->refreshThemeIcons();
        facade = engine->serviceAs<TovikCloudFacade>(TovikCloudFacade::member);
        ASSERT_NE(facade, nullptr);
        ASSERT_EQ(CloudFacadeAccess::of(*engine), facade);
    }
    // Activates the project and then, as the application does, watches its stored connection.
    void open()
    {
        activate();
        watch = std::make_unique<Archive::ObjectTransponder>(37, ProjectCloudConnection::fixedId,
                                                             project->databaseId());
        watch->callback = [this](const Archive::ObjectChangeSignal& signal) {
            engine->onProjectCloudConnectionChanged(signal);
        };
    }
    void TearDown() override
    {
        watch.reset();
        EngineTest::EngineProjectTest::TearDown();
        ThemeIconHook::install({});
    }
    void registerServices() override
    {
        registerUndoEngineServices();
        registerCloudEngineServices();
        EngineServiceFactories::set(NodeControllerService::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<QuietNodeControllerService>());
        });
    }

    void setFeature(std::int32_t state)
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::editObject<GuiFeatures>(GuiFeatures::singletonId)
            ->setState(FeatureRemoteSiteIntegration, state);
        transaction.commit();
    }
    void saveRemoteSite(const QString& origin, const QString& apiDomain, const QString& siteId,
                        const QString& siteName)
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::singletonId);
        properties->setRemoteSiteOrigin(origin);
        properties->setRemoteSiteApiDomain(apiDomain);
        properties->setRemoteSiteLinkText(siteId);
        properties->setRemoteSiteExtraText(siteName);
        transaction.commit();
    }

    // A connection logged in to the test portal, on no site yet.
    std::shared_ptr<CloudConnection> loggedIn()
    {
        auto connection = std::make_shared<CloudConnection>();
        connection->setOriginDomain("web.portal.test");
        connection->setApiDomain(QStringLiteral("portal.test"));
        const auto result = await(connection->login("user@test", "pw-user-1"), &context);
        EXPECT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
        return connection;
    }
    bool commit(const std::shared_ptr<const CloudConnection>& connection)
    {
        std::unique_ptr<SetCloudConnectionCommand> command =
            std::make_unique<SetCloudConnectionCommand>(connection, *engine);
        return engineUndoManager(*engine)->push(command);
    }
    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    int devicePolls() const
    {
        int count = 0;
        for (const QJsonObject& request : portal.requests())
            count += request.value("path").toString() == "/projects/s1/logical_devices" ? 1 : 0;
        return count;
    }
    QString iconName() const { return iconNameOf(facade->configureAction()->icon()); }
    NodeController& nodes() const { return *engineNodeController(*engine); }

    PortalCaTrust trust;
    RemoteSitePortal portal{facadeScenario()};
    QObject context;
    TovikCloudFacade* facade = nullptr;
    std::unique_ptr<Archive::ObjectTransponder> watch;
};

struct FeatureCase
{
    std::int32_t state;
    bool on;
};

class TovikCloudFacadeFeatureTest : public TovikCloudFacadeTest,
                                    public ::testing::WithParamInterface<FeatureCase>
{
};

TEST_P(TovikCloudFacadeFeatureTest, TheFeatureSwitchesTheActionAndTheConnection)
{
    setFeature(GetParam().state);
    open();
    EXPECT_EQ(facade->configureAction()->isVisible(), GetParam().on);
    EXPECT_EQ(facade->configureAction()->isEnabled(), GetParam().on);
    EXPECT_EQ(facade->connection() != nullptr, GetParam().on);
    // A commit while the feature is off leaves the facade without a connection.
    auto connection = std::make_shared<CloudConnection>();
    connection->setSite(QStringLiteral("s9"), QStringLiteral("Elsewhere"));
    EXPECT_TRUE(commit(connection));
    EXPECT_EQ(facade->connection() != nullptr, GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(States, TovikCloudFacadeFeatureTest,
                         ::testing::Values(FeatureCase{GuiFeatures::Disabled, false},
                                           FeatureCase{GuiFeatures::Auto, true},
                                           FeatureCase{GuiFeatures::Enabled, true}));

TEST_F(TovikCloudFacadeTest, ASavedSiteOpensNotLoggedInWithoutDiscovery)
{
    ASSERT_TRUE(portal.ok());
    setFeature(GuiFeatures::Auto);
    saveRemoteSite(QStringLiteral("web.portal.test"), QStringLiteral("portal.test"),
                   QStringLiteral("s1"), QStringLiteral("Main"));
    QSignalSpy changed(facade, &TovikCloudFacade::connectedToSiteChanged);
    open();

    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    const std::shared_ptr<CloudConnection> connection = facade->connection();
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->originDomain(), QByteArray("web.portal.test"));
    EXPECT_EQ(connection->apiDomain(), "portal.test");
    EXPECT_EQ(connection->siteId(), "s1");
    EXPECT_TRUE(connection->siteName().isEmpty());
    EXPECT_EQ(facade->remoteSiteName(QStringLiteral("s1")), "Remote Site");
    EXPECT_EQ(iconName(), "cloud_not_authenticated");
    EXPECT_FALSE(facade->hasProjectSite());
    // The project's store shares the facade's own object.
    const auto stored =
        Archive::ConstObjectPtr<ProjectCloudConnection>::find(ProjectCloudConnection::fixedId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->connection().get(), connection.get());
    eventsUntil([] { return false; }, 300);
    EXPECT_TRUE(portal.requests().isEmpty());
}

TEST_F(TovikCloudFacadeTest, AnOriginWithoutSiteIsNotConfigured)
{
    setFeature(GuiFeatures::Enabled);
    saveRemoteSite(QStringLiteral("web.portal.test"), QStringLiteral("portal.test"), QString(),
                   QString());
    open();
    ASSERT_NE(facade->connection(), nullptr);
    EXPECT_EQ(facade->connection()->originDomain(), QByteArray("web.portal.test"));
    EXPECT_EQ(iconName(), "cloud_not_configured");
}

TEST_F(TovikCloudFacadeTest, CommittedConnectionsReachTheFacadeWithUndoAndRedo)
{
    ASSERT_TRUE(portal.ok());
    setFeature(GuiFeatures::Auto);
    open();
    QSignalSpy changed(facade, &TovikCloudFacade::connectedToSiteChanged);
    std::shared_ptr<CloudConnection> onSite = loggedIn();
    onSite->setSite(QStringLiteral("s1"), QStringLiteral("Main"));
    ASSERT_TRUE(commit(onSite));
    EXPECT_EQ(stack().undoText(), "Configure Remote Site connection");

    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_TRUE(facade->hasProjectSite());
    EXPECT_EQ(iconName(), "cloud_connected");
    EXPECT_EQ(facade->remoteSiteName(QStringLiteral("s1")), "Main");
    EXPECT_EQ(facade->remoteSiteName(QStringLiteral("s2")), "Remote Site");
    // The facade works on a clone, never on the stored object.
    const std::shared_ptr<CloudConnection> first = facade->connection();
    EXPECT_NE(first.get(), onSite.get());
    EXPECT_TRUE(*first == *onSite);
    // The discovery runs: the site's controller enters the node table.
    const NodeKey key(101, QStringLiteral("A1"));
    ASSERT_TRUE(eventsUntil([&] { return nodes().hasNode(key); }, 20000));
    const int polls = devicePolls();
    EXPECT_EQ(polls, 1);

    // Only the site name changes: no signal, a new clone and a new discovery.
    std::shared_ptr<CloudConnection> renamed(onSite->clone());
    renamed->setSite(QStringLiteral("s1"), QStringLiteral("Main hall"));
    ASSERT_TRUE(commit(renamed));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(facade->connection().get(), first.get());
    EXPECT_EQ(facade->remoteSiteName(QStringLiteral("s1")), "Main hall");
    ASSERT_TRUE(eventsUntil([&] { return devicePolls() == polls + 1; }, 20000));

    stack().undo();
    EXPECT_EQ(facade->remoteSiteName(QStringLiteral("s1")), "Main");
    EXPECT_EQ(changed.count(), 1);
    stack().undo();
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    EXPECT_EQ(iconName(), "cloud_not_configured");
    // The discovery went with the site: its controller left the node table.
    EXPECT_FALSE(nodes().hasNode(key));
    stack().redo();
    ASSERT_EQ(changed.count(), 3);
    EXPECT_TRUE(changed.at(2).at(0).toBool());
    EXPECT_EQ(iconName(), "cloud_connected");

    deactivate();
    ASSERT_EQ(changed.count(), 4);
    EXPECT_FALSE(changed.at(3).at(0).toBool());
    EXPECT_EQ(facade->connection(), nullptr);
    EXPECT_FALSE(nodes().hasNode(key));
    EXPECT_EQ(facade->remoteSiteName(QStringLiteral("s1")), "Remote Site");
    EXPECT_TRUE(portal.tunnel().refused().isEmpty());
}

TEST_F(TovikCloudFacadeTest, AStoredConnectionRemovedAndRestoredIsFollowed)
{
    ASSERT_TRUE(portal.ok());
    open();
    std::shared_ptr<CloudConnection> onSite = loggedIn();
    onSite->setSite(QStringLiteral("s1"), QStringLiteral("Main"));
    ASSERT_TRUE(commit(onSite));
    ASSERT_TRUE(facade->hasProjectSite());
    QSignalSpy changed(facade, &TovikCloudFacade::connectedToSiteChanged);
    // Removing the link leaves the facade without a connection, not connected.
    ASSERT_TRUE(commit(nullptr));
    EXPECT_EQ(facade->connection(), nullptr);
    EXPECT_FALSE(facade->hasProjectSite());
    EXPECT_EQ(iconName(), "cloud_not_configured");
    EXPECT_EQ(facade->createUploadManager(), nullptr);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    // Its undo is followed all the same.
    stack().undo();
    ASSERT_NE(facade->connection(), nullptr);
    EXPECT_TRUE(facade->hasProjectSite());
    EXPECT_EQ(iconName(), "cloud_connected");
    ASSERT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.at(1).at(0).toBool());
}

TEST_F(TovikCloudFacadeTest, DeactivationReportsNotConnectedEvenWhenNeverConnected)
{
    open();
    QSignalSpy changed(facade, &TovikCloudFacade::connectedToSiteChanged);
    deactivate();
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(facade->isConnectedToSite());
}

TEST_F(TovikCloudFacadeTest, TextsPreferenceAndConfigureAction)
{
    engine->retranslate();
    QAction* action = facade->configureAction();
    EXPECT_EQ(action->text(), "Configure remote site...");
    EXPECT_EQ(action->toolTip(), "Manage connection to Veloran Cloud or other remote portals");
    EXPECT_TRUE(facade->transferProjectAfterUpload());
    facade->setTransferProjectAfterUpload(false);
    EXPECT_FALSE(
        engine->preferences().value(TovikPreferences::TransferProjectAfterUpload).toBool());
    EXPECT_FALSE(facade->transferProjectAfterUpload());

    // Without the dialog installed the action opens nothing and changes nothing.
    activate();
    const std::shared_ptr<CloudConnection> before = facade->connection();
    action->trigger();
    EXPECT_EQ(facade->connection(), before);
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(TovikCloudFacadeTest, UploadManagersExistOnlyWithAConnectionAndKeepIt)
{
    EXPECT_EQ(facade->createUploadManager(), nullptr);
    open();
    std::unique_ptr<CloudUploadAccess> manager = facade->createUploadManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->object(), nullptr);
    deactivate();
    // The facade let its connection go; the manager still answers on its own.
    auto data = QSharedPointer<QIODevice>(new QBuffer);
    QString message;
    EXPECT_FALSE(manager->queueUpload(QStringLiteral("p.tpx"), NodeKey(101, QStringLiteral("A1")),
                                      data, false, message));
    EXPECT_FALSE(message.isEmpty());
}

} // namespace CloudFacadeTesting
