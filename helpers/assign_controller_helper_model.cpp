#include "helpers/assign_controller_helper_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"

#include "commands/assign_device_to_controller_command.h"
#include "commands/operations/remote_site_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "output/patch_usage_calculator.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"

AssignControllerHelperModel::AssignControllerHelperModel(TovikAppEngine& engine, QObject* parent)
    : QObject(parent), m_engine(engine), m_watcher(new NodeEditor(engineNodeController(engine))),
      m_unpatchUniverses(universeCapacity)
{
    m_watcher->setParent(this);
    m_watcher->setNodeKey(NodeKey(controllerDeviceType, storedSerial()));
    if (const CloudFacadeAccess* cloud = CloudFacadeAccess::of(engine))
        m_cloudConnection = cloud->connection();
    m_patchCapacity = capacityFromRecord();
    m_originalChannelCount = UsageTracker::getControllerPatchUsage(0);
    m_channelCount = m_originalChannelCount;
}

AssignControllerHelperModel::~AssignControllerHelperModel() = default;

QString AssignControllerHelperModel::storedSerial()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    return controller ? controller->serialNumber(0) : QString();
}

std::int32_t AssignControllerHelperModel::capacityFromRecord() const
{
    const NodeController* nodes = engineNodeController(m_engine);
    if (!nodes)
        return 0;
    const NodeInfo record = nodes->getNodeInfo(m_watcher->nodeKey());
    if (record.reachAddress.ip().isNull() && record.remoteDeviceId.isNull())
        return 0;
    return std::int32_t(std::min<std::uint32_t>(record.patchCapacity, INT32_MAX));
}

void AssignControllerHelperModel::setNodeKey(const NodeKey& key)
{
    m_watcher->setNodeKey(key);
    m_patchCapacity = capacityFromRecord();
    m_unpatchUniverses.reset();
    m_channelCount = m_originalChannelCount;
    emit excessChannelCountChanged();
}

bool AssignControllerHelperModel::hasNodeKey() const
{
    return !m_watcher->nodeKey().serial.isEmpty();
}

bool AssignControllerHelperModel::isModified() const
{
    return m_cloudConnectionCommitted || m_watcher->nodeKey().serial != storedSerial();
}

bool AssignControllerHelperModel::canAssign() const
{
    const NodeKey& key = m_watcher->nodeKey();
    if ((key.deviceType == 0 && key.serial.isEmpty()) || m_patchCapacity == 0)
        return false;
    if (m_watcher->isLocal() && (!m_watcher->isUsable() || !m_watcher->isOnCorrectNetwork() ||
                                 !m_watcher->hasMatchingFirmware()))
        return false;
    return m_channelCount <= m_patchCapacity;
}

bool AssignControllerHelperModel::hasExcessChannels() const
{
    return m_channelCount > m_patchCapacity;
}

std::int32_t AssignControllerHelperModel::excessChannelCount() const
{
    return std::max<std::int32_t>(0, m_channelCount - m_patchCapacity);
}

bool AssignControllerHelperModel::isUniverseUnpatched(unsigned universeId) const
{
    return Zelkor::testBit(m_unpatchUniverses, universeId);
}

void AssignControllerHelperModel::setUnpatchUniverse(unsigned universeId, bool unpatch)
{
    if (universeId >= universeCapacity)
        return;
    if (unpatch)
        Zelkor::setBit(m_unpatchUniverses, universeId, false);
    else
        Zelkor::clearBit(m_unpatchUniverses, universeId);
    recount();
    emit excessChannelCountChanged();
}

void AssignControllerHelperModel::recount()
{
    if (m_unpatchUniverses.none()) {
        m_channelCount = m_originalChannelCount;
        return;
    }
    PatchUsageCalculator::Options options;
    const bitvector unpatched = m_unpatchUniverses;
    options.universeFilter = [unpatched](Archive::ObjectId universe) {
        return !Zelkor::testBit(unpatched, universe);
    };
    const PatchUsageCalculator calculator(0, &options);
    m_channelCount = std::int32_t(calculator.total);
}

void AssignControllerHelperModel::commitCloudConnection(
    const std::shared_ptr<CloudConnection>& connection)
{
    m_cloudConnection = connection;
    m_cloudConnectionCommitted = true;
    Archive::runInTransaction([&connection] { TovikOperations::setCloudConnection(connection); });
    emit cloudConnectionChanged(connection);
}

bool AssignControllerHelperModel::commit()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (undo) {
        auto command = std::make_unique<AssignDeviceToControllerCommand>(
            m_watcher->nodeKey().serial, m_patchCapacity, m_unpatchUniverses, m_engine);
        if (undo->push(command))
            return true;
    }
    return m_cloudConnectionCommitted;
}
