// The creation record of a fixture drawing: what the painters and the fixture operations hand to
// a new `FixtureInstance` besides its fixture and position. New records start from space -1, no
// text, angle 0, cells of 20 x 20 in the square shape and value -1; placing a fixture of a model
// then takes the cell size and shape from the model.
#pragma once

#include "model/element_shape.h"

#include "archive/object_base.h"

#include <QString>

#include <cstdint>

struct FixtureInstanceSettings
{
    std::uint32_t spaceId = Archive::INVALID_OBJECT;
    QString text;
    std::uint16_t angle = 0;
    bool flag = false;
    std::uint16_t width = 20;
    std::uint16_t height = 20;
    ElementShape shape = ElementShapeSquare;
    std::uint32_t value = 0xFFFFFFFFu;

    bool operator==(const FixtureInstanceSettings& other) const
    {
        return spaceId == other.spaceId && text == other.text && angle == other.angle &&
               flag == other.flag && width == other.width && height == other.height &&
               shape == other.shape && value == other.value;
    }
    bool operator!=(const FixtureInstanceSettings& other) const { return !(*this == other); }
};
