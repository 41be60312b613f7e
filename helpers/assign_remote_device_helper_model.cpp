#include "helpers/assign_remote_device_helper_model.h"

#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "commands/set_remote_device_serial_number_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "model/remote_device.h"

#include "archive/const_object_ptr.h"

AssignRemoteDeviceHelperModel::AssignRemoteDeviceHelperModel(TovikAppEngine& engine,
                                                             std::uint32_t remoteDeviceId,
                                                             QObject* parent)
    : QObject(parent), m_engine(engine), m_remoteDeviceId(remoteDeviceId),
      m_watcher(new NodeWatcher(engineNodeController(engine)))
{
    m_watcher->setParent(this);
    if (const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(remoteDeviceId))
        m_deviceType = device->deviceType();
    m_watcher->setNodeKey(currentNodeKey());
}

AssignRemoteDeviceHelperModel::~AssignRemoteDeviceHelperModel() = default;

QString AssignRemoteDeviceHelperModel::storedSerial() const
{
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(m_remoteDeviceId);
    return device ? device->serialNumber(0) : QString();
}

NodeKey AssignRemoteDeviceHelperModel::currentNodeKey() const
{
    return NodeKey(m_deviceType, storedSerial());
}

bool AssignRemoteDeviceHelperModel::isModified() const
{
    return m_watcher->nodeKey().serial != storedSerial();
}

bool AssignRemoteDeviceHelperModel::commit()
{
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (!undo)
        return false;
    auto command = std::make_unique<SetRemoteDeviceSerialNumberCommand>(
        m_remoteDeviceId, m_watcher->nodeKey().serial);
    return undo->push(command);
}

void AssignRemoteDeviceHelperModel::setNodeKey(const NodeKey& key)
{
    m_watcher->setNodeKey(key);
}
