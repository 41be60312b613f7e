// Image: a shared, reference-counted pixel buffer of one plane (packed RGB32, ARGB32 or grey) or
// three planes (planar YUV). The media decoder fills images, painters and thumbnails read them.
// Copies of the handle share the pixels; nothing is locked, so a writer must not share an image
// with concurrent readers. The packed format codes are the QImage::Format values, so a packed
// image can be wrapped by a QImage without conversion.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Image
{
public:
    enum Format : uint32_t {
        FormatNone = 0,
        FormatRGB32 = 4,       // alpha byte always 0xFF (QImage::Format_RGB32)
        FormatARGB32 = 5,      // QImage::Format_ARGB32
        FormatGrayscale8 = 24, // QImage::Format_Grayscale8
        FormatYUV420P = 25,
        FormatYUV422P = 26,
        FormatYUV444P = 27,
    };

    struct Plane
    {
        std::vector<uint8_t> storage;
        uint8_t* external = nullptr; // caller memory; takes precedence over storage when set
        int32_t stride = 0;
    };

    struct Internals
    {
        uint32_t format = FormatNone;
        int32_t width = 0;
        int32_t height = 0;
        std::vector<Plane> planes;
    };

    Image();

    // Sizes the one plane's own storage with rows padded to 32 bits; bytes it already held are
    // kept, new bytes are zero. Refused sizes and formats without bits per pixel leave the image
    // empty. False when the image is left empty.
    bool create(int32_t width, int32_t height, uint32_t format);
    // Wraps caller memory as plane 0; the caller keeps it alive. A stride of 0 or less means
    // the padded stride of create.
    bool fromData(uint8_t* data, int32_t width, int32_t height, uint32_t format);
    bool fromData(uint8_t* data, int32_t width, int32_t height, int32_t stride, uint32_t format);
    // Wraps caller planes of a planar format; both counts must be equal.
    bool fromPlanes(uint8_t* const* data, int count, int32_t width, int32_t height, uint32_t format,
                    const int32_t* strides, int strideCount);

    uint8_t* planeData(int index);
    const uint8_t* constPlaneData(int index) const;
    int32_t stride(int index) const;
    // height x stride of a single-plane image; 0 for planar formats, empty images, bad indexes.
    int64_t byteCount(int index) const;

    uint32_t format() const { return d->format; }
    int32_t width() const { return d->width; }
    int32_t height() const { return d->height; }
    int planeCount() const { return int(d->planes.size()); }
    bool isNull() const;

    // Fills the pixels of a single-plane image row by row; format 4 keeps its alpha at 0xFF.
    void fill(uint32_t value);

private:
    const Plane* plane(int index) const;
    void clearPlanes();

    std::shared_ptr<Internals> d;
};

bool isPackedFormat(uint32_t format);
bool isPlanarFormat(uint32_t format);
int bitsPerPixel(uint32_t format);
