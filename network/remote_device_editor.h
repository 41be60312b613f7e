// Edits the display settings of the touch station or remote device that it follows: the display
// page begins an edit, writes its controls into the pending copy and applies or cancels it. An
// apply sends the pending settings to the node through the send callable handed in at
// construction (node key, settings) -> 0 on success, anything else on failure; the node
// controller's call waits for the device's answer in a nested event loop. Following another node
// cancels an open edit. Main thread only.
#pragma once

#include "network/display_settings.h"
#include "network/node_watcher.h"

#include <functional>

class RemoteDeviceEditor : public NodeWatcher
{
    Q_OBJECT

public:
    using SendDisplaySettings = std::function<int(const NodeKey&, const DisplaySettings&)>;

    explicit RemoteDeviceEditor(SendDisplaySettings send);
    // Reads the node through the controller and sends with its set-display-settings request.
    explicit RemoteDeviceEditor(NodeController* controller);
    ~RemoteDeviceEditor() override;

    // Copies the current settings into the pending ones and opens the edit (again, when open).
    void beginDisplayEdit();
    // The pending settings; the page writes each control's value into its field.
    DisplaySettings& pendingDisplaySettings() { return m_pending; }
    const DisplaySettings& pendingDisplaySettings() const { return m_pending; }
    // An edit is open and its pending settings differ from the current ones.
    bool isDisplayEditModified() const;
    // Closes the edit; the current settings stay.
    void cancelDisplayEdit();
    // True at once, sending nothing, when no edit is open or nothing differs. Otherwise sends the
    // pending settings: on failure returns false and keeps the edit open for another try; on
    // success they become the current ones, the edit closes and `nodeChanged` is emitted.
    bool applyDisplayEdit();

protected:
    void onNodeKeyChanged() override;

private:
    SendDisplaySettings m_send;
    DisplaySettings m_pending;
    bool m_editOpen = false;
};
