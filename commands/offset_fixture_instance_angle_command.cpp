#include "commands/offset_fixture_instance_angle_command.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

OffsetFixtureInstanceAngleCommand::OffsetFixtureInstanceAngleCommand(const bitvector& instances,
                                                                     int delta)
    : ExchangeCommand<int>(QCoreApplication::translate("QObject", "Set Fixture Angle")),
      m_instances(instances)
{
    stored() = delta;
}

OffsetFixtureInstanceAngleCommand::~OffsetFixtureInstanceAngleCommand() = default;

int OffsetFixtureInstanceAngleCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool OffsetFixtureInstanceAngleCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const OffsetFixtureInstanceAngleCommand*>(other);
    if (!command || !canMerge() || command->m_instances != m_instances)
        return false;
    // Both have just run, so both hold their opposite turns; whole turns are dropped, which
    // changes no angle and keeps the sum of any number of merges in range.
    stored() = int((std::int64_t(delta()) + command->delta()) % 360);
    return true;
}

bool OffsetFixtureInstanceAngleCommand::prepare()
{
    for (auto bit = m_instances.find_first(); bit != bitvector::npos;
         bit = m_instances.find_next(bit))
        if (Archive::findObject<FixtureInstance>(Archive::ObjectId(bit)))
            return true;
    return false;
}

void OffsetFixtureInstanceAngleCommand::exchange(int& turn,
                                                 TimelineBuilder::OperationsMap& rebuilds)
{
    FixtureSamplerMapping::Bits spaces(FixtureSamplerMapping::spaceSetSize);
    for (auto bit = m_instances.find_first(); bit != bitvector::npos;
         bit = m_instances.find_next(bit)) {
        const Archive::ObjectPtr<FixtureInstance> instance =
            Archive::editObject<FixtureInstance>(Archive::ObjectId(bit));
        if (!instance)
            continue;
        instance->offsetAngle(turn);
        if (instance->getSpaceId() < spaces.size())
            spaces.set(instance->getSpaceId());
    }
    FixtureSamplerMapping::updateForSpaces(spaces, rebuilds);
    turn = -turn;
}
