// The last zoom and position a plan view showed for one plan (a layout or a pixel matrix).
#pragma once

#include <QPointF>

#include <cstdint>

class InStream;
class OutStream;

class PlanTransformData
{
public:
    static constexpr int staticTypeCode() { return 165; }

    // Zoom, position, and (from archive version 32) whether a position was stored; older archives
    // always had one.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const PlanTransformData& other) const
    {
        return zoom == other.zoom && position == other.position && hasPosition == other.hasPosition;
    }
    bool operator!=(const PlanTransformData& other) const { return !(*this == other); }

    std::uint32_t zoom = 100;
    QPointF position;
    bool hasPosition = false;
};
