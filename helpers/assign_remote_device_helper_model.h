// What the assign-remote-device helper decides: which physical device (its key, followed by a
// watcher) is to be bound to one remote device of the project. Nothing reaches the project
// before commit, which pushes one "Set device serial number" step.
#pragma once

#include "model/node_key.h"

#include <QObject>

#include <cstdint>

class NodeWatcher;
class TovikAppEngine;

class AssignRemoteDeviceHelperModel : public QObject
{
    Q_OBJECT

public:
    AssignRemoteDeviceHelperModel(TovikAppEngine& engine, std::uint32_t remoteDeviceId,
                                  QObject* parent = nullptr);
    ~AssignRemoteDeviceHelperModel() override;

    TovikAppEngine& engine() const { return m_engine; }
    std::uint32_t remoteDeviceId() const { return m_remoteDeviceId; }
    // The remote device's type code; 255 when the object is missing.
    std::uint8_t deviceType() const { return m_deviceType; }
    NodeWatcher& watcher() const { return *m_watcher; }

    // {the object's type code, the serial stored in the object}.
    NodeKey currentNodeKey() const;
    // The watched device's serial differs from the stored one.
    bool isModified() const;
    // Pushes the serial of the watched device; whether it was pushed.
    bool commit();

public slots:
    void setNodeKey(const NodeKey& key);

private:
    QString storedSerial() const;

    TovikAppEngine& m_engine;
    std::uint32_t m_remoteDeviceId;
    std::uint8_t m_deviceType = 255;
    NodeWatcher* m_watcher;
};
