// The name field of a tag: a finished edit that differs from the stored name renames it
// ("Set tag name").
#pragma once

#include "helpers/configure_tags/components/name_component.h"

class TagNameComponent : public NameComponent
{
protected:
    void commit() override;
};
