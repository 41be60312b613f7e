#include "property_models/bind_node_watcher.h"

#include "network/node_watcher.h"

#include "appengine/node_controller_access.h"

#include <QPointer>

void bindNodeWatcher(const TovikAppEngine& engine, NodeWatcher& watcher)
{
    NodeControllerAccess* access = engineNodeControllerAccess(engine);
    if (!access)
        return;
    // The controller connections may go before the watcher does.
    const QPointer<NodeControllerAccess> nodes(access);
    NodeWatcher::Source source;
    source.record = [nodes](const NodeKey& key) {
        return nodes ? nodes->getNodeInfo(key) : NodeInfo();
    };
    source.known = [nodes](const NodeKey& key) { return nodes && nodes->hasNode(key); };
    source.authenticated = [nodes](const NodeKey& key) {
        return nodes && nodes->isAuthenticated(key);
    };
    source.overridesApplied = [nodes](const NodeKey& key) {
        return nodes && nodes->hasAppliedOverrides(key);
    };
    source.loggedInUserName = [nodes](const NodeKey& key) {
        return nodes ? nodes->loggedInUserName(key) : QString();
    };
    source.users = [nodes](const NodeKey& key) {
        std::vector<NodeWatcher::User> users;
        if (nodes)
            for (const auto& [name, rights] : nodes->getNodeInfo(key).status.userAccounts)
                users.emplace_back(name, SecurityGroups(QFlag(static_cast<int>(rights))));
        return users;
    };
    for (auto signal :
         {&NodeControllerAccess::nodeFound, &NodeControllerAccess::nodeLost,
          &NodeControllerAccess::nodeConfigChanged, &NodeControllerAccess::nodeConnected})
        QObject::connect(access, signal, &watcher, &NodeWatcher::onNodeEvent);
    // A login changes no record: the watcher only tells its users.
    for (auto signal :
         {&NodeControllerAccess::nodeAuthenticated, &NodeControllerAccess::nodeUnauthenticated})
        QObject::connect(access, signal, &watcher, &NodeWatcher::onNodeAuthenticationEvent);
    watcher.setSource(std::move(source));
}
