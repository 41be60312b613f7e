#include "commands/fixture_instance_position_changes.h"

#include "commands/pending_exchange.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"

#include "zelkor_core/identity.h"

#include "archive/object_access.h"

#include <cmath>

FixtureInstancePositionChanges::FixtureInstancePositionChanges()
    : m_spaces(FixtureSamplerMapping::spaceSetSize)
{
}

void FixtureInstancePositionChanges::add(Archive::ObjectId id, std::optional<double> x,
                                         std::optional<double> y)
{
    const auto instance = Archive::findObject<FixtureInstance>(id);
    if (!instance)
        return;
    const QPointF current = instance->getPosition();
    addMove(id, *instance, QPointF(x.value_or(current.x()), y.value_or(current.y())));
}

void FixtureInstancePositionChanges::addOffset(Archive::ObjectId id, const QPointF& offset)
{
    if (const auto instance = Archive::findObject<FixtureInstance>(id))
        addMove(id, *instance, instance->getPosition() + offset);
}

void FixtureInstancePositionChanges::addMove(Archive::ObjectId id, const FixtureInstance& instance,
                                             const QPointF& target)
{
    const QPointF current = instance.getPosition();
    if (!std::isfinite(current.x()) || !std::isfinite(current.y()) || !std::isfinite(target.x()) ||
        !std::isfinite(target.y()))
        return;
    const std::uint32_t spaceId = instance.getSpaceId();
    const QPointF step = clampedStep(spaceId, current, target - current);
    if (step.x() == 0 && step.y() == 0)
        return;
    m_positions[id] = current + step;
    if (spaceId == Archive::INVALID_OBJECT)
        return;
    if (m_spaces.size() <= spaceId)
        m_spaces.resize(std::size_t(spaceId) + 1);
    m_spaces.set(spaceId);
}

QPointF FixtureInstancePositionChanges::clampedStep(std::uint32_t spaceId, const QPointF& start,
                                                    const QPointF& step)
{
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!space)
        return step;
    if (space.get() != m_outlineSpace.get() || space.sequence() != m_outlineSpace.sequence()) {
        m_outline = PendaxOperations::spaceMoveOutline(*space);
        m_outlineSpace = space;
    }
    return PendaxOperations::clampMoveToOutline(m_outline, start, step, Zelkor::identity);
}

void FixtureInstancePositionChanges::apply(TimelineBuilder::OperationsMap& rebuilds)
{
    PendaxOperations::swapFixtureInstancePositions(m_positions);
    FixtureSamplerMapping::updateForSpaces(m_spaces, rebuilds);
}

bool FixtureInstancePositionChanges::coversSameInstances(
    const FixtureInstancePositionChanges& other) const
{
    return haveSameKeys(m_positions, other.m_positions);
}
