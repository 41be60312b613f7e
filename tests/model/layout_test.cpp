#include "plan_test_support.h"

#include "model/layout.h"

using namespace ModelTest;
using namespace PlanTest;

namespace {

QByteArray gridTail(quint32 spacing)
{
    return Bytes().boolean(false).u32(0xFF101010).u32(spacing).u32(8).bytes();
}

// The layout properties of an archive version before 303: size, colour, the legacy background.
QByteArray legacyProperties(const QByteArray& background)
{
    return Bytes().tag(169).bytes() + intPair(1000, 700) + Bytes().u32(0xFF202020).bytes() +
           background + gridTail(120);
}

struct LegacyRead
{
    std::shared_ptr<LegacyStreamedData> legacy = std::make_shared<LegacyStreamedData>();
    LayoutProperties properties;
    bool consumed = false;
};

LegacyRead readLegacyProperties(const QByteArray& background, quint16 version)
{
    LegacyRead result;
    QByteArray copy = legacyProperties(background);
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = version;
    in.storeValue(LegacyStreamedData::objectIdSlot, QVariant(6u));
    in.storeValue(LegacyStreamedData::arrayIdSlot, QVariant(23u));
    LegacyStreamedData::attachTo(in, result.legacy);
    Archive::readValue(in, result.properties);
    result.consumed = buffer.atEnd() && !in.failed();
    return result;
}

} // namespace

TEST(LayoutPropertiesTest, Defaults)
{
    const LayoutProperties properties;
    EXPECT_EQ(properties.size, QSize(8000, 6000));
    EXPECT_EQ(properties.backgroundColour, 0xFFFFFFFFu);
    EXPECT_TRUE(properties.backgroundElementIds.empty());
    EXPECT_TRUE(properties.gridVisible);
    EXPECT_EQ(properties.gridColour, 0xFFA0A0A4u);
    EXPECT_EQ(properties.gridSpacing, 240u);
    EXPECT_EQ(properties.gridSubdivisions, 4u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, properties); }),
              Bytes().tag(169).bytes() + intPair(8000, 6000) +
                  Bytes()
                      .u32(0xFFFFFFFF)
                      .block(6, 0)
                      .boolean(true)
                      .u32(0xFFA0A0A4)
                      .u32(240)
                      .u32(4)
                      .bytes());
}

TEST(LayoutPropertiesTest, ZeroGridSpacingReadsAsOne)
{
    LayoutProperties properties;
    properties.size = QSize(1200, 900);
    properties.backgroundColour = 0xFF000000;
    properties.backgroundElementIds = {5, 2, 9};
    properties.gridVisible = false;
    properties.gridColour = 0xFF808080;
    properties.gridSubdivisions = 10;
    properties.gridSpacing = 0;
    LayoutProperties copy = binaryRoundTrip(properties);
    EXPECT_EQ(copy.gridSpacing, 1u);
    copy.gridSpacing = 0;
    EXPECT_EQ(copy, properties);
    properties.gridSpacing = 75;
    EXPECT_EQ(binaryRoundTrip(properties), properties);
    LayoutProperties reordered = properties;
    reordered.backgroundElementIds = {2, 5, 9};
    EXPECT_NE(reordered, properties);
}

TEST(LayoutPropertiesTest, LegacyBackgroundsGoToTheCollector)
{
    // Up to version 12: a text and a byte, dropped.
    auto dropped = readLegacyProperties(Bytes().text(QStringLiteral("bg.png")).u8(1).bytes(), 12);
    EXPECT_TRUE(dropped.consumed);
    EXPECT_TRUE(dropped.legacy->layoutBackgroundImages.empty());
    EXPECT_TRUE(dropped.legacy->layoutBackgroundElements.empty());
    EXPECT_EQ(dropped.properties.gridSpacing, 120u);
    EXPECT_EQ(dropped.properties.size, QSize(1000, 700));

    // 13 to 61: an image id and a flag, recorded unless the id is 0xFFFFFFFF.
    auto image = readLegacyProperties(Bytes().u32(42).u8(1).bytes(), 40);
    EXPECT_TRUE(image.consumed);
    ASSERT_EQ(image.legacy->layoutBackgroundImages.size(), 1u);
    const auto& recorded = image.legacy->layoutBackgroundImages.at({23, 6});
    EXPECT_EQ(recorded.imageId, 42u);
    EXPECT_EQ(recorded.flag, 1);
    auto noImage = readLegacyProperties(Bytes().u32(0xFFFFFFFF).u8(1).bytes(), 40);
    EXPECT_TRUE(noImage.consumed);
    EXPECT_TRUE(noImage.legacy->layoutBackgroundImages.empty());

    // 62 to 302: a UUID, a name and flags, recorded as a background element.
    const QUuid uuid(QStringLiteral("{6f7b1a2c-3d4e-4f50-8a9b-0c1d2e3f4a5b}"));
    auto element = readLegacyProperties(
        Bytes().uuid(uuid).text(QStringLiteral("plan.jpg")).u8(2).bytes(), 100);
    EXPECT_TRUE(element.consumed);
    ASSERT_EQ(element.legacy->layoutBackgroundElements.size(), 1u);
    const BackgroundElement& background = element.legacy->layoutBackgroundElements.at({23, 6});
    EXPECT_EQ(background.getImageId(), uuid);
    EXPECT_EQ(background.getImageName(), QStringLiteral("plan.jpg"));
    EXPECT_EQ(background.getScale(), 10.0);
    EXPECT_EQ(background.getPosition(), QPointF(0, 0));
    EXPECT_EQ(background.getCropRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(background.getFlags(), 2);
    auto nullUuid = readLegacyProperties(
        Bytes().uuid(QUuid()).text(QStringLiteral("plan.jpg")).u8(2).bytes(), 302);
    EXPECT_TRUE(nullUuid.consumed);
    EXPECT_TRUE(nullUuid.legacy->layoutBackgroundElements.empty());

    // Without a collector the legacy image is read and dropped.
    LayoutProperties properties;
    EXPECT_TRUE(readBytes(legacyProperties(Bytes().u32(42).u8(1).bytes()), 40,
                          [&](InStream& in) { Archive::readValue(in, properties); }));
    EXPECT_EQ(properties.gridColour, 0xFF101010u);
}

TEST(LayoutTest, NewLayoutAndRoundTrip)
{
    Layout layout;
    EXPECT_EQ(layout.typeCode(), 131);
    EXPECT_EQ(getArrayIdForType<Layout>(), 23u);
    EXPECT_EQ(layout.getSpaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(layout.getProperties(), LayoutProperties());

    layout.setUserId(UserObjectId(1, QStringLiteral("Ground floor")));
    layout.setSize(QSize(4000, 3000));
    layout.setBackgroundColour(0xFF333333);
    layout.setBackgroundElementIds({3, 1});
    layout.setGridVisible(false);
    layout.setGridSpacing(500);
    layout.setGridSubdivisions(5);
    layout.setGridColour(0xFF00FF00);
    layout.setSpaceId(0);
    EXPECT_EQ(writeBytes([&](OutStream& out) { layout.streamOut(out); }),
              Bytes().tag(441).u32(1).text(QStringLiteral("Ground floor")).tag(169).bytes() +
                  intPair(4000, 3000) +
                  Bytes()
                      .u32(0xFF333333)
                      .block(6, 2)
                      .u32(3)
                      .u32(1)
                      .boolean(false)
                      .u32(0xFF00FF00)
                      .u32(500)
                      .u32(5)
                      .u32(0)
                      .bytes());
    for (const auto& copy : {objectRoundTrip(layout), textRoundTrip(layout),
                             std::unique_ptr<Layout>(layout.clone())}) {
        EXPECT_EQ(copy->userId(), layout.userId());
        EXPECT_EQ(copy->getProperties(), layout.getProperties());
        EXPECT_EQ(copy->getSpaceId(), 0u);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
}

TEST(LayoutTest, Version299ReadsAnUntaggedIdAndNoSpace)
{
    Layout layout;
    const QByteArray bytes = Bytes().u32(3).text(QStringLiteral("Old")).bytes() +
                             legacyProperties(Bytes().uuid(QUuid()).text(QString()).u8(0).bytes());
    EXPECT_TRUE(readBytes(bytes, 299, [&](InStream& in) { layout.streamIn(in); }));
    EXPECT_EQ(layout.userId(), UserObjectId(3, QStringLiteral("Old")));
    EXPECT_EQ(layout.getSpaceId(), 0xFFFFFFFFu);
    EXPECT_EQ(layout.getGridSpacing(), 120u);
}

TEST(LayoutPropertiesTest, HostileBackgroundCountIsRefusedWithoutReserving)
{
    const QByteArray bytes = Bytes().tag(169).bytes() + intPair(10, 10) +
                             Bytes().u32(0).block(6, 0xFFFFFFFFu).u32(1).bytes();
    LayoutProperties properties;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion,
                            [&](InStream& in) { Archive::readValue(in, properties); });
              }),
              "Error reading from file");
}
