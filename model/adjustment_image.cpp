#include "model/adjustment_image.h"

#include <cstring>

namespace AdjustmentImage {

namespace {

// An 8-bit image of the size (the present one when it already fits, so that its holders keep
// it), every byte 255. A side of 0 or less leaves the image empty.
void fillImage(Image& image, const QSize& size)
{
    if (image.width() != size.width() || image.height() != size.height() ||
        image.format() != Image::FormatGrayscale8) {
        image = Image();
        image.create(size.width(), size.height(), Image::FormatGrayscale8);
    }
    if (std::uint8_t* bytes = image.planeData(0))
        std::memset(bytes, 255, std::size_t(image.byteCount(0)));
}

} // namespace

void resetFilled(OutputMask& mask, const QSize& size, std::uint8_t parameterA,
                 std::uint8_t parameterB)
{
    mask.kind = OutputMask::ParametricMask;
    mask.parameter1 = parameterA;
    mask.parameter2 = parameterB;
    mask.imageName.clear();
    mask.imageId = QUuid();
    fillImage(mask.image, size);
}

void resetFilledPlain(OutputMask& mask, const QSize& size)
{
    mask.kind = OutputMask::ImageMask;
    fillImage(mask.image, size);
}

} // namespace AdjustmentImage
