// The node table the device pages read when the engine has no controller connections (engine
// tests without them): it knows no node, so the pages list nothing.
#pragma once

#include "appengine/node_controller_access.h"

class NoNodeController : public NodeControllerAccess
{
public:
    using NodeControllerAccess::NodeControllerAccess;
    NodeInfo getNodeInfo(const NodeKey&) const override { return NodeInfo(); }
    bool hasNode(const NodeKey&) const override { return false; }
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t,
                                                              std::uint16_t) const override
    {
        return {};
    }
};
