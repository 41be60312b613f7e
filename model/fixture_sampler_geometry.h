// The rectangle a fixture sampler lays over its owner's plan: its centre and size in plan units
// and its angle in degrees. Stored inside block 448 as QPointF, QSizeF and double.
#pragma once

#include <QPointF>
#include <QSizeF>

class InStream;
class OutStream;

class FixtureSamplerGeometry
{
public:
    static constexpr int staticTypeCode() { return 448; }

    // Centre (0, 0), size (-1, -1), angle 0.
    FixtureSamplerGeometry() = default;
    FixtureSamplerGeometry(const QPointF& centre, const QSizeF& size, double angle)
        : centre(centre), size(size), angle(angle)
    {
    }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const FixtureSamplerGeometry& other) const
    {
        return centre == other.centre && size == other.size && angle == other.angle;
    }
    bool operator!=(const FixtureSamplerGeometry& other) const { return !(*this == other); }

    QPointF centre;
    QSizeF size{-1.0, -1.0};
    double angle = 0.0;
};
