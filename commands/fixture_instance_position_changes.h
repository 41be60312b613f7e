// The position changes that the fixture instance position commands record: per instance the
// position that the next step gives it, and the spaces of those instances. Every recorded
// position has passed the space rule (an instance never leaves its space's outline), so a step
// only exchanges recorded and current positions, then re-maps the fixture samplers of the
// spaces concerned.
#pragma once

#include "operations/space_moves.h"

#include "model/programming/timeline_builder_operations.h"
#include "model/space.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"
#include "archive/object_key.h"

#include <optional>

class FixtureInstance;

class FixtureInstancePositionChanges
{
public:
    FixtureInstancePositionChanges();

    // Records the instance's move to (x or its own x, y or its own y), cut back to its space
    // and truncated to whole plan units; nothing for a missing instance, a non-finite value or
    // a move cut away entirely. A later call for the instance replaces its entry.
    void add(Archive::ObjectId id, std::optional<double> x, std::optional<double> y);
    // The same with the target at the instance's position plus the offset.
    void addOffset(Archive::ObjectId id, const QPointF& offset);

    // Inside the step's transaction: exchanges the positions, then re-maps the samplers of the
    // spaces and their ancestors, adding the rebuilds of what plays through them.
    void apply(TimelineBuilder::OperationsMap& rebuilds);

    bool isEmpty() const { return m_positions.empty(); }
    const PendaxOperations::PositionMap& positions() const { return m_positions; }
    const bitvector& spaces() const { return m_spaces; }
    // Both name the same instances.
    bool coversSameInstances(const FixtureInstancePositionChanges& other) const;

private:
    void addMove(Archive::ObjectId id, const FixtureInstance& instance, const QPointF& target);
    // The step allowed in the space, as PendaxOperations::clampMoveToSpace.
    QPointF clampedStep(std::uint32_t spaceId, const QPointF& start, const QPointF& step);

    PendaxOperations::PositionMap m_positions;
    bitvector m_spaces;
    // The outline of the space last clamped against, reused while that space's object is the
    // one found: instances of one space share it.
    Archive::ConstObjectPtr<Space> m_outlineSpace;
    PendaxOperations::SpaceMoveOutline m_outline;
};
