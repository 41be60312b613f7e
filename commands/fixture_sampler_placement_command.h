// The base of the commands that move a fixture sampler's grid, and of those that move and size
// it at once: the first such edit of a sampler without a geometry of its own stores its default
// geometry with the new values put in (the default angle kept); undoing it clears the geometry
// flag again. Successive edits of one sampler merge, so a whole drag is one step back.
#pragma once

#include "commands/fixture_sampler_command.h"

#include <QPointF>
#include <QSizeF>

#include <cstdint>
#include <optional>

struct FixtureSamplerPlacement
{
    QPointF position;
    // Empty for the commands that only move.
    std::optional<QSizeF> size;
    // The values are the sampler's own from before the step (else the ones the step sets).
    bool set = false;
};

class FixtureSamplerPlacementCommand : public FixtureSamplerCommand<FixtureSamplerPlacement>
{
public:
    ~FixtureSamplerPlacementCommand() override;

    // Refuses a sampler that is gone, non-finite values and an edit that changes nothing.
    bool prepare() override;
    std::uint32_t samplerId() const { return m_samplerId; }
    const FixtureSamplerPlacement& placement() const { return stored(); }

protected:
    FixtureSamplerPlacementCommand(const QString& text, int samplerId, const QPointF& position,
                                   const std::optional<QSizeF>& size);

    // Whether the other command is of the same class and sampler and may be absorbed.
    template <class Command> bool absorbs(const QUndoCommand* other) const
    {
        const auto* command = dynamic_cast<const Command*>(other);
        return command && command->m_samplerId == m_samplerId && canMerge();
    }

    void redoStep(FixtureSamplerPlacement& values,
                  TimelineBuilder::OperationsMap& rebuilds) override;
    void undoStep(FixtureSamplerPlacement& values,
                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    std::uint32_t m_samplerId;
};
