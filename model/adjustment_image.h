// The reset of an adjustment's mask record to a parametric or image mask with a filled 8-bit
// image of a given size, used when older projects are fixed up after loading.
#pragma once

#include "model/output_mask.h"

#include <QSize>

#include <cstdint>

namespace AdjustmentImage {

// A parametric mask (kind 1) with the two parameters; the image name and id cleared; the image
// filled with 255.
void resetFilled(OutputMask& mask, const QSize& size, std::uint8_t parameterA,
                 std::uint8_t parameterB);
// An image mask (kind 2) whose image is filled with 255; parameters, name and id kept.
void resetFilledPlain(OutputMask& mask, const QSize& size);

} // namespace AdjustmentImage
