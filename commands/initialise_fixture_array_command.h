// "Initialise array tool": the first step on the array creation tool's own undo stack, pushed
// at the end of the creation drag. Its redo makes the tool's property model route later edits
// through the tool's undo history; undoing it leaves the array painter state, so the array is
// dropped. Touches no project object.
#pragma once

#include "commands/generic_command.h"

class FixtureArrayPropertyTarget;
class TovikAppEngine;
class TovikStateMachine;

class InitialiseFixtureArrayCommand : public GenericCommand
{
public:
    explicit InitialiseFixtureArrayCommand(TovikAppEngine& engine);

private:
    void initialise();
    void leaveTool();

    TovikStateMachine& m_machine;
    FixtureArrayPropertyTarget* m_model;
};
