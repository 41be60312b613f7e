#include "commands/set_fixture_sampler_grid_command.h"

#include "commands/fixture_sampler_edits.h"

#include "model/fixture_sampler_cache.h"

#include "archive/object_access.h"

SetFixtureSamplerGridCommand::SetFixtureSamplerGridCommand(const QString& text, int samplerId,
                                                           int count, Count which)
    : FixtureSamplerCommand<FixtureSamplerGridValue>(text), m_samplerId(std::uint32_t(samplerId)),
      m_which(which), m_countValid(count >= 1 && count <= 0xFFFF)
{
    stored().value = std::uint16_t(count);
}

SetFixtureSamplerGridCommand::~SetFixtureSamplerGridCommand() = default;

std::uint16_t SetFixtureSamplerGridCommand::countOf(const FixtureSampler::Grid& grid) const
{
    return m_which == Rows ? grid.rows : grid.columns;
}

bool SetFixtureSamplerGridCommand::prepare()
{
    const auto sampler = Archive::findObject<FixtureSampler>(m_samplerId);
    if (!sampler || !m_countValid)
        return false;
    return !sampler->hasGrid() || countOf(sampler->getGrid()) != stored().value;
}

bool SetFixtureSamplerGridCommand::absorbs(const QUndoCommand* other) const
{
    const auto* command = dynamic_cast<const SetFixtureSamplerGridCommand*>(other);
    return command && command->m_which == m_which && command->m_samplerId == m_samplerId &&
           canMerge();
}

void SetFixtureSamplerGridCommand::redoStep(FixtureSamplerGridValue& value,
                                            TimelineBuilder::OperationsMap& rebuilds)
{
    const auto sampler = FixtureSamplerEdits::edit(m_samplerId);
    if (sampler->hasGrid()) {
        const std::uint16_t former = countOf(sampler->getGrid());
        setValue(*sampler, value.value);
        value.value = former;
        value.valueIsPrevious = true;
    } else {
        const FixtureSampler::Grid grid = FixtureSamplerCache::getDefaultGrid(m_samplerId);
        sampler->setGrid(grid.rows, grid.columns);
        setValue(*sampler, value.value);
        value.valueIsPrevious = false;
    }
    FixtureSamplerEdits::remap(m_samplerId, rebuilds);
}

void SetFixtureSamplerGridCommand::undoStep(FixtureSamplerGridValue& value,
                                            TimelineBuilder::OperationsMap& rebuilds)
{
    const auto sampler = FixtureSamplerEdits::edit(m_samplerId);
    const std::uint16_t current = countOf(sampler->getGrid());
    if (value.valueIsPrevious) {
        setValue(*sampler, value.value);
    } else {
        value.valueIsPrevious = true;
        sampler->clearGrid();
    }
    value.value = current;
    FixtureSamplerEdits::remap(m_samplerId, rebuilds);
}
