#include "model/programming/particle_system.h"

#include "../model_stream_support.h"

#include "archive/rgb_data_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using ModelTest::Bytes;

namespace {

// The stream of a record from its fields, with the flag only when withFlag.
QByteArray particleBytes(const ParticleSystem& p, const QByteArray& imageBytes,
                         bool withFlag = true)
{
    Bytes b;
    b.u32(p.count1).u32(p.count2).u32(p.count3).u16(p.mode).value(p.scale1);
    b.i32(p.particleImage.width()).i32(p.particleImage.height()).u32(p.particleImage.format());
    b.value(imageBytes);
    const auto colour = [&b](const RGBData& c) {
        b.u8(c.red).u8(c.green).u8(c.blue).u8(c.level).u8(c.temperature).u8(c.mask);
    };
    colour(p.colour1);
    b.value(p.point1).value(p.point2);
    for (float v : p.range1)
        b.value(v);
    b.value(p.point3);
    for (float v : p.values)
        b.value(v);
    colour(p.colour2);
    colour(p.colour3);
    if (withFlag)
        b.boolean(p.flag);
    b.u16(p.steps);
    for (float v : p.tailValues)
        b.value(v);
    return b.bytes();
}

ParticleSystem sampleSystem()
{
    ParticleSystem p;
    p.count1 = 17;
    p.count2 = 0xFFFFFFFFu;
    p.count3 = 3;
    p.mode = 2;
    p.scale1 = 12.5f;
    p.particleImage.create(3, 2, Image::FormatARGB32);
    for (int i = 0; i < 24; ++i)
        p.particleImage.planeData(0)[i] = std::uint8_t(i * 7);
    p.colour1 = RGBData(1, 2, 3, 4, 5, 0x1F);
    p.point1 = QPointF(1.5, -2.25);
    p.point2 = QPointF(0.0, 3.0);
    p.range1 = {1.0f, 2.0f, 3.0f, 4.0f};
    p.point3 = QPointF(-7.0, 8.0);
    p.values = {1, 2, 3, 4, 5, 6, 7, 8};
    p.colour2 = RGBData(9, 8, 7, 6, 5, 0x07);
    p.colour3 = RGBData(0, 0, 255, 255, 128, 0x1F);
    p.flag = true;
    p.steps = 9;
    p.tailValues = {0.5f, 0.25f, 0.125f};
    return p;
}

QByteArray planeBytes(const Image& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.constPlaneData(0)),
                      int(image.byteCount(0)));
}

bool particleAt(const QByteArray& bytes, quint16 version, ParticleSystem& p)
{
    return ModelTest::readBytes(bytes, version, [&](InStream& in) { p.read(in); });
}

} // namespace

TEST(ParticleSystem, Defaults)
{
    const ParticleSystem p;
    EXPECT_EQ(p.count1, 2000u);
    EXPECT_EQ(p.count2, 2000u);
    EXPECT_EQ(p.count3, 20u);
    EXPECT_EQ(p.mode, 0);
    EXPECT_EQ(p.scale1, 100.0f);
    EXPECT_EQ(p.particleImage.width(), 0);
    EXPECT_EQ(p.particleImage.height(), 0);
    EXPECT_EQ(p.colour1, RGBData(0, 0, 0, 0, 0x80, 0x1F));
    EXPECT_EQ(p.range1, (std::array<float, 4>{100.0f, 0.0f, 0.0f, 360.0f}));
    EXPECT_EQ(p.values, (std::array<float, 8>{0, 0, 0, 0, 0, 0.15f, 0.75f, 0}));
    EXPECT_EQ(p.colour2, RGBData(0, 0, 0, 0xFF, 0x80, 0x18));
    EXPECT_EQ(p.colour3, RGBData(0, 0, 0, 0xFF, 0x80, 0x18));
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.steps, 4);
    EXPECT_EQ(p.tailValues, (std::array<float, 3>{0.2f, 0.0f, 0.75f}));
}

TEST(ParticleSystem, DefaultStreamsByteForByteAndReadsBack)
{
    const ParticleSystem p;
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { p.write(out); });
    EXPECT_EQ(bytes.toHex().toStdString(), particleBytes(p, QByteArray()).toHex().toStdString());
    ParticleSystem copy = sampleSystem();
    EXPECT_TRUE(particleAt(bytes, ModelTest::currentVersion, copy));
    EXPECT_EQ(copy, p);
    EXPECT_EQ(copy.particleImage.width(), 0);
}

TEST(ParticleSystem, RecordWithImageRoundTrips)
{
    const ParticleSystem p = sampleSystem();
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { p.write(out); });
    EXPECT_EQ(bytes, particleBytes(p, planeBytes(p.particleImage)));
    ParticleSystem copy;
    EXPECT_TRUE(particleAt(bytes, ModelTest::currentVersion, copy));
    EXPECT_EQ(copy, p);
    EXPECT_EQ(planeBytes(copy.particleImage), planeBytes(p.particleImage));
    // Inside its block, through the stream helpers, and through the text stream.
    EXPECT_EQ(ModelTest::binaryRoundTrip(p), p);
}

TEST(ParticleSystem, Version89HasNoFlag)
{
    ParticleSystem stored = sampleSystem();
    const QByteArray bytes = particleBytes(stored, planeBytes(stored.particleImage), false);
    ParticleSystem p;
    p.flag = true;
    EXPECT_TRUE(particleAt(bytes, 89, p));
    EXPECT_FALSE(p.flag);
    EXPECT_EQ(p.steps, 9);
    EXPECT_EQ(p.tailValues, stored.tailValues);
    ParticleSystem at90;
    EXPECT_TRUE(particleAt(particleBytes(stored, planeBytes(stored.particleImage)), 90, at90));
    EXPECT_TRUE(at90.flag);
}

TEST(ParticleSystem, ImageBytesThatDoNotFitThePlaneAreRefused)
{
    const ParticleSystem stored = sampleSystem();
    const QByteArray plane = planeBytes(stored.particleImage);
    for (const QByteArray& wrong : {plane.left(23), plane + QByteArray(1, 'x'), QByteArray()}) {
        ParticleSystem p;
        p.particleImage.create(1, 1, Image::FormatRGB32);
        const QByteArray bytes = particleBytes(stored, wrong);
        EXPECT_EQ(ModelTest::errorOf([&] { particleAt(bytes, ModelTest::currentVersion, p); }),
                  "Error reading from file")
            << wrong.size();
        EXPECT_EQ(p.particleImage.width(), 1);
    }
}

TEST(ParticleSystem, HugeStoredImageSizeAllocatesNothing)
{
    ParticleSystem stored;
    Bytes b;
    b.u32(1).u32(2).u32(3).u16(0).value(1.0f);
    b.i32(0x7FFF0000).i32(0x7FFF0000).u32(Image::FormatARGB32).value(QByteArray(4, 'a'));
    ParticleSystem p;
    EXPECT_EQ(ModelTest::errorOf([&] { particleAt(b.bytes(), ModelTest::currentVersion, p); }),
              "Error reading from file");
    // Negative sizes and unknown formats hold no bytes either.
    Bytes negative;
    negative.u32(1).u32(2).u32(3).u16(0).value(1.0f);
    negative.i32(-4).i32(2).u32(Image::FormatARGB32).value(QByteArray(32, 'a'));
    EXPECT_EQ(
        ModelTest::errorOf([&] { particleAt(negative.bytes(), ModelTest::currentVersion, p); }),
        "Error reading from file");
}

TEST(ParticleSystem, ComparisonMemberByMember)
{
    const ParticleSystem base = sampleSystem();
    EXPECT_EQ(base, sampleSystem());
    ParticleSystem nearPoint = base;
    nearPoint.point1 = QPointF(1.5 + 1e-14, -2.25);
    EXPECT_EQ(nearPoint, base);
    ParticleSystem farPoint = base;
    farPoint.point1 = QPointF(1.5 + 1e-9, -2.25);
    EXPECT_NE(farPoint, base);
    ParticleSystem zeroPoint = base;
    zeroPoint.point2 = QPointF(1e-13, 3.0);
    EXPECT_EQ(zeroPoint, base);
    ParticleSystem nan = base;
    nan.values[3] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(nan, nan);
    ParticleSystem pixel = base;
    pixel.particleImage = Image();
    pixel.particleImage.create(3, 2, Image::FormatARGB32);
    std::memcpy(pixel.particleImage.planeData(0), base.particleImage.constPlaneData(0), 24);
    EXPECT_EQ(pixel, base);
    pixel.particleImage.planeData(0)[5] ^= 1;
    EXPECT_NE(pixel, base);
    ParticleSystem colour = base;
    colour.colour3.mask = 0x1E;
    EXPECT_NE(colour, base);
    ParticleSystem steps = base;
    steps.steps = 10;
    EXPECT_NE(steps, base);
}

TEST(ParticleSystem, MergeOfDifferentSystemsIsTheDefaultAndApplyingItChangesNothing)
{
    ParticleSystem merged = sampleSystem();
    merged.mergeMixed(sampleSystem());
    EXPECT_EQ(merged, sampleSystem());
    ParticleSystem other = sampleSystem();
    other.count3 = 99;
    merged.mergeMixed(other);
    EXPECT_EQ(merged, ParticleSystem());
    ParticleSystem target = sampleSystem();
    target.applyDefined(merged);
    EXPECT_EQ(target, sampleSystem());
    ParticleSystem same = sampleSystem();
    ParticleSystem fresh;
    fresh.applyDefined(same);
    EXPECT_EQ(fresh, sampleSystem());
}
