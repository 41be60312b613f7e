// The number box of a tag: a finished number that differs from the stored one renumbers it.
#pragma once

#include "helpers/configure_tags/components/number_component.h"

class TagNumberComponent : public NumberComponent
{
protected:
    void commit() override;
};
