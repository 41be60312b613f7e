// Video compositions, content targets and adjustments: instance allocation and addressing, the
// target and adjustment stored forms by version (rotation in turns, centre positions, masks),
// the mask image sized by the region, stream context value 2 kept for the rest of the load, and
// round trips with every carried value.
#include "model_stream_support.h"
#include "plan_test_support.h"

#include "model/adjustment.h"
#include "model/composition.h"
#include "model/content_target.h"
#include "model/output_mask.h"

#include "archive/registry.h"

#include <QUuid>

#include <cstring>
#include <memory>

using namespace ModelTest;
using PlanTest::f64;
using PlanTest::intPair;
using PlanTest::pointF;

// ---- Content targets and instance addresses --------------------------------------------------

TEST(ContentTargetTest, AddInstanceTakesTheLowestFreeNumber)
{
    ContentTarget target;
    for (std::uint8_t n : {0, 1, 3})
        ASSERT_TRUE(target.insertInstance(n, ContentTargetInstance()));
    EXPECT_FALSE(target.insertInstance(3, ContentTargetInstance()));
    EXPECT_EQ(target.addInstance(), 2);
    for (int expected : {4, 5, 6, 7})
        EXPECT_EQ(target.addInstance(), expected);
    const ContentTarget::Instances full = target.instances;
    EXPECT_EQ(target.addInstance(), -1);
    EXPECT_EQ(target.instances, full);

    EXPECT_EQ(target.firstInstance(), 0u);
    EXPECT_EQ(target.lastInstance(), 7u);
    target.removeInstance(5);
    EXPECT_EQ(target.nextInstance(4), 6u);
    EXPECT_EQ(target.previousInstance(6), 4u);
    EXPECT_EQ(target.nextInstance(7), ContentTarget::noInstance);
    EXPECT_EQ(target.previousInstance(0), ContentTarget::noInstance);
    EXPECT_FALSE(target.instance(5).has_value());
    EXPECT_TRUE(target.containsInstance(6));
    EXPECT_EQ(ContentTarget().firstInstance(), ContentTarget::noInstance);
}

TEST(CompositionTest, AddressesPackTargetAndInstance)
{
    Composition composition;
    EXPECT_EQ(composition.firstInstance(), Composition::noAddress);
    EXPECT_EQ(composition.addInstance(1, QSize(1920, 1080), QPointF(10, 20)), 16);
    ASSERT_TRUE(composition.containsTarget(1));
    EXPECT_EQ(composition.target(1)->size, QSize(1920, 1080));
    EXPECT_EQ(composition.target(1)->instances.at(0).position, QPointF(10, 20));
    EXPECT_TRUE(composition.containsInstance(16));
    composition.removeInstance(16);
    EXPECT_FALSE(composition.containsTarget(1));

    // Targets 0 and 3 with instances, target 2 without any.
    composition.addInstance(0, QSize(8, 8), QPointF());
    composition.addInstance(0, QSize(8, 8), QPointF());
    composition.insertTarget(2, ContentTarget());
    composition.addInstance(3, QSize(8, 8), QPointF());
    EXPECT_FALSE(composition.insertTarget(2, ContentTarget()));
    EXPECT_EQ(composition.instanceCount(), 3);
    EXPECT_EQ(composition.firstInstance(), 0x00);
    EXPECT_EQ(composition.lastInstance(), 0x30);
    EXPECT_EQ(composition.nextInstance(0x00), 0x01);
    EXPECT_EQ(composition.nextInstance(0x01), 0x30); // over the empty target 2
    EXPECT_EQ(composition.nextInstance(0x30), Composition::noAddress);
    EXPECT_EQ(composition.previousInstance(0x30), 0x01);
    EXPECT_EQ(composition.previousInstance(0x00), Composition::noAddress);
    EXPECT_EQ(composition.nextInstance(0x50), Composition::noAddress); // no target 5
    EXPECT_EQ(composition.previousInstance(0x20), 0x01);

    // A full target stays without a new instance; target numbers above 15 make nothing.
    for (int i = 0; i < 7; ++i)
        composition.addInstance(3, QSize(), QPointF());
    EXPECT_EQ(composition.addInstance(3, QSize(), QPointF()), Composition::noAddress);
    EXPECT_EQ(composition.addInstance(4, QSize(2, 2), QPointF()), 0x40);
    EXPECT_EQ(composition.addInstance(16, QSize(2, 2), QPointF()), Composition::noAddress);
    EXPECT_FALSE(composition.containsTarget(16));
    EXPECT_EQ(Composition::packAddress(15, 15), 0xFF);
    EXPECT_EQ(Composition::packAddress(1, 16), Composition::noAddress);
}

// ---- Stored forms ----------------------------------------------------------------------------

namespace {

// An 8-bit mask image of the size with every byte of row y set to y + 1.
Image rowNumberedMask(int width, int height)
{
    Image image;
    image.create(width, height, Image::FormatGrayscale8);
    for (int y = 0; y < height; ++y)
        std::memset(image.planeData(0) + y * image.stride(0), y + 1, std::size_t(image.stride(0)));
    return image;
}

ContentTarget filledContentTarget()
{
    ContentTarget target;
    target.size = QSize(6, 2);
    target.rotation = 90;
    target.position = QPointF(1.5, -2.25);
    target.optionFlag1 = true;
    target.optionValue = 0xA1B2C3D4u;
    target.optionByte = 9;
    target.mask.kind = OutputMask::ImageMask;
    target.mask.maskFlag = true;
    target.mask.imageId = QUuid(QStringLiteral("{0b0b0b0b-1111-2222-3333-444444444444}"));
    target.mask.imageName = QStringLiteral("mask.png");
    target.mask.image = rowNumberedMask(6, 2);
    ContentTargetInstance instance;
    instance.position = QPointF(3, 4);
    instance.value = 7;
    target.instances[2] = instance;
    return target;
}

// The stored bytes of filledContentTarget's body at the current version.
QByteArray filledContentTargetBody()
{
    return Bytes()
        .raw(intPair(6, 2))
        .i32(90)
        .raw(pointF(1.5, -2.25))
        .boolean(true)
        .boolean(false)
        .u32(0xA1B2C3D4u)
        .u8(9)
        .tag(402)
        .u8(2)
        .boolean(true)
        .uuid(QUuid(QStringLiteral("{0b0b0b0b-1111-2222-3333-444444444444}")))
        .text(QStringLiteral("mask.png"))
        .raw(QByteArray(8, '\x01') + QByteArray(8, '\x02')) // rows of 6 padded to 8
        .block(8, 1)
        .u8(2)
        .tag(257)
        .raw(pointF(3, 4))
        .u8(7)
        .bytes();
}

} // namespace

TEST(CompositionTest, CurrentFormByteForByteAndRoundTrips)
{
    Composition composition;
    composition.setUserId(UserObjectId(3, QStringLiteral("Wall")));
    composition.setControllerId(12);
    composition.insertTarget(1, filledContentTarget());
    const QByteArray expected = Bytes()
                                    .tag(441)
                                    .u32(3)
                                    .text(QStringLiteral("Wall"))
                                    .u32(12)
                                    .block(8, 1)
                                    .u8(1)
                                    .tag(253)
                                    .raw(filledContentTargetBody())
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { composition.streamOut(out); }), expected);
    const auto copy = objectRoundTrip(composition);
    EXPECT_EQ(*copy, composition);
    EXPECT_EQ(copy->target(1)->mask.image.constPlaneData(0)[8], 2);

    std::unique_ptr<Composition> clone(composition.clone());
    EXPECT_EQ(*clone, composition);
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);

    Composition plain;
    plain.addInstance(0, QSize(-1, -1), QPointF(1, 1));
    EXPECT_EQ(*textRoundTrip(plain), plain);
}

TEST(ContentTargetTest, OlderFormsByVersion)
{
    // Size 100 x 50, rotation 1, stored position (0, 0), no instances.
    const QByteArray head = Bytes().raw(intPair(100, 50)).i32(1).raw(pointF(0, 0)).bytes();
    const QByteArray noInstances = Bytes().block(8, 0).bytes();
    const QByteArray kindZeroMask = Bytes().tag(402).u8(0).boolean(false).bytes();
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        std::int32_t rotation;
        QPointF position;
        std::uint32_t optionValue;
        std::uint8_t optionByte;
    };
    const Case cases[] = {
        {119, head + noInstances, 360, QPointF(-49.5, -24.5), 0, 1},
        {149, head + Bytes().boolean(true).boolean(true).bytes() + noInstances, 360,
         QPointF(-49.5, -24.5), 0, 1},
        {150, head + Bytes().boolean(true).boolean(true).bytes() + noInstances, 1,
         QPointF(-49.5, -24.5), 0, 1},
        {174, head + Bytes().boolean(true).boolean(true).bytes() + kindZeroMask + noInstances, 1,
         QPointF(-49.5, -24.5), 0, 1},
        {175, head + Bytes().boolean(true).boolean(true).bytes() + kindZeroMask + noInstances, 1,
         QPointF(0, 0), 0, 1},
        {176,
         head + Bytes().boolean(true).boolean(true).u32(77).bytes() + kindZeroMask + noInstances, 1,
         QPointF(0, 0), 77, 1},
        {300,
         head + Bytes().boolean(true).boolean(true).u32(77).u8(4).bytes() + kindZeroMask +
             noInstances,
         1, QPointF(0, 0), 77, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        ContentTarget target;
        ASSERT_TRUE(readBytes(c.bytes, c.version, [&](InStream& in) { target.read(in); }));
        EXPECT_EQ(target.size, QSize(100, 50));
        EXPECT_EQ(target.rotation, c.rotation);
        EXPECT_EQ(target.position, c.position);
        EXPECT_EQ(target.optionFlag1, c.version > 119);
        EXPECT_EQ(target.optionValue, c.optionValue);
        EXPECT_EQ(target.optionByte, c.optionByte);
        EXPECT_EQ(target.mask.kind, OutputMask::NoMask);
        EXPECT_TRUE(target.mask.image.isNull());
    }
}

TEST(CompositionTest, OlderFormsByVersion)
{
    // Before 300 the name then the number; before 62 no targets.
    const QByteArray old = Bytes().text(QStringLiteral("Old")).u32(4).u32(9).bytes();
    Composition composition;
    composition.insertTarget(0, ContentTarget());
    ASSERT_TRUE(readBytes(old, 61, [&](InStream& in) { composition.streamIn(in); }));
    EXPECT_EQ(composition.userId(), UserObjectId(4, QStringLiteral("Old")));
    EXPECT_EQ(composition.controllerId(), 9u);
    EXPECT_TRUE(composition.targets().empty());

    // A target number read twice reads over the same target. Version 100 stores size,
    // rotation, position and instances only.
    auto oldTarget = [](int side, qint32 rotation) {
        return Bytes()
            .u8(5)
            .tag(253)
            .raw(intPair(side, side))
            .i32(rotation)
            .raw(pointF(0, 0))
            .block(8, 0)
            .bytes();
    };
    const QByteArray twice = old + Bytes().block(8, 2).bytes() + oldTarget(4, 2) + oldTarget(8, 3);
    ASSERT_TRUE(readBytes(twice, 100, [&](InStream& in) { composition.streamIn(in); }));
    ASSERT_EQ(composition.targets().size(), 1u);
    EXPECT_EQ(composition.target(5)->size, QSize(8, 8));
    EXPECT_EQ(composition.target(5)->rotation, 3 * 360);
}

// ---- Masks -----------------------------------------------------------------------------------

TEST(OutputMaskTest, ImageBytesFollowTheRegionSize)
{
    struct Case
    {
        const char* name;
        QSize size;
        int imageBytes;
    };
    const Case cases[] = {{"padded rows", QSize(5, 3), 8 * 3},
                          {"exact rows", QSize(4, 2), 4 * 2},
                          {"invalid size", QSize(-1, -1), 0},
                          {"zero width", QSize(0, 7), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentTarget target;
        target.size = c.size;
        target.mask.kind = OutputMask::ParametricMask;
        target.mask.parameter1 = 3;
        target.mask.parameter2 = 4;
        if (c.size.width() > 0 && c.size.height() > 0)
            target.mask.image = rowNumberedMask(c.size.width(), c.size.height());
        const QByteArray bytes = writeBytes([&](OutStream& out) { target.write(out); });
        const QByteArray maskPart = Bytes().tag(402).u8(1).boolean(false).u8(3).u8(4).bytes();
        const int at = bytes.indexOf(maskPart);
        ASSERT_GE(at, 0);
        // What follows the mask head: the image bytes, then the instance block (tag 8, count 0).
        EXPECT_EQ(bytes.size() - (at + maskPart.size()), c.imageBytes + 6);
        ContentTarget copy;
        ASSERT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { copy.read(in); }));
        EXPECT_EQ(copy, target);
        EXPECT_EQ(copy.mask.image.isNull(), c.imageBytes == 0);
    }
}

TEST(OutputMaskTest, ImageOfAnotherSizeIsWrittenAtTheRegionSize)
{
    ContentTarget target;
    target.size = QSize(3, 2);
    target.mask.kind = OutputMask::ImageMask;
    target.mask.image = rowNumberedMask(9, 1); // wider and shorter than the region
    ContentTarget copy;
    ASSERT_TRUE(readBytes(writeBytes([&](OutStream& out) { target.write(out); }), currentVersion,
                          [&](InStream& in) { copy.read(in); }));
    ASSERT_EQ(copy.mask.image.width(), 3);
    ASSERT_EQ(copy.mask.image.height(), 2);
    const std::uint8_t* pixels = copy.mask.image.constPlaneData(0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(pixels), 8),
              QByteArray("\x01\x01\x01\x01\x00\x00\x00\x00", 8));
}

TEST(OutputMaskTest, KindsAndVersionsOfTheMaskBody)
{
    OutputMask mask;
    QVariant size = QVariant(QSize(2, 1));
    // Kind 0 carries no image bytes; kind 2 before version 178 has no UUID.
    const QByteArray noMask = Bytes().u8(0).boolean(true).bytes();
    ASSERT_TRUE(readBytes(noMask, currentVersion, [&](InStream& in) {
        in.storeValue(2, size);
        mask.read(in);
    }));
    EXPECT_EQ(mask.kind, OutputMask::NoMask);
    EXPECT_TRUE(mask.maskFlag);

    const QByteArray oldImage =
        Bytes().u8(2).boolean(false).text(QStringLiteral("m")).raw(QByteArray(4, '\x09')).bytes();
    ASSERT_TRUE(readBytes(oldImage, 177, [&](InStream& in) {
        in.storeValue(2, size);
        mask.read(in);
    }));
    EXPECT_TRUE(mask.imageId.isNull());
    EXPECT_EQ(mask.imageName, QStringLiteral("m"));
    EXPECT_EQ(mask.image.width(), 2);
    EXPECT_EQ(mask.image.constPlaneData(0)[3], 9);

    // An unknown kind ends after the flag.
    ASSERT_TRUE(readBytes(Bytes().u8(7).boolean(false).bytes(), currentVersion,
                          [&](InStream& in) { mask.read(in); }));
    EXPECT_EQ(mask.kind, 7);
    EXPECT_TRUE(mask.image.isNull());

    OutputMask cleared = mask;
    cleared.kind = OutputMask::ImageMask;
    cleared.imageName = QStringLiteral("x");
    cleared.clear();
    EXPECT_EQ(cleared, OutputMask());
}

TEST(OutputMaskTest, RegionLargerThanTheStreamIsRefused)
{
    // A region of 60000 x 60000 claims 3.6 GB of mask bytes that the stream does not hold.
    const QByteArray target = Bytes()
                                  .raw(intPair(60000, 60000))
                                  .i32(0)
                                  .raw(pointF(0, 0))
                                  .boolean(false)
                                  .boolean(false)
                                  .u32(0)
                                  .u8(1)
                                  .tag(402)
                                  .u8(1)
                                  .boolean(false)
                                  .u8(0)
                                  .u8(0)
                                  .raw(QByteArray(100, '\0'))
                                  .bytes();
    ContentTarget read;
    EXPECT_EQ(
        errorOf([&] { readBytes(target, currentVersion, [&](InStream& in) { read.read(in); }); }),
        "Error reading from file");
}

TEST(OutputMaskTest, ContextValueTwoIsRestoredAfterTheMask)
{
    auto legacy = std::make_shared<LegacyStreamedData>();
    Composition composition;
    composition.addInstance(0, QSize(4, 1), QPointF());
    composition.editTarget(0)->mask.kind = OutputMask::ParametricMask;
    composition.editTarget(0)->mask.image = rowNumberedMask(4, 1);
    const QByteArray bytes = writeBytes([&](OutStream& out) { composition.streamOut(out); });
    Composition copy;
    ASSERT_TRUE(readBytes(
        bytes, currentVersion,
        [&](InStream& in) {
            copy.streamIn(in);
            EXPECT_EQ(LegacyStreamedData::fromStream(in), legacy);
        },
        legacy));
    EXPECT_EQ(copy, composition);
}

// ---- Adjustments ------------------------------------------------------------------------------

namespace {

Adjustment filledAdjustment()
{
    Adjustment adjustment;
    adjustment.userId = UserObjectId(2, QStringLiteral("Edge blend"));
    adjustment.ownerId = 40;
    adjustment.point = QPointF(0.25, 0.75);
    adjustment.size = QSize(3, 1);
    adjustment.rotation = 180;
    adjustment.position = QPointF(5, 6);
    adjustment.mask.kind = OutputMask::ParametricMask;
    adjustment.mask.parameter1 = 10;
    adjustment.mask.parameter2 = 20;
    adjustment.mask.image = rowNumberedMask(3, 1);
    adjustment.factors = {0.5f, 1.0f, 1.5f, 2.0f};
    adjustment.flag = true;
    return adjustment;
}

} // namespace

TEST(AdjustmentTest, DefaultsCurrentFormAndClone)
{
    const Adjustment blank;
    EXPECT_EQ(blank.ownerId, Archive::INVALID_OBJECT);
    EXPECT_EQ(blank.factors, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(blank.size, QSize(-1, -1));

    const Adjustment adjustment = filledAdjustment();
    const QByteArray expected = Bytes()
                                    .tag(441)
                                    .u32(2)
                                    .text(QStringLiteral("Edge blend"))
                                    .u32(40)
                                    .raw(pointF(0.25, 0.75))
                                    .raw(intPair(3, 1))
                                    .i32(180)
                                    .raw(pointF(5, 6))
                                    .tag(402)
                                    .u8(1)
                                    .boolean(false)
                                    .u8(10)
                                    .u8(20)
                                    .raw(QByteArray(4, '\x01'))
                                    .raw(f64(0.5) + f64(1.0) + f64(1.5) + f64(2.0))
                                    .boolean(true)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { adjustment.streamOut(out); }), expected);
    EXPECT_EQ(*objectRoundTrip(adjustment), adjustment);

    std::unique_ptr<Adjustment> clone(adjustment.clone());
    EXPECT_EQ(*clone, adjustment);
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->mask.image.constPlaneData(0), adjustment.mask.image.constPlaneData(0));
}

TEST(AdjustmentTest, OlderFormsByVersion)
{
    const QByteArray head = Bytes()
                                .u32(6)
                                .text(QStringLiteral("Old"))
                                .u32(1)
                                .raw(pointF(1, 2))
                                .raw(intPair(10, 4))
                                .i32(2)
                                .raw(pointF(0, 0))
                                .bytes();
    const QByteArray factors = f64(2.0) + f64(3.0) + f64(4.0) + f64(5.0);
    struct Case
    {
        quint16 version;
        QByteArray bytes;
        bool markedForRebuild;
    };
    const Case cases[] = {
        {173, head + Bytes().u32(0).u32(0).bytes() + factors, false},
        {173, head + Bytes().u32(0).u32(3).bytes() + factors, true},
        {174, head + Bytes().tag(402).u8(0).boolean(false).bytes() + factors, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        auto legacy = std::make_shared<LegacyStreamedData>();
        Adjustment adjustment;
        adjustment.flag = false;
        ASSERT_TRUE(readBytes(
            c.bytes, c.version, [&](InStream& in) { adjustment.streamIn(in); }, legacy, 17));
        EXPECT_EQ(adjustment.userId, UserObjectId(6, QStringLiteral("Old")));
        EXPECT_EQ(adjustment.ownerId, 1u);
        EXPECT_EQ(adjustment.point, QPointF(1, 2));
        EXPECT_EQ(adjustment.rotation, 2); // no conversion for adjustments
        EXPECT_EQ(adjustment.position, QPointF(-4.5, -1.5));
        EXPECT_EQ(adjustment.factors, (std::array<float, 4>{2.0f, 3.0f, 4.0f, 5.0f}));
        EXPECT_FALSE(adjustment.flag);
        EXPECT_EQ(legacy->adjustmentMaskRebuilds.count(17), c.markedForRebuild ? 1u : 0u);
        // The old parameters are kept for the fix-up that rebuilds the mask.
        EXPECT_EQ(adjustment.mask.parameter2, c.markedForRebuild ? 3 : 0);
    }

    // From 300 the tagged id and the flag.
    const Adjustment current = filledAdjustment();
    Adjustment at300;
    ASSERT_TRUE(readBytes(writeBytes([&](OutStream& out) { current.streamOut(out); }), 300,
                          [&](InStream& in) { at300.streamIn(in); }));
    EXPECT_EQ(at300, current);
}

TEST(CompositionTest, RegistryMakesTheValueRecords)
{
    std::unique_ptr<ContentTarget> target(
        static_cast<ContentTarget*>(Archive::Registry::create(253)));
    ASSERT_TRUE(target);
    EXPECT_EQ(*target, ContentTarget());
    std::unique_ptr<ContentTargetInstance> instance(
        static_cast<ContentTargetInstance*>(Archive::Registry::create(257)));
    ASSERT_TRUE(instance);
    EXPECT_EQ(*instance, ContentTargetInstance());
    std::unique_ptr<OutputMask> mask(static_cast<OutputMask*>(Archive::Registry::create(402)));
    ASSERT_TRUE(mask);
    EXPECT_EQ(*mask, OutputMask());
}
