// The controller panel's model: it follows the controller assigned in the project (controller
// record 0) on the network through a node watcher and shows, read only, its name and serial,
// whether it is online and local, its remote-site state, firmware, address and how the project
// it runs compares with the open one. Its actions run the controller wizards (change, upload,
// firmware, configure, log, remote site, log in, overrides, inputs) and open its web pages.
// The application engine owns the one instance (member 37).
#pragma once

#include "network/node_watcher.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "zelkor_core/software_version.h"

#include <QHostAddress>
#include <QIcon>
#include <QString>
#include <QUrl>

#include <array>
#include <cstdint>
#include <memory>

class ChangeAuthenticationAction;
class CloudFacadeAccess;
class QMenu;
class TovikAppEngine;

class ControllerPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    enum class ProjectState : std::int32_t {
        Unknown = 0,
        NoProject = 1,
        TestPattern = 2,
        DifferentProject = 3,
        OlderRevision = 4,
        NewerRevision = 5,
        CurrentRevision = 6,
    };

    enum Property {
        DisplayName = 0,
        Serial = 1,
        Capacity = 2,
        Online = 3,
        Local = 4,
        OverridesAvailable = 5,
        RemoteSiteStatus = 6,
        SiteNamed = 7,
        SiteName = 8,
        FirmwareVersion = 9,
        IpAddress = 10,
        ProjectStateProperty = 11,
        RunningProjectName = 12,
    };

    enum Action {
        ChangeController = 0,
        Beacon = 1,
        UploadProject = 2,
        ReloadFirmware = 3,
        ConfigureController = 4,
        ViewLog = 5,
        ViewWebInterface = 6,
        ConfigureRemoteSite = 7,
        AddToRemoteSite = 8,
        LogIn = 9,
        LogOut = 10,
        ChangeAuthentication = 11,
        DownloadAndApply = 12,
        ConfigureInputs = 13,
    };

    // Status bits of the cached status.
    enum StatusBit : std::uint32_t {
        OnlineBit = 0x1,
        LocalBit = 0x2,
        RemoteIdBit = 0x4,
        SiteNamedBit = 0x8,
        OverridesBit = 0x10,
    };

    // What the model shows of the controller.
    struct ControllerStatus
    {
        QString nodeName;
        QString serial;
        std::uint32_t capacity = 0;
        std::uint32_t statusBits = 0;
        Cloud::DeviceStatus remoteSiteStatus;
        QString siteName;
        SoftwareVersion firmwareVersion;
        QHostAddress ipAddress;
        QUrl webInterfaceUrl;
        ProjectState projectState = ProjectState::Unknown;
        QString runningProjectName;
    };

    ControllerPropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ControllerPropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    void setIcons();
    // Project activation: reads the controller record and enables the upload.
    void activate();
    // Project deactivation: forgets the controller and disables the upload.
    void reset();
    // The controller record (typed array 19, id 0) changed.
    void updateFromProject();
    // The provenance record changed, or the node did.
    void updateProjectState();
    // After a save under a new name: the database's identity may have changed.
    void updateOverridesAvailable();

    // A sentence on the project state, "%1" being the controller's name; empty when unknown.
    Q_INVOKABLE QString projectStateText(const QString& controllerName) const;

    const ControllerStatus& status() const { return m_status; }
    NodeWatcher& watcher() { return m_watcher; }

private slots:
    void onConnectedToSiteChanged(bool connected);

private:
    static constexpr int ownActionCount = 14;

    void onNodeChanged();
    void setStatusBit(std::uint32_t bit, bool on);
    bool hasStatusBit(std::uint32_t bit) const { return (m_status.statusBits & bit) != 0; }
    bool hasConnection() const;
    // Applies the overrides bit (value 5, action 12).
    void refreshOverrides();
    void updateActionStates();
    void updateUploadIcon();
    void runHelper(int actionId);
    void runUpload();
    void openWebInterface();
    void logOut();
    void enableAction(int actionId, bool enabled);
    // Sets every own action's text and tool tip; a disabled action's tool tip also says what it
    // waits for, one whose wizard is missing says that it is not available.
    void applyActionTexts();
    // What a disabled action waits for: an open project, an assigned controller, the controller
    // online, its web pages or its overrides; empty for an enabled action and the others.
    QString waitingFor(int actionId) const;

    TovikAppEngine& m_engine;
    CloudFacadeAccess* m_cloud = nullptr;
    NodeWatcher m_watcher;
    ControllerStatus m_status;
    std::array<QAction*, ownActionCount> m_actions{};
    std::unique_ptr<QMenu> m_logOutMenu;
    ChangeAuthenticationAction* m_changeAuthentication = nullptr;
    QIcon m_uploadIcon;
    QIcon m_uploadDirtyIcon;
    // Between activation and reset: the upload may be offered.
    bool m_active = false;
};

Q_DECLARE_METATYPE(ControllerPropertyModel::ProjectState)
