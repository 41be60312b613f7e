// A skin property holding a bool.
#pragma once

#include "model/interface/skin_property.h"

class BoolSkinProperty : public PlainSkinProperty<154, 3>
{
public:
    using PlainSkinProperty::PlainSkinProperty;
};
