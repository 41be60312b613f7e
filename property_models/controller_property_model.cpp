#include "property_models/controller_property_model.h"

#include "property_models/bind_node_watcher.h"
#include "property_models/change_authentication_action.h"
#include "property_models/model_helper_runners.h"

#include "widgets/theme_icons.h"
#include "widgets/util/product_constants.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/node_controller_access.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"

#include "project/controller_project_writer.h"
#include "project/data_file_header.h"
#include "project/flavour_definition.h"
#include "project/rotary_dial_properties.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeySequence>
#include <QMenu>

namespace {

// The product's own controller type, which the project's controller record names.
constexpr std::uint8_t projectControllerType = 7;
constexpr int propertyCount = 13;

struct ControllerActionText
{
    int id;
    const char* text;
    const char* toolTip;
    // The tool tip names the controller ("%1").
    bool namesController;
};

const ControllerActionText controllerActionTexts[] = {
    {ControllerPropertyModel::ChangeController,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Change controller..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Select a different %1"), true},
    {ControllerPropertyModel::UploadProject,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Upload project..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Upload current programming to the controller"),
     false},
    {ControllerPropertyModel::ReloadFirmware,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Reload firmware..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel",
                       "Reload controller firmware to match current software"),
     false},
    {ControllerPropertyModel::ConfigureController,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Configure controller..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "View and manage controller settings"), false},
    {ControllerPropertyModel::ViewLog, QT_TRANSLATE_NOOP("ControllerPropertyModel", "View log..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "View recent controller activity"), false},
    {ControllerPropertyModel::ViewWebInterface,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "View web interface"),
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Access the controller's web pages for "
                                                  "troubleshooting and status information"),
     false},
    {ControllerPropertyModel::AddToRemoteSite,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Add to Remote Site..."), nullptr, false},
    {ControllerPropertyModel::LogIn, QT_TRANSLATE_NOOP("ControllerPropertyModel", "Log in..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel",
                       "Security is enabled: log in to access restricted functions"),
     false},
    {ControllerPropertyModel::LogOut, QT_TRANSLATE_NOOP("ControllerPropertyModel", "Log out"),
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "End secure access for this session"), false},
    {ControllerPropertyModel::DownloadAndApply,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Download and apply..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel",
                       "Download overrides from the device and apply them to the project"),
     false},
    {ControllerPropertyModel::ConfigureInputs,
     QT_TRANSLATE_NOOP("ControllerPropertyModel", "Configure inputs..."),
     QT_TRANSLATE_NOOP("ControllerPropertyModel",
                       "Choose between analog, digital and contact closure for %1 inputs"),
     true},
};

// The wizard each own action runs; none for the others.
bool helperKindOf(int actionId, ModelHelperKind& kind)
{
    switch (actionId) {
    case ControllerPropertyModel::ChangeController:
        kind = ModelHelperKind::AssignController;
        return true;
    case ControllerPropertyModel::UploadProject:
        kind = ModelHelperKind::UploadProject;
        return true;
    case ControllerPropertyModel::ReloadFirmware:
        kind = ModelHelperKind::ReloadControllerFirmware;
        return true;
    case ControllerPropertyModel::ConfigureController:
        kind = ModelHelperKind::ConfigureController;
        return true;
    case ControllerPropertyModel::ViewLog:
        kind = ModelHelperKind::ControllerLogViewer;
        return true;
    case ControllerPropertyModel::AddToRemoteSite:
        kind = ModelHelperKind::AddToCloudSite;
        return true;
    case ControllerPropertyModel::LogIn:
        kind = ModelHelperKind::AuthenticateUser;
        return true;
    case ControllerPropertyModel::DownloadAndApply:
        kind = ModelHelperKind::DownloadAndApplyOverrides;
        return true;
    case ControllerPropertyModel::ConfigureInputs:
        kind = ModelHelperKind::ConfigureControllerGpio;
        return true;
    default:
        return false;
    }
}

bool isHelperAvailable(int actionId)
{
    ModelHelperKind kind;
    return !helperKindOf(actionId, kind) || ModelHelperRunners::isAvailable(kind);
}

QString controllerText(const char* text)
{
    return QCoreApplication::translate("ControllerPropertyModel", text);
}

QIcon iconWithDisabled(const char* name)
{
    return createThemeIcon(QString::fromLatin1(name),
                           {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
}

// The open project's identity; null while no project is open.
QUuid openProjectUuid()
{
    return Archive::Database::exists(0) ? Archive::Database::uuid(0) : QUuid();
}

// A QFlags value as the property's variant.
QVariant statusValue(Cloud::DeviceStatus status)
{
    return QVariant::fromValue(status);
}

} // namespace

ControllerPropertyModel::ControllerPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine), m_cloud(CloudFacadeAccess::of(engine)),
      m_logOutMenu(std::make_unique<QMenu>())
{
    qRegisterMetaType<ControllerPropertyModel::ProjectState>(
        "ControllerPropertyModel::ProjectState");
    qRegisterMetaType<Cloud::DeviceStatus>("Cloud::DeviceStatus");
    qRegisterMetaType<SoftwareVersion>("SoftwareVersion");

    for (int id : {ChangeController, UploadProject, ReloadFirmware, ConfigureController, ViewLog,
                   ViewWebInterface, AddToRemoteSite, LogIn, LogOut}) {
        auto* action = new QAction(this);
        m_actions[std::size_t(id)] = action;
    }
    m_logOutMenu->addAction(m_actions[LogOut]);
    m_changeAuthentication = new ChangeAuthenticationAction(m_logOutMenu.get(), this);
    m_actions[DownloadAndApply] = new QAction(this);
    m_actions[ConfigureInputs] = new QAction(this);

    m_actions[UploadProject]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    m_actions[UploadProject]->setEnabled(false);
    for (int id : {AddToRemoteSite, LogIn, LogOut})
        m_actions[std::size_t(id)]->setVisible(false);
    m_changeAuthentication->setVisible(false);
    for (int id : {ChangeController, ReloadFirmware, ConfigureController, ViewLog, AddToRemoteSite,
                   LogIn, DownloadAndApply, ConfigureInputs}) {
        QAction* action = m_actions[std::size_t(id)];
        action->setEnabled(isHelperAvailable(id));
        connect(action, &QAction::triggered, this, [this, id] { runHelper(id); });
    }
    // Enabled once the project is logged in to a site (updateActionStates).
    m_actions[AddToRemoteSite]->setEnabled(false);
    connect(m_actions[UploadProject], &QAction::triggered, this, [this] { runUpload(); });
    connect(m_actions[ViewWebInterface], &QAction::triggered, this, [this] { openWebInterface(); });
    connect(m_actions[LogOut], &QAction::triggered, this, [this] { logOut(); });

    retranslate();
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] { onNodeChanged(); });
    if (m_cloud && m_cloud->object())
        connect(m_cloud->object(), SIGNAL(connectedToSiteChanged(bool)), this,
                SLOT(onConnectedToSiteChanged(bool)));
    bindNodeWatcher(engine, m_watcher);
}

ControllerPropertyModel::~ControllerPropertyModel()
{
    // The menu has no parent; the actions it shows belong to the model.
    m_logOutMenu->clear();
}

// ---- Values ----

QVariant ControllerPropertyModel::value(int propertyId) const
{
    const bool assigned = !m_status.serial.isEmpty();
    const bool online = hasStatusBit(OnlineBit);
    switch (propertyId) {
    case DisplayName:
        if (!m_status.nodeName.isEmpty())
            return m_status.nodeName + QStringLiteral(" (") + m_status.serial + QLatin1Char(')');
        return assigned ? m_watcher.displayNameWithSerial() : QString();
    case Serial:
        return m_status.serial;
    case Capacity:
        return uint(m_status.capacity);
    case Online:
        return assigned ? QVariant(online) : QVariant();
    case Local:
        return online ? QVariant(hasStatusBit(LocalBit)) : QVariant();
    case OverridesAvailable:
        return hasStatusBit(OverridesBit);
    case RemoteSiteStatus:
        return hasConnection() ? statusValue(m_status.remoteSiteStatus) : QVariant();
    case SiteNamed:
        return hasStatusBit(SiteNamedBit);
    case SiteName:
        return m_status.siteName;
    case FirmwareVersion:
        return online ? QVariant::fromValue(m_status.firmwareVersion) : QVariant();
    case IpAddress:
        return hasStatusBit(LocalBit) ? QVariant(m_status.ipAddress.toString()) : QVariant();
    case ProjectStateProperty:
        return online ? QVariant::fromValue(m_status.projectState) : QVariant();
    case RunningProjectName:
        return online ? QVariant(m_status.runningProjectName) : QVariant();
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags ControllerPropertyModel::flags(int propertyId) const
{
    const Flags shown = Flags(Enabled) | Visible;
    const bool online = hasStatusBit(OnlineBit);
    switch (propertyId) {
    case Capacity:
        return m_status.serial.isEmpty() ? Flags(Enabled) : shown;
    case RemoteSiteStatus:
        return hasConnection() && (online || hasStatusBit(RemoteIdBit)) ? shown : Flags(Enabled);
    case SiteNamed: {
        Flags flags;
        if (hasConnection())
            flags |= Visible;
        if (m_cloud && m_cloud->hasProjectSite())
            flags |= Enabled;
        return flags;
    }
    case FirmwareVersion:
        return online ? shown : Flags(Enabled);
    case IpAddress:
        return hasStatusBit(LocalBit) ? shown : Flags(Enabled);
    case ProjectStateProperty:
        return online && m_status.projectState != ProjectState::Unknown ? shown : Flags(Enabled);
    default:
        return shown;
    }
}

std::vector<int> ControllerPropertyModel::propertyIds() const
{
    std::vector<int> ids;
    for (int id = 0; id < propertyCount; ++id)
        ids.push_back(id);
    return ids;
}

bool ControllerPropertyModel::hasConnection() const
{
    return m_cloud && m_cloud->connection() != nullptr;
}

void ControllerPropertyModel::setStatusBit(std::uint32_t bit, bool on)
{
    if (on)
        m_status.statusBits |= bit;
    else
        m_status.statusBits &= ~bit;
}

// ---- Following the project and the node ----

void ControllerPropertyModel::activate()
{
    m_active = true;
    updateFromProject();
    enableAction(UploadProject, true);
}

void ControllerPropertyModel::reset()
{
    m_active = false;
    m_status = ControllerStatus();
    m_watcher.setNodeKey(NodeKey());
    for (int id : propertyIds()) {
        emitValueChanged(id);
        emitFlagsChanged(id);
    }
    updateUploadIcon();
    m_actions[UploadProject]->setEnabled(false);
    applyActionTexts();
}

void ControllerPropertyModel::updateFromProject()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0, 0);
    const QString serial = controller ? controller->serialNumber(0) : QString();
    if (serial != m_status.serial) {
        m_status.serial = serial;
        m_watcher.setNodeKey(serial.isEmpty() ? NodeKey() : NodeKey(projectControllerType, serial));
        for (int id : {DisplayName, Serial, Online, Local})
            emitValueChanged(id);
        for (int id :
             {Capacity, FirmwareVersion, IpAddress, ProjectStateProperty, RunningProjectName})
            emitFlagsChanged(id);
    }
    const std::uint32_t capacity = controller ? controller->capacity() : 0;
    if (capacity != m_status.capacity) {
        m_status.capacity = capacity;
        emitValueChanged(Capacity);
    }
}

void ControllerPropertyModel::onNodeChanged()
{
    const bool online = m_watcher.isOnline();
    if (online != hasStatusBit(OnlineBit)) {
        setStatusBit(OnlineBit, online);
        emitValueChanged(Online);
        emitValueChanged(Local);
        for (int id : {RemoteSiteStatus, FirmwareVersion, ProjectStateProperty, RunningProjectName})
            emitFlagsChanged(id);
    }
    const bool local = m_watcher.isLocal();
    if (local != hasStatusBit(LocalBit)) {
        setStatusBit(LocalBit, local);
        emitValueChanged(Local);
        emitValueChanged(IpAddress);
        emitFlagsChanged(IpAddress);
    }
    const bool remoteId = m_watcher.hasRemoteSiteId();
    if (remoteId != hasStatusBit(RemoteIdBit)) {
        setStatusBit(RemoteIdBit, remoteId);
        emitFlagsChanged(RemoteSiteStatus);
    }
    refreshOverrides();

    const NodeInfo record = m_watcher.nodeInfo();
    const Cloud::DeviceStatus siteStatus = record.remoteSiteStatus();
    if (siteStatus != m_status.remoteSiteStatus) {
        m_status.remoteSiteStatus = siteStatus;
        emitValueChanged(RemoteSiteStatus);
    }
    if (record.nodeName != m_status.nodeName) {
        m_status.nodeName = record.nodeName;
        emitValueChanged(DisplayName);
    }
    const bool onSite = siteStatus.testFlag(Cloud::DeviceStatusFlag::HasDeviceId);
    if (!hasStatusBit(SiteNamedBit) && onSite) {
        setStatusBit(SiteNamedBit, true);
        m_status.siteName = m_cloud ? m_cloud->remoteSiteName(record.remoteSiteName)
                                    : CloudFacadeAccess::unnamedSiteText();
        emitValueChanged(SiteNamed);
        emitValueChanged(SiteName);
    } else if (hasStatusBit(SiteNamedBit) && !onSite) {
        setStatusBit(SiteNamedBit, false);
        m_status.siteName.clear();
        emitValueChanged(SiteNamed);
        emitValueChanged(SiteName);
    }
    const SoftwareVersion firmware(record.version[0], record.version[1], record.version[2],
                                   record.version[3]);
    if (!(firmware == m_status.firmwareVersion)) {
        m_status.firmwareVersion = firmware;
        emitValueChanged(FirmwareVersion);
    }
    const QHostAddress address = record.reachAddress.ip();
    if (address != m_status.ipAddress) {
        m_status.ipAddress = address;
        emitValueChanged(IpAddress);
    }
    m_status.webInterfaceUrl = record.webInterfaceUrl();
    if (record.status.projectText != m_status.runningProjectName) {
        m_status.runningProjectName = record.status.projectText;
        emitValueChanged(RunningProjectName);
    }
    updateProjectState();
    updateActionStates();
}

void ControllerPropertyModel::refreshOverrides()
{
    const bool overrides = m_watcher.hasUnappliedOverrides(openProjectUuid());
    if (overrides != hasStatusBit(OverridesBit)) {
        setStatusBit(OverridesBit, overrides);
        emitValueChanged(OverridesAvailable);
    }
    enableAction(DownloadAndApply, overrides);
}

void ControllerPropertyModel::updateOverridesAvailable()
{
    refreshOverrides();
}

void ControllerPropertyModel::updateProjectState()
{
    ProjectState state = ProjectState::Unknown;
    if (m_watcher.isReady()) {
        const QUuid running = m_watcher.projectUuid();
        if (running.isNull()) {
            state = m_watcher.isTestPatternActive() ? ProjectState::TestPattern
                                                    : ProjectState::NoProject;
        } else if (running != openProjectUuid()) {
            state = ProjectState::DifferentProject;
        } else {
            // The controller reports the revision that the upload it runs carried; the open
            // project is the one it runs when an upload now would carry the same.
            const DataFileHeader upload = controllerCopyHeader(0, 0);
            const std::uint32_t lastKey = runningProjectRevision(&upload);
            const std::uint32_t revision = m_watcher.projectRevision();
            state = revision < lastKey   ? ProjectState::OlderRevision
                    : revision > lastKey ? ProjectState::NewerRevision
                                         : ProjectState::CurrentRevision;
        }
    }
    if (state == m_status.projectState)
        return;
    m_status.projectState = state;
    emitValueChanged(ProjectStateProperty);
    emitFlagsChanged(ProjectStateProperty);
    updateUploadIcon();
}

void ControllerPropertyModel::onConnectedToSiteChanged(bool)
{
    updateActionStates();
    emitFlagsChanged(SiteNamed);
}

QString ControllerPropertyModel::projectStateText(const QString& controllerName) const
{
    const QVariant state = value(ProjectStateProperty);
    if (!state.isValid())
        return QString();
    switch (state.value<ProjectState>()) {
    case ProjectState::NoProject:
        return tr("There is no project on %1.").arg(controllerName);
    case ProjectState::TestPattern: {
        const FlavourDefinition* flavour = m_engine.flavour();
        const QString run =
            flavour ? flavour->rotaryDialProperties().runPositionLabel() : QString();
        return tr("%1 is running a test pattern. To see your programming, turn the rotary dial "
                  "to %2.")
            .arg(controllerName, run);
    }
    case ProjectState::DifferentProject: {
        const QString name = value(RunningProjectName).toString();
        if (name.isEmpty())
            return tr("%1 is running a different project.").arg(controllerName);
        return tr("%1 is running a different project (%2).").arg(controllerName, name);
    }
    case ProjectState::OlderRevision:
        return tr("%1 is running an older version of this project.").arg(controllerName);
    case ProjectState::NewerRevision:
        return tr("%1 is running a newer version of this project.").arg(controllerName);
    case ProjectState::CurrentRevision:
        return tr("%1 is running this project.").arg(controllerName);
    case ProjectState::Unknown:
    default:
        return QString();
    }
}

// ---- Actions ----

QAction* ControllerPropertyModel::action(int actionId) const
{
    switch (actionId) {
    case Beacon: {
        SelectedNodeBeacon* beacon = m_engine.selectedNodeBeacon();
        return beacon ? beacon->action() : nullptr;
    }
    case ConfigureRemoteSite:
        return m_cloud ? m_cloud->configureAction() : nullptr;
    case ChangeAuthentication:
        return m_changeAuthentication;
    default:
        if (actionId < 0 || actionId >= ownActionCount)
            return nullptr;
        return m_actions[std::size_t(actionId)];
    }
}

void ControllerPropertyModel::retranslate()
{
    applyActionTexts();
}

void ControllerPropertyModel::applyActionTexts()
{
    for (const ControllerActionText& entry : controllerActionTexts) {
        QString toolTip = entry.toolTip ? controllerText(entry.toolTip) : QString();
        if (entry.namesController)
            toolTip = toolTip.arg(ProductConstants::controllerProductName);
        const QString reason = waitingFor(entry.id);
        if (!isHelperAvailable(entry.id))
            toolTip = ModelHelperRunners::unavailableText();
        else if (!reason.isEmpty())
            toolTip += QLatin1Char('\n') + reason;
        StyleHooks::setActionText(m_actions[std::size_t(entry.id)], controllerText(entry.text),
                                  toolTip);
    }
}

QString ControllerPropertyModel::waitingFor(int actionId) const
{
    const QAction* action = m_actions[std::size_t(actionId)];
    if (!action || action->isEnabled())
        return QString();
    const bool assigned = !m_status.serial.isEmpty();
    const bool online = hasStatusBit(OnlineBit);
    switch (actionId) {
    case UploadProject:
        // While its wizard runs the action is off too; only a closed project leaves it waiting.
        return m_active ? QString() : tr("Waits for a project to be open.");
    case ViewWebInterface:
        if (!assigned)
            return tr("Waits for a controller to be assigned to the project.");
        return online ? tr("Waits for the controller to offer its web pages.")
                      : tr("Waits for the controller to come online.");
    case DownloadAndApply:
        if (!assigned)
            return tr("Waits for a controller to be assigned to the project.");
        return online ? tr("Waits for the controller to hold overrides for this project.")
                      : tr("Waits for the controller to come online.");
    default:
        return QString();
    }
}

void ControllerPropertyModel::setIcons()
{
    const std::pair<int, const char*> plain[] = {
        {ReloadFirmware, "upload_firmware"},
        {ConfigureController, "configure_controller"},
        {ViewLog, "view_log"},
        {LogIn, "log_in"},
    };
    for (const auto& [id, name] : plain)
        m_actions[std::size_t(id)]->setIcon(
            createThemeIcon(QString::fromLatin1(name), {{QIcon::Normal, QIcon::Off}}));
    m_actions[ViewWebInterface]->setIcon(iconWithDisabled("view_web_interface"));
    m_changeAuthentication->setIcon(
        createThemeIcon(QStringLiteral("log_out"), {{QIcon::Normal, QIcon::Off}}));
    m_uploadIcon = iconWithDisabled("upload_project");
    m_uploadDirtyIcon = iconWithDisabled("upload_project_dirty");
    updateUploadIcon();
}

void ControllerPropertyModel::updateUploadIcon()
{
    const bool clean = m_status.projectState == ProjectState::Unknown ||
                       m_status.projectState == ProjectState::CurrentRevision;
    m_actions[UploadProject]->setIcon(clean ? m_uploadIcon : m_uploadDirtyIcon);
}

void ControllerPropertyModel::enableAction(int actionId, bool enabled)
{
    m_actions[std::size_t(actionId)]->setEnabled(enabled && isHelperAvailable(actionId));
    applyActionTexts();
}

void ControllerPropertyModel::updateActionStates()
{
    const bool online = hasStatusBit(OnlineBit);
    const NodeInfo record = m_watcher.nodeInfo();
    m_actions[ViewWebInterface]->setEnabled(online &&
                                            (record.webHttpPort != 0 || record.webHttpsPort != 0));
    const Cloud::DeviceStatus site = m_status.remoteSiteStatus;
    // A controller is added to the site the project is logged in to.
    m_actions[AddToRemoteSite]->setEnabled(isHelperAvailable(AddToRemoteSite) && m_cloud &&
                                           m_cloud->hasProjectSite());
    m_actions[AddToRemoteSite]->setVisible(hasConnection() &&
                                           !site.testFlag(Cloud::DeviceStatusFlag::HasDeviceId) &&
                                           !site.testFlag(Cloud::DeviceStatusFlag::SiteConnection));
    const bool secured = online && m_watcher.userCount() != 0;
    const bool authenticated = m_watcher.isAuthenticated();
    m_actions[LogIn]->setVisible(secured && !authenticated);
    m_actions[LogOut]->setVisible(secured && authenticated);
    m_changeAuthentication->setVisible(secured && authenticated);
    applyActionTexts();
    // The logged-in row names the user, so that the menu says who is logged in.
    const QString user = secured && authenticated ? m_watcher.loggedInUserName() : QString();
    m_changeAuthentication->setText(user);
    m_changeAuthentication->setToolTip(user);
}

void ControllerPropertyModel::runHelper(int actionId)
{
    ModelHelperKind kind;
    if (!helperKindOf(actionId, kind))
        return;
    ModelHelperTarget target;
    target.serial = m_status.serial;
    target.node = m_watcher.nodeKey();
    ModelHelperRunners::run(kind, m_engine, target);
}

void ControllerPropertyModel::runUpload()
{
    QAction* upload = m_actions[UploadProject];
    // One upload at a time: the action stays off while its wizard runs.
    if (!upload->isEnabled())
        return;
    upload->setEnabled(false);
    runHelper(UploadProject);
    enableAction(UploadProject, m_active);
}

void ControllerPropertyModel::openWebInterface()
{
    if (!hasStatusBit(OnlineBit))
        return;
    const QUrl& url = m_status.webInterfaceUrl;
    if (url.isEmpty() || !url.isValid())
        return;
    QDesktopServices::openUrl(url);
}

void ControllerPropertyModel::logOut()
{
    if (NodeControllerAccess* nodes = engineNodeControllerAccess(m_engine))
        nodes->logout(m_watcher.nodeKey());
}
