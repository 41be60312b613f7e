#include "commands/reflect_fixture_instances_command.h"

#include "model/fixture_instance.h"

#include "archive/object_access.h"

#include <cmath>

ReflectFixtureInstancesCommand::ReflectFixtureInstancesCommand(const bitvector& instances,
                                                               Qt::Orientation orientation,
                                                               double axis)
{
    if (!std::isfinite(axis))
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    for (auto bit = instances.find_first(); bit != bitvector::npos;
         bit = instances.find_next(bit)) {
        const auto id = Archive::ObjectId(bit);
        const auto instance = Archive::findObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const QPointF position = instance->getPosition();
        if (horizontal)
            recordedChanges().add(id, 2 * axis - position.x(), position.y());
        else
            recordedChanges().add(id, position.x(), 2 * axis - position.y());
        const int angle = instance->getAngle();
        const int mirrored = mirroredAngle(angle, orientation);
        if (mirrored != angle)
            m_angles.values()[id] = mirrored;
    }
}

ReflectFixtureInstancesCommand::~ReflectFixtureInstancesCommand() = default;

int ReflectFixtureInstancesCommand::mirroredAngle(int angle, Qt::Orientation orientation)
{
    const int turned = (orientation == Qt::Horizontal ? 180 : 360) - angle;
    return (turned % 360 + 360) % 360;
}

bool ReflectFixtureInstancesCommand::prepare()
{
    return !changes().isEmpty() || !angles().empty();
}

// The angles first, so that the samplers are mapped onto the final drawings.
void ReflectFixtureInstancesCommand::exchange(FixtureInstancePositionChanges& changes,
                                              TimelineBuilder::OperationsMap& rebuilds)
{
    // Both records fail and skip together, so the angles run whenever the positions do.
    if (AngleMap* working = m_angles.begin())
        for (auto& [id, angle] : *working)
            if (const auto instance = Archive::editObject<FixtureInstance>(id)) {
                const int current = instance->getAngle();
                instance->setAngle(angle);
                angle = current;
            }
    SetFixtureInstancePositionCommand::exchange(changes, rebuilds);
}

void ReflectFixtureInstancesCommand::afterCommit()
{
    m_angles.commit();
    SetFixtureInstancePositionCommand::afterCommit();
}

void ReflectFixtureInstancesCommand::onFailure()
{
    m_angles.fail();
    SetFixtureInstancePositionCommand::onFailure();
}

void ReflectFixtureInstancesCommand::afterExecute()
{
    m_angles.finish();
    SetFixtureInstancePositionCommand::afterExecute();
}
