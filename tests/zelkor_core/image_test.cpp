#include "zelkor_core/image.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Image, EmptyImage)
{
    Image image;
    EXPECT_TRUE(image.isNull());
    EXPECT_EQ(image.format(), 0u);
    EXPECT_EQ(image.planeCount(), 0);
    EXPECT_EQ(image.planeData(0), nullptr);
    EXPECT_EQ(image.stride(0), 0);
    EXPECT_EQ(image.byteCount(0), 0);
}

TEST(Image, StridesMatchQImage)
{
    const uint32_t formats[] = {Image::FormatRGB32, Image::FormatARGB32, Image::FormatGrayscale8};
    const int widths[] = {1, 2, 3, 4, 5, 7, 33, 101};
    for (uint32_t format : formats)
        for (int width : widths) {
            Image image;
            ASSERT_TRUE(image.create(width, 3, format));
            const QImage reference(width, 3, QImage::Format(format));
            EXPECT_EQ(image.stride(0), reference.bytesPerLine()) << format << " " << width;
            EXPECT_EQ(image.byteCount(0), int64_t(reference.sizeInBytes()));
        }
}

TEST(Image, CreateSizes)
{
    Image grey;
    ASSERT_TRUE(grey.create(3, 2, Image::FormatGrayscale8));
    EXPECT_EQ(grey.stride(0), 4);
    EXPECT_EQ(grey.byteCount(0), 8);
    EXPECT_FALSE(grey.isNull());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(grey.constPlaneData(0)[i], 0);

    Image rgb;
    ASSERT_TRUE(rgb.create(3, 2, Image::FormatRGB32));
    EXPECT_EQ(rgb.stride(0), 12);
    EXPECT_EQ(rgb.planeData(1), nullptr);
    EXPECT_EQ(rgb.stride(1), 0);
    EXPECT_EQ(rgb.byteCount(1), 0);
}

TEST(Image, CreateRefusesBadArguments)
{
    struct Case
    {
        int32_t width, height;
        uint32_t format;
    };
    const Case cases[] = {
        {0, 5, Image::FormatRGB32},
        {5, 0, Image::FormatRGB32},
        {-1, 5, Image::FormatRGB32},
        {5, 5, Image::FormatYUV420P},
        {5, 5, 99},
        {1, 0x10000000, Image::FormatGrayscale8},
        {0x7FFFFFFF / 32 + 1, 1, Image::FormatARGB32},
        {0x10000, 0x10000, Image::FormatRGB32}, // stride x height beyond 2 GiB
    };
    for (const auto& c : cases) {
        Image image;
        EXPECT_FALSE(image.create(c.width, c.height, c.format)) << c.width << "x" << c.height;
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(image.planeCount(), 0);
    }
}

TEST(Image, CopiesSharePixels)
{
    Image a;
    ASSERT_TRUE(a.create(2, 2, Image::FormatGrayscale8));
    Image b = a;
    b.planeData(0)[1] = 7;
    EXPECT_EQ(a.constPlaneData(0)[1], 7);
    EXPECT_EQ(a.constPlaneData(0), b.constPlaneData(0));
}

// A second create resizes the plane's own storage: held bytes stay, new ones are zero, and a
// wrapped caller buffer is let go.
TEST(Image, CreateAgainResizesOwnStorage)
{
    Image image;
    ASSERT_TRUE(image.create(4, 1, Image::FormatGrayscale8));
    image.fill(0x5A);
    ASSERT_TRUE(image.create(4, 2, Image::FormatGrayscale8));
    ASSERT_EQ(image.byteCount(0), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(image.constPlaneData(0)[i], i < 4 ? 0x5A : 0) << i;

    uint8_t caller[16] = {};
    Image wrapped;
    ASSERT_TRUE(wrapped.fromData(caller, 4, 1, Image::FormatRGB32));
    ASSERT_TRUE(wrapped.create(2, 2, Image::FormatRGB32));
    EXPECT_NE(wrapped.constPlaneData(0), caller);
    EXPECT_EQ(wrapped.stride(0), 8);
}

TEST(Image, FillForcesOpaqueRgb32AndWrapsAsQImage)
{
    Image image;
    ASSERT_TRUE(image.create(4, 3, Image::FormatRGB32));
    image.fill(0x00112233);
    const QImage view(image.constPlaneData(0), image.width(), image.height(), image.stride(0),
                      QImage::Format(image.format()));
    EXPECT_EQ(view.pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(view.pixel(3, 2), 0xFF112233u);

    Image argb;
    ASSERT_TRUE(argb.create(2, 2, Image::FormatARGB32));
    argb.fill(0x80FF0000);
    const QImage argbView(argb.constPlaneData(0), 2, 2, argb.stride(0), QImage::Format_ARGB32);
    EXPECT_EQ(argbView.pixel(1, 1), 0x80FF0000u);
}

TEST(Image, FillGreyUsesLowByte)
{
    Image image;
    ASSERT_TRUE(image.create(3, 2, Image::FormatGrayscale8));
    image.fill(0xABCD1234);
    for (int i = 0; i < image.byteCount(0); ++i)
        EXPECT_EQ(image.constPlaneData(0)[i], 0x34);
}

// A wrapped buffer with spare bytes after each row: the spare bytes and everything past the
// last row stay untouched.
TEST(Image, FillSkipsRowPaddingOfWrappedBuffer)
{
    const int width = 2, height = 3, stride = 16;
    std::vector<uint8_t> buffer(stride * height + 16, 0xEE);
    Image image;
    ASSERT_TRUE(image.fromData(buffer.data(), width, height, stride, Image::FormatARGB32));
    image.fill(0x11223344);
    const QImage view(buffer.data(), width, height, stride, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        EXPECT_EQ(view.pixel(0, y), 0x11223344u);
        EXPECT_EQ(view.pixel(1, y), 0x11223344u);
        for (int x = width * 4; x < stride; ++x)
            EXPECT_EQ(buffer[y * stride + x], 0xEE) << "row " << y << " byte " << x;
    }
    for (size_t i = stride * height; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], 0xEE);

    image.fill(0); // zero clears whole rows
    for (int i = 0; i < stride * height; ++i)
        EXPECT_EQ(buffer[i], 0);
    EXPECT_EQ(buffer[stride * height], 0xEE);
}

TEST(Image, FromDataChecks)
{
    std::vector<uint8_t> buffer(64, 0);
    Image image;
    ASSERT_TRUE(image.fromData(buffer.data(), 3, 2, Image::FormatGrayscale8));
    EXPECT_EQ(image.stride(0), 4); // padded stride
    EXPECT_EQ(image.planeData(0), buffer.data());
    EXPECT_EQ(image.byteCount(0), 8);

    Image refused;
    EXPECT_FALSE(refused.fromData(nullptr, 3, 2, Image::FormatGrayscale8));
    EXPECT_FALSE(refused.fromData(buffer.data(), 4, 2, 15, Image::FormatRGB32)); // stride < 16
    EXPECT_FALSE(refused.fromData(buffer.data(), 3, 2, Image::FormatYUV444P));
    EXPECT_FALSE(refused.fromData(buffer.data(), 3, 0x10000000, 4, Image::FormatGrayscale8));
    EXPECT_TRUE(refused.isNull());
}

TEST(Image, FromPlanes)
{
    std::vector<uint8_t> y(16), u(4), v(4);
    uint8_t* planes[] = {y.data(), u.data(), v.data()};
    const int32_t strides[] = {4, 2, 2};
    Image image;
    ASSERT_TRUE(image.fromPlanes(planes, 3, 4, 4, Image::FormatYUV420P, strides, 3));
    EXPECT_EQ(image.planeCount(), 3);
    EXPECT_EQ(image.planeData(2), v.data());
    EXPECT_EQ(image.stride(1), 2);
    EXPECT_EQ(image.byteCount(0), 0); // planar images report no byte count
    EXPECT_FALSE(image.isNull());

    Image packed;
    EXPECT_FALSE(packed.fromPlanes(planes, 3, 4, 4, Image::FormatRGB32, strides, 3));
    EXPECT_TRUE(packed.isNull());
    EXPECT_EQ(packed.format(), 0u);
    Image mismatched;
    EXPECT_FALSE(mismatched.fromPlanes(planes, 3, 4, 4, Image::FormatYUV420P, strides, 2));
    EXPECT_EQ(mismatched.planeCount(), 0);

    Image sizeOnly;
    EXPECT_TRUE(sizeOnly.fromPlanes(nullptr, 0, 8, 6, Image::FormatYUV422P, nullptr, 0));
    EXPECT_EQ(sizeOnly.width(), 8);
    EXPECT_TRUE(sizeOnly.isNull()); // no planes
}

TEST(Image, FormatHelpers)
{
    EXPECT_TRUE(isPackedFormat(4));
    EXPECT_TRUE(isPackedFormat(24));
    EXPECT_FALSE(isPackedFormat(25));
    EXPECT_TRUE(isPlanarFormat(27));
    EXPECT_FALSE(isPlanarFormat(24));
    EXPECT_FALSE(isPlanarFormat(28));
    EXPECT_EQ(bitsPerPixel(5), 32);
    EXPECT_EQ(bitsPerPixel(24), 8);
    EXPECT_EQ(bitsPerPixel(26), 0);
}

} // namespace
