// "Set Fixture Angle" from the angle field of the fixture panel: gives placed fixtures one angle
// (0 to 359), re-mapping the fixture samplers of their spaces on every step. Merges with the
// next angle command of the same instances.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_key.h"

#include <map>

class SetFixtureInstanceAngleCommand : public ExchangeCommand<std::map<Archive::ObjectId, int>>
{
public:
    using AngleMap = std::map<Archive::ObjectId, int>;

    SetFixtureInstanceAngleCommand(const bitvector& instances, int angle);
    ~SetFixtureInstanceAngleCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    bool prepare() override;

    // Per instance the angle that the next step writes.
    const AngleMap& angles() const { return stored(); }

protected:
    void exchange(AngleMap& values, TimelineBuilder::OperationsMap& rebuilds) override;
};
