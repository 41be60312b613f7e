// Stores the effect order of fixtures (the fixture order editor and the fixture panel): each
// fixture's place, 1 to 2000, when an effect runs across the fixtures of a space. Every step
// queues the rebuild of the timelines that play the fixtures' spaces and every space around
// them. No undo text; never merges.
#pragma once

#include "commands/exchange_command.h"

#include "archive/object_key.h"

#include <map>

class SetFixtureOrderCommand : public ExchangeCommand<std::map<Archive::ObjectId, int>>
{
public:
    using OrderMap = std::map<Archive::ObjectId, int>;
    static constexpr int lowestOrder = 1;
    static constexpr int highestOrder = 2000;

    // Fixture id -> new place; places out of range, unchanged or of missing fixtures are left out.
    explicit SetFixtureOrderCommand(const OrderMap& orders, QUndoCommand* parent = nullptr);
    ~SetFixtureOrderCommand() override;

    bool prepare() override;

    // Per fixture the place the next step writes.
    const OrderMap& orders() const { return stored(); }

protected:
    void exchange(OrderMap& orders, TimelineBuilder::OperationsMap& rebuilds) override;
};
