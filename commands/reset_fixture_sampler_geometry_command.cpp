#include "commands/reset_fixture_sampler_geometry_command.h"

#include <QCoreApplication>

ResetFixtureSamplerGeometryCommand::ResetFixtureSamplerGeometryCommand(const bitvector& samplerIds)
    : FixtureSamplerShapeCommand(QCoreApplication::translate("ResetFixtureSamplerGeometryCommand",
                                                             "Reset Fixture Sampler Geometry"))
{
    for (auto bit = samplerIds.find_first(); bit != bitvector::npos;
         bit = samplerIds.find_next(bit))
        propose(Archive::ObjectId(bit), FixtureSamplerShape());
}

ResetFixtureSamplerGeometryCommand::~ResetFixtureSamplerGeometryCommand() = default;
