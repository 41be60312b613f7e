#include "helpers/dali_discovery_device_interface.h"

#include "appengine/dali_controller.h"
#include "appengine/dali_controller_service.h"
#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "output/live_output_node_access.h"
#include "property_models/bind_node_watcher.h"
#include "protocols/device_types.h"

#include "zelkor_core/progress_handler.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int liveOutputMember = 28;
constexpr std::uint8_t ownDeviceType = 100;
constexpr int discoveryTotal = 192;
constexpr int onlineState = int(DaliControllerOnlineState::Online);

DaliController* engineDaliController(TovikAppEngine& engine)
{
    EngineService* member = engine.service(DaliControllerService::member);
    return member ? qobject_cast<DaliController*>(member->object()) : nullptr;
}

} // namespace

DaliDiscoveryDeviceInterface::DaliDiscoveryDeviceInterface(TovikAppEngine& engine)
    : m_controller(engineDaliController(engine)),
      m_buffer(new ChannelHighlightBuffer(DaliBallastHighlighter::addressCount, this)),
      m_highlighter(new DaliBallastHighlighter(
          m_buffer, engine.serviceAs<LiveOutputNodeAccess>(liveOutputMember), this))
{
    bindNodeWatcher(engine, m_watcher);
    m_highlighter->setActive(false);
    if (m_controller)
        connect(m_controller, &DaliController::onlineStateChanged, this,
                [this](DaliControllerOnlineState state) { updateDeviceReady(int(state)); });
    // The node leaving the local network or its login also ends the readiness.
    connect(&m_watcher, &NodeWatcher::nodeChanged, this,
            [this] { updateDeviceReady(controllerState()); });
}

DaliDiscoveryDeviceInterface::~DaliDiscoveryDeviceInterface() = default;

void DaliDiscoveryDeviceInterface::setInterface(uint interfaceId)
{
    if (!m_controller)
        return;
    m_controller->setInterface(Archive::ObjectId(interfaceId));
    m_watcher.setNodeKey(m_controller->nodeKey());
    m_highlighter->setNodeKey(m_controller->nodeKey());
    const std::array<std::uint8_t, 2> route = m_controller->route();
    m_highlighter->setDaliLine(std::uint16_t(route[0] | (route[1] << 8)),
                               int(m_controller->daliLine()));
    updateDeviceReady(controllerState());
}

void DaliDiscoveryDeviceInterface::updateDeviceReady(int state)
{
    const bool ready = m_watcher.isLocal() && m_watcher.isUsable() &&
                       m_watcher.isOnCorrectNetwork() && m_watcher.hasMatchingFirmware() &&
                       state == onlineState && m_watcher.isAuthenticated();
    if (ready == m_deviceReady)
        return;
    m_deviceReady = ready;
    m_highlighter->setActive(ready);
    if (ready) {
        emit deviceReadyChanged(true);
    } else {
        m_buffer->clear();
        emit deviceReadyChanged(false);
    }
}

QString DaliDiscoveryDeviceInterface::interfaceName() const
{
    if (!m_controller || m_controller->nodeKey().isEmpty())
        return QStringLiteral("???");
    const std::array<std::uint8_t, 2> route = m_controller->route();
    if (route[0] == ownDeviceType)
        return m_watcher.displayNameWithSerial();
    return deviceTypeName(route[0], 0, false) + QLatin1Char(' ') + QString::number(route[1]);
}

bool DaliDiscoveryDeviceInterface::isAuthenticated() const
{
    return m_watcher.isAuthenticated();
}

int DaliDiscoveryDeviceInterface::controllerState() const
{
    return m_controller ? int(m_controller->onlineState())
                        : int(DaliControllerOnlineState::NoInterface);
}

DaliBallastModel* DaliDiscoveryDeviceInterface::ballastModel()
{
    return m_controller ? m_controller->ballastModel(m_controller->interfaceId()) : nullptr;
}

// One pass of the nested loop: what is pending, else a wait of at most 20 ms for an event, so
// the wait neither spins nor misses its watchdog.
void DaliDiscoveryDeviceInterface::turnEventLoop()
{
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(20);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void DaliDiscoveryDeviceInterface::settle()
{
    m_buffer->clear();
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < settleMilliseconds)
        turnEventLoop();
}

void DaliDiscoveryDeviceInterface::discover(ProgressHandler& progress)
{
    settle();
    progress.beginStage(discoveryTotal);
    progress.setText(tr("Searching on %1").arg(interfaceName()));
    if (!m_controller) {
        progress.endStage();
        return;
    }
    int reached = 0;
    QElapsedTimer watchdog;
    const QMetaObject::Connection connection =
        connect(m_controller, &DaliController::progress, this, [&](int value, int) {
            const DaliBallastModel* model = ballastModel();
            const int rows = model ? model->rowCount() : 0;
            progress.setDetail(rows < 1 ? tr("No ballasts discovered.")
                                        : tr("%n ballast(s) discovered.", nullptr, rows));
            reached = value;
            progress.setValue(quint64(std::max(0, value)));
            watchdog.restart();
        });
    watchdog.start();
    if (QAction* find = m_controller->actions(Dali::FrameType::ControlGear).findAddressed)
        find->activate(QAction::Trigger);
    // A controller that was ready and stops being so (lost, logged out) ends the run: its
    // queries would only time out one after the other.
    bool wasReady = m_deviceReady;
    while (reached < discoveryTotal) {
        turnEventLoop();
        wasReady = wasReady || m_deviceReady;
        if (watchdog.elapsed() > discoveryWatchdogMilliseconds || progress.isCancelled() ||
            (wasReady && !m_deviceReady)) {
            m_controller->abortOperation();
            break;
        }
    }
    disconnect(connection);
    progress.endStage();
}

void DaliDiscoveryDeviceInterface::runAddressing(ProgressHandler& progress, const QString& text,
                                                 const std::function<void()>& start)
{
    progress.setText(text);
    settle();
    // A controller that cannot run the operation reports nothing: the call returns at once.
    if (!m_controller || controllerState() != onlineState || !ballastModel())
        return;
    progress.beginStage(DaliController::addressingTotal);
    int reached = 0;
    QElapsedTimer watchdog;
    const QMetaObject::Connection connection =
        connect(m_controller, &DaliController::progress, this, [&](int value, int) {
            reached = value;
            progress.setValue(quint64(std::max(0, value)));
            watchdog.restart();
        });
    watchdog.start();
    start();
    while (reached <= DaliController::addressingTotal - 1) {
        turnEventLoop();
        if (watchdog.elapsed() > addressingWatchdogMilliseconds || !m_deviceReady) {
            m_controller->abortOperation();
            break;
        }
    }
    disconnect(connection);
    progress.endStage();
}

void DaliDiscoveryDeviceInterface::addressBallasts(ProgressHandler& progress)
{
    runAddressing(progress, tr("Addressing ballasts on %1").arg(interfaceName()), [this] {
        m_controller->actions(Dali::FrameType::ControlGear).address->activate(QAction::Trigger);
    });
}

void DaliDiscoveryDeviceInterface::readdressAllBallasts(ProgressHandler& progress)
{
    runAddressing(progress, tr("Readdressing ballasts on %1").arg(interfaceName()), [this] {
        m_controller->actions(Dali::FrameType::ControlGear)
            .readdressAll->activate(QAction::Trigger);
    });
}

void DaliDiscoveryDeviceInterface::resolveClash(uint address, ProgressHandler& progress)
{
    runAddressing(progress, tr("Resolving clash at address %1").arg(address + 1),
                  [this, address] { m_controller->resolveClash(int(address)); });
}

void DaliDiscoveryDeviceInterface::moveBallast(uint from, uint to)
{
    settle();
    if (m_controller)
        m_controller->moveBallast(int(from), int(to));
}
