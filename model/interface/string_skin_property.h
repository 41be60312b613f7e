// A skin property holding a text, for example a font family.
#pragma once

#include "model/interface/skin_property.h"

class StringSkinProperty : public PlainSkinProperty<155, 4>
{
public:
    using PlainSkinProperty::PlainSkinProperty;
};
