#include "archive/rgb_data_stream.h"

#include "support/stream_bytes.h"

#include "archive/registry.h"
#include "archive/stream_containers.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using StreamBytes::Bytes;

namespace {

RGBData rgbDataAt(const QByteArray& bytes, quint16 version, bool* consumed = nullptr)
{
    RGBData colour(9, 9, 9, 9, 9, 9);
    const bool all = StreamBytes::readBinary(bytes, version,
                                             [&](InStream& in) { Archive::readValue(in, colour); });
    if (consumed)
        *consumed = all;
    return colour;
}

} // namespace

TEST(RGBData, DefaultIsBlackWithLevelAndTemperatureSet)
{
    const RGBData colour;
    const RGBData expected(0x00, 0x00, 0x00, 0xFF, 0x80, 0x18);
    EXPECT_EQ(colour, expected);
    EXPECT_FALSE(colour.isComplete());
    EXPECT_TRUE(RGBData::fromRgb(1, 2, 3).isComplete());
    EXPECT_EQ(RGBData::fromRgb(1, 2, 3), RGBData(1, 2, 3, 255, 128, 0x1F));
    EXPECT_NE(RGBData(1, 2, 3, 4, 5, 6), RGBData(1, 2, 3, 4, 5, 7));
    EXPECT_EQ(RGBData::staticTypeCode(), 186);
}

TEST(RGBData, WritesSixBytesInFieldOrderWithoutATag)
{
    const RGBData colour(0x11, 0x22, 0x33, 0x44, 0x55, 0x1F);
    const QByteArray bytes =
        StreamBytes::writeBytes([&](OutStream& out) { Archive::writeValue(out, colour); });
    EXPECT_EQ(bytes.toHex().toStdString(), "11223344551f");
    bool consumed = false;
    EXPECT_EQ(rgbDataAt(bytes, StreamBytes::currentVersion, &consumed), colour);
    EXPECT_TRUE(consumed);
}

TEST(RGBData, OldStreamsKeepTheMaskAsAllOrNothing)
{
    struct Case
    {
        quint16 version;
        quint8 stored;
        quint8 read;
    };
    const Case cases[] = {
        {102, 1, 0x1F}, {102, 2, 0}, {102, 0, 0}, {102, 0x1F, 0},
        {50, 1, 0x1F},  {103, 1, 1}, {103, 2, 2}, {738, 0x18, 0x18},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = Bytes().u8(1).u8(2).u8(3).u8(4).u8(5).u8(c.stored).bytes();
        EXPECT_EQ(rgbDataAt(bytes, c.version), RGBData(1, 2, 3, 4, 5, c.read))
            << c.version << " " << int(c.stored);
    }
}

TEST(RGBData, ShortStreamFailsTheRead)
{
    bool consumed = true;
    rgbDataAt(Bytes().u8(1).u8(2).u8(3).bytes(), StreamBytes::currentVersion, &consumed);
    EXPECT_FALSE(consumed);
}

TEST(RGBData, TextStreamRoundTrip)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/colour.txt");
    const RGBData colour(200, 0, 17, 255, 128, 0x07);
    {
        TextOutStream out(StreamBytes::currentVersion);
        out.open(path);
        out << colour;
        out.close();
    }
    TextInStream in;
    in.open(path, StreamBytes::currentVersion);
    RGBData copy;
    in >> copy;
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(copy, colour);
}

TEST(RGBData, RegistryMakesADefaultColour)
{
    std::unique_ptr<RGBData> colour(static_cast<RGBData*>(Archive::Registry::create(186)));
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(*colour, RGBData());
}
