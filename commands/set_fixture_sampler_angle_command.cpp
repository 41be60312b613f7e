#include "commands/set_fixture_sampler_angle_command.h"

#include "model/fixture_sampler_cache.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

SetFixtureSamplerAngleCommand::SetFixtureSamplerAngleCommand(const bitvector& samplerIds,
                                                             double angle)
    : FixtureSamplerShapeCommand(
          QCoreApplication::translate("SetFixtureSamplerAngleCommand", "Set Fixture Sampler Angle"))
{
    for (auto bit = samplerIds.find_first(); bit != bitvector::npos;
         bit = samplerIds.find_next(bit)) {
        const auto id = Archive::ObjectId(bit);
        const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::find(id);
        if (!sampler)
            continue;
        FixtureSamplerShape shape = FixtureSamplerShape::of(*sampler);
        shape.geometry = FixtureSamplerCache::getGeometry(id);
        shape.geometry.angle = angle;
        shape.hasGeometry = true;
        propose(id, shape);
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
    if (!command || !canMerge() || shapes().size() != command->shapes().size())
        return false;
    // This command keeps the shapes from before the first angle of the series.
    auto mine = shapes().cbegin();
    for (const auto& entry : command->shapes())
        if ((mine++)->first != entry.first)
            return false;
    return true;
}
