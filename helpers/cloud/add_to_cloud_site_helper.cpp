#include "helpers/cloud/add_to_cloud_site_helper.h"

#include "helpers/node_login_page.h"

#include "cloud/tovik_cloud_facade.h"
#include "model/cloud_connection.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "widgets/util/helper/helper_progress_page.h"
#include "widgets/util/product_constants.h"

#include "appengine/tovik_app_engine.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString addToSiteEngineText(const char* text)
{
    return QCoreApplication::translate("AddToCloudSiteHelperEngine", text);
}

// A device key the controller can take: every one of its dot-separated fields filled, within the
// controller message's limit.
bool isUsableDeviceKey(const QByteArray& key)
{
    if (key.isEmpty() || key.size() > AddToCloudSiteHelperEngine::maxDeviceKeyBytes)
        return false;
    for (const QByteArray& field : key.split('.'))
        if (field.isEmpty())
            return false;
    return true;
}

} // namespace

AddToCloudSiteHelperEngine::AddToCloudSiteHelperEngine(NodeController* nodes,
                                                       TovikCloudFacade* cloudFacade)
    : nodeController(nodes), facade(cloudFacade), nodeWatcher(nodes)
{
}

QString AddToCloudSiteHelperEngine::siteName() const
{
    const std::shared_ptr<CloudConnection> connection =
        facade ? facade->connection() : std::shared_ptr<CloudConnection>();
    return connection ? facade->remoteSiteName(connection->siteId()) : QString();
}

bool AddToCloudSiteHelperEngine::isConnectedToSite() const
{
    return facade && facade->isConnectedToSite();
}

void AddToCloudSiteHelperEngine::addDeviceToCloud(ProgressHandler& progress)
{
    if (deviceName.isEmpty())
        return;
    const std::shared_ptr<CloudConnection> connection =
        facade ? facade->connection() : std::shared_ptr<CloudConnection>();
    const QString site = siteName();
    progress.setText(addToSiteEngineText("Adding %1 to %2...")
                         .arg(ProductConstants::controllerProductName, site));
    progress.setDetail(addToSiteEngineText("Creating device %1 in %2...").arg(deviceName, site));
    errorMessage.clear();
    if (!connection || !nodeController) {
        errorMessage = addToSiteEngineText("Failed to provision device.");
        return;
    }

    QEventLoop loop;
    const NodeKey key = nodeWatcher.nodeKey();
    NodeController* nodes = nodeController;
    bool answered = false;
    auto promise = connection->createDevice(deviceName);
    promise->callback = [this, &loop, &progress, &answered, key, nodes](const QString& deviceKey,
                                                                        const QString& error) {
        answered = true;
        errorMessage = error;
        if (error.isEmpty()) {
            progress.setDetail(addToSiteEngineText("Sending device key to %1...")
                                   .arg(ProductConstants::controllerProductName));
            QByteArray bytes = deviceKey.toLocal8Bit();
            const int end = bytes.indexOf('\0');
            if (end >= 0)
                bytes.truncate(end);
            // A key the controller could not use is never sent.
            if (!isUsableDeviceKey(bytes) || nodes->sendProvisionKey(key, bytes) != 0)
                errorMessage = addToSiteEngineText("Failed to provision device.");
            bytes.fill('\0');
        }
        loop.exit(0);
    };
    // Cancel ends the wait for the site at once; once the device is made, the key exchange (at
    // most the controller's answer time) runs to its end.
    QTimer cancelPoll;
    cancelPoll.setInterval(cancelPollMilliseconds);
    QObject::connect(&cancelPoll, &QTimer::timeout, &loop, [&] {
        if (answered || !progress.isCancelled())
            return;
        errorMessage = addToSiteEngineText("Cancelled");
        loop.exit(0);
    });
    cancelPoll.start();
    progress.beginStage(0);
    loop.exec();
    progress.endStage();
    cancelPoll.stop();
    promise->callback = nullptr;
    // A request still outstanding is aborted with its promise.
    promise.reset();
}

// ---------------------------------------------------------------------------------------------

AddToCloudSiteStartPage::AddToCloudSiteStartPage(QWidget* helper,
                                                 AddToCloudSiteHelperEngine& engine)
    : HelperInfoPage(helper), m_engine(engine)
{
    connect(&engine.nodeWatcher, &NodeWatcher::nodeChanged, this, [this] {
        retranslate();
        emit validityChanged();
    });
    if (engine.facade)
        connect(engine.facade, &TovikCloudFacade::connectedToSiteChanged, this, [this] {
            retranslate();
            emit validityChanged();
        });
}

AddToCloudSiteStartPage::~AddToCloudSiteStartPage() = default;

bool AddToCloudSiteStartPage::isValid() const
{
    const NodeWatcher& watcher = m_engine.nodeWatcher;
    const NodeInfo info = watcher.nodeInfo();
    return watcher.isOnline() && !watcher.hasRemoteSiteId() && info.cloudState == 0 &&
           watcher.isUsable() && !(info.flags & NodeInfo::WrongNetwork) &&
           !(info.flags & NodeInfo::IncompatibleVersion) && m_engine.isConnectedToSite();
}

QString AddToCloudSiteStartPage::descriptionText() const
{
    const NodeWatcher& watcher = m_engine.nodeWatcher;
    if (watcher.nodeKey().serial.isEmpty())
        return tr("There is no %1 assigned to the project.").arg(watcher.typeDisplayName());
    const QString name = watcher.displayNameWithSerial();
    const NodeInfo info = watcher.nodeInfo();
    if (!watcher.isOnline())
        return tr("%1 is not online.").arg(name);
    if (watcher.hasRemoteSiteId() || info.cloudState != 0)
        return tr("%1 has already been added to a Remote Site.").arg(name);
    if (info.flags & NodeInfo::WrongNetwork)
        return tr("%1 is on the wrong network.").arg(name);
    if (info.flags & NodeInfo::IncompatibleVersion)
        return tr("%1 is running a different firmware version.").arg(name);
    if (!m_engine.isConnectedToSite())
        return tr("%1 is not connected to a Remote Site.").arg(ProductConstants::applicationName);
    return QString();
}

void AddToCloudSiteStartPage::retranslate()
{
    const QString type = m_engine.nodeWatcher.typeDisplayName();
    setTitle(isValid() ? tr("%1 is ready to be added to a Remote Site").arg(type)
                       : tr("%1 cannot be added to a Remote Site").arg(type));
    setDescription(descriptionText());
}

// ---------------------------------------------------------------------------------------------

AddToCloudSiteDeviceNamePage::AddToCloudSiteDeviceNamePage(QWidget* helper,
                                                           AddToCloudSiteHelperEngine& engine)
    : HelperInfoPage(helper), m_engine(engine), m_edit(new QLineEdit(this))
{
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(1, m_edit);
    setFocusProxy(m_edit);
    connect(m_edit, &QLineEdit::textChanged, this, &HelperPage::validityChanged);
}

AddToCloudSiteDeviceNamePage::~AddToCloudSiteDeviceNamePage() = default;

bool AddToCloudSiteDeviceNamePage::isValid() const
{
    return !m_edit->text().isEmpty();
}

bool AddToCloudSiteDeviceNamePage::leave(HelperLeaveReason)
{
    m_engine.deviceName = m_edit->text();
    return true;
}

void AddToCloudSiteDeviceNamePage::retranslate()
{
    setTitle(tr("Set the device name"));
    setDescription(tr("What is the device's name?"));
}

// ---------------------------------------------------------------------------------------------

AddToCloudSiteHelper::AddToCloudSiteHelper(TovikAppEngine& engine, const NodeKey& key,
                                           QWidget* parent)
    : HelperWidget(parent), m_engine(engineNodeController(engine),
                                     engine.serviceAs<TovikCloudFacade>(TovikCloudFacade::member))
{
    m_engine.nodeWatcher.setNodeKey(key);
    createPages(engineNodeController(engine));
    retranslate();
}

AddToCloudSiteHelper::~AddToCloudSiteHelper() = default;

void AddToCloudSiteHelper::createPages(NodeController* nodes)
{
    m_startPage = new AddToCloudSiteStartPage(this, m_engine);
    m_startPage->setButtonMask(HelperNavigationMask(10));
    m_startPage->setNextHandler([this] { showPage(DeviceNamePage); });
    addPage(StartPage, m_startPage);

    m_namePage = new AddToCloudSiteDeviceNamePage(this, m_engine);
    m_namePage->setButtonMask(HelperNavigationMask(10));
    m_namePage->setNextHandler([this] {
        showPage(m_engine.nodeWatcher.isAuthenticated() || !m_loginPage ? ProgressPage : LoginPage);
    });
    addPage(DeviceNamePage, m_namePage);

    if (nodes) {
        m_loginPage = new NodeLoginPage(this, *nodes);
        m_loginPage->watcher().setNodeKey(m_engine.nodeWatcher.nodeKey());
        m_loginPage->setButtonMask(HelperNavigationMask(10));
        connect(m_loginPage, &NodeLoginPage::authenticated, this,
                [this] { showPage(ProgressPage); });
        addPage(LoginPage, m_loginPage);
    }

    m_progressPage = new HelperProgressPage(this);
    m_progressPage->pageFlags |= HelperPageFlag::SkipOnBack;
    m_progressPage->setButtonMask(HelperNavigationMask(8));
    m_progressPage->work = [this](ProgressHandler& progress) {
        m_engine.addDeviceToCloud(progress);
    };
    connect(m_progressPage, &AbstractHelperProgressPage::complete, this, [this] {
        updateResult();
        showPage(ResultPage);
    });
    addPage(ProgressPage, m_progressPage);

    m_resultPage = new HelperInfoPage(this);
    m_resultPage->setButtonMask(HelperNavigationMask(4));
    addPage(ResultPage, m_resultPage);
}

void AddToCloudSiteHelper::updateResult()
{
    const QString site = m_engine.siteName();
    m_resultTitle =
        m_engine.errorMessage.isEmpty()
            ? tr("%1 was added to %2").arg(ProductConstants::controllerProductName, site)
            : tr("Failed to add %1 to %2").arg(ProductConstants::controllerProductName, site);
    m_resultPage->setTitle(m_resultTitle);
}

void AddToCloudSiteHelper::retranslate()
{
    setTitle(tr("Add to Remote Site"));
    if (m_loginPage)
        m_loginPage->setMessage(
            tr("Enter your credentials to add %1 to %2.")
                .arg(ProductConstants::controllerProductName, m_engine.siteName()));
    if (m_resultPage)
        updateResult();
    HelperWidget::retranslate();
}
