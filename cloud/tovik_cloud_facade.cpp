#include "cloud/tovik_cloud_facade.h"

#include "cloud/cloud_device_discovery.h"
#include "cloud/cloud_provider_library_service.h"
#include "cloud/cloud_upload_manager.h"

#include "appengine/engine_service_factories.h"
#include "appengine/helper_hooks.h"
#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "network/node_controller_service.h"

#include "model/cloud_connection.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/project_cloud_connection.h"
#include "model/project_properties.h"

#include "archive/object_access.h"
#include "archive/object_change_signal.h"

#include <QAction>
#include <QStandardPaths>

namespace {

constexpr int activationStep = 4;
constexpr int deactivationStep = 33;
constexpr int cloudConnectionWatchRow = 10;

bool connectedToSite(const CloudConnection* connection)
{
    return connection && connection->isConnectedToSite();
}

// The upload manager holds the connection it was made on: a stored-connection change while an
// upload runs replaces the facade's connection, never this one. The keeper is the first base,
// so the manager (aborting its requests) goes before the connection.
struct KeptConnection
{
    std::shared_ptr<CloudConnection> connection;
};

class KeptConnectionUploadManager : private KeptConnection, public CloudUploadManager
{
public:
    KeptConnectionUploadManager(std::shared_ptr<CloudConnection> kept, NodeController* nodes)
        : KeptConnection{std::move(kept)}, CloudUploadManager(connection.get(), nodes, nullptr)
    {
    }
};

} // namespace

TovikCloudFacade::TovikCloudFacade(TovikAppEngine& engine)
    : QObject(nullptr), m_engine(engine), m_configureAction(new QAction(this))
{
    connect(m_configureAction, &QAction::triggered, this, &TovikCloudFacade::configureRemoteSite);
    // Offered only while a project is active: its dialog edits the active project's connection.
    m_configureAction->setEnabled(false);
    m_configureAction->setVisible(false);
}

TovikCloudFacade::~TovikCloudFacade()
{
    // The discovery uses the connection: it goes first.
    m_discovery.reset();
    m_connection.reset();
}

bool TovikCloudFacade::isConnectedToSite() const
{
    return connectedToSite(m_connection.get());
}

QString TovikCloudFacade::remoteSiteName(const QString& siteId) const
{
    if (m_connection && m_connection->siteId() == siteId && !m_connection->siteName().isEmpty())
        return m_connection->siteName();
    return tr("Remote Site");
}

bool TovikCloudFacade::transferProjectAfterUpload() const
{
    return m_engine.preferences().value(TovikPreferences::TransferProjectAfterUpload).toBool();
}

void TovikCloudFacade::setTransferProjectAfterUpload(bool transfer)
{
    m_engine.preferences().setValue(TovikPreferences::TransferProjectAfterUpload, transfer);
}

void TovikCloudFacade::activateProject(int dbId)
{
    const Archive::ConstObjectPtr<GuiFeatures> features = findGuiFeatures(dbId);
    const bool enabled =
        features && features->state(FeatureRemoteSiteIntegration) != GuiFeatures::Disabled;
    m_configureAction->setEnabled(enabled);
    m_configureAction->setVisible(enabled);
    m_following = enabled;
    if (!enabled)
        return;

    const Archive::ConstObjectPtr<ProjectCloudConnection> stored =
        Archive::ConstObjectPtr<ProjectCloudConnection>::find(ProjectCloudConnection::fixedId,
                                                              dbId);
    if (stored && stored->connection()) {
        m_connection = stored->connection()->clone();
    } else {
        m_connection = std::make_shared<CloudConnection>();
        const Archive::ConstObjectPtr<ProjectProperties> properties =
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId, dbId);
        if (properties) {
            m_connection->setOriginDomain(properties->remoteSiteOrigin().toLatin1());
            m_connection->setApiDomain(properties->remoteSiteApiDomain());
            m_connection->setSiteId(properties->remoteSiteLinkText());
        }
        if (stored) {
            if (auto holder = Archive::ObjectPtr<ProjectCloudConnection>::edit(
                    ProjectCloudConnection::fixedId, dbId))
                holder->setConnection(m_connection);
        }
    }
    refreshDiscovery();
    updateActionIcon();
    emit connectedToSiteChanged(isConnectedToSite());
}

void TovikCloudFacade::onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal)
{
    // While the feature is off the facade keeps no connection. A change that left the project
    // without one is followed like any other.
    if (!m_following)
        return;
    const auto* stored =
        signal.newVersion.holdsObject()
            ? dynamic_cast<const ProjectCloudConnection*>(signal.newVersion.object.get())
            : nullptr;
    std::shared_ptr<CloudConnection> previous = std::move(m_connection);
    if (stored && stored->connection())
        m_connection = stored->connection()->clone();
    refreshDiscovery();
    updateActionIcon();
    const bool now = isConnectedToSite();
    if (now != connectedToSite(previous.get()))
        emit connectedToSiteChanged(now);
    previous.reset();
}

void TovikCloudFacade::deactivateProject()
{
    m_following = false;
    m_configureAction->setEnabled(false);
    m_configureAction->setVisible(false);
    m_discovery.reset();
    m_connection.reset();
    emit connectedToSiteChanged(false);
}

void TovikCloudFacade::refreshDiscovery()
{
    m_discovery.reset();
    NodeController* nodes = engineNodeController(m_engine);
    if (nodes && isConnectedToSite())
        m_discovery = std::make_unique<CloudDeviceDiscovery>(m_connection.get(), nodes);
}

void TovikCloudFacade::updateActionIcon()
{
    if (!m_connection || m_connection->siteId().isEmpty())
        m_configureAction->setIcon(m_notConfiguredIcon);
    else if (m_connection->userId().isEmpty())
        m_configureAction->setIcon(m_notAuthenticatedIcon);
    else
        m_configureAction->setIcon(m_connectedIcon);
}

void TovikCloudFacade::configureRemoteSite()
{
    HelperHooks::runConfigureRemoteSiteHelper(m_engine);
}

void TovikCloudFacade::retranslate()
{
    StyleHooks::setActionText(m_configureAction, tr("Configure remote site..."),
                              tr("Manage connection to Veloran Cloud or other remote portals"));
}

void TovikCloudFacade::updateStyle()
{
    m_notConfiguredIcon = ThemeIconHook::icon(QStringLiteral("cloud_not_configured"));
    m_notAuthenticatedIcon = ThemeIconHook::icon(QStringLiteral("cloud_not_authenticated"));
    m_connectedIcon = ThemeIconHook::icon(QStringLiteral("cloud_connected"));
    updateActionIcon();
}

QObject* TovikCloudFacade::object() const
{
    return const_cast<TovikCloudFacade*>(this);
}

std::unique_ptr<CloudUploadAccess> TovikCloudFacade::createUploadManager() const
{
    NodeController* nodes = engineNodeController(m_engine);
    if (!m_connection || !nodes)
        return nullptr;
    return std::make_unique<KeptConnectionUploadManager>(m_connection, nodes);
}

void TovikCloudFacade::attach(int step, const EngineProjectContext& context)
{
    if (step == activationStep)
        activateProject(context.dbId);
}

void TovikCloudFacade::detach(int step)
{
    if (step == deactivationStep)
        deactivateProject();
}

void TovikCloudFacade::onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal)
{
    if (watchRow == cloudConnectionWatchRow)
        onProjectCloudConnectionChanged(signal);
}

void TovikCloudFacade::refreshThemeIcons()
{
    updateStyle();
}

void registerCloudEngineServices()
{
    EngineServiceFactories::set(CloudProviderLibraryService::member, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<CloudProviderLibraryService>(
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
            QStringLiteral("/downloads")));
    });
    EngineServiceFactories::set(TovikCloudFacade::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<TovikCloudFacade>(engine));
    });
}
