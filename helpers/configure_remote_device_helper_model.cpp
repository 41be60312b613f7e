#include "helpers/configure_remote_device_helper_model.h"

#include "network/node_editor.h"
#include "network/remote_device_editor.h"

#include "protocols/device_types.h"

#include "model/remote_device.h"

ConfigureRemoteDeviceHelperModel::ConfigureRemoteDeviceHelperModel(const RemoteDevice& device,
                                                                   NodeController* controller)
    : m_type(device.deviceType()), m_number(device.deviceNumber()),
      m_assignedBySerial(device.usesSerialNumberAddressing()),
      m_nodeEditor(new NodeEditor(controller)), m_displayEditor(new RemoteDeviceEditor(controller))
{
    m_nodeEditor->setParent(this);
    m_displayEditor->setParent(this);
    if (m_assignedBySerial) {
        const NodeKey key(m_type, device.serialNumber(0));
        m_nodeEditor->setNodeKey(key);
        m_displayEditor->setNodeKey(key);
    }
}

ConfigureRemoteDeviceHelperModel::~ConfigureRemoteDeviceHelperModel() = default;

bool ConfigureRemoteDeviceHelperModel::isTouchStation() const
{
    return m_type >= 111 && m_type <= 113;
}

void ConfigureRemoteDeviceHelperModel::setSerialNumber(const QString& serialNumber)
{
    if (m_assignedBySerial || m_nodeEditor->nodeKey().serial == serialNumber)
        return;
    const NodeKey key(m_type, serialNumber);
    m_nodeEditor->setNodeKey(key);
    m_displayEditor->setNodeKey(key);
    emit serialNumberChanged(serialNumber);
}

QString ConfigureRemoteDeviceHelperModel::helperTitle() const
{
    const QString name = m_nodeEditor->nodeKey().serial.isEmpty()
                             ? deviceTypeName(m_type, 0, false)
                             : m_nodeEditor->displayNameWithSerial();
    return tr("Configure %1").arg(name);
}
