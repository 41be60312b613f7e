// What the fixture property model condenses from the selected fixtures: one common-value cell
// per shown property, whether the selection can move to another space as a whole and whether
// its effect order can be edited.
#pragma once

#include "model/dimmer_curve_id.h"

#include "programming/presets/common_value.h"

#include <QString>

#include <cstdint>
#include <vector>

struct FixtureSelectionSummary
{
    CommonValue<QString> typeName;
    CommonValue<int> modelKind;
    CommonValue<QString> name;
    CommonValue<unsigned> number;
    CommonValue<std::vector<std::uint64_t>> rdmUids;
    // Merged only for the fixtures that lie in a space.
    CommonValue<unsigned> space;
    CommonValue<bool> inSpace;
    bool spaceEditable = false;
    bool orderEditable = false;
    CommonValue<unsigned> maximumIntensity;
    CommonValue<DimmerCurveId> dimmerCurve;
    // Merged only for the fixtures of the DALI colour-temperature set.
    CommonValue<unsigned> minimumColourTemperature;
    CommonValue<unsigned> maximumColourTemperature;
    CommonValue<unsigned> effectOrder;
};
