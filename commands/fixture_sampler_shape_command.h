// The base of the commands that change what the user set of fixture samplers (their grid and
// their geometry): per sampler that changes it stores the shape the next step writes,
// exchanges it with the sampler's on every redo and undo, and maps the sampler's fixtures onto
// its pixel matrix again, queuing the rebuild of the timelines that play it.
#pragma once

#include "commands/exchange_command.h"
#include "commands/fixture_sampler_shape.h"

#include "archive/object_key.h"

#include <map>

class FixtureSamplerShapeCommand
    : public ExchangeCommand<std::map<Archive::ObjectId, FixtureSamplerShape>>
{
public:
    using Shapes = std::map<Archive::ObjectId, FixtureSamplerShape>;

    explicit FixtureSamplerShapeCommand(const QString& text, QUndoCommand* parent = nullptr);
    ~FixtureSamplerShapeCommand() override;

    // Refused when no sampler changes.
    bool prepare() override;

    const Shapes& shapes() const { return stored(); }

protected:
    // Stores the shape for the sampler unless it already has it.
    void propose(Archive::ObjectId samplerId, const FixtureSamplerShape& shape);
    void exchange(Shapes& shapes, TimelineBuilder::OperationsMap& rebuilds) override;
};
