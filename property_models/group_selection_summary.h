// What the group property model condenses from the selected groups: the common name, number,
// colour and space, how many groups are selected, and the fixtures that any and that all of
// them hold (one bit per fixture id).
#pragma once

#include "programming/presets/common_value.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

struct GroupSelectionSummary
{
    CommonValue<QString> name;
    CommonValue<bool> defaultName;
    CommonValue<unsigned int> number;
    CommonValue<unsigned int> colour;
    // A space group's space; Archive::INVALID_OBJECT for every other group.
    CommonValue<unsigned int> space;
    int groupCount = 0;
    bitvector fixturesInAnyGroup;
    bitvector fixturesInAllGroups;
};
