// The name field of a tag set: a finished edit that differs from the stored name renames it
// ("Set tags name").
#pragma once

#include "helpers/configure_tags/components/name_component.h"

class TagSetNameComponent : public NameComponent
{
protected:
    void commit() override;
};
