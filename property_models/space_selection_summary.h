// What the space property model condenses from the selected spaces: one common-value cell per
// property, the parent space that decides whether X and Y can be edited, and the facts the
// actions follow (any selected, the project space alone, fixtures or scenes placed in them).
#pragma once

#include "model/space_type.h"

#include "programming/presets/common_value.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

struct SpaceSelectionSummary
{
    CommonValue<QString> name;
    CommonValue<bool> defaultName;
    CommonValue<unsigned int> number;
    // The project space is left out.
    CommonValue<unsigned int> colour;
    CommonValue<SpaceType> type;
    CommonValue<double> x;
    CommonValue<double> y;
    CommonValue<unsigned int> parentSpace;
    bool anySelected = false;
    bool projectSpaceOnly = false;
    bool hasFixtures = false;
    bool hasScenes = false;
    bitvector selectedSpaces;
};
