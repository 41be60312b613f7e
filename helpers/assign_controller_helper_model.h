// What the assign-controller helper decides: which controller (its key and the patch capacity
// its record reports) is to drive the project, which universes lose their patch so that the
// project's patched channels fit that capacity, and a remote-site connection committed on the
// way. Nothing reaches the project before commit, which pushes one "Set Controller Serial
// Number" step (and commitCloudConnection, which stores the connection at once).
#pragma once

#include "model/node_key.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <cstdint>
#include <memory>

class CloudConnection;
class NodeEditor;
class TovikAppEngine;

class AssignControllerHelperModel : public QObject
{
    Q_OBJECT

public:
    // The capacity of the universe array: every universe id has a bit.
    static constexpr unsigned universeCapacity = 80;
    static constexpr std::uint8_t controllerDeviceType = 7;

    explicit AssignControllerHelperModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~AssignControllerHelperModel() override;

    TovikAppEngine& engine() const { return m_engine; }
    NodeEditor& watcher() const { return *m_watcher; }
    const std::shared_ptr<CloudConnection>& cloudConnection() const { return m_cloudConnection; }

    void setNodeKey(const NodeKey& key);
    bool hasNodeKey() const;
    bool isModified() const;
    bool canAssign() const;
    bool hasExcessChannels() const;
    std::int32_t excessChannelCount() const;
    std::int32_t patchCapacity() const { return m_patchCapacity; }
    std::int32_t channelCount() const { return m_channelCount; }
    std::int32_t originalChannelCount() const { return m_originalChannelCount; }
    const bitvector& unpatchUniverses() const { return m_unpatchUniverses; }
    bool isUniverseUnpatched(unsigned universeId) const;
    // Ids of 80 or more are ignored.
    void setUnpatchUniverse(unsigned universeId, bool unpatch);
    void commitCloudConnection(const std::shared_ptr<CloudConnection>& connection);
    bool commit();

    // The serial stored in the project's controller; empty without one.
    static QString storedSerial();

signals:
    void cloudConnectionChanged(std::shared_ptr<const CloudConnection> cloudConnection);
    void excessChannelCountChanged();

private:
    std::int32_t capacityFromRecord() const;
    void recount();

    TovikAppEngine& m_engine;
    NodeEditor* m_watcher;
    std::shared_ptr<CloudConnection> m_cloudConnection;
    bool m_cloudConnectionCommitted = false;
    std::int32_t m_patchCapacity = 0;
    std::int32_t m_originalChannelCount = 0;
    std::int32_t m_channelCount = 0;
    bitvector m_unpatchUniverses;
};
