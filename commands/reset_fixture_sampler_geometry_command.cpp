#include "commands/reset_fixture_sampler_geometry_command.h"

#include "commands/fixture_sampler_edits.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>

ResetFixtureSamplerGeometryCommand::ResetFixtureSamplerGeometryCommand(const bitvector& samplerIds)
    : FixtureSamplerCommand<std::vector<Entry>>(
          QCoreApplication::translate("QObject", "Reset Fixture Sampler Geometry"))
{
    for (auto bit = samplerIds.find_first(); bit != bitvector::npos;
         bit = samplerIds.find_next(bit)) {
        const auto sampler = Archive::findObject<FixtureSampler>(std::uint32_t(bit));
        if (!sampler || (!sampler->hasGeometry() && !sampler->hasGrid()))
            continue;
        stored().push_back(Entry{std::uint32_t(bit), sampler->getGeometry(), sampler->hasGeometry(),
                                 sampler->getGrid(), sampler->hasGrid()});
    }
}

ResetFixtureSamplerGeometryCommand::~ResetFixtureSamplerGeometryCommand() = default;

bool ResetFixtureSamplerGeometryCommand::prepare()
{
    // A sampler removed since the command was made would fail the step.
    return !entries().empty() &&
           std::all_of(entries().begin(), entries().end(), [](const Entry& entry) {
               return FixtureSamplerEdits::exists(entry.samplerId);
           });
}

void ResetFixtureSamplerGeometryCommand::redoStep(std::vector<Entry>& saved,
                                                  TimelineBuilder::OperationsMap& rebuilds)
{
    for (const Entry& entry : saved) {
        const auto sampler = FixtureSamplerEdits::edit(entry.samplerId);
        sampler->clearGeometry();
        sampler->clearGrid();
        FixtureSamplerEdits::remap(entry.samplerId, rebuilds);
    }
}

void ResetFixtureSamplerGeometryCommand::undoStep(std::vector<Entry>& saved,
                                                  TimelineBuilder::OperationsMap& rebuilds)
{
    for (const Entry& entry : saved) {
        const auto sampler = FixtureSamplerEdits::edit(entry.samplerId);
        if (entry.geometryWasSet)
            sampler->setGeometry(entry.geometry);
        if (entry.gridWasSet)
            sampler->setGrid(entry.grid.rows, entry.grid.columns);
        FixtureSamplerEdits::remap(entry.samplerId, rebuilds);
    }
}
