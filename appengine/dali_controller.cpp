#include "appengine/dali_controller.h"
#include "appengine/dali_controller_detail.h"

#include "appengine/node_controller_access.h"
#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/remote_device.h"
#include "model/universe.h"
#include "output/live_output_node_access.h"
#include "output/patch_cache.h"
#include "protocols/dali/dali_edali.h"
#include "protocols/dali/dali_part102.h"
#include "protocols/dali_command_options.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/bound_member_func.h"

#include <QAction>
#include <QTimer>

namespace {

using namespace DaliControllerDetail;

constexpr std::uint32_t controllerOwner = 19;
constexpr std::uint32_t remoteDeviceOwner = 20;
constexpr std::uint8_t ownDevice = 100;
constexpr std::uint8_t fullLevel = 254;
constexpr int shortAddressKind = 1;

// The eDALI sensor classes and their luminance reports; the part 103 quiescent mode.
constexpr std::uint8_t lightSensorClass = 3;
constexpr std::uint8_t motionSensorClass = 4;
constexpr std::uint8_t reportsDisabled = 118;
constexpr std::uint8_t reportsEnabled = 117;
constexpr std::uint8_t startQuiescentMode = 0x1D;
constexpr std::uint8_t stopQuiescentMode = 0x1E;
// ENABLE DEVICE TYPE 1 (emergency lighting, IEC 62386-202), then its START IDENTIFICATION.
constexpr std::uint16_t enableDeviceType = 272;
constexpr std::uint8_t emergencyDeviceType = 1;
constexpr std::uint16_t startIdentification = 240;
// QUERY RANDOM ADDRESS (H), (M), (L) of both parts.
constexpr std::uint16_t queryRandomAddressHigh = 194;
constexpr std::uint8_t queryDeviceRandomAddressHigh = 0x39;

} // namespace

DaliController::DaliController(NodeControllerAccess* nodes, LiveOutputNodeAccess* live,
                               PatchCache* patchCache, QObject* parent)
    : QObject(parent), m_nodes(nodes), m_live(live), m_patchCache(patchCache)
{
    qRegisterMetaType<DaliControllerOnlineState>();
    qRegisterMetaType<Dali::FrameType>();
    qRegisterMetaType<DaliGroupMembershipMap>("std::map<uint,DaliGroupMembership>");
    qRegisterMetaType<DaliInstanceResults>("std::map<Dali::Part103::Address,DaliDeviceInstances>");
    buildActions();
    m_stepTimer = new QTimer(this);
    m_stepTimer->setSingleShot(true);
    m_identifyTimer = new QTimer(this);
    connect(m_identifyTimer, &QTimer::timeout, this, &DaliController::sendIdentification);
    if (m_nodes) {
        connect(m_nodes, &NodeControllerAccess::nodeFound, this, &DaliController::onNodeEvent);
        connect(m_nodes, &NodeControllerAccess::nodeLost, this, &DaliController::onNodeEvent);
        connect(m_nodes, &NodeControllerAccess::nodeConfigChanged, this,
                &DaliController::onNodeEvent);
        connect(m_nodes, &NodeControllerAccess::nodeAuthenticated, this,
                &DaliController::onNodeEvent);
        connect(m_nodes, &NodeControllerAccess::nodeUnauthenticated, this,
                &DaliController::onNodeEvent);
        m_nodes->setDaliBackwardsReceiver(
            Zelkor::Detail::BindFront(this, &DaliController::onBackwardFrame));
    }
    if (m_patchCache)
        connect(m_patchCache, &PatchCache::patchChanged, this,
                [this](const std::set<Archive::ObjectId>& universeIds,
                       const std::set<Archive::ObjectId>&) { onPatchChanged(universeIds); });
    m_operation = Operation::Idle;
    updateActions();
}

// The node controller outlives no engine member it serves, but a receiver bound to this object
// must not be called once it is gone.
DaliController::~DaliController()
{
    if (m_nodes)
        m_nodes->setDaliBackwardsReceiver(NodeControllerAccess::DaliBackwardsReceiver());
}

// ---- Actions ----

QAction* DaliController::addAction(const QString& text, Dali::FrameType frameType,
                                   QAction* DaliActionSet::*slot, void (DaliController::*handler)())
{
    auto* action = new QAction(text, this);
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, handler);
    m_actions[frameType].*slot = action;
    return action;
}

QAction* DaliController::addToggle(const QString& text, QAction* DaliActionSet::*slot,
                                   void (DaliController::*handler)(bool))
{
    auto* action = new QAction(text, this);
    action->setEnabled(false);
    action->setCheckable(true);
    connect(action, &QAction::toggled, this, handler);
    m_actions[Dali::FrameType::ControlGear].*slot = action;
    return action;
}

void DaliController::buildActions()
{
    using F = Dali::FrameType;
    const F gear = F::ControlGear;
    const F device = F::ControlDevice;
    addAction(tr("Find Addressed Ballasts"), gear, &DaliActionSet::findAddressed,
              &DaliController::queryAddressed);
    addAction(tr("Find Addressed Controls"), device, &DaliActionSet::findAddressed,
              &DaliController::queryAddressed);
    addAction(tr("Address Ballasts"), gear, &DaliActionSet::address,
              &DaliController::discoverUnaddressed);
    addAction(tr("Address Controls"), device, &DaliActionSet::address,
              &DaliController::discoverUnaddressed);
    addAction(tr("Readdress All Ballasts"), gear, &DaliActionSet::readdressAll,
              &DaliController::readdressAll);
    addAction(tr("Readdress All Controls"), device, &DaliActionSet::readdressAll,
              &DaliController::readdressAll);
    addAction(tr("Resolve Clash"), gear, &DaliActionSet::resolveClash,
              &DaliController::resolveClashAction);
    addAction(tr("Resolve Clash"), device, &DaliActionSet::resolveClash,
              &DaliController::resolveClashAction);
    addAction(tr("Discover Groups"), gear, &DaliActionSet::discoverGroups,
              &DaliController::queryGroups);
    addAction(tr("Discover Groups"), device, &DaliActionSet::discoverGroups,
              &DaliController::queryGroups);
    addAction(tr("Query Instances"), device, &DaliActionSet::queryInstances,
              &DaliController::queryInstances);
    addToggle(tr("Highlight"), &DaliActionSet::highlight, &DaliController::toggleHighlight);
    addToggle(tr("Identify Emergency Ballasts"), &DaliActionSet::identifyEmergency,
              &DaliController::toggleIdentify);
    addAction(tr("Upload Configuration"), gear, &DaliActionSet::uploadConfiguration,
              &DaliController::uploadConfiguration);
    addAction(tr("Upload Configuration"), device, &DaliActionSet::uploadConfiguration,
              &DaliController::uploadConfiguration);
}

const DaliActionSet& DaliController::actions(Dali::FrameType frameType) const
{
    static const DaliActionSet none;
    const auto found = m_actions.find(frameType);
    return found == m_actions.end() ? none : found->second;
}

void DaliController::updateActions()
{
    const bool ready = m_operation == Operation::Idle && isOnline();
    const DaliBallastModel* model = currentModel();
    const bool clash =
        ready && model && isShortAddress(m_selectedAddress) && model->isClash(m_selectedAddress);
    for (auto& entry : m_actions) {
        DaliActionSet& set = entry.second;
        for (QAction* action : {set.address, set.findAddressed, set.highlight, set.discoverGroups,
                                set.queryInstances, set.readdressAll, set.uploadConfiguration}) {
            if (action)
                action->setEnabled(ready);
        }
        if (set.resolveClash)
            set.resolveClash->setEnabled(clash);
        if (set.identifyEmergency) {
            set.identifyEmergency->setEnabled(ready);
            if (!ready)
                set.identifyEmergency->setChecked(false);
        }
    }
}

Dali::FrameType DaliController::senderFrameType(const char* slotName, QAction* DaliActionSet::*slot,
                                                bool controlDevicesOnly) const
{
    const QObject* action = sender();
    if (!controlDevicesOnly && action && action == actions(Dali::FrameType::ControlGear).*slot)
        return Dali::FrameType::ControlGear;
    if (action && action == actions(Dali::FrameType::ControlDevice).*slot)
        return Dali::FrameType::ControlDevice;
    reportAssertionFailure(std::string("Unexpected sender to ") + slotName + "()", __LINE__,
                           sourceName);
}

// ---- Binding ----

void DaliController::setInterface(Archive::ObjectId interfaceId)
{
    if (interfaceId == m_interfaceId)
        return;
    m_interfaceId = interfaceId;
    if (interfaceId != Archive::INVALID_OBJECT) {
        ModelPair& models = m_models[interfaceId];
        if (!models.first) {
            models.first = std::make_unique<DaliBallastModel>();
            models.second = std::make_unique<DaliBallastModel>();
        }
        refreshNodeBinding();
    } else if (m_onlineState != DaliControllerOnlineState::NoInterface) {
        storeOnlineState(DaliControllerOnlineState::NoInterface);
    }
    m_selectedAddress = -1;
    updateActions();
    emit interfaceChanged(interfaceId);
}

void DaliController::clearInterface()
{
    if (m_interfaceId != Archive::INVALID_OBJECT) {
        m_interfaceId = Archive::INVALID_OBJECT;
        if (m_onlineState != DaliControllerOnlineState::NoInterface)
            storeOnlineState(DaliControllerOnlineState::NoInterface);
        m_selectedAddress = -1;
        updateActions();
        emit interfaceChanged(Archive::INVALID_OBJECT);
    }
    // Answers still on their way belong to a project that is gone.
    m_pending.clear();
    m_models.clear();
}

void DaliController::setMode(Dali::FrameType mode)
{
    m_mode = mode;
    emit modeChanged(mode);
}

DaliBallastModel* DaliController::ballastModel(Archive::ObjectId interfaceId) const
{
    const auto found = m_models.find(interfaceId);
    if (found == m_models.end())
        return nullptr;
    if (m_mode == Dali::FrameType::ControlGear)
        return found->second.first.get();
    if (m_mode == Dali::FrameType::ControlDevice)
        return found->second.second.get();
    return nullptr;
}

void DaliController::refreshNodeBinding()
{
    const Archive::ObjectId oldController = m_controllerId;
    const auto oldOwner = m_owner;
    const std::uint32_t oldLine = m_daliLine;
    const NodeKey oldKey = m_nodeKey;
    const auto oldRoute = m_route;

    m_controllerId = Archive::INVALID_OBJECT;
    m_owner = {Archive::INVALID_OBJECT, Archive::INVALID_OBJECT};
    m_daliLine = Archive::INVALID_OBJECT;
    m_nodeKey = NodeKey();
    m_route = {255, 0};
    if (m_interfaceId != Archive::INVALID_OBJECT) {
        const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(m_interfaceId);
        m_owner = {owner.ownerKind, owner.ownerId};
        m_daliLine = owner.lineIndex;
        if (owner.ownerKind == controllerOwner) {
            m_controllerId = owner.ownerId;
        } else if (owner.ownerKind == remoteDeviceOwner) {
            if (const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(owner.ownerId))
                m_controllerId = device->controllerId();
        }
        if (m_nodes) {
            const DaliTarget target =
                m_nodes->daliTargetForInterface(owner.ownerKind, owner.ownerId);
            m_nodeKey = target.key;
            m_route = target.port;
        }
    }
    if (m_nodeKey != oldKey || m_route != oldRoute) {
        m_nodeFlags = NodeFlags();
        m_onlineState = DaliControllerOnlineState::Unknown;
    }
    if (m_controllerId != oldController || m_owner != oldOwner || m_daliLine != oldLine ||
        m_nodeKey != oldKey || m_route != oldRoute)
        m_nodeFlags = readNodeFlags();
    const DaliControllerOnlineState state = computeOnlineState();
    if (state != m_onlineState)
        storeOnlineState(state);
}

DaliController::NodeFlags DaliController::readNodeFlags() const
{
    NodeFlags flags;
    if (!m_nodes || m_nodeKey.isEmpty())
        return flags;
    flags.known = m_nodes->hasNode(m_nodeKey);
    if (!flags.known)
        return flags;
    flags.authenticated = m_nodes->isAuthenticated(m_nodeKey);
    flags.routePresent =
        m_route[0] == ownDevice || m_nodes->hasAttachedDevice(m_nodeKey, m_route[0], m_route[1]);
    return flags;
}

DaliControllerOnlineState DaliController::computeOnlineState() const
{
    using S = DaliControllerOnlineState;
    if (m_interfaceId == Archive::INVALID_OBJECT)
        return S::NoInterface;
    if (m_controllerId == Archive::INVALID_OBJECT)
        return S::NoController;
    if (m_nodeKey.isEmpty())
        return S::NoDevice;
    if (!m_nodeFlags.known)
        return S::DeviceNotFound;
    if (!m_nodeFlags.authenticated)
        return S::NotAuthenticated;
    if (!m_nodeFlags.routePresent)
        return S::InterfaceUnavailable;
    return S::Online;
}

void DaliController::storeOnlineState(DaliControllerOnlineState state)
{
    m_onlineState = state;
    emit onlineStateChanged(state);
    updateActions();
}

void DaliController::onNodeEvent()
{
    if (m_nodeKey.isEmpty())
        return;
    const NodeFlags flags = readNodeFlags();
    if (!(flags != m_nodeFlags))
        return;
    m_nodeFlags = flags;
    const DaliControllerOnlineState state = computeOnlineState();
    if (state != m_onlineState)
        storeOnlineState(state);
}

void DaliController::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    if (m_controllerId != Archive::INVALID_OBJECT && signal.objectId == m_controllerId)
        refreshNodeBinding();
}

void DaliController::onRemoteDevicesChanged(const Archive::ArrayChange<RemoteDevice>& change)
{
    const auto concerns = [this](const Archive::ConstObjectPtr<RemoteDevice>& device) {
        if (!device)
            return false;
        if (device->deviceType() == m_route[0] && device->deviceNumber() == m_route[1])
            return true;
        for (std::size_t i = 0; i < device->daliInterfaceCount(); ++i) {
            if (m_interfaceId != Archive::INVALID_OBJECT &&
                device->daliInterfaceId(std::uint32_t(i)) == m_interfaceId)
                return true;
        }
        return false;
    };
    bool refresh = false;
    for (const auto& device : change.added)
        refresh = refresh || concerns(device);
    for (const auto& device : change.removed)
        refresh = refresh || concerns(device);
    for (const auto& pair : change.changed)
        refresh = refresh || concerns(pair.first) || concerns(pair.second);
    if (refresh)
        refreshNodeBinding();
}

void DaliController::onPatchChanged(const std::set<Archive::ObjectId>& universeIds)
{
    for (const Archive::ObjectId id : universeIds) {
        const auto universe = Archive::ConstObjectPtr<Universe>::find(id);
        if (universe && universe->address().type() == OutputDriverType::Dali)
            m_changedInterfaces.insert(universe->address().value());
    }
}

// ---- Action slots ----

void DaliController::queryAddressed()
{
    const Dali::FrameType set = senderFrameType("queryAddressed", &DaliActionSet::findAddressed);
    if (!isOnline() || !currentModel())
        return;
    const bool gear = set == Dali::FrameType::ControlGear;
    emit progressText(gear ? tr("Finding addressed ballasts...")
                           : tr("Finding addressed control devices..."));
    setOperation(gear ? Operation::FindAddressedBallasts : Operation::FindAddressedControls);
}

void DaliController::discoverUnaddressed()
{
    const Dali::FrameType set = senderFrameType("discoverUnaddressed", &DaliActionSet::address);
    DaliBallastModel* model = currentModel();
    if (!isOnline() || !model || m_operation != Operation::Idle)
        return;
    const int free = model->firstFree();
    if (free < 0) {
        emit progress(addressingTotal, addressingTotal);
        return;
    }
    m_target = std::uint32_t(free);
    const bool gear = set == Dali::FrameType::ControlGear;
    emit progressText(gear ? tr("Addressing ballasts...") : tr("Addressing control devices..."));
    startAddressing(0, 255);
    setOperation(gear ? Operation::AddressBallasts : Operation::AddressControls);
}

void DaliController::readdressAll()
{
    const Dali::FrameType set = senderFrameType("readdressAll", &DaliActionSet::readdressAll);
    DaliBallastModel* model = currentModel();
    if (!isOnline() || !model || m_operation != Operation::Idle)
        return;
    m_target = 0;
    model->reset();
    const bool gear = set == Dali::FrameType::ControlGear;
    emit progressText(gear ? tr("Readdressing all ballasts...")
                           : tr("Readdressing all control devices..."));
    startAddressing(3, 0);
    setOperation(gear ? Operation::AddressBallasts : Operation::AddressControls);
}

void DaliController::resolveClashAction()
{
    resolveClash(m_selectedAddress);
}

void DaliController::queryGroups()
{
    const Dali::FrameType set = senderFrameType("queryGroups", &DaliActionSet::discoverGroups);
    if (!isOnline() || !currentModel() || m_operation != Operation::Idle)
        return;
    emit progressText(tr("Querying group membership..."));
    setOperation(set == Dali::FrameType::ControlGear ? Operation::DiscoverBallastGroups
                                                     : Operation::DiscoverControlGroups);
}

void DaliController::queryInstances()
{
    senderFrameType("queryInstances", &DaliActionSet::queryInstances, true);
    if (!isOnline() || m_operation != Operation::Idle)
        return;
    emit progressText(tr("Querying instances..."));
    setOperation(Operation::QueryInstances);
}

void DaliController::uploadConfiguration()
{
    if (m_interfaceId != Archive::INVALID_OBJECT)
        configureAllOnInterface(m_interfaceId);
}

void DaliController::toggleHighlight(bool on)
{
    if (on == m_highlightOn)
        return;
    m_highlightOn = on;
    if (on) {
        if (m_selectedAddress != -1) {
            m_highlightedAddress = m_selectedAddress;
            requestLevel(m_highlightedAddress, fullLevel);
        }
    } else if (m_highlightedAddress != -1) {
        requestLevel(m_highlightedAddress, 0);
        m_highlightedAddress = -1;
    }
}

void DaliController::toggleIdentify(bool on)
{
    // Identification runs only while the bus is reachable and idle: an activation of the
    // disabled action is taken back before anything is sent.
    if (on && !(m_operation == Operation::Idle && isOnline())) {
        actions(Dali::FrameType::ControlGear).identifyEmergency->setChecked(false);
        return;
    }
    if (on) {
        sendIdentification();
        m_identifyTimer->start(identifyMilliseconds);
    } else {
        m_identifyTimer->stop();
    }
}

void DaliController::setSelectedAddress(int address)
{
    DaliBallastModel* model = currentModel();
    if (!model || address == m_selectedAddress)
        return;
    if (m_highlightOn && m_highlightedAddress != -1) {
        requestLevel(m_highlightedAddress, 0);
        m_highlightedAddress = -1;
    }
    m_selectedAddress = address;
    if (m_highlightOn && isShortAddress(address) && model->isPresent(address)) {
        m_highlightedAddress = address;
        requestLevel(address, fullLevel);
    }
    updateActions();
}

void DaliController::requestLevel(int address, std::uint8_t level)
{
    if (!m_live || !isShortAddress(address))
        return;
    const std::uint16_t lineKey = std::uint16_t(m_route[0] | (m_route[1] << 8));
    m_live->addPendingRequest(m_nodeKey, lineKey, int(m_daliLine), 0, shortAddressKind,
                              std::uint8_t(address), QByteArray(1, char(level)),
                              daliCommandOptions(0, true));
}

// ---- Operations and frames ----

void DaliController::setOperation(Operation operation)
{
    if (operation == m_operation) {
        updateActions();
        return;
    }
    const Operation previous = m_operation;
    m_operation = operation;
    if (previous == Operation::Idle)
        sendStartFrames();
    switch (operation) {
    case Operation::Idle:
        sendEndFrames();
        break;
    case Operation::FindAddressedBallasts:
    case Operation::FindAddressedControls:
        startAddressQuery();
        break;
    case Operation::AddressBallasts:
    case Operation::AddressControls:
        runAddressing();
        break;
    case Operation::ConfigureBallasts:
    case Operation::ConfigureControls:
        startConfiguration();
        break;
    case Operation::DiscoverBallastGroups:
    case Operation::DiscoverControlGroups:
        startGroupQuery();
        break;
    case Operation::QueryInstances:
        startInstanceQuery();
        break;
    }
    updateActions();
}

// A control-device upload and the instance query run to their end.
void DaliController::abortOperation()
{
    switch (m_operation) {
    case Operation::FindAddressedBallasts:
    case Operation::FindAddressedControls:
        finishAddressQuery();
        break;
    case Operation::AddressBallasts:
    case Operation::AddressControls:
        finishAddressing();
        break;
    case Operation::ConfigureBallasts:
        finishConfiguration();
        break;
    case Operation::DiscoverBallastGroups:
    case Operation::DiscoverControlGroups:
        finishGroupQuery();
        break;
    default:
        break;
    }
}

void DaliController::sendTwice(const Dali::BackwardsMessage& frame)
{
    sendFrame(frame, false);
    sendFrame(frame, false);
}

// The sensors stop reporting and the control devices keep quiet while an operation runs.
void DaliController::sendStartFrames()
{
    sendTwice(Dali::Edali::frame(lightSensorClass, gearBroadcast(), reportsDisabled));
    sendTwice(Dali::Edali::frame(motionSensorClass, gearBroadcast(), reportsDisabled));
    sendTwice(Dali::Part103::instanceFrame(deviceBroadcast(), startQuiescentMode, deviceItself()));
}

void DaliController::sendEndFrames()
{
    sendTwice(Dali::Edali::frame(lightSensorClass, gearBroadcast(), reportsEnabled));
    sendTwice(Dali::Edali::frame(motionSensorClass, gearBroadcast(), reportsEnabled));
    sendTwice(Dali::Part103::instanceFrame(deviceBroadcast(), stopQuiescentMode, deviceItself()));
}

void DaliController::sendIdentification()
{
    sendFrame(Dali::Part102::frame(gearBroadcast(), enableDeviceType, emergencyDeviceType), false);
    sendTwice(Dali::Part102::frame(gearBroadcast(), startIdentification));
}

// Only a frame handed to a session is awaited.
void DaliController::sendFrame(const Dali::BackwardsMessage& frame, bool advances)
{
    if (!m_live)
        return;
    if (m_live->sendDaliCommand(m_nodeKey, m_route, std::uint8_t(m_daliLine), frame, 0))
        m_pending.push_back(PendingFrame{frame.data, advances});
}

// Answers come in sending order: one that is not the oldest pending frame's is a stray.
void DaliController::onBackwardFrame(const Dali::BackwardFrame& frame)
{
    if (m_pending.empty() || frame.frame.data != m_pending.front().data)
        return;
    const bool advances = m_pending.front().advances;
    m_pending.pop_front();
    if (!advances)
        return;
    m_stepTimer->stop();
    switch (m_operation) {
    case Operation::FindAddressedBallasts:
    case Operation::FindAddressedControls:
        onQueryAnswer(frame);
        break;
    case Operation::AddressBallasts:
    case Operation::AddressControls:
        onAddressingAnswer(frame);
        break;
    case Operation::ConfigureBallasts:
    case Operation::ConfigureControls:
        onConfigurationAnswer();
        break;
    case Operation::DiscoverBallastGroups:
    case Operation::DiscoverControlGroups:
        onGroupAnswer(frame);
        break;
    case Operation::QueryInstances:
        onInstanceAnswer(frame);
        break;
    default:
        break;
    }
}

void DaliController::disconnectStepTimer()
{
    disconnect(m_stepTimer, nullptr, this, nullptr);
}

// ---- Address query ----

void DaliController::startAddressQuery()
{
    m_queryKind = std::uint32_t(m_operation);
    m_queryAddress = 0;
    m_queryStep = 0;
    if (DaliBallastModel* model = currentModel())
        model->remove(-1);
    disconnectStepTimer();
    connect(m_stepTimer, &QTimer::timeout, this, &DaliController::onQueryTimeout);
    runQueryStep();
}

void DaliController::runQueryStep()
{
    m_pending.clear();
    DaliBallastModel* model = currentModel();
    if (m_queryStep == queryComplete) {
        m_queryStep = 0;
        if (model)
            model->setState(m_queryAddress, DaliBallastModel::Present);
        ++m_queryAddress;
    }
    if (m_queryAddress >= DaliBallastModel::addressCount || !model) {
        finishAddressQuery();
        return;
    }
    if (m_queryStep > 2)
        reportAssertionFailure("Unexpected query step", __LINE__, sourceName);
    emit progress(int(m_queryAddress) * 3 + int(m_queryStep), addressQueryTotal);
    const auto address = std::uint8_t(m_queryAddress);
    if (m_queryKind == std::uint32_t(Operation::FindAddressedBallasts))
        sendFrame(Dali::Part102::frame(Dali::Part102::Address(Dali::AddressType::Short, address),
                                       std::uint16_t(queryRandomAddressHigh + m_queryStep)),
                  true);
    else
        sendFrame(
            Dali::Part103::instanceFrame(Dali::Part103::Address(Dali::AddressType::Short, address),
                                         std::uint8_t(queryDeviceRandomAddressHigh + m_queryStep),
                                         Dali::Part103::InstanceSelector{wholeDevice, 0}),
            true);
    m_stepTimer->start(queryMilliseconds);
}

void DaliController::onQueryAnswer(const Dali::BackwardFrame& frame)
{
    DaliBallastModel* model = currentModel();
    if (frame.answered) {
        if (model)
            model->setRandomAddressByte(m_queryAddress, int(m_queryStep), frame.answer);
        if (m_queryStep != queryComplete && m_queryStep != queryIdle)
            m_queryStep = m_queryStep >= 2 ? queryComplete : m_queryStep + 1;
    } else {
        if (model)
            model->setState(m_queryAddress, frame.answer == collisionStatus
                                                ? DaliBallastModel::Clash
                                                : DaliBallastModel::Free);
        ++m_queryAddress;
        m_queryStep = 0;
    }
    runQueryStep();
}

void DaliController::onQueryTimeout()
{
    if (DaliBallastModel* model = currentModel())
        model->setState(m_queryAddress, DaliBallastModel::Free);
    m_queryStep = 0;
    ++m_queryAddress;
    runQueryStep();
}

void DaliController::finishAddressQuery()
{
    m_queryAddress = -1;
    m_queryStep = queryIdle;
    disconnectStepTimer();
    m_stepTimer->stop();
    emit progress(addressQueryTotal, addressQueryTotal);
    setOperation(Operation::Idle);
    updateActions();
    if (m_mode == Dali::FrameType::ControlDevice)
        actions(Dali::FrameType::ControlDevice).discoverGroups->trigger();
}
