// The controller connections as the DALI controller meets them, over a simulated DALI bus in
// the test's process: one node with a key, a login state and a list of attached remote devices,
// the DALI route of every interface owner, and a bus that answers each frame sent. Answers are
// posted after the send returns, in sending order, and go to the installed receiver; queued
// levels are recorded and set on the bus.
#pragma once

#include "appengine/node_controller_access.h"
#include "output/live_output_node_access.h"

#include "tools/simulated_controller/simulated_dali_bus.h"

#include <QByteArray>
#include <QTimer>

#include <utility>
#include <vector>

class DaliBusNodeAccess : public NodeControllerAccess, public LiveOutputNodeAccess
{
public:
    struct Level
    {
        NodeKey key;
        std::uint16_t lineKey = 0;
        int line = -1;
        int kind = 0;
        std::uint8_t address = 0;
        std::uint8_t level = 0;
        std::uint8_t options = 0;
    };
    struct Sent
    {
        Dali::BackwardsMessage frame;
        std::array<std::uint8_t, 2> port{};
        std::uint8_t line = 0;
    };

    NodeKey key{7, QStringLiteral("8800")};
    DaliTarget target;
    bool known = true;
    bool authenticated = true;
    std::vector<std::pair<std::uint8_t, std::uint8_t>> attached;
    // Refuses every send (no session).
    bool refuseSends = false;
    SimulatedDaliBus bus;
    std::vector<Sent> sent;
    std::vector<Level> levels;

    NodeInfo getNodeInfo(const NodeKey&) const override { return NodeInfo(); }
    bool hasNode(const NodeKey& node) const override { return known && node == key; }
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t,
                                                              std::uint16_t) const override
    {
        return {};
    }
    bool isAuthenticated(const NodeKey& node) const override
    {
        return authenticated && node == key;
    }
    DaliTarget daliTargetForInterface(std::uint32_t, std::uint32_t) const override
    {
        return target;
    }
    bool hasAttachedDevice(const NodeKey& node, std::uint8_t type,
                           std::uint8_t number) const override
    {
        return node == key && std::find(attached.begin(), attached.end(),
                                        std::make_pair(type, number)) != attached.end();
    }
    void setDaliBackwardsReceiver(DaliBackwardsReceiver receiver) override
    {
        m_receiver = std::move(receiver);
    }
    bool hasReceiver() const { return bool(m_receiver); }
    // Hands an answer to the receiver at once, as a node would.
    void deliver(const Dali::BackwardFrame& frame)
    {
        if (m_receiver)
            m_receiver(frame);
    }

    void sendLiveFrame(const NodeKey&, const LiveOutputFrame&) override {}
    void stopLiveOutput(const NodeKey&) override {}
    bool sendDaliCommand(const NodeKey& node, std::array<std::uint8_t, 2> port, std::uint8_t first,
                         const Dali::BackwardsMessage& frame, std::uint8_t) override
    {
        if (refuseSends || node != key)
            return false;
        sent.push_back(Sent{frame, port, first});
        const std::uint32_t word = Dali::encodeMessageWord(frame);
        QTimer::singleShot(0, this, [this, word] {
            for (const SimulatedDaliBus::Answer& answer : bus.forward(word))
                deliver(Dali::BackwardFrame{Dali::decodeMessageWord(answer.word), answer.value,
                                            answer.answered});
        });
        return true;
    }
    void addPendingRequest(const NodeKey& node, std::uint16_t lineKey, int lineIndex, std::uint8_t,
                           int kind, std::uint8_t address, const QByteArray& data,
                           std::uint8_t options) override
    {
        const std::uint8_t level = data.isEmpty() ? 0 : std::uint8_t(data[0]);
        levels.push_back(Level{node, lineKey, lineIndex, kind, address, level, options});
        bus.setLevel(kind, address, level);
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}

private:
    DaliBackwardsReceiver m_receiver;
};
