// The controller panel's model on an engine with a real project, a node controller double in
// member 28 and a remote-site double in member 31: the display name, the project state against
// the open project and its revision, the state sentences per edition, the login, remote-site,
// web and override actions, and the upload that stays off while its wizard runs and between
// deactivation and activation.
#include "property_models/controller_property_model.h"
#include "property_models/model_helper_runners.h"
#include "property_models/property_model_engine_services.h"

#include "appengine/engine_project_test.h"
#include "models/discovery_nodes.h"
#include "property_signal_log.h"

#include "appengine/brisol_flavour_definition.h"
#include "appengine/cloud_facade_access.h"
#include "appengine/cloud_upload_access.h"
#include "appengine/engine_service_factories.h"
#include "appengine/node_controller_access.h"
#include "appengine/veloran_flavour_definition.h"

#include "widgets/theme_resources.h"

#include "model/cloud_connection.h"
#include "model/controller.h"
#include "model/project_provenance.h"

#include "archive/object_access.h"
#include "archive/object_change_signal.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QHostAddress>
#include <QImage>
#include <QScopeGuard>
#include <QUrl>

#include <map>
#include <set>

// Named, so that the unity build's other test files keep their own short names.
namespace ControllerModelTest {

using Model = ControllerPropertyModel;
using State = ControllerPropertyModel::ProjectState;

const NodeKey lobbyKey(7, QStringLiteral("123"));

// The node controller slot: records by key, login marks, applied overrides, logouts asked.
class NodeControllerDouble : public ItemModelTest::DiscoveryNodes
{
public:
    bool logout(const NodeKey& key) override
    {
        logouts.push_back(key);
        if (authenticated.erase(key) == 0)
            return false;
        emit nodeUnauthenticated(key);
        return true;
    }
    bool isAuthenticated(const NodeKey& key) const override
    {
        return authenticated.count(key) != 0;
    }
    bool hasAppliedOverrides(const NodeKey& key) const override { return applied.count(key) != 0; }
    QString loggedInUserName(const NodeKey& key) const override
    {
        return isAuthenticated(key) ? userName : QString();
    }

    QString userName = QStringLiteral("chief");
    std::set<NodeKey> authenticated;
    std::set<NodeKey> applied;
    std::vector<NodeKey> logouts;
};

class SiteSignals : public QObject
{
    Q_OBJECT
signals:
    void connectedToSiteChanged(bool connected);
};

// The remote-site slot: a connection or none, the project's site and its name.
class CloudFacadeDouble : public EngineService, public CloudFacadeAccess
{
public:
    std::shared_ptr<CloudConnection> connection() const override { return siteConnection; }
    bool hasProjectSite() const override { return projectSite; }
    QString remoteSiteName(const QString& siteId) const override
    {
        return siteId == QLatin1String("site-1") ? QStringLiteral("Harbour")
                                                 : CloudFacadeAccess::unnamedSiteText();
    }
    QAction* configureAction() const override { return nullptr; }
    QObject* object() const override { return &signalSource; }
    std::unique_ptr<CloudUploadAccess> createUploadManager() const override { return nullptr; }

    std::shared_ptr<CloudConnection> siteConnection;
    bool projectSite = false;
    mutable SiteSignals signalSource;
};

NodeControllerDouble* nodesDouble = nullptr;
CloudFacadeDouble* cloudDouble = nullptr;

// Records the web addresses the desktop would open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

class ControllerPropertyModelTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        Archive::Database::setUuid(QUuid::createUuid(), project->databaseId());
        rebuildEngine(std::make_unique<VeloranFlavourDefinition>());
        assignSerial(QStringLiteral("123"));
    }
    void TearDown() override
    {
        for (ModelHelperKind kind : helperKinds())
            ModelHelperRunners::set(kind, {});
        EngineTest::EngineProjectTest::TearDown();
        nodesDouble = nullptr;
        cloudDouble = nullptr;
    }

    static std::vector<ModelHelperKind> helperKinds()
    {
        return {
            ModelHelperKind::AssignController,         ModelHelperKind::UploadProject,
            ModelHelperKind::ReloadControllerFirmware, ModelHelperKind::ConfigureController,
            ModelHelperKind::ControllerLogViewer,      ModelHelperKind::AddToCloudSite,
            ModelHelperKind::AuthenticateUser,         ModelHelperKind::DownloadAndApplyOverrides,
            ModelHelperKind::ConfigureControllerGpio};
    }

    void registerServices() override
    {
        registerPropertyModelEngineServices();
        EngineServiceFactories::set(28, [](TovikAppEngine&) {
            auto nodes = std::make_unique<NodeControllerDouble>();
            nodesDouble = nodes.get();
            return std::unique_ptr<EngineService>(std::move(nodes));
        });
        EngineServiceFactories::set(31, [](TovikAppEngine&) {
            auto cloud = std::make_unique<CloudFacadeDouble>();
            cloudDouble = cloud.get();
            return std::unique_ptr<EngineService>(std::move(cloud));
        });
        for (ModelHelperKind kind : helperKinds())
            ModelHelperRunners::set(kind, [this, kind](TovikAppEngine&,
                                                       const ModelHelperTarget& target) {
                runs.push_back({kind, target.serial});
                if (kind == ModelHelperKind::UploadProject)
                    uploadEnabledWhileRunning = model->action(Model::UploadProject)->isEnabled();
            });
    }

    // A new engine for the edition, activated on the open project.
    void rebuildEngine(std::unique_ptr<FlavourDefinition> edition)
    {
        if (engine && engine->hasActiveProject()) {
            ProgressHandler quiet;
            engine->deactivateProject(quiet);
        }
        engine.reset();
        flavourDefinition = std::move(edition);
        engine = std::make_unique<TovikAppEngine>(nullptr, flavourDefinition.get());
        engine->versionedSettings().setValue(EngineTest::introSeenKey(), true);
        activate();
        model = engineControllerPropertyModel(*engine);
        ASSERT_NE(model, nullptr);
        ASSERT_NE(nodesDouble, nullptr);
        ASSERT_NE(cloudDouble, nullptr);
    }

    void assignSerial(const QString& serial)
    {
        const int dbId = project->databaseId();
        const ObjectSlot before = Archive::ConstObjectPtr<Controller>::find(0).slot();
        {
            Archive::EditTransaction transaction(dbId);
            if (!Archive::findCurrentObject<Controller>(0)) {
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::ObjectId id = 0;
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::editObject<Controller>(0)->setSerialNumber(0, serial);
            transaction.commit();
        }
        engine->onControllerChanged(Archive::ObjectChangeSignal(
            dbId, 19, 0, Archive::ConstObjectPtr<Controller>::find(0).slot(), before));
    }

    void addProvenanceRecord()
    {
        const int dbId = project->databaseId();
        const auto find = [] {
            return Archive::ConstObjectPtr<ProjectProvenance>::find(ProjectProvenance::singletonId);
        };
        const ObjectSlot before = find().slot();
        {
            Archive::EditTransaction transaction(dbId);
            if (!Archive::findCurrentObject<ProjectProvenance>(ProjectProvenance::singletonId)) {
                Archive::ObjectId id = ProjectProvenance::singletonId;
                Archive::addObject(0, id, Archive::ObjectPtr<ProjectProvenance>::create(), dbId);
            }
            Archive::editObject<ProjectProvenance>(ProjectProvenance::singletonId)
                ->addRecord(ProvenanceRecord());
            transaction.commit();
        }
        engine->onProjectProvenanceChanged(Archive::ObjectChangeSignal(
            dbId, 0, ProjectProvenance::singletonId, find().slot(), before));
    }

    static std::uint32_t lastKey()
    {
        const auto provenance =
            Archive::ConstObjectPtr<ProjectProvenance>::find(ProjectProvenance::singletonId);
        return provenance ? provenance->lastKey() : 0;
    }

    // A local, ready controller running the open project at the open revision.
    static NodeInfo lobbyRecord()
    {
        NodeInfo info;
        info.deviceType = 7;
        info.nodeName = QStringLiteral("Lobby");
        QNetworkAddressEntry entry;
        entry.setIp(QHostAddress(QStringLiteral("10.0.0.5")));
        info.reachAddress = entry;
        info.nodeAddress = entry;
        info.webHttpPort = 80;
        info.status.projectUuid = Archive::Database::uuid(0);
        info.status.projectRevision = lastKey();
        info.status.projectText = QStringLiteral("Harbour walk");
        return info;
    }

    void publish(const NodeInfo& info)
    {
        nodesDouble->records[lobbyKey] = info;
        emit nodesDouble->nodeConfigChanged(lobbyKey);
    }

    QAction* action(int id) const { return model->action(id); }
    State state() const { return model->value(Model::ProjectStateProperty).value<State>(); }

    struct Run
    {
        ModelHelperKind kind;
        QString serial;
    };
    std::unique_ptr<FlavourDefinition> flavourDefinition;
    Model* model = nullptr;
    std::vector<Run> runs;
    bool uploadEnabledWhileRunning = true;
};

TEST_F(ControllerPropertyModelTest, DisplayNameJoinsTheNodeNameOrTheTypeNameWithTheSerial)
{
    NodeInfo info = lobbyRecord();
    publish(info);
    EXPECT_EQ(model->value(Model::DisplayName).toString(), QStringLiteral("Lobby (123)"));
    info.nodeName.clear();
    publish(info);
    EXPECT_EQ(model->value(Model::DisplayName).toString(), QStringLiteral("Tessaro Control (123)"));
    EXPECT_EQ(model->value(Model::Serial).toString(), QStringLiteral("123"));
    EXPECT_EQ(model->flags(Model::Capacity), Model::Flags(Model::Enabled) | Model::Visible);

    PropertySignalLog log(*model);
    assignSerial(QString());
    EXPECT_EQ(model->value(Model::DisplayName).toString(), QString());
    EXPECT_EQ(model->value(Model::Serial).toString(), QString());
    EXPECT_FALSE(model->value(Model::Online).isValid());
    EXPECT_EQ(model->flags(Model::Capacity), Model::Flags(Model::Enabled));
    EXPECT_NE(std::find(log.values.begin(), log.values.end(), int(Model::Serial)),
              log.values.end());
}

TEST_F(ControllerPropertyModelTest, ProjectStateComparesTheRunningProjectWithTheOpenOne)
{
    const struct
    {
        const char* what;
        void (*change)(NodeInfo&);
        State expected;
    } cases[] = {
        {"wrong network", [](NodeInfo& i) { i.flags = 0x1; }, State::Unknown},
        {"incompatible firmware", [](NodeInfo& i) { i.flags = 0x2; }, State::Unknown},
        {"no project", [](NodeInfo& i) { i.status.projectUuid = QUuid(); }, State::NoProject},
        {"test pattern",
         [](NodeInfo& i) {
             i.status.projectUuid = QUuid();
             i.status.testPattern = 1;
         },
         State::TestPattern},
        {"other project", [](NodeInfo& i) { i.status.projectUuid = QUuid::createUuid(); },
         State::DifferentProject},
        {"older", [](NodeInfo& i) { i.status.projectRevision -= 1; }, State::OlderRevision},
        {"newer", [](NodeInfo& i) { i.status.projectRevision += 1; }, State::NewerRevision},
        {"current", [](NodeInfo&) {}, State::CurrentRevision},
    };
    addProvenanceRecord();
    addProvenanceRecord();
    ASSERT_EQ(lastKey(), 2u);
    for (const auto& c : cases) {
        NodeInfo info = lobbyRecord();
        c.change(info);
        publish(info);
        EXPECT_EQ(state(), c.expected) << c.what;
        const bool shown = c.expected != State::Unknown;
        EXPECT_EQ(model->flags(Model::ProjectStateProperty).testFlag(Model::Visible), shown)
            << c.what;
    }
    // A new revision of the open project leaves the controller behind.
    PropertySignalLog log(*model);
    addProvenanceRecord();
    EXPECT_EQ(state(), State::OlderRevision);
    EXPECT_EQ(log.values, std::vector<int>{Model::ProjectStateProperty});

    publish(NodeInfo());
    nodesDouble->records.clear();
    emit nodesDouble->nodeLost(lobbyKey);
    EXPECT_FALSE(model->value(Model::ProjectStateProperty).isValid()) << "offline";
    EXPECT_EQ(model->status().projectState, State::Unknown);
}

TEST_F(ControllerPropertyModelTest, UploadIconMarksEveryStateButTheCurrentRevisionAndUnknown)
{
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/light"), QStringLiteral(":/")});
    const auto restorePaths =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    model->setIcons();
    const auto face = [this] {
        return action(Model::UploadProject)->icon().pixmap(24, 24).toImage();
    };
    ASSERT_FALSE(action(Model::UploadProject)->icon().isNull());
    const QImage clean = face();
    NodeInfo info = lobbyRecord();
    publish(info);
    ASSERT_EQ(state(), State::CurrentRevision);
    EXPECT_EQ(face(), clean);
    info.status.projectUuid = QUuid();
    publish(info);
    ASSERT_EQ(state(), State::NoProject);
    const QImage dirty = face();
    EXPECT_NE(dirty, clean);
    info.status.projectUuid = QUuid::createUuid();
    publish(info);
    EXPECT_EQ(face(), dirty) << "a different project";
    info.flags = 0x2;
    publish(info);
    ASSERT_EQ(model->status().projectState, State::Unknown);
    EXPECT_EQ(face(), clean);
}

// Every action the panel gives a theme icon finds it in both shipped themes: an action without
// one shows its text on the panel's tool bar, which pushes the later actions behind the overflow
// arrow.
TEST_F(ControllerPropertyModelTest, EveryActionWithAThemeIconFindsItInBothThemes)
{
    registerThemeResources();
    const QStringList savedPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    const auto restorePaths =
        qScopeGuard([&savedPaths] { QDir::setSearchPaths(QStringLiteral("vlrn"), savedPaths); });
    for (const QString theme : {QStringLiteral(":/dark"), QStringLiteral(":/light")}) {
        QDir::setSearchPaths(QStringLiteral("vlrn"), {theme, QStringLiteral(":/")});
        model->setIcons();
        for (const int id : {int(Model::UploadProject), int(Model::ReloadFirmware),
                             int(Model::ConfigureController), int(Model::ViewLog),
                             int(Model::ViewWebInterface), int(Model::LogIn),
                             int(Model::ChangeAuthentication)})
            EXPECT_FALSE(action(id)->icon().isNull())
                << theme.toStdString() << ": action " << id;
    }
}

TEST_F(ControllerPropertyModelTest, StateSentencesNameTheControllerAndTheEditionsRunPosition)
{
    const QString name = QStringLiteral("Tessaro Control");
    NodeInfo info = lobbyRecord();
    publish(info);
    EXPECT_EQ(model->projectStateText(name),
              QStringLiteral("Tessaro Control is running this project."));
    info.status.projectUuid = QUuid::createUuid();
    publish(info);
    EXPECT_EQ(model->projectStateText(name),
              QStringLiteral("Tessaro Control is running a different project (Harbour walk)."));
    info.status.projectText.clear();
    publish(info);
    EXPECT_EQ(model->projectStateText(name),
              QStringLiteral("Tessaro Control is running a different project."));
    info.status.projectUuid = QUuid();
    publish(info);
    EXPECT_EQ(model->projectStateText(name),
              QStringLiteral("There is no project on Tessaro Control."));

    info.status.testPattern = 1;
    publish(info);
    const QString pattern = QStringLiteral("Tessaro Control is running a test pattern. To see your "
                                           "programming, turn the rotary dial to %1.");
    EXPECT_EQ(model->projectStateText(name), pattern.arg(QStringLiteral("RUN")));
    rebuildEngine(std::make_unique<BrisolFlavourDefinition>());
    publish(info);
    EXPECT_EQ(model->projectStateText(name), pattern.arg(QStringLiteral("Run")));

    nodesDouble->records.clear();
    emit nodesDouble->nodeLost(lobbyKey);
    EXPECT_EQ(model->projectStateText(name), QString());
}

TEST_F(ControllerPropertyModelTest, LoginActionsFollowSecurityAndTheSession)
{
    NodeInfo info = lobbyRecord();
    publish(info);
    const auto visible = [this] {
        return std::vector<bool>{action(Model::LogIn)->isVisible(),
                                 action(Model::LogOut)->isVisible(),
                                 action(Model::ChangeAuthentication)->isVisible()};
    };
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, false})) << "unsecured";
    info.status.userAccounts[QStringLiteral("admin")] = 0xFFFF;
    publish(info);
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false})) << "secured, logged out";
    nodesDouble->authenticated.insert(lobbyKey);
    emit nodesDouble->nodeAuthenticated(lobbyKey);
    EXPECT_EQ(visible(), (std::vector<bool>{false, true, true})) << "logged in";
    // The logged-in row names the user.
    QAction* loggedIn = action(Model::ChangeAuthentication);
    EXPECT_EQ(loggedIn->text(), QStringLiteral("chief"));
    EXPECT_EQ(loggedIn->toolTip(), QStringLiteral("chief"));

    action(Model::LogOut)->trigger();
    EXPECT_EQ(nodesDouble->logouts, std::vector<NodeKey>{lobbyKey});
    EXPECT_EQ(visible(), (std::vector<bool>{true, false, false})) << "logged out again";
    EXPECT_TRUE(loggedIn->text().isEmpty());

    action(Model::LogIn)->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, ModelHelperKind::AuthenticateUser);

    nodesDouble->records.clear();
    emit nodesDouble->nodeLost(lobbyKey);
    EXPECT_EQ(visible(), (std::vector<bool>{false, false, false})) << "offline";
}

TEST_F(ControllerPropertyModelTest, AddToRemoteSiteNeedsAConnectionAndANodeNotOnASite)
{
    NodeInfo info = lobbyRecord();
    publish(info);
    EXPECT_FALSE(action(Model::AddToRemoteSite)->isVisible()) << "no connection";
    EXPECT_FALSE(model->value(Model::RemoteSiteStatus).isValid());
    EXPECT_EQ(model->flags(Model::SiteNamed), Model::Flags());

    cloudDouble->siteConnection = std::make_shared<CloudConnection>();
    publish(info);
    EXPECT_TRUE(action(Model::AddToRemoteSite)->isVisible());
    EXPECT_FALSE(action(Model::AddToRemoteSite)->isEnabled()) << "not logged in to a site";
    EXPECT_EQ(model->flags(Model::SiteNamed), Model::Flags(Model::Visible));
    cloudDouble->projectSite = true;
    PropertySignalLog log(*model);
    emit cloudDouble->signalSource.connectedToSiteChanged(true);
    EXPECT_EQ(log.flags, std::vector<int>{Model::SiteNamed});
    EXPECT_EQ(model->flags(Model::SiteNamed), Model::Flags(Model::Visible) | Model::Enabled);
    EXPECT_TRUE(action(Model::AddToRemoteSite)->isEnabled());
    EXPECT_NE(action(Model::AddToRemoteSite)->toolTip(), ModelHelperRunners::unavailableText());
    cloudDouble->projectSite = false;
    emit cloudDouble->signalSource.connectedToSiteChanged(false);
    EXPECT_FALSE(action(Model::AddToRemoteSite)->isEnabled());
    cloudDouble->projectSite = true;
    emit cloudDouble->signalSource.connectedToSiteChanged(true);

    info.remoteDeviceId = QStringLiteral("dev-9");
    info.remoteSiteName = QStringLiteral("site-1");
    publish(info);
    EXPECT_FALSE(action(Model::AddToRemoteSite)->isVisible()) << "has a device id";
    EXPECT_TRUE(model->value(Model::SiteNamed).toBool());
    EXPECT_EQ(model->value(Model::SiteName).toString(), QStringLiteral("Harbour"));
    info.remoteDeviceId = QString();
    info.cloudState = 3;
    publish(info);
    EXPECT_FALSE(action(Model::AddToRemoteSite)->isVisible()) << "connected to a site";
    EXPECT_EQ(uint(model->value(Model::RemoteSiteStatus).value<Cloud::DeviceStatus>()), 0xCu);
    EXPECT_FALSE(model->value(Model::SiteNamed).toBool()) << "the name goes with the id";
    EXPECT_EQ(model->value(Model::SiteName).toString(), QString());
}

TEST_F(ControllerPropertyModelTest, WebInterfaceOpensOnlyASafeAddressOfAnOnlineNode)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &recorder, "open");

    NodeInfo info = lobbyRecord();
    publish(info);
    EXPECT_TRUE(action(Model::ViewWebInterface)->isEnabled());
    action(Model::ViewWebInterface)->trigger();
    ASSERT_EQ(recorder.urls.size(), 1u);
    EXPECT_EQ(recorder.urls[0].toString(), QStringLiteral("http://10.0.0.5:80/"));

    info.webHttpPort = 0;
    info.webHttpsPort = 0;
    publish(info);
    EXPECT_FALSE(action(Model::ViewWebInterface)->isEnabled()) << "no web port";

    info.webHttpPort = 80;
    for (const char* host : {"a@b/x", "javascript:"}) {
        info.flags |= NodeInfo::DirectNode;
        info.directAddress = QString::fromLatin1(host);
        publish(info);
        action(Model::ViewWebInterface)->trigger();
        EXPECT_EQ(recorder.urls.size(), 1u) << host;
    }
    // Offline, a triggered action opens nothing.
    info = lobbyRecord();
    publish(info);
    nodesDouble->records.clear();
    emit nodesDouble->nodeLost(lobbyKey);
    action(Model::ViewWebInterface)->trigger();
    EXPECT_EQ(recorder.urls.size(), 1u);

    for (const char* scheme : {"http", "https", "javascript"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(ControllerPropertyModelTest, UploadStaysOffWhileItsWizardRunsAndBetweenProjects)
{
    QAction* upload = action(Model::UploadProject);
    EXPECT_EQ(upload->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
    EXPECT_TRUE(upload->isEnabled());
    upload->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, ModelHelperKind::UploadProject);
    EXPECT_EQ(runs[0].serial, QStringLiteral("123"));
    EXPECT_FALSE(uploadEnabledWhileRunning);
    EXPECT_TRUE(upload->isEnabled());

    ProgressHandler quiet;
    engine->deactivateProject(quiet);
    EXPECT_FALSE(upload->isEnabled());
    EXPECT_EQ(model->value(Model::Serial).toString(), QString()) << "reset";
    upload->trigger();
    EXPECT_EQ(runs.size(), 1u);
    activate();
    EXPECT_TRUE(upload->isEnabled());
    EXPECT_EQ(model->value(Model::Serial).toString(), QStringLiteral("123"));
}

TEST_F(ControllerPropertyModelTest, AppliedOverridesTurnThePropertyAndTheDownloadOff)
{
    NodeInfo info = lobbyRecord();
    info.status.secondStatusByte = NodeStatus::holdsOverridesFlag;
    publish(info);
    EXPECT_TRUE(model->value(Model::OverridesAvailable).toBool());
    EXPECT_TRUE(action(Model::DownloadAndApply)->isEnabled());
    action(Model::DownloadAndApply)->trigger();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].kind, ModelHelperKind::DownloadAndApplyOverrides);

    nodesDouble->applied.insert(lobbyKey);
    emit nodesDouble->nodeConfigChanged(lobbyKey);
    EXPECT_FALSE(model->value(Model::OverridesAvailable).toBool());
    EXPECT_FALSE(action(Model::DownloadAndApply)->isEnabled());
}

TEST_F(ControllerPropertyModelTest, ActionsWithoutTheirWizardAreOffAndSaySo)
{
    for (ModelHelperKind kind : helperKinds())
        ModelHelperRunners::set(kind, {});
    rebuildEngine(std::make_unique<VeloranFlavourDefinition>());
    for (int id : {Model::ChangeController, Model::UploadProject, Model::ReloadFirmware,
                   Model::ConfigureController, Model::ViewLog, Model::DownloadAndApply,
                   Model::ConfigureInputs}) {
        EXPECT_FALSE(action(id)->isEnabled()) << id;
        EXPECT_EQ(action(id)->toolTip(), ModelHelperRunners::unavailableText()) << id;
    }
    EXPECT_EQ(action(Model::ViewWebInterface)->toolTip().contains(QStringLiteral("web pages")),
              true);
    EXPECT_EQ(action(14), nullptr);
    EXPECT_EQ(action(-1), nullptr);
    EXPECT_FALSE(model->setValue(Model::Serial, QStringLiteral("9")));
}

} // namespace ControllerModelTest

#include "controller_property_model_test.moc"
