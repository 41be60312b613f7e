// The controller connections' member of the application engine (member 28): it owns the node
// controller, starts it once the engine is built and stops it when the engine shuts down, hands
// it the project's usable direct addresses at activation, on every change of them and none at
// deactivation, and answers the engine's node seam from it. object() is the node controller.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/node_controller_access.h"

class LiveOutputWatcher;
class NodeController;
class TovikAppEngine;

class NodeControllerService : public NodeControllerAccess, public EngineService
{
    Q_OBJECT

public:
    static constexpr int member = 28;

    NodeControllerService();
    ~NodeControllerService() override;

    NodeController& controller() { return *m_controller; }

    NodeInfo getNodeInfo(const NodeKey& key) const override;
    bool hasNode(const NodeKey& key) const override;
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t deviceType,
                                                              std::uint16_t wheel) const override;

    void attach(int step, const EngineProjectContext& context) override;
    void detach(int step) override;
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override;
    QObject* object() override;
    LiveOutputNodeWatch* liveOutputNodeWatch() override;

private:
    NodeController* m_controller = nullptr;
    LiveOutputWatcher* m_liveOutputWatcher = nullptr;
};

// Installs the member-28 factory.
void registerNodeControllerEngineServices();
// Null while the slot is empty.
NodeController* engineNodeController(const TovikAppEngine& engine);
