#include "zelkor_core/image.h"

#include <cstring>
#include <new>

namespace {

constexpr int32_t kMaxHeight = 0x0FFFFFFF;
constexpr int32_t kMaxInt = 0x7FFFFFFF;

// Rows padded to 32 bits, as QImage::bytesPerLine.
int32_t paddedStride(int32_t width, int bits)
{
    return int32_t(((int64_t(width) * bits + 31) >> 3) & ~int64_t(3));
}

} // namespace

bool isPackedFormat(uint32_t format)
{
    return format == Image::FormatRGB32 || format == Image::FormatARGB32 ||
           format == Image::FormatGrayscale8;
}

bool isPlanarFormat(uint32_t format)
{
    return format >= Image::FormatYUV420P && format <= Image::FormatYUV444P;
}

int bitsPerPixel(uint32_t format)
{
    switch (format) {
    case Image::FormatRGB32:
    case Image::FormatARGB32:
        return 32;
    case Image::FormatGrayscale8:
        return 8;
    default:
        return 0;
    }
}

Image::Image() : d(std::make_shared<Internals>()) {}

void Image::clearPlanes()
{
    d->planes.clear();
    d->planes.shrink_to_fit();
}

bool Image::create(int32_t width, int32_t height, uint32_t format)
{
    const int bits = bitsPerPixel(format);
    if (width <= 0 || height <= 0 || bits == 0)
        return false;
    if (height > kMaxHeight || kMaxInt / bits < width || int64_t(width) * bits - 1 > 0x7FFFFFDF)
        return false;
    const int32_t rowBytes = paddedStride(width, bits);
    if (rowBytes <= 0 || kMaxInt / rowBytes < height)
        return false;
    try {
        d->planes.resize(1);
        Plane& p = d->planes[0];
        p.external = nullptr;
        p.storage.resize(size_t(rowBytes) * size_t(height), 0);
        p.stride = rowBytes;
    } catch (const std::bad_alloc&) {
        clearPlanes();
        return false;
    }
    d->width = width;
    d->height = height;
    d->format = format;
    return true;
}

bool Image::fromData(uint8_t* data, int32_t width, int32_t height, uint32_t format)
{
    return fromData(data, width, height, 0, format);
}

bool Image::fromData(uint8_t* data, int32_t width, int32_t height, int32_t stride, uint32_t format)
{
    const int bits = bitsPerPixel(format);
    if (bits == 0 || height > kMaxHeight || !data || width <= 0 || height <= 0 ||
        kMaxInt / bits < width)
        return false;
    if (stride <= 0)
        stride = paddedStride(width, bits);
    if (int64_t(stride) < int64_t(width) * bits / 8 || stride <= 0 || kMaxInt / stride < height)
        return false;
    d->planes.assign(1, Plane());
    d->planes[0].external = data;
    d->planes[0].stride = stride;
    d->width = width;
    d->height = height;
    d->format = format;
    return true;
}

bool Image::fromPlanes(uint8_t* const* data, int count, int32_t width, int32_t height,
                       uint32_t format, const int32_t* strides, int strideCount)
{
    if (!isPlanarFormat(format) || count != strideCount || count < 0)
        return false;
    if (count > 0 && (!data || !strides))
        return false;
    d->planes.assign(size_t(count), Plane());
    for (int i = 0; i < count; ++i) {
        d->planes[size_t(i)].external = data[i];
        d->planes[size_t(i)].stride = strides[i];
    }
    d->width = width;
    d->height = height;
    d->format = format;
    return true;
}

const Image::Plane* Image::plane(int index) const
{
    if (index < 0 || size_t(index) >= d->planes.size())
        return nullptr;
    return &d->planes[size_t(index)];
}

uint8_t* Image::planeData(int index)
{
    // The pixels live in the shared internals, which are never const.
    return const_cast<uint8_t*>(constPlaneData(index));
}

const uint8_t* Image::constPlaneData(int index) const
{
    const Plane* p = plane(index);
    if (!p)
        return nullptr;
    if (p->external)
        return p->external;
    return p->storage.empty() ? nullptr : p->storage.data();
}

int32_t Image::stride(int index) const
{
    const Plane* p = plane(index);
    return p ? p->stride : 0;
}

int64_t Image::byteCount(int index) const
{
    const Plane* p = plane(index);
    if (!p || !isPackedFormat(d->format) || d->width == 0)
        return 0;
    return int64_t(d->height) * p->stride;
}

bool Image::isNull() const
{
    return d->planes.empty() || d->width == 0 || d->height == 0 || d->format == FormatNone;
}

void Image::fill(uint32_t value)
{
    if (!isPackedFormat(d->format) || isNull())
        return;
    uint8_t* pixels = planeData(0);
    const int32_t rowBytes = stride(0);
    if (!pixels || rowBytes <= 0)
        return;
    if (d->format == FormatRGB32)
        value |= 0xFF000000u;
    if (value == 0 || d->format == FormatGrayscale8) {
        std::memset(pixels, int(value & 0xFF), size_t(rowBytes) * size_t(d->height));
        return;
    }
    // Row by row, so that the padding at the end of each row of a wrapped buffer is skipped.
    for (int32_t y = 0; y < d->height; ++y) {
        uint8_t* row = pixels + size_t(y) * size_t(rowBytes);
        for (int32_t x = 0; x < d->width; ++x)
            std::memcpy(row + size_t(x) * 4, &value, 4);
    }
}
