// The base of the commands that set one count of a fixture sampler's grid (rows or columns).
// The first count set on a sampler without a grid of its own stores its default grid with that
// count; undoing it clears the grid flag, so the sampler follows its defaults again. Successive
// edits of one sampler merge into one step back to the count before the first.
#pragma once

#include "commands/fixture_sampler_command.h"

#include "model/fixture_sampler.h"

#include <cstdint>

struct FixtureSamplerGridValue
{
    std::uint16_t value = 0;
    // The value is the sampler's count from before the step (else the count the step sets).
    bool valueIsPrevious = true;
};

class SetFixtureSamplerGridCommand : public FixtureSamplerCommand<FixtureSamplerGridValue>
{
public:
    enum Count { Rows, Columns };

    ~SetFixtureSamplerGridCommand() override;

    // Refuses a sampler that is gone, a count outside 1 to 65535 and an unchanged count.
    bool prepare() override;
    std::uint32_t samplerId() const { return m_samplerId; }
    const FixtureSamplerGridValue& value() const { return stored(); }

protected:
    SetFixtureSamplerGridCommand(const QString& text, int samplerId, int count, Count which);

    // Writes the count into the sampler's own grid.
    virtual void setValue(FixtureSampler& sampler, std::uint16_t value) = 0;
    // Whether the other command is of the same class and sampler and may be absorbed.
    bool absorbs(const QUndoCommand* other) const;

    void redoStep(FixtureSamplerGridValue& value,
                  TimelineBuilder::OperationsMap& rebuilds) override;
    void undoStep(FixtureSamplerGridValue& value,
                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    std::uint16_t countOf(const FixtureSampler::Grid& grid) const;

    std::uint32_t m_samplerId;
    Count m_which;
    // A count of at least one that a grid can hold; any other is refused.
    bool m_countValid;
};
