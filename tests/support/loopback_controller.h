// A simulated controller on 127.0.0.1 that the node controller reaches by a direct address, as a
// controller typed into "Find device" is reached: for tests of pages that talk to a controller.
#pragma once

#include "network/node_controller.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "support/event_wait.h"

#include <QHostAddress>
#include <QString>

#include <memory>
#include <set>

// Starts the controller on a free port, adds its address to `addresses` and hands them all to
// the node controller, and waits until it is connected; null when it cannot listen or connect.
inline std::unique_ptr<SimulatedController>
connectLoopbackController(NodeController& nodes, std::set<QString>& addresses,
                          SimulatedController::Identity identity)
{
    identity.port = 0;
    auto controller = std::make_unique<SimulatedController>(identity);
    if (!controller->listenForSessions(QHostAddress(QHostAddress::LocalHost)))
        return nullptr;
    addresses.insert(QStringLiteral("127.0.0.1:%1").arg(controller->sessionPort()));
    nodes.setDirectAddresses(addresses);
    const NodeKey key(7, identity.serial);
    if (!eventsUntil([&] { return nodes.isConnected(key); }))
        return nullptr;
    return controller;
}
