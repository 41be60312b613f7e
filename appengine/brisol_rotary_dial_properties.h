// The rotary dial labels of the Brisol edition.
#pragma once

#include "project/rotary_dial_properties.h"

class BrisolRotaryDialProperties : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override;
    int programPositionCount() const override;
    QString programPositionLabel(int index) const override;
};
