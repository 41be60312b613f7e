// A skin property holding an image reference as text, or no value for no image.
#pragma once

#include "model/interface/skin_property.h"

class ImageSkinProperty : public PlainSkinProperty<157, 6>
{
public:
    using PlainSkinProperty::PlainSkinProperty;
};
