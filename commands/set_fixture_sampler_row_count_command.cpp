#include "commands/set_fixture_sampler_row_count_command.h"

#include "model/fixture_sampler_cache.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

SetFixtureSamplerRowCountCommand::SetFixtureSamplerRowCountCommand(Archive::ObjectId samplerId,
                                                                   std::uint16_t rows)
    : FixtureSamplerShapeCommand(QCoreApplication::translate("SetFixtureSamplerRowCountCommand",
                                                             "Set Fixture Sampler Row Count"))
{
    const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::find(samplerId);
    if (!sampler || rows == 0)
        return;
    FixtureSamplerShape shape = FixtureSamplerShape::of(*sampler);
    shape.grid = FixtureSamplerCache::getGrid(samplerId);
    shape.grid.rows = rows;
    shape.hasGrid = true;
    propose(samplerId, shape);
}

SetFixtureSamplerRowCountCommand::~SetFixtureSamplerRowCountCommand() = default;
