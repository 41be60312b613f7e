// A skin property holding a colour as text: a colour name or a "#" hexadecimal colour.
#pragma once

#include "model/interface/skin_property.h"

class ColourSkinProperty : public PlainSkinProperty<156, 5>
{
public:
    using PlainSkinProperty::PlainSkinProperty;
};
