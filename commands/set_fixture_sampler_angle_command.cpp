#include "commands/set_fixture_sampler_angle_command.h"

#include "commands/fixture_sampler_edits.h"

#include "model/fixture_sampler_cache.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

SetFixtureSamplerAngleCommand::SetFixtureSamplerAngleCommand(const bitvector& samplerIds,
                                                             double angle)
    : FixtureSamplerCommand<AngleMap>(
          QCoreApplication::translate("QObject", "Set Fixture Sampler Angle"))
{
    if (!std::isfinite(angle))
        return;
    for (auto bit = samplerIds.find_first(); bit != bitvector::npos;
         bit = samplerIds.find_next(bit)) {
        const auto sampler = Archive::findObject<FixtureSampler>(std::uint32_t(bit));
        if (sampler && (!sampler->hasGeometry() || sampler->getGeometry().angle != angle))
            stored()[std::uint32_t(bit)] = FixtureSamplerAngle{angle, true};
    }
}

SetFixtureSamplerAngleCommand::~SetFixtureSamplerAngleCommand() = default;

int SetFixtureSamplerAngleCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureSamplerAngleCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetFixtureSamplerAngleCommand*>(other);
    return command && canMerge() && haveSameKeys(angles(), command->angles());
}

bool SetFixtureSamplerAngleCommand::prepare()
{
    // A sampler removed since the command was made would fail the step.
    return !angles().empty() &&
           std::all_of(angles().begin(), angles().end(),
                       [](const auto& entry) { return FixtureSamplerEdits::exists(entry.first); });
}

void SetFixtureSamplerAngleCommand::redoStep(AngleMap& angles,
                                             TimelineBuilder::OperationsMap& rebuilds)
{
    for (auto& [id, entry] : angles) {
        const auto sampler = FixtureSamplerEdits::edit(id);
        if (sampler->hasGeometry()) {
            FixtureSamplerGeometry geometry = sampler->getGeometry();
            std::swap(geometry.angle, entry.angle);
            entry.set = true;
            sampler->setGeometry(geometry);
        } else {
            FixtureSamplerGeometry geometry = FixtureSamplerCache::getDefaultGeometry(id);
            geometry.angle = entry.angle;
            entry.set = false;
            sampler->setGeometry(geometry);
        }
        FixtureSamplerEdits::remap(id, rebuilds);
    }
}

void SetFixtureSamplerAngleCommand::undoStep(AngleMap& angles,
                                             TimelineBuilder::OperationsMap& rebuilds)
{
    for (auto& [id, entry] : angles) {
        const auto sampler = FixtureSamplerEdits::edit(id);
        FixtureSamplerGeometry geometry = sampler->getGeometry();
        std::swap(geometry.angle, entry.angle);
        if (entry.set)
            sampler->setGeometry(geometry);
        else
            sampler->clearGeometry();
        entry.set = true;
        FixtureSamplerEdits::remap(id, rebuilds);
    }
}
