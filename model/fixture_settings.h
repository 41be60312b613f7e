// The creation record of a fixture: its model, name, user number and effect order, and the
// settings block that fits its model's class: the DALI ballast settings for a DALI-class model,
// else the output settings. The fixture operations copy the block member for member between the
// record and a `Fixture`.
#pragma once

#include "model/dali_fixture_properties.h"
#include "model/fixture_model_key.h"

#include <QString>

#include <array>
#include <cstdint>

struct FixtureOutputSettings
{
    // A DimmerCurveId.
    std::int32_t dimmerCurve = 0;
    // 16.16 fixed point: 65536 is 100 %.
    std::int32_t maximumIntensity = 65536;
    // Pan inverted, tilt inverted, pan and tilt swapped.
    std::array<std::uint8_t, 3> outputBytes{{0, 0, 0}};

    bool operator==(const FixtureOutputSettings& other) const
    {
        return dimmerCurve == other.dimmerCurve && maximumIntensity == other.maximumIntensity &&
               outputBytes == other.outputBytes;
    }
};

struct FixtureSettings
{
    // The model class whose fixtures carry the DALI block.
    static constexpr std::uint8_t daliModelClass = 9;

    FixtureModelKey modelKey;
    std::uint32_t modelId = 0xFFFFFFFFu;
    QString name;
    // 0: none.
    std::uint32_t number = 0;
    // -1: not in the effect order.
    std::int32_t effectOrder = -1;
    DaliFixtureProperties dali;
    FixtureOutputSettings output;

    bool operator==(const FixtureSettings& other) const
    {
        return modelKey == other.modelKey && modelId == other.modelId && name == other.name &&
               number == other.number && effectOrder == other.effectOrder && dali == other.dali &&
               output == other.output;
    }
    bool operator!=(const FixtureSettings& other) const { return !(*this == other); }
};
