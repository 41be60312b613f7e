#include "commands/fixture_sampler_shape_command.h"

#include "model/fixture_sampler_mapping.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

FixtureSamplerShapeCommand::FixtureSamplerShapeCommand(const QString& text, QUndoCommand* parent)
    : ExchangeCommand<Shapes>(text, parent)
{
}

FixtureSamplerShapeCommand::~FixtureSamplerShapeCommand() = default;

bool FixtureSamplerShapeCommand::prepare()
{
    return !stored().empty();
}

void FixtureSamplerShapeCommand::propose(Archive::ObjectId samplerId,
                                         const FixtureSamplerShape& shape)
{
    const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::find(samplerId);
    if (sampler && FixtureSamplerShape::of(*sampler) != shape)
        stored()[samplerId] = shape;
}

void FixtureSamplerShapeCommand::exchange(Shapes& shapes, TimelineBuilder::OperationsMap& rebuilds)
{
    for (auto& [id, shape] : shapes) {
        auto sampler = Archive::ObjectPtr<FixtureSampler>::edit(id);
        if (!sampler)
            continue;
        const FixtureSamplerShape current = FixtureSamplerShape::of(*sampler);
        shape.applyTo(*sampler);
        shape = current;
        FixtureSamplerMapping::updateSampler(id, rebuilds);
    }
}
