// One fixture as a fixture sampler sees it: where it sits on the owner's plan (space offsets
// added), how it is turned and how large its element cells are drawn (the cell size of its
// drawing, or the averages over its drawings).
#pragma once

#include <QPointF>

#include <cstdint>

struct SampledFixture
{
    std::uint32_t fixtureId = 0xFFFFFFFFu;
    QPointF position;
    int angle = 0;
    std::uint32_t cellWidth = 0;
    std::uint32_t cellHeight = 0;
};
