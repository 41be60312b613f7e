// The application engine's owner of the active project's remote-site connection (member 31). It
// loads the connection when a project opens (while the "Remote Site integration" feature is not
// Off), replaces it by a fresh clone at every committed change of the project's stored
// connection, runs the cloud device discovery while the connection is logged in to a site, and
// shows the state on the icon of its "Configure remote site..." action, which opens the
// configuration dialog through the helper hook. It never edits the remote site itself, and
// writes the project's stored connection only when a project without one is activated. Main
// thread only.
#pragma once

#include "appengine/cloud_facade_access.h"
#include "appengine/engine_service.h"

#include <QIcon>
#include <QObject>

#include <memory>

class CloudConnection;
class CloudDeviceDiscovery;
class QAction;
class TovikAppEngine;

class TovikCloudFacade : public QObject, public EngineService, public CloudFacadeAccess
{
    Q_OBJECT
public:
    static constexpr int member = 31;

    explicit TovikCloudFacade(TovikAppEngine& engine);
    ~TovikCloudFacade() override;

    QAction* configureAction() const override { return m_configureAction; }
    std::shared_ptr<CloudConnection> connection() const override { return m_connection; }
    bool isConnectedToSite() const;
    QString remoteSiteName(const QString& siteId) const override;
    bool transferProjectAfterUpload() const;
    void setTransferProjectAfterUpload(bool transfer);

    // Activation inside the step's open transaction of that database.
    void activateProject(int dbId);
    void deactivateProject();
    void onProjectCloudConnectionChanged(const Archive::ObjectChangeSignal& signal);
    void retranslate() override;
    void updateStyle();

    // The access seam: the project is logged in to a site.
    bool hasProjectSite() const override { return isConnectedToSite(); }
    QObject* object() const override;
    // An upload manager on the current connection that keeps it alive; null without one.
    std::unique_ptr<CloudUploadAccess> createUploadManager() const override;

    // The engine's calls: activation step 4, deactivation step 33, watch row 10, the theme.
    void attach(int step, const EngineProjectContext& context) override;
    void detach(int step) override;
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override;
    void refreshThemeIcons() override;
    QObject* object() override { return this; }

public slots:
    void configureRemoteSite();

signals:
    void connectedToSiteChanged(bool connected);

private:
    void refreshDiscovery();
    void updateActionIcon();

    TovikAppEngine& m_engine;
    QAction* m_configureAction;
    QIcon m_connectedIcon;
    QIcon m_notAuthenticatedIcon;
    QIcon m_notConfiguredIcon;
    std::shared_ptr<CloudConnection> m_connection;
    std::unique_ptr<CloudDeviceDiscovery> m_discovery;
    // The active project has the remote-site feature on: its stored changes are followed.
    bool m_following = false;
};

// Installs the factories of member 30 (the provider list) and member 31 (the facade).
void registerCloudEngineServices();
