// Mirrors placed fixtures, positions and angles, about a vertical line x = axis (Qt::Horizontal,
// "Reflect horizontally") or a horizontal line y = axis ("Reflect vertically"); the fixture
// model passes the centre of the selection's bounds. Moves stop at each instance's space
// outline. Runs the set command's exchange, with the angles exchanged first; never merges.
#pragma once

#include "commands/set_fixture_instance_position_command.h"

#include <Qt>

#include <map>

class ReflectFixtureInstancesCommand : public SetFixtureInstancePositionCommand
{
public:
    using AngleMap = std::map<Archive::ObjectId, int>;

    ReflectFixtureInstancesCommand(const bitvector& instances, Qt::Orientation orientation,
                                   double axis);
    ~ReflectFixtureInstancesCommand() override;

    int id() const override { return -1; }
    bool mergeWith(const QUndoCommand*) override { return false; }
    bool prepare() override;

    // The mirrored angle of one in 0..359.
    static int mirroredAngle(int angle, Qt::Orientation orientation);

    const AngleMap& angles() const { return m_angles.values(); }

protected:
    void exchange(FixtureInstancePositionChanges& changes,
                  TimelineBuilder::OperationsMap& rebuilds) override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    PendingExchange<AngleMap> m_angles;
};
