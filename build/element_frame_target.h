// What a pre-rendered timeline element renders into: the committed pixel matrix of its single
// target and its committed frame array. The element builds of the star field, the particles and
// the media clips find both before they open a writer, and skip the element when either is
// missing.
#pragma once

#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"

#include <cstdint>

class TimelineFragment;

namespace TimelineBuilder {

struct ElementFrameTarget
{
    Archive::ConstObjectPtr<PixelMatrix> matrix;
    Archive::ConstObjectPtr<FrameArray> frameArray;
    std::uint32_t frameArrayId = 0xFFFFFFFFu;

    static ElementFrameTarget find(const TimelineFragment& element);

    bool isComplete() const { return matrix && frameArray; }
    // The matrix's cells in its order; call only on a complete target.
    const PixelOccupancy::Cells& cells() const { return matrix->occupancy().inside(); }
    int width() const { return matrix->getSize().width(); }
    int height() const { return matrix->getSize().height(); }
};

} // namespace TimelineBuilder
