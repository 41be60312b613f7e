// The number box of a tag set: a finished number that differs from the stored one renumbers it.
#pragma once

#include "helpers/configure_tags/components/number_component.h"

class TagSetNumberComponent : public NumberComponent
{
protected:
    void commit() override;
};
