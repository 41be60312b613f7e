#include "network/node_controller_service.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"
#include "model/direct_connect_addresses.h"
#include "network/discovered_kinet_power_supplies.h"
#include "network/live_output_watcher.h"
#include "network/node_beacon_service.h"
#include "network/node_controller.h"
#include "network/node_rdm_universe_comms.h"
#include "output/live_output_frame.h"
#include "protocols/dali_live_commands.h"

namespace {

constexpr int lifetimeStep = 0;
constexpr int addressesActivationStep = 11;
constexpr int addressesDeactivationStep = 24;

constexpr std::uint8_t valueFlagOption = 0x40;
constexpr std::uint8_t fadeCodeMask = 0x0F;

NodeController::DaliPort portOfLine(std::uint16_t lineKey)
{
    return {std::uint8_t(lineKey & 0xFF), std::uint8_t(lineKey >> 8)};
}

std::set<QString> usableDirectAddresses()
{
    const auto addresses =
        Archive::ConstObjectPtr<DirectConnectAddresses>::find(DirectConnectAddresses::singletonId);
    return addresses ? addresses->usableAddresses() : std::set<QString>();
}

} // namespace

NodeControllerService::NodeControllerService()
    : m_controller(new NodeController(this)),
      m_liveOutputWatcher(new LiveOutputWatcher(m_controller, this))
{
    connect(m_controller, &NodeController::nodeFound, this, &NodeControllerAccess::nodeFound);
    connect(m_controller, &NodeController::nodeLost, this, &NodeControllerAccess::nodeLost);
    connect(m_controller, &NodeController::nodeConfigChanged, this,
            &NodeControllerAccess::nodeConfigChanged);
    connect(m_controller, &NodeController::nodeConnected, this,
            &NodeControllerAccess::nodeConnected);
    connect(m_controller, &NodeController::nodeAuthenticated, this,
            &NodeControllerAccess::nodeAuthenticated);
    connect(m_controller, &NodeController::nodeUnauthenticated, this,
            &NodeControllerAccess::nodeUnauthenticated);
    // The RDM device list and discovery reach controllers through the node controller's relay.
    RdmUniverseCommsInterface::setFactory(
        [](QObject& nodes) -> std::shared_ptr<RdmUniverseCommsInterface> {
            auto* controller = qobject_cast<NodeController*>(&nodes);
            if (!controller)
                return nullptr;
            return std::make_shared<NodeRdmUniverseComms>(*controller);
        });
}

NodeControllerService::~NodeControllerService()
{
    RdmUniverseCommsInterface::setFactory({});
}

NodeInfo NodeControllerService::getNodeInfo(const NodeKey& key) const
{
    return m_controller->getNodeInfo(key);
}

bool NodeControllerService::hasNode(const NodeKey& key) const
{
    return m_controller->hasNode(key);
}

std::vector<std::pair<QString, NodeInfo>>
NodeControllerService::findNodesByType(std::uint8_t deviceType, std::uint16_t wheel) const
{
    return m_controller->findNodesByType(deviceType, std::uint8_t(wheel));
}

bool NodeControllerService::logout(const NodeKey& key)
{
    return m_controller->logout(key);
}

bool NodeControllerService::isAuthenticated(const NodeKey& key) const
{
    return m_controller->isAuthenticated(key);
}

bool NodeControllerService::hasAppliedOverrides(const NodeKey& key) const
{
    return m_controller->isMarkedNode(key);
}

QString NodeControllerService::loggedInUserName(const NodeKey& key) const
{
    return m_controller->loggedInUserName(key);
}

DaliTarget NodeControllerService::daliTargetForInterface(std::uint32_t ownerKind,
                                                         std::uint32_t ownerId) const
{
    return NodeController::daliTargetForInterface(ownerKind, ownerId);
}

bool NodeControllerService::hasAttachedDevice(const NodeKey& key, std::uint8_t type,
                                              std::uint8_t number) const
{
    return m_controller->hasAttachedDevice(key, {type, number});
}

void NodeControllerService::setDaliBackwardsReceiver(DaliBackwardsReceiver receiver)
{
    m_controller->setDaliBackwardsReceiver(std::move(receiver));
}

void NodeControllerService::sendLiveFrame(const NodeKey& node, const LiveOutputFrame& frame)
{
    m_controller->sendLiveFrame(node, reinterpret_cast<const char*>(frame.bytes().data()));
}

void NodeControllerService::stopLiveOutput(const NodeKey&)
{
    m_controller->stopLiveOutput();
}

bool NodeControllerService::sendDaliCommand(const NodeKey& node, std::array<std::uint8_t, 2> port,
                                            std::uint8_t first,
                                            const Dali::BackwardsMessage& address,
                                            std::uint8_t second)
{
    return m_controller->sendDaliCommand(node, port, first, address, second);
}

void NodeControllerService::addPendingRequest(const NodeKey& node, std::uint16_t lineKey,
                                              int lineIndex, std::uint8_t extra, int kind,
                                              std::uint8_t address, const QByteArray& data,
                                              std::uint8_t options)
{
    // The record's value byte is the fade code, as for live output; the level travels in the
    // data bytes.
    std::array<std::uint8_t, 8> bytes{};
    for (int i = 0; i < data.size() && i < int(bytes.size()); ++i)
        bytes[std::size_t(i)] = std::uint8_t(data[i]);
    const std::uint8_t fade = options & fadeCodeMask;
    m_controller->queueDaliCommand(node, portOfLine(lineKey), std::uint32_t(lineIndex), extra, kind,
                                   address, bytes,
                                   daliLevelCode(fade, (options & valueFlagOption) != 0));
}

void NodeControllerService::removePendingRequests(const NodeKey& node, std::uint16_t lineKey,
                                                  int lineIndex)
{
    m_controller->clearDaliQueue(node, portOfLine(lineKey), std::uint32_t(lineIndex));
}

void NodeControllerService::attach(int step, const EngineProjectContext&)
{
    if (step == lifetimeStep)
        m_controller->start();
    else if (step == addressesActivationStep)
        m_controller->setDirectAddresses(usableDirectAddresses());
}

void NodeControllerService::detach(int step)
{
    if (step == lifetimeStep)
        m_controller->stop();
    else if (step == addressesDeactivationStep)
        m_controller->setDirectAddresses({});
}

void NodeControllerService::onObjectChange(int, const Archive::ObjectChangeSignal& signal)
{
    if (const Archive::ConstObjectPtr<DirectConnectAddresses> addresses{signal.newVersion})
        m_controller->setDirectAddresses(addresses->usableAddresses());
}

QObject* NodeControllerService::object()
{
    return m_controller;
}

LiveOutputNodeWatch* NodeControllerService::liveOutputNodeWatch()
{
    return m_liveOutputWatcher;
}

void registerNodeControllerEngineServices()
{
    EngineServiceFactories::set(NodeControllerService::member, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<NodeControllerService>());
    });
    // The identify beacon drives the node controller's selection and identify request; the
    // engine builds member 70 after member 28.
    EngineServiceFactories::set(
        NodeBeaconService::member, [](TovikAppEngine& engine) -> std::unique_ptr<EngineService> {
            NodeController* controller = engineNodeController(engine);
            if (!controller)
                return nullptr;
            return std::make_unique<NodeBeaconService>(*controller, *controller);
        });
    // The KiNET supplies found on the network, read against the power-supply library (member
    // 5, built before it and released after it).
    EngineServiceFactories::set(DiscoveredKinetPowerSupplies::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(
            std::make_unique<DiscoveredKinetPowerSupplies>(engine.kinetPowerSupplyLibrary()));
    });
}

NodeController* engineNodeController(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<NodeControllerService>(NodeControllerService::member);
    return service ? &service->controller() : nullptr;
}
