#include "network/remote_device_editor.h"

#include "network/node_controller.h"

#include <QPointer>

#include <utility>

RemoteDeviceEditor::RemoteDeviceEditor(SendDisplaySettings send) : m_send(std::move(send)) {}

RemoteDeviceEditor::RemoteDeviceEditor(NodeController* controller) : NodeWatcher(controller)
{
    if (!controller)
        return;
    const QPointer<NodeController> nodes(controller);
    m_send = [nodes](const NodeKey& key, const DisplaySettings& settings) {
        return nodes ? nodes->setDisplaySettings(key, settings) : 1;
    };
}

RemoteDeviceEditor::~RemoteDeviceEditor() = default;

void RemoteDeviceEditor::beginDisplayEdit()
{
    m_pending = displaySettings();
    m_editOpen = true;
}

bool RemoteDeviceEditor::isDisplayEditModified() const
{
    return m_editOpen && m_pending != displaySettings();
}

void RemoteDeviceEditor::cancelDisplayEdit()
{
    m_editOpen = false;
}

bool RemoteDeviceEditor::applyDisplayEdit()
{
    if (!isDisplayEditModified())
        return true;
    if (!m_send)
        return false;
    // The send waits in a nested event loop, in which this editor may be deleted (with its
    // members, so the call runs on copies) or pointed at another node.
    const SendDisplaySettings send = m_send;
    const NodeKey key = nodeKey();
    const DisplaySettings sent = m_pending;
    const QPointer<RemoteDeviceEditor> self(this);
    const int result = send(key, sent);
    if (!self)
        return result == 0;
    if (result != 0)
        return false;
    if (nodeKey() != key)
        return true;
    storeDisplaySettings(sent);
    m_editOpen = false;
    emit nodeChanged();
    return true;
}

void RemoteDeviceEditor::onNodeKeyChanged()
{
    cancelDisplayEdit();
}
