// What the configure-remote-device helper follows: one remote device of the project and the
// physical device it names, watched by two editors on the same key, one holding the pending
// network settings and one the pending display settings. A device assigned by serial is
// followed from the start; for one identified by its number the user picks the physical
// device, whose serial setSerialNumber hands over. The project is never changed.
#pragma once

#include "model/node_key.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

class NodeController;
class NodeEditor;
class RemoteDevice;
class RemoteDeviceEditor;

class ConfigureRemoteDeviceHelperModel : public QObject
{
    Q_OBJECT

public:
    ConfigureRemoteDeviceHelperModel(const RemoteDevice& device, NodeController* controller);
    ~ConfigureRemoteDeviceHelperModel() override;

    NodeEditor& nodeEditor() const { return *m_nodeEditor; }
    RemoteDeviceEditor& displayEditor() const { return *m_displayEditor; }
    std::uint8_t deviceType() const { return m_type; }

    bool isAssignedBySerial() const { return m_assignedBySerial; }
    // Types 111, 112 and 113.
    bool isTouchStation() const;
    // The device-type code, then the device number: the select page's filter.
    std::array<std::uint8_t, 2> deviceKey() const { return {m_type, m_number}; }
    // Nothing for a device assigned by serial or an unchanged serial; otherwise both editors
    // follow {type, serial} and serialNumberChanged is emitted.
    void setSerialNumber(const QString& serialNumber);
    // "Configure %1": the device's name with its serial, or the type's name without a serial.
    QString helperTitle() const;

signals:
    void serialNumberChanged(QString serialNumber);

private:
    std::uint8_t m_type;
    std::uint8_t m_number;
    bool m_assignedBySerial;
    NodeEditor* m_nodeEditor;
    RemoteDeviceEditor* m_displayEditor;
};
