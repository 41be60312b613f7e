// The rectangular region of a video output that content targets and adjustments share: its size
// in pixels, its rotation in degrees, the position of its top-left corner and its mask.
#pragma once

#include "model/output_mask.h"

#include <QPointF>
#include <QSize>

#include <cstdint>

class InStream;
class OutStream;

class ZrmTargetBase
{
public:
    QSize size = QSize(-1, -1);
    std::int32_t rotation = 0;
    QPointF position = QPointF(0, 0);
    OutputMask mask;

    bool operator==(const ZrmTargetBase& other) const
    {
        return size == other.size && rotation == other.rotation && position == other.position &&
               mask == other.mask;
    }
    bool operator!=(const ZrmTargetBase& other) const { return !(*this == other); }

    // Archives up to version 174 stored the centre, offset by half a pixel.
    static QPointF positionFromCentre(const QPointF& stored, const QSize& size);

protected:
    // The mask as a tagged block, its image sized by the region.
    void writeMask(OutStream& out) const;
    // Reads the tagged block, handing the region's size to the mask reader through stream
    // context value 2 and restoring the value that was there afterwards (the load's legacy
    // collector), even when the read fails.
    void readMask(InStream& in);
};
