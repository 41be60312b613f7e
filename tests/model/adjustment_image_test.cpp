// The adjustment image resets: the fill, the kept or replaced image and the kept fields.
#include "model/adjustment_image.h"

#include <gtest/gtest.h>

namespace {

bool allBytesAre(const Image& image, std::uint8_t value)
{
    const std::uint8_t* bytes = image.constPlaneData(0);
    for (std::int64_t i = 0; i < image.byteCount(0); ++i) {
        if (bytes[i] != value)
            return false;
    }
    return true;
}

TEST(AdjustmentImageTest, ResetFillsTheImageOfTheSize)
{
    OutputMask mask;
    mask.kind = OutputMask::ImageMask;
    mask.imageName = QStringLiteral("old.png");
    mask.imageId = QUuid::createUuid();
    AdjustmentImage::resetFilled(mask, QSize(7, 3), 12, 200);
    EXPECT_EQ(mask.kind, OutputMask::ParametricMask);
    EXPECT_EQ(mask.parameter1, 12);
    EXPECT_EQ(mask.parameter2, 200);
    EXPECT_TRUE(mask.imageName.isEmpty());
    EXPECT_TRUE(mask.imageId.isNull());
    EXPECT_EQ(mask.image.format(), std::uint32_t(Image::FormatGrayscale8));
    // Padding bytes included: 8 bytes a row.
    EXPECT_EQ(mask.image.byteCount(0), 24);
    EXPECT_TRUE(allBytesAre(mask.image, 255));

    // The same size keeps the image (its holders see the fill); another size replaces it.
    Image held = mask.image;
    held.planeData(0)[5] = 0;
    AdjustmentImage::resetFilled(mask, QSize(7, 3), 1, 2);
    EXPECT_EQ(mask.image.constPlaneData(0), held.constPlaneData(0));
    EXPECT_TRUE(allBytesAre(held, 255));
    AdjustmentImage::resetFilled(mask, QSize(16, 2), 1, 2);
    EXPECT_NE(mask.image.constPlaneData(0), held.constPlaneData(0));
    EXPECT_EQ(mask.image.width(), 16);
    EXPECT_TRUE(allBytesAre(mask.image, 255));

    for (const QSize& empty : {QSize(0, 4), QSize(4, -1), QSize(0, 0)}) {
        AdjustmentImage::resetFilled(mask, empty, 1, 2);
        EXPECT_TRUE(mask.image.isNull()) << empty.width() << "x" << empty.height();
        EXPECT_EQ(mask.image.constPlaneData(0), nullptr);
    }
}

TEST(AdjustmentImageTest, PlainResetKeepsParametersAndNames)
{
    OutputMask mask;
    mask.parameter1 = 4;
    mask.parameter2 = 5;
    mask.imageName = QStringLiteral("kept.png");
    const QUuid id = QUuid::createUuid();
    mask.imageId = id;
    AdjustmentImage::resetFilledPlain(mask, QSize(3, 3));
    EXPECT_EQ(mask.kind, OutputMask::ImageMask);
    EXPECT_EQ(mask.parameter1, 4);
    EXPECT_EQ(mask.parameter2, 5);
    EXPECT_EQ(mask.imageName, QStringLiteral("kept.png"));
    EXPECT_EQ(mask.imageId, id);
    EXPECT_EQ(mask.image.width(), 3);
    EXPECT_TRUE(allBytesAre(mask.image, 255));
}

} // namespace
