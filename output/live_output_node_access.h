// LiveOutputNodeAccess: what live output and patch highlighting need of the controller
// connection, so that the output subsystem reaches nodes without depending on the network
// layer. The node controller implements it; each call does nothing when the node is not found
// or the user is not logged in to it. Main thread only.
#pragma once

#include "protocols/dali_backwards_message.h"

#include <QByteArray>

#include <array>
#include <cstdint>

class LiveOutputFrame;
class NodeKey;

class LiveOutputNodeAccess
{
public:
    virtual ~LiveOutputNodeAccess() = default;

    // Sends the frame in a live-output message to the node.
    virtual void sendLiveFrame(const NodeKey& node, const LiveOutputFrame& frame) = 0;
    // Ends live output on the node.
    virtual void stopLiveOutput(const NodeKey& node) = 0;
    // Sends one DALI bus message to the node's DALI port (device type and index): the address
    // word between a first and a second byte; whether the node's session was up.
    virtual bool sendDaliCommand(const NodeKey& node, std::array<std::uint8_t, 2> port,
                                 std::uint8_t first, const Dali::BackwardsMessage& address,
                                 std::uint8_t second) = 0;
    // Queues a DALI command for the node's line: one pending value is kept per kind, address and
    // extra byte, the newest replacing an older one; the connection paces the sending.
    virtual void addPendingRequest(const NodeKey& node, std::uint16_t lineKey, int lineIndex,
                                   std::uint8_t extra, int kind, std::uint8_t address,
                                   const QByteArray& data, std::uint8_t options) = 0;
    // Drops the commands still queued for the node's line.
    virtual void removePendingRequests(const NodeKey& node, std::uint16_t lineKey,
                                       int lineIndex) = 0;
};
