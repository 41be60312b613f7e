// A DALI controller on the in-process bus double for the tests of its operations: one
// interface online on its controller, the bus's devices and script chosen by the test, the
// actions run to their end (waiting on the event loop with a generous time-out) and the frames
// sent read back as their data bits. Header only; the test's project database must hold the
// interface and its controller (DaliTestProject).
#pragma once

#include "dali_bus_node_access.h"

#include "appengine/dali_controller.h"

#include "support/event_wait.h"

#include <QAction>

#include <memory>
#include <vector>

class DaliBusRun
{
public:
    using Gear = Dali::FrameType;

    void start(Archive::ObjectId interfaceId, std::vector<SimulatedDaliBus::Device> devices,
               SimulatedDaliBus::Script script = SimulatedDaliBus::Script(),
               PatchCache* cache = nullptr)
    {
        nodes.target.key = nodes.key;
        nodes.target.port = {100, 1};
        nodes.bus = SimulatedDaliBus(std::move(devices), std::move(script));
        // The controller going takes its receiver out of the node access: it goes first.
        controller.reset();
        controller = std::make_unique<DaliController>(&nodes, &nodes, cache);
        controller->setInterface(interfaceId);
        model = controller->ballastModel(interfaceId);
    }

    bool idle() const { return controller->operation() == DaliController::Operation::Idle; }

    // Triggers the action as the wizard does and waits until the controller is idle again and
    // every follow-on operation ended.
    bool run(QAction* action, int milliseconds = 60000)
    {
        action->activate(QAction::Trigger);
        return waitIdle(milliseconds);
    }
    bool waitIdle(int milliseconds = 60000)
    {
        return eventsUntil([&] { return idle() && controller->pendingFrames().empty(); },
                           milliseconds);
    }
    const DaliActionSet& gear() const { return controller->actions(Gear::ControlGear); }
    const DaliActionSet& devices() const { return controller->actions(Gear::ControlDevice); }

    std::vector<std::uint32_t> sentData(std::size_t from = 0) const
    {
        std::vector<std::uint32_t> data;
        for (std::size_t at = from; at < nodes.sent.size(); ++at)
            data.push_back(nodes.sent[at].frame.data);
        return data;
    }
    // The sent frames of 16 bits only (no start and end frames, which are 24 and 25 bits).
    std::vector<std::uint32_t> gearFrames(std::size_t from = 0) const
    {
        std::vector<std::uint32_t> data;
        for (std::size_t at = from; at < nodes.sent.size(); ++at) {
            if (nodes.sent[at].frame.bitCount == 16)
                data.push_back(nodes.sent[at].frame.data);
        }
        return data;
    }

    const SimulatedDaliBus::Device& device(std::size_t index) const
    {
        return nodes.bus.devices()[index];
    }

    DaliBusNodeAccess nodes;
    std::unique_ptr<DaliController> controller;
    DaliBallastModel* model = nullptr;
};
