// "Set Fixture Angle" from an offset typed into the angle field: turns placed fixtures by a
// number of degrees (wrapping into 0 to 359), re-mapping the fixture samplers of their spaces
// on every step. Successive turns of the same selection merge into one step by the whole angle.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

class OffsetFixtureInstanceAngleCommand : public ExchangeCommand<int>
{
public:
    OffsetFixtureInstanceAngleCommand(const bitvector& instances, int delta);
    ~OffsetFixtureInstanceAngleCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // True while one selected instance exists; a turn by 0 is accepted.
    bool prepare() override;

    // The turn that the next step applies: the given one before the first redo and after each
    // undo, its opposite after each redo.
    int delta() const { return stored(); }

protected:
    void exchange(int& values, TimelineBuilder::OperationsMap& rebuilds) override;

private:
    bitvector m_instances;
};
