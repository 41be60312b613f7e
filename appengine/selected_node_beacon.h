// The "Beacon" action with which the user makes the physical device behind the selected canvas
// object flash its status LEDs. It follows the selection: exactly one controller, or exactly one
// remote device of a kind with status LEDs, binds the action to that device's node; anything
// else binds it to no node. The check mark mirrors what the node beacon reports for the bound
// node. Main thread only.
#pragma once

#include "model/node_key.h"

#include "archive/object_base.h"

#include <QObject>

class NodeBeaconAccess;
class QAction;
class SelectionManager;

class SelectedNodeBeacon : public QObject
{
    Q_OBJECT

public:
    SelectedNodeBeacon(NodeBeaconAccess& beacon, const SelectionManager& selection,
                       QObject* parent = nullptr);
    ~SelectedNodeBeacon() override;

    QAction* action() const { return m_action; }

    // Rebinds to the canvas selection.
    void onSelectionChanged();
    // After committed changes to the controllers or the remote devices.
    void onControllersChanged();
    void onRemoteDevicesChanged();

    // The texts; while the action is disabled its tool tip also says what it waits for.
    void retranslate();
    void updateIcon();
    // What the disabled action waits for (a selection, an assigned controller, a device online
    // on the local network); empty while it is enabled.
    QString waitingFor() const;

    // The watched object: its id and kind (19 controller, 20 remote device), both -1 for none.
    Archive::ObjectId watchedId() const { return m_watchedId; }
    Archive::ArrayId watchedKind() const { return m_watchedKind; }
    const NodeKey& nodeKey() const { return m_nodeKey; }

private:
    void watch(Archive::ObjectId id, Archive::ArrayId kind);
    void refresh();
    NodeKey computeNodeKey() const;
    void setNodeKey(const NodeKey& key);
    void updateEnabled();
    void onNodeSignal(const NodeKey& key);
    void onNodeBeaconChanged(const NodeKey& key, bool on);

    NodeBeaconAccess& m_beacon;
    const SelectionManager& m_selection;
    Archive::ObjectId m_watchedId = Archive::ObjectId(-1);
    Archive::ArrayId m_watchedKind = Archive::ArrayId(-1);
    NodeKey m_nodeKey;
    QAction* m_action = nullptr;
};
