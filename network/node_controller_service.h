// The controller connections' member of the application engine (member 28): it owns the node
// controller, starts it once the engine is built and stops it when the engine shuts down, hands
// it the project's usable direct addresses at activation, on every change of them and none at
// deactivation, and answers the engine's node seam and the live-output seam from it. While it
// lives, the RDM communication objects are made on its node controller. object() is the node
// controller.
#pragma once

#include "appengine/engine_service.h"
#include "appengine/node_controller_access.h"
#include "output/live_output_node_access.h"

class LiveOutputWatcher;
class NodeController;
class TovikAppEngine;

class NodeControllerService : public NodeControllerAccess,
                              public EngineService,
                              public LiveOutputNodeAccess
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

    bool logout(const NodeKey& key) override;
    bool isAuthenticated(const NodeKey& key) const override;
    // The node's overrides were marked applied (NodeController::markNode) in this run.
    bool hasAppliedOverrides(const NodeKey& key) const override;
    QString loggedInUserName(const NodeKey& key) const override;
    DaliTarget daliTargetForInterface(std::uint32_t ownerKind,
                                      std::uint32_t ownerId) const override;
    bool hasAttachedDevice(const NodeKey& key, std::uint8_t type,
                           std::uint8_t number) const override;
    void setDaliBackwardsReceiver(DaliBackwardsReceiver receiver) override;

    // Live output: the frames and DALI commands of the output subsystem, its stop ending live
    // output on every reachable node.
    void sendLiveFrame(const NodeKey& node, const LiveOutputFrame& frame) override;
    void stopLiveOutput(const NodeKey& node) override;
    bool sendDaliCommand(const NodeKey& node, std::array<std::uint8_t, 2> port, std::uint8_t first,
                         const Dali::BackwardsMessage& address, std::uint8_t second) override;
    // lineKey: the port code, device type in the low byte and index in the high byte; data:
    // the eight data bytes of the command (a direct level's level first); options: the fade
    // code in the low four bits and the value's flag in bit 6.
    void addPendingRequest(const NodeKey& node, std::uint16_t lineKey, int lineIndex,
                           std::uint8_t extra, int kind, std::uint8_t address,
                           const QByteArray& data, std::uint8_t options) override;
    void removePendingRequests(const NodeKey& node, std::uint16_t lineKey, int lineIndex) override;

    void attach(int step, const EngineProjectContext& context) override;
    void detach(int step) override;
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override;
    QObject* object() override;
    LiveOutputNodeWatch* liveOutputNodeWatch() override;

private:
    NodeController* m_controller = nullptr;
    LiveOutputWatcher* m_liveOutputWatcher = nullptr;
};

// Installs the factories of member 28 and of the identify beacon (member 70).
void registerNodeControllerEngineServices();
// Null while the slot is empty.
NodeController* engineNodeController(const TovikAppEngine& engine);
