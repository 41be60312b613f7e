#include "commands/set_fixture_order_command.h"

#include "appengine/usage_tracker.h"
#include "operations/space_hierarchy.h"
#include "operations/timeline_rebuild_collection.h"

#include "model/fixture.h"
#include "model/fixture_sampler_mapping.h"

#include "archive/object_access.h"

SetFixtureOrderCommand::SetFixtureOrderCommand(const OrderMap& orders, QUndoCommand* parent)
    : ExchangeCommand<OrderMap>(QString(), parent)
{
    for (const auto& [fixtureId, order] : orders) {
        if (order < lowestOrder || order > highestOrder)
            continue;
        const auto fixture = Archive::findObject<Fixture>(fixtureId);
        if (fixture && fixture->effectOrder() != std::uint32_t(order))
            stored().emplace(fixtureId, order);
    }
}

SetFixtureOrderCommand::~SetFixtureOrderCommand() = default;

bool SetFixtureOrderCommand::prepare()
{
    return !orders().empty();
}

void SetFixtureOrderCommand::exchange(OrderMap& orders, TimelineBuilder::OperationsMap& rebuilds)
{
    bitvector spaces(FixtureSamplerMapping::spaceSetSize);
    for (auto& [fixtureId, order] : orders) {
        const Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(fixtureId);
        if (!fixture)
            continue;
        const int former = int(fixture->effectOrder());
        fixture->setEffectOrder(std::uint32_t(order));
        order = former;
        const std::uint32_t spaceId = UsageTracker::getContainingSpace(fixtureId);
        if (spaceId < spaces.size())
            spaces.set(spaceId);
    }
    const bitvector reached = PendaxOperations::expandSpaceMaskToAncestors(spaces);
    for (auto bit = reached.find_first(); bit != bitvector::npos; bit = reached.find_next(bit))
        PendaxOperations::collectTimelineOperations(
            PendaxOperations::rowKeyOfKind(22, std::uint32_t(bit)), rebuilds, false);
}
