// A node controller double for the device lists and the controller panel: records by key, each
// announced with nodeFound by `found`.
// Usable on its own or as the engine's member 28.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/node_controller_access.h"

#include <map>

namespace ItemModelTest {

class DiscoveryNodes : public EngineService, public NodeControllerAccess
{
public:
    NodeInfo getNodeInfo(const NodeKey& key) const override
    {
        const auto found = records.find(key);
        return found == records.end() ? NodeInfo() : found->second;
    }
    bool hasNode(const NodeKey& key) const override { return records.count(key) != 0; }
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t,
                                                              std::uint16_t) const override
    {
        return {};
    }

    // Adds or replaces the record and announces the node.
    void found(const NodeKey& key, NodeInfo info = NodeInfo())
    {
        info.deviceType = key.deviceType;
        records[key] = info;
        emit nodeFound(key);
    }

    std::map<NodeKey, NodeInfo> records;
};

} // namespace ItemModelTest
