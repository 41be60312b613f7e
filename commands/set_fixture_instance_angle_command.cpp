#include "commands/set_fixture_instance_angle_command.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

SetFixtureInstanceAngleCommand::SetFixtureInstanceAngleCommand(const bitvector& instances,
                                                               int angle)
    : ExchangeCommand<std::map<Archive::ObjectId, int>>(
          QCoreApplication::translate("QObject", "Set Fixture Angle"))
{
    // Instances keep 0 to 359; an angle outside is one of them.
    const int wanted = (angle % 360 + 360) % 360;
    for (auto bit = instances.find_first(); bit != bitvector::npos;
         bit = instances.find_next(bit)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(bit));
        if (instance && instance->getAngle() != wanted)
            stored()[Archive::ObjectId(bit)] = wanted;
    }
}

SetFixtureInstanceAngleCommand::~SetFixtureInstanceAngleCommand() = default;

int SetFixtureInstanceAngleCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureInstanceAngleCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetFixtureInstanceAngleCommand*>(other);
    return command && canMerge() && haveSameKeys(angles(), command->angles());
}

bool SetFixtureInstanceAngleCommand::prepare()
{
    return !angles().empty();
}

void SetFixtureInstanceAngleCommand::exchange(AngleMap& values,
                                              TimelineBuilder::OperationsMap& rebuilds)
{
    FixtureSamplerMapping::Bits spaces(FixtureSamplerMapping::spaceSetSize);
    for (auto& [id, angle] : values) {
        const Archive::ObjectPtr<FixtureInstance> instance =
            Archive::editObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const int former = instance->getAngle();
        instance->setAngle(angle);
        angle = former;
        if (instance->getSpaceId() < spaces.size())
            spaces.set(instance->getSpaceId());
    }
    FixtureSamplerMapping::updateForSpaces(spaces, rebuilds);
}
