#include "commands/set_fixture_sampler_column_count_command.h"

#include "model/fixture_sampler_cache.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

SetFixtureSamplerColumnCountCommand::SetFixtureSamplerColumnCountCommand(
    Archive::ObjectId samplerId, std::uint16_t columns)
    : FixtureSamplerShapeCommand(QCoreApplication::translate("SetFixtureSamplerColumnCountCommand",
                                                             "Set Fixture Sampler Column Count"))
{
    const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::find(samplerId);
    if (!sampler || columns == 0)
        return;
    FixtureSamplerShape shape = FixtureSamplerShape::of(*sampler);
    shape.grid = FixtureSamplerCache::getGrid(samplerId);
    shape.grid.columns = columns;
    shape.hasGrid = true;
    propose(samplerId, shape);
}

SetFixtureSamplerColumnCountCommand::~SetFixtureSamplerColumnCountCommand() = default;
