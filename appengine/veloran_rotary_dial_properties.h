// The rotary dial labels of the maker's own edition.
#pragma once

#include "project/rotary_dial_properties.h"

class VeloranRotaryDialProperties : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override;
    int programPositionCount() const override;
    QString programPositionLabel(int index) const override;
};
