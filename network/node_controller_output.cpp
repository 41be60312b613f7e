// The node controller as the receiver of live output: universe frames posted by the output
// drivers go to their controller as LIVE_OUTPUT, DALI commands are queued per controller
// interface and paced by the time the interface needs for them; and the identify beacon of the
// selected node and the RDM requests of the RDM discovery.
#include "network/node_controller.h"

#include "appengine/usage_tracker.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "model/controller.h"
#include "model/remote_device.h"
#include "network/message/output_payloads.h"
#include "network/message/session_payloads.h"
#include "network/node_entry.h"
#include "network/node_reach.h"
#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "protocols/dali_live_commands.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr std::uint32_t controllerArray = 19;
constexpr std::uint32_t remoteDeviceArray = 20;
constexpr std::uint8_t daliCommandKind = 5;
constexpr std::uint8_t daliQueuedKind = 6;

using DaliRecord = std::array<char, NetMessage::DALI_RECORD_SIZE>;

void writeQueuedRecord(DaliRecord& record, int addressKind, std::uint8_t address,
                       std::uint8_t command, std::uint8_t value,
                       const std::array<std::uint8_t, 8>& data, std::uint32_t interfaceIndex)
{
    record[0] = char(daliQueuedKind);
    record[1] = char(addressKind);
    record[2] = char(address);
    record[3] = char(command);
    record[4] = char(value);
    std::copy(data.begin(), data.end(), record.begin() + 5);
    record[13] = char(interfaceIndex);
}

} // namespace

bool NodeController::event(QEvent* event)
{
    if (event->type() == OutputLive::DmxOutputEvent::type()) {
        handleDmxEvent(*event);
        return true;
    }
    if (event->type() == OutputLive::DaliOutputEvent::type()) {
        handleDaliEvent(*event);
        return true;
    }
    return QObject::event(event);
}

void NodeController::handleDmxEvent(const QEvent& event)
{
    const auto& output = static_cast<const OutputLive::DmxOutputEvent&>(event);
    const auto controller = Archive::ConstObjectPtr<Controller>::find(output.controllerId());
    if (!controller)
        return;
    sendLiveFrame(NodeKey(controller->kind(), controller->serialNumber(0)),
                  reinterpret_cast<const char*>(output.frame().bytes().data()));
}

bool NodeController::sendLiveFrame(const NodeKey& key, const char* frame)
{
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isReachable(node->record))
        return false;
    NetMessage::Buffer buffer;
    return node->send(buffer,
                      NetMessage::buildLiveOutput(buffer, Archive::Database::uuid(0), frame));
}

void NodeController::stopLiveOutput()
{
    NetMessage::Buffer buffer;
    const int length = NetMessage::buildLiveOutputEnd(buffer, Archive::Database::uuid(0));
    for (const TableRow& row : m_table.get<ByKey>()) {
        if (NodeReach::isReachable(row.entry->record))
            row.entry->send(buffer, length);
    }
    QCoreApplication::removePostedEvents(this, OutputLive::DmxOutputEvent::type());
    QCoreApplication::removePostedEvents(this, OutputLive::DaliOutputEvent::type());
}

void NodeController::setIdentify(bool on)
{
    if (m_selected.isEmpty())
        return;
    setIdentifyNode(on ? m_selected : NodeKey());
}

void NodeController::setIdentifyNode(const NodeKey& key)
{
    if (key == m_identify)
        return;
    if (NodeEntry* lit = entry(m_identify)) {
        if ((lit->record.flags & NodeInfo::Connected) &&
            !(lit->record.flags & NodeInfo::WrongNetwork)) {
            NetMessage::Buffer buffer;
            lit->send(buffer, NetMessage::buildIdentify(buffer, false));
        } else {
            // Not connected yet: the beacon it would switch on once connected is dropped.
            lit->setIdentify(false);
        }
    }
    m_identify = key;
    if (NodeEntry* next = key.isEmpty() ? nullptr : entry(key))
        next->setIdentify(true);
}

DaliTarget NodeController::daliTargetForInterface(std::uint32_t ownerKind, std::uint32_t ownerId)
{
    DaliTarget target;
    if (ownerKind == remoteDeviceArray) {
        const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(ownerId);
        if (!device)
            return target;
        const auto controller = Archive::ConstObjectPtr<Controller>::find(device->controllerId());
        if (!controller || controller->serialNumber(0).isEmpty())
            return target;
        if (device->deviceNumber() > RemoteDevice::maxDeviceNumberForType(device->deviceType()) &&
            device->serialNumber(0).isEmpty())
            return target;
        target.key = NodeKey(controller->kind(), controller->serialNumber(0));
        target.port = {device->deviceType(), device->deviceNumber()};
    } else if (ownerKind == controllerArray) {
        const auto controller = Archive::ConstObjectPtr<Controller>::find(ownerId);
        if (!controller || controller->serialNumber(0).isEmpty())
            return target;
        target.key = NodeKey(controller->kind(), controller->serialNumber(0));
        if (controller->kind() == 3)
            target.port = {108, 0};
        else if (controller->kind() == 7)
            target.port = {100, 1};
    }
    return target;
}

void NodeController::handleDaliEvent(const QEvent& event)
{
    const auto& output = static_cast<const OutputLive::DaliOutputEvent&>(event);
    const int addressKind = output.addressKind();
    if (addressKind == 0)
        return;
    const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(output.interfaceId());
    const DaliTarget target = daliTargetForInterface(owner.ownerKind, owner.ownerId);
    if (!target.isValid())
        return;
    const auto& bytes = output.command().bytes();
    std::array<std::uint8_t, 8> data{};
    std::copy(bytes.begin() + 5, bytes.end(), data.begin());
    queueDaliCommand(target.key, target.port, owner.lineIndex, output.command().kind(), addressKind,
                     output.addressNumber(), data, daliLevelCode(output.command().timing(), false));
}

void NodeController::queueDaliCommand(const NodeKey& key, DaliPort port,
                                      std::uint32_t interfaceIndex, std::uint8_t command,
                                      int addressKind, std::uint8_t address,
                                      const std::array<std::uint8_t, 8>& data, std::uint8_t value)
{
    DaliQueue& queue = m_daliQueues[DaliQueueKey(key, port[0], port[1], interfaceIndex)];
    queue.pending[std::make_tuple(addressKind, address, command)] = DaliPending{value, data};
    if (!queue.timer) {
        queue.timer = new QTimer(this);
        queue.timer->setSingleShot(true);
        connect(queue.timer, &QTimer::timeout, this, &NodeController::flushDaliQueues);
    }
    flushDaliQueues();
}

void NodeController::flushDaliQueues()
{
    for (auto queue = m_daliQueues.begin(); queue != m_daliQueues.end();) {
        DaliQueue& current = queue->second;
        if (current.timer->isActive()) {
            ++queue;
            continue;
        }
        if (current.pending.empty()) {
            current.timer->deleteLater();
            queue = m_daliQueues.erase(queue);
            continue;
        }
        const auto& [key, portType, portIndex, interfaceIndex] = queue->first;
        NodeEntry* node = entry(key);
        int duration = 0;
        for (const auto& [address, pending] : current.pending) {
            const auto& [addressKind, number, command] = address;
            duration += daliCommandDuration(command);
            if (!node)
                continue;
            DaliRecord record{};
            writeQueuedRecord(record, addressKind, number, command, pending.value, pending.data,
                              interfaceIndex);
            NetMessage::Buffer buffer;
            node->send(buffer, NetMessage::buildDali(buffer, {portType, portIndex}, record.data()));
        }
        current.pending.clear();
        current.timer->start(duration);
        ++queue;
    }
}

void NodeController::clearDaliQueue(const NodeKey& key, DaliPort port, std::uint32_t interfaceIndex)
{
    const auto found = m_daliQueues.find(DaliQueueKey(key, port[0], port[1], interfaceIndex));
    if (found == m_daliQueues.end())
        return;
    found->second.timer->deleteLater();
    m_daliQueues.erase(found);
}

bool NodeController::sendDaliCommand(const NodeKey& key, DaliPort port, std::uint8_t first,
                                     const Dali::BackwardsMessage& address, std::uint8_t second)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    DaliRecord record{};
    record[0] = char(daliCommandKind);
    const std::uint32_t word = Dali::encodeMessageWord(address);
    for (int i = 0; i < 4; ++i)
        record[1 + i] = char(word >> (24 - 8 * i));
    record[5] = char(first);
    record[6] = char(second);
    NetMessage::Buffer buffer;
    return node->send(buffer, NetMessage::buildDali(buffer, {port[0], port[1]}, record.data()));
}

bool NodeController::sendDaliRecord(const NodeKey& key, DaliPort port, int addressKind,
                                    std::uint8_t address, std::uint8_t command, std::uint8_t value,
                                    const std::array<std::uint8_t, 8>& data)
{
    NodeEntry* node = entry(key);
    if (!node)
        return false;
    DaliRecord record{};
    writeQueuedRecord(record, addressKind, address, command, value, data, 0);
    NetMessage::Buffer buffer;
    return node->send(buffer, NetMessage::buildDali(buffer, {port[0], port[1]}, record.data()));
}

bool NodeController::setRdmDiscovery(const NodeKey& key, const Rdm::UniverseKey& universe, bool on)
{
    NodeEntry* node = entry(key);
    NetMessage::Buffer buffer;
    return node && node->send(buffer, NetMessage::buildRdmDiscovery(buffer, universe, on));
}

bool NodeController::setRdmIdentify(const NodeKey& key, const Rdm::UniverseKey& universe,
                                    const Rdm::DeviceId& device, bool on)
{
    NodeEntry* node = entry(key);
    NetMessage::Buffer buffer;
    return node && node->send(buffer, NetMessage::buildRdmIdentify(buffer, universe, device, on));
}

bool NodeController::setRdmStartAddress(const NodeKey& key, const Rdm::UniverseKey& universe,
                                        const Rdm::DeviceId& device, std::uint16_t address)
{
    NodeEntry* node = entry(key);
    NetMessage::Buffer buffer;
    return node &&
           node->send(buffer, NetMessage::buildRdmStartAddress(buffer, universe, device, address));
}

bool NodeController::setRdmPersonality(const NodeKey& key, const Rdm::UniverseKey& universe,
                                       const Rdm::DeviceId& device, std::uint16_t personality)
{
    NodeEntry* node = entry(key);
    NetMessage::Buffer buffer;
    return node && node->send(buffer, NetMessage::buildRdmPersonality(buffer, universe, device,
                                                                      personality));
}
