// What the item models and the DALI controller need of the controller connections: the record
// of a node, whether one is kept, the nodes of a device type at one wheel position, the
// session's login state, where a DALI interface's line is reached and the receiver of the DALI
// answers, and the signals of discovery and of the session. The
// controller connections' engine member (28) implements it; tests hand in a recorder.
#pragma once

#include "model/dali_target.h"
#include "model/node_info.h"
#include "model/node_key.h"
#include "protocols/dali_backward_frame.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class NodeControllerAccess : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // A copy of the node's record; the default record for a key that is not kept.
    virtual NodeInfo getNodeInfo(const NodeKey& key) const = 0;
    virtual bool hasNode(const NodeKey& key) const = 0;
    // (serial number, record) of every known node of that type reporting that wheel position.
    virtual std::vector<std::pair<QString, NodeInfo>>
    findNodesByType(std::uint8_t deviceType, std::uint16_t wheel) const = 0;

    // Ends the authenticated session of a known, connected and authenticated node (emits
    // `nodeUnauthenticated`); false, changing nothing, otherwise. False by default.
    virtual bool logout(const NodeKey& key);
    // The node's session is authenticated; false by default.
    virtual bool isAuthenticated(const NodeKey& key) const;
    // The node's overrides were downloaded and applied in this run; false by default.
    virtual bool hasAppliedOverrides(const NodeKey& key) const;
    // The user name of the node's authenticated session; empty when it is not logged in, and
    // by default.
    virtual QString loggedInUserName(const NodeKey& key) const;

    // The controller and port that carry a DALI interface of that owner (kind 19 a controller,
    // 20 a remote device); no target by default.
    virtual DaliTarget daliTargetForInterface(std::uint32_t ownerKind, std::uint32_t ownerId) const;
    // The node's STATUS lists a remote device of that type and number; false by default.
    virtual bool hasAttachedDevice(const NodeKey& key, std::uint8_t type,
                                   std::uint8_t number) const;
    // Replaces the receiver of every DALI answer the nodes report (an empty one drops them);
    // ignored by default.
    using DaliBackwardsReceiver = std::function<void(const Dali::BackwardFrame&)>;
    virtual void setDaliBackwardsReceiver(DaliBackwardsReceiver receiver);

signals:
    void nodeFound(NodeKey key);
    void nodeLost(NodeKey key);
    void nodeConfigChanged(NodeKey key);
    void nodeConnected(NodeKey key);
    void nodeAuthenticated(NodeKey key);
    void nodeUnauthenticated(NodeKey key);
};

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

// The controller connections of the engine (member 28, the service or its object); null while
// the slot is empty.
inline NodeControllerAccess* engineNodeControllerAccess(const TovikAppEngine& engine)
{
    constexpr int nodeControllerMember = 28;
    EngineService* service = engine.service(nodeControllerMember);
    if (!service)
        return nullptr;
    if (auto* access = dynamic_cast<NodeControllerAccess*>(service))
        return access;
    return qobject_cast<NodeControllerAccess*>(service->object());
}
