#include "commands/fixture_sampler_placement_command.h"

#include "commands/fixture_sampler_edits.h"

#include "model/fixture_sampler_cache.h"

#include "archive/object_access.h"

#include <cmath>
#include <utility>

namespace {

bool isFinitePlacement(const FixtureSamplerPlacement& placement)
{
    const bool position =
        std::isfinite(placement.position.x()) && std::isfinite(placement.position.y());
    return position && (!placement.size || (std::isfinite(placement.size->width()) &&
                                            std::isfinite(placement.size->height())));
}

// Exchanges the values with the geometry.
void swapPlacement(FixtureSamplerPlacement& values, FixtureSamplerGeometry& geometry)
{
    std::swap(values.position, geometry.centre);
    if (values.size)
        std::swap(*values.size, geometry.size);
}

} // namespace

FixtureSamplerPlacementCommand::FixtureSamplerPlacementCommand(const QString& text, int samplerId,
                                                               const QPointF& position,
                                                               const std::optional<QSizeF>& size)
    : FixtureSamplerCommand<FixtureSamplerPlacement>(text), m_samplerId(std::uint32_t(samplerId))
{
    stored() = FixtureSamplerPlacement{position, size, false};
}

FixtureSamplerPlacementCommand::~FixtureSamplerPlacementCommand() = default;

bool FixtureSamplerPlacementCommand::prepare()
{
    const auto sampler = Archive::findObject<FixtureSampler>(m_samplerId);
    if (!sampler || !isFinitePlacement(stored()))
        return false;
    if (!sampler->hasGeometry())
        return true;
    const FixtureSamplerGeometry& current = sampler->getGeometry();
    const bool samePosition = FixtureSamplerEdits::samePosition(stored().position, current.centre);
    return !(samePosition &&
             (!stored().size || FixtureSamplerEdits::sameSize(*stored().size, current.size)));
}

void FixtureSamplerPlacementCommand::redoStep(FixtureSamplerPlacement& values,
                                              TimelineBuilder::OperationsMap& rebuilds)
{
    const auto sampler = FixtureSamplerEdits::edit(m_samplerId);
    FixtureSamplerGeometry geometry = sampler->hasGeometry()
                                          ? sampler->getGeometry()
                                          : FixtureSamplerCache::getDefaultGeometry(m_samplerId);
    values.set = sampler->hasGeometry();
    FixtureSamplerPlacement written = values;
    swapPlacement(written, geometry);
    // What the step overwrote is kept only when it was the sampler's own.
    if (values.set)
        values = written;
    values.set = sampler->hasGeometry();
    sampler->setGeometry(geometry);
    FixtureSamplerEdits::remap(m_samplerId, rebuilds);
}

void FixtureSamplerPlacementCommand::undoStep(FixtureSamplerPlacement& values,
                                              TimelineBuilder::OperationsMap& rebuilds)
{
    const auto sampler = FixtureSamplerEdits::edit(m_samplerId);
    FixtureSamplerGeometry geometry = sampler->getGeometry();
    const bool wasSet = values.set;
    swapPlacement(values, geometry);
    values.set = true;
    if (wasSet)
        sampler->setGeometry(geometry);
    else
        sampler->clearGeometry();
    FixtureSamplerEdits::remap(m_samplerId, rebuilds);
}
