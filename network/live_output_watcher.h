// The live output manager's view of the project's controller, answered by a node watcher on the
// node controller: whether the node is local and usable, whether its firmware and network both
// fit, the project it reports running, and whether the user is logged in to it. The controller
// connections' engine member owns it and hands it to the engine for the live output manager.
// Main thread only.
#pragma once

#include "output/live_output_node_watch.h"

#include "network/node_watcher.h"

class NodeController;

class LiveOutputWatcher : public LiveOutputNodeWatch
{
    Q_OBJECT

public:
    explicit LiveOutputWatcher(NodeController* controller, QObject* parent = nullptr);
    ~LiveOutputWatcher() override;

    void setWatchedKey(const NodeKey& key) override { m_watcher.setNodeKey(key); }
    bool isLocal() const override { return m_watcher.isLocal(); }
    bool isUsable() const override { return m_watcher.isUsable(); }
    // Firmware and network both fit (record flags 0x2 and 0x1 clear).
    bool hasBothStatusFlags() const override
    {
        return m_watcher.hasMatchingFirmware() && m_watcher.isOnCorrectNetwork();
    }
    QUuid projectUuid() const override { return m_watcher.projectUuid(); }
    bool isAuthenticated() const override { return m_watcher.isAuthenticated(); }

    NodeWatcher& watcher() { return m_watcher; }

private:
    NodeWatcher m_watcher;
};
