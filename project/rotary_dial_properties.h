// The labels of a controller's rotary dial in one edition: the run position and the programme
// positions. Each edition of the controller definitions supplies its own; the controller
// property model reads them through FlavourDefinition::rotaryDialProperties.
#pragma once

#include <QString>

class RotaryDialProperties
{
public:
    virtual ~RotaryDialProperties();

    // The position at which the controller runs its programming.
    virtual QString runPositionLabel() const = 0;
    // The number of programme positions.
    virtual int programPositionCount() const = 0;
    // The label of programme position `index`, counted from 0 (shown counted from 1).
    virtual QString programPositionLabel(int index) const = 0;
};
