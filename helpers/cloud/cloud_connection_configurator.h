// The state machine behind the remote-site connection dialog: it edits a private clone of a
// `CloudConnection` (and, while a step sequence runs, a working copy of that clone), offers the
// six user actions (connect, log in, log out, change portal, change site, disconnect) with their
// visibility kept in step with the connection, walks portal -> login -> sites -> site choice and
// keeps the user's sites. Nothing reaches the project here: the hosting dialog stores
// `currentConnection()` when the user commits. Main thread only.
#pragma once

#include "model/cloud_connection.h"

#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class CloudSiteModel;
class OnlineCloudProviderLibrary;
class QAction;

class CloudConnectionConfigurator : public QObject
{
    Q_OBJECT
public:
    enum State : std::int32_t {
        Idle = 0,
        SelectPortal = 1,
        EnterCredentials = 2,
        GettingSites = 3,
        SelectSite = 4
    };
    Q_ENUM(State)
    enum Goal : std::int32_t { None = 0, Connect = 1, Login = 2, ChangeSite = 3 };

    // The library may be null: then no portal is known.
    CloudConnectionConfigurator(OnlineCloudProviderLibrary* providerLibrary,
                                QObject* parent = nullptr);
    ~CloudConnectionConfigurator() override;

    // A clone of the connection (an empty new one for none) becomes the accepted connection.
    void setConnection(const std::shared_ptr<const CloudConnection>& connection);
    // The working copy while a sequence runs, else the accepted connection.
    const std::shared_ptr<CloudConnection>& currentConnection() const;

    void selectPortal(const QString& originDomain);
    void selectSite(const QString& siteId);
    QString siteName(const QString& siteId) const;
    bool isKnownPortal(const QString& originDomain) const;
    void stepCompleted(int step);
    void cancel();
    void accept();

    int portalPageButtons() const;
    int loginPageButtons() const;
    int sitePageButtons() const;

    State state() const { return m_state; }
    Goal goal() const { return m_goal; }
    const QString& portalName() const { return m_portalName; }
    CloudSiteModel* siteModel() const { return m_siteModel; }
    OnlineCloudProviderLibrary* providerLibrary() const { return m_providerLibrary; }
    const std::vector<std::pair<QString, QString>>& sites() const { return m_sites; }

    QAction* connectAction() const { return m_connectAction; }
    QAction* loginAction() const { return m_loginAction; }
    QAction* logoutAction() const { return m_logoutAction; }
    QAction* changePortalAction() const { return m_changePortalAction; }
    QAction* changeSiteAction() const { return m_changeSiteAction; }
    QAction* disconnectAction() const { return m_disconnectAction; }

    void retranslate();

signals:
    void stateChanged(CloudConnectionConfigurator::State state);

private:
    void startGoal(Goal goal);
    void logOut();
    void disconnectFromSite();
    void makeWorkingCopy();
    void adopt();
    void attach(CloudConnection* previous);
    void setState(State state);
    void fetchSites();
    void updateActions();
    void refreshPortalName();
    void onConnectedChanged();
    void onSiteChanged();

    OnlineCloudProviderLibrary* m_providerLibrary;
    std::shared_ptr<CloudConnection> m_accepted;
    std::shared_ptr<CloudConnection> m_working;
    CloudSiteModel* m_siteModel;
    QString m_portalName;
    std::vector<std::pair<QString, QString>> m_sites;
    State m_state = Idle;
    Goal m_goal = None;
    QAction* m_connectAction;
    QAction* m_loginAction;
    QAction* m_logoutAction;
    QAction* m_changePortalAction;
    QAction* m_changeSiteAction;
    QAction* m_disconnectAction;
    CloudConnection::PromisePtr<std::vector<Cloud::Site>> m_pendingSites;
};
