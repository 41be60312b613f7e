#include "network/node_editor.h"

#include "network/node_controller.h"

#include "protocols/login_digest.h"

#include <QPointer>

NodeEditor::NodeEditor() = default;

NodeEditor::NodeEditor(NodeController* controller)
    : NodeWatcher(controller), m_requests(controllerRequests(controller))
{
}

NodeEditor::~NodeEditor() = default;

void NodeEditor::beginEdit()
{
    m_pending = networkSettings();
    m_editing = true;
}

bool NodeEditor::isModified() const
{
    return m_editing && m_pending != networkSettings();
}

bool NodeEditor::applyEdit()
{
    if (!isModified())
        return true;
    if (!m_requests.applyNetworkSettings)
        return false;
    // The request waits in a nested event loop, in which this editor may be deleted or pointed
    // at another node: the call runs on copies.
    const auto apply = m_requests.applyNetworkSettings;
    const NodeKey key = nodeKey();
    const NodeNetworkSettings sent = m_pending;
    const QPointer<NodeEditor> self(this);
    const int result = apply(key, sent);
    if (!self)
        return result == 0;
    if (result != 0)
        return false;
    if (nodeKey() != key)
        return true;
    storeNetworkSettings(sent);
    m_editing = false;
    emit nodeChanged();
    return true;
}

void NodeEditor::onNodeKeyChanged()
{
    cancelEdit();
}

bool NodeEditor::initialiseSecurity(const QString& userName, const QString& password)
{
    if (isUsable() || !m_requests.initialiseSecurity)
        return false;
    const auto request = m_requests.initialiseSecurity;
    return request(nodeKey(), userName, password) == 0;
}

int NodeEditor::createUser(const QString& userName, std::uint32_t rights, const QString& password)
{
    if (!m_requests.createUser)
        return 1;
    const auto request = m_requests.createUser;
    return request(nodeKey(), userName, rights, password);
}

void NodeEditor::deleteUser(const QString& userName)
{
    if (!m_requests.deleteUser)
        return;
    const auto request = m_requests.deleteUser;
    request(nodeKey(), userName);
}

int NodeEditor::modifyUser(const QString& userName, const std::optional<QString>& newName,
                           const std::optional<std::uint32_t>& rights,
                           const std::optional<QByteArray>& passwordDigest)
{
    if (!m_requests.modifyUser)
        return 1;
    const auto request = m_requests.modifyUser;
    return request(nodeKey(), userName, newName, rights, passwordDigest);
}

int NodeEditor::setGuestPermissions(std::uint32_t rights)
{
    if (!m_requests.setGuestPermissions)
        return 1;
    const auto request = m_requests.setGuestPermissions;
    return request(nodeKey(), rights);
}

QByteArray NodeEditor::passwordDigest(const QString& password) const
{
    if (!m_requests.passwordDigest)
        return ::passwordDigest(password);
    return m_requests.passwordDigest(password);
}

bool NodeEditor::setClock(const QDateTime& time)
{
    if (!m_requests.setClock)
        return false;
    const auto request = m_requests.setClock;
    return request(nodeKey(), time);
}

bool NodeEditor::setClockToNow()
{
    return setClock(toNodeLocalTime(QDateTime::currentDateTimeUtc()));
}

NodeEditor::Requests NodeEditor::controllerRequests(NodeController* controller)
{
    Requests requests;
    if (!controller)
        return requests;
    // The controller may go before its editors do.
    const QPointer<NodeController> nodes(controller);
    requests.initialiseSecurity = [nodes](const NodeKey& key, const QString& userName,
                                          const QString& password) {
        return nodes ? nodes->initialiseSecurity(key, userName, password) : 1;
    };
    requests.createUser = [nodes](const NodeKey& key, const QString& userName, std::uint32_t rights,
                                  const QString& password) {
        return nodes ? nodes->createUser(key, userName, int(rights), password) : 1;
    };
    requests.deleteUser = [nodes](const NodeKey& key, const QString& userName) {
        return nodes ? nodes->deleteUser(key, userName) : 1;
    };
    requests.modifyUser = [nodes](const NodeKey& key, const QString& userName,
                                  const std::optional<QString>& newName,
                                  const std::optional<std::uint32_t>& rights,
                                  const std::optional<QByteArray>& passwordDigest) {
        if (!nodes)
            return 1;
        return nodes->modifyUser(key, userName, newName ? &*newName : nullptr,
                                 rights ? &*rights : nullptr,
                                 passwordDigest ? &*passwordDigest : nullptr);
    };
    requests.setGuestPermissions = [nodes](const NodeKey& key, std::uint32_t rights) {
        return nodes ? nodes->setGuestPermissions(key, int(rights)) : 1;
    };
    requests.passwordDigest = [nodes](const QString& password) {
        return nodes ? nodes->newPasswordDigest(password) : QByteArray();
    };
    requests.setClock = [nodes](const NodeKey& key, const QDateTime& time) {
        return nodes && nodes->setClock(key, time);
    };
    requests.applyNetworkSettings = [nodes](const NodeKey& key,
                                            const NodeNetworkSettings& settings) {
        return nodes ? nodes->applyNetworkSettings(key, settings) : 1;
    };
    return requests;
}
