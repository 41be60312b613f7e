#include "helpers/cloud/cloud_connection_configurator.h"

#include "cloud/online_cloud_provider_library.h"
#include "models/cloud_site_model.h"

#include <QAction>

namespace {

constexpr int nextAndCancel = 10;
constexpr int finishAndCancel = 12;

} // namespace

CloudConnectionConfigurator::CloudConnectionConfigurator(
    OnlineCloudProviderLibrary* providerLibrary, QObject* parent)
    : QObject(parent), m_providerLibrary(providerLibrary), m_siteModel(new CloudSiteModel(this)),
      m_connectAction(new QAction(this)), m_loginAction(new QAction(this)),
      m_logoutAction(new QAction(this)), m_changePortalAction(new QAction(this)),
      m_changeSiteAction(new QAction(this)), m_disconnectAction(new QAction(this))
{
    connect(m_connectAction, &QAction::triggered, this, [this] { startGoal(Connect); });
    connect(m_loginAction, &QAction::triggered, this, [this] { startGoal(Login); });
    connect(m_logoutAction, &QAction::triggered, this, [this] { logOut(); });
    connect(m_changePortalAction, &QAction::triggered, this, [this] { startGoal(Connect); });
    connect(m_changeSiteAction, &QAction::triggered, this, [this] { startGoal(ChangeSite); });
    connect(m_disconnectAction, &QAction::triggered, this, [this] { disconnectFromSite(); });
    retranslate();
    updateActions();
}

CloudConnectionConfigurator::~CloudConnectionConfigurator() = default;

void CloudConnectionConfigurator::setConnection(
    const std::shared_ptr<const CloudConnection>& connection)
{
    CloudConnection* previous = currentConnection().get();
    std::shared_ptr<CloudConnection> keep = m_working ? m_working : m_accepted;
    m_accepted = connection ? std::shared_ptr<CloudConnection>(connection->clone())
                            : std::make_shared<CloudConnection>();
    m_working.reset();
    attach(previous);
}

const std::shared_ptr<CloudConnection>& CloudConnectionConfigurator::currentConnection() const
{
    return m_working ? m_working : m_accepted;
}

void CloudConnectionConfigurator::selectPortal(const QString& originDomain)
{
    const std::shared_ptr<CloudConnection>& connection = currentConnection();
    if (!connection)
        return;
    connection->setOriginDomain(originDomain.toUtf8());
    connection->setApiDomain(m_providerLibrary ? m_providerLibrary->apiDomain(originDomain)
                                               : QString());
    if (m_state == SelectPortal)
        setState(EnterCredentials);
}

void CloudConnectionConfigurator::selectSite(const QString& siteId)
{
    if (const std::shared_ptr<CloudConnection>& connection = currentConnection())
        connection->setSite(siteId, siteName(siteId));
    stepCompleted(SelectSite);
}

QString CloudConnectionConfigurator::siteName(const QString& siteId) const
{
    for (const auto& site : m_sites)
        if (site.first == siteId)
            return site.second;
    return QString();
}

bool CloudConnectionConfigurator::isKnownPortal(const QString& originDomain) const
{
    return m_providerLibrary && m_providerLibrary->hasProvider(originDomain);
}

void CloudConnectionConfigurator::stepCompleted(int step)
{
    if (step != int(m_state))
        return;
    switch (m_state) {
    case Idle:
        if (m_goal == Connect)
            setState(SelectPortal);
        else if (m_goal == Login)
            setState(EnterCredentials);
        else if (m_goal == ChangeSite)
            fetchSites();
        break;
    case SelectPortal:
        setState(EnterCredentials);
        break;
    case EnterCredentials:
        if (m_goal == Connect || m_goal == Login)
            fetchSites();
        break;
    case GettingSites:
        if (m_goal == Connect || m_goal == ChangeSite)
            setState(SelectSite);
        else if (m_goal == Login)
            adopt();
        break;
    case SelectSite:
        if (m_goal == Connect || m_goal == ChangeSite)
            adopt();
        break;
    }
}

void CloudConnectionConfigurator::cancel()
{
    m_pendingSites.reset();
    if (m_working) {
        CloudConnection* previous = m_working.get();
        std::shared_ptr<CloudConnection> dropped = std::move(m_working);
        attach(previous);
    }
    m_goal = None;
    setState(Idle);
}

void CloudConnectionConfigurator::accept()
{
    if (m_working)
        m_accepted = std::move(m_working);
    m_goal = None;
    setState(Idle);
}

int CloudConnectionConfigurator::portalPageButtons() const
{
    return m_goal == Connect ? nextAndCancel : 0;
}

int CloudConnectionConfigurator::loginPageButtons() const
{
    if (m_goal == Connect)
        return nextAndCancel;
    return m_goal == Login ? finishAndCancel : 0;
}

int CloudConnectionConfigurator::sitePageButtons() const
{
    return m_goal == Connect || m_goal == ChangeSite ? finishAndCancel : 0;
}

void CloudConnectionConfigurator::retranslate()
{
    m_connectAction->setText(tr("Connect to a Remote Site"));
    m_loginAction->setText(tr("Login to %1").arg(m_portalName));
    m_logoutAction->setText(tr("Logout"));
    m_changePortalAction->setText(tr("Change Portal"));
    m_changeSiteAction->setText(tr("Change Site"));
    m_disconnectAction->setText(tr("Disconnect from Remote Site"));
}

void CloudConnectionConfigurator::startGoal(Goal goal)
{
    makeWorkingCopy();
    if (m_goal == goal)
        return;
    m_goal = goal;
    if (m_state != Idle)
        return;
    if (goal == Connect)
        setState(SelectPortal);
    else if (goal == Login)
        setState(EnterCredentials);
    else if (goal == ChangeSite)
        fetchSites();
}

void CloudConnectionConfigurator::logOut()
{
    CloudConnection* previous = currentConnection().get();
    if (!previous)
        return;
    std::shared_ptr<CloudConnection> keep = currentConnection();
    m_accepted = std::shared_ptr<CloudConnection>(previous->clone());
    m_working.reset();
    attach(previous);
    m_accepted->logout();
}

void CloudConnectionConfigurator::disconnectFromSite()
{
    logOut();
    if (m_accepted)
        m_accepted->reset();
}

void CloudConnectionConfigurator::makeWorkingCopy()
{
    if (!m_accepted || m_working)
        return;
    m_working = std::shared_ptr<CloudConnection>(m_accepted->clone());
    attach(m_accepted.get());
}

void CloudConnectionConfigurator::adopt()
{
    // The signals stay on the adopted object, which becomes the accepted one.
    if (m_working)
        m_accepted = std::move(m_working);
    m_goal = None;
    setState(Idle);
}

void CloudConnectionConfigurator::attach(CloudConnection* previous)
{
    CloudConnection* current = currentConnection().get();
    if (current == previous)
        return;
    if (previous)
        disconnect(previous, nullptr, this, nullptr);
    if (current) {
        connect(current, &CloudConnection::originDomainChanged, this, [this] {
            updateActions();
            refreshPortalName();
        });
        connect(current, &CloudConnection::connectedChanged, this,
                &CloudConnectionConfigurator::onConnectedChanged);
        connect(current, &CloudConnection::siteChanged, this,
                &CloudConnectionConfigurator::onSiteChanged);
        m_siteModel->setCurrentSite(current->siteId());
    }
    updateActions();
    refreshPortalName();
}

void CloudConnectionConfigurator::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void CloudConnectionConfigurator::fetchSites()
{
    const std::shared_ptr<CloudConnection>& connection = currentConnection();
    if (!connection)
        return;
    m_pendingSites = connection->queryCloudSites();
    m_pendingSites->setCallback(this,
                                [this](const std::vector<Cloud::Site>& sites, const QString&) {
                                    if (m_state != GettingSites)
                                        return;
                                    m_sites.clear();
                                    for (const Cloud::Site& site : sites)
                                        m_sites.emplace_back(site.id, site.name);
                                    m_siteModel->setSites(m_sites);
                                    stepCompleted(GettingSites);
                                });
    setState(GettingSites);
}

void CloudConnectionConfigurator::updateActions()
{
    const CloudConnection* connection = currentConnection().get();
    const bool hasSite = connection && !connection->siteId().isEmpty();
    const bool loggedIn = connection && !connection->userId().isEmpty();
    m_connectAction->setVisible(!hasSite);
    m_loginAction->setVisible(hasSite && !loggedIn);
    m_logoutAction->setVisible(hasSite && loggedIn);
    m_changePortalAction->setVisible(hasSite);
    m_changeSiteAction->setVisible(hasSite && loggedIn);
    m_disconnectAction->setVisible(hasSite);
}

void CloudConnectionConfigurator::refreshPortalName()
{
    const CloudConnection* connection = currentConnection().get();
    QString origin;
    if (connection) {
        const QByteArray& bytes = connection->originDomain();
        origin = QString::fromLatin1(bytes.constData(),
                                     int(qstrnlen(bytes.constData(), uint(bytes.size()))));
    }
    m_portalName = m_providerLibrary && !origin.isEmpty() ? m_providerLibrary->providerName(origin)
                                                          : QString();
    if (m_portalName.isNull())
        m_portalName = QStringLiteral("");
    m_loginAction->setText(tr("Login to %1").arg(m_portalName));
}

void CloudConnectionConfigurator::onConnectedChanged()
{
    updateActions();
    const CloudConnection* connection = currentConnection().get();
    if (!connection)
        return;
    if (connection->userId().isEmpty()) {
        m_sites.clear();
        m_siteModel->setSites(m_sites);
    } else if (m_state == EnterCredentials && (m_goal == Connect || m_goal == Login)) {
        fetchSites();
    }
}

void CloudConnectionConfigurator::onSiteChanged()
{
    updateActions();
    if (const CloudConnection* connection = currentConnection().get())
        m_siteModel->setCurrentSite(connection->siteId());
}
