#include "components/lx_engine/playback/frame_array_reader.h"

#include "zelkor_core/print_capture.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QByteArray frameFile(std::uint32_t magic, std::uint32_t channels, std::uint32_t frames,
                     const std::vector<std::uint8_t>& data)
{
    // The magic least significant byte first, the counts big-endian, as the build writes them.
    QByteArray bytes;
    for (int shift = 0; shift <= 24; shift += 8)
        bytes.append(char((magic >> shift) & 0xFF));
    for (const std::uint32_t word : {channels, frames}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((word >> shift) & 0xFF));
    }
    for (const std::uint8_t byte : data)
        bytes.append(char(byte));
    return bytes;
}

// Frame-array files written into a folder by id and mapped by the installed open hook, which
// counts the mappings it releases.
class FrameArrayReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        FrameArrayReader::setOpenHook([this](std::uint32_t id, const QString& path, std::int32_t) {
            auto file = std::make_shared<QFile>(path + QString::number(id) + ".fa");
            if (!file->open(QIODevice::ReadOnly))
                return FrameArrayReader::Handle();
            uchar* bytes = file->map(0, file->size());
            ++opened;
            return std::make_shared<const FrameArrayReader::Mapping>(
                bytes, std::size_t(file->size()), [this, file, bytes] {
                    file->unmap(bytes);
                    ++released;
                });
        });
    }
    void TearDown() override { FrameArrayReader::setOpenHook({}); }

    void write(std::uint32_t id, const QByteArray& bytes)
    {
        QFile file(path() + QString::number(id) + ".fa");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QString path() const { return folder.path() + "/"; }

    QTemporaryDir folder;
    int opened = 0;
    int released = 0;
};

TEST_F(FrameArrayReaderTest, ValueAtReadsTheFrameOfThePosition)
{
    // Two channels, three frames: frame f holds 10 f + channel.
    write(1, frameFile(0x5581669b, 2, 3, {0, 1, 10, 11, 20, 21}));
    // The pixel magic counts three channels per pixel; the file stops inside frame 1.
    write(2, frameFile(FrameArrayReader::pixelMagic, 1, 2, {1, 2, 3, 4}));
    write(3, frameFile(0x5581669b, 4, 0, {}));
    const auto plain = FrameArrayReader::open(1, path(), -1);
    const auto pixels = FrameArrayReader::open(2, path(), -1);
    const auto empty = FrameArrayReader::open(3, path(), -1);
    ASSERT_TRUE(plain && pixels && empty);

    struct Case
    {
        const FrameArrayReader::Handle* handle;
        std::uint32_t channel;
        std::int32_t position;
        std::uint8_t value;
    };
    const Case cases[] = {
        {&plain, 0, 0, 0},        {&plain, 1, 0, 1},           {&plain, 0, 0x4000, 10},
        {&plain, 1, 0x8000, 11},  {&plain, 1, 0xFFFF, 21},     {&plain, 2, 0, 0},
        {&plain, 1, 0x10000, 21}, {&plain, 0, 0x7FFFFFFF, 20}, {&plain, 1, -5, 1},
        {&pixels, 2, 0, 3},       {&pixels, 0, 0xFFFF, 4},     {&pixels, 2, 0xFFFF, 0},
        {&pixels, 3, 0, 0},       {&empty, 0, 0x8000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameArrayReader::valueAt(*c.handle, c.channel, c.position), c.value)
            << c.channel << " at " << c.position;
    EXPECT_EQ(FrameArrayReader::valueAt(FrameArrayReader::Handle(), 0, 0), 0);
}

TEST_F(FrameArrayReaderTest, ThePixelMagicIsTheBytesZUif)
{
    // "ZUif" and 10 pixels: 30 channels per frame, so channel 29 is inside the frame.
    QByteArray bytes("ZUif");
    bytes.append(QByteArray::fromHex("0000000a00000001"));
    bytes.append(QByteArray(30, char(0)));
    bytes[12 + 29] = char(7);
    write(5, bytes);
    const auto handle = FrameArrayReader::open(5, path(), -1);
    ASSERT_TRUE(handle);
    EXPECT_EQ(FrameArrayReader::valueAt(handle, 29, 0), 7);
}

TEST_F(FrameArrayReaderTest, TheLastHolderReleasesTheMapping)
{
    write(4, frameFile(0x5581669b, 1, 1, {9}));
    auto first = FrameArrayReader::open(4, path(), -1);
    auto second = first;
    first.reset();
    EXPECT_EQ(released, 0);
    EXPECT_EQ(FrameArrayReader::valueAt(second, 0, 0), 9);
    second.reset();
    EXPECT_EQ(released, 1);
}

TEST_F(FrameArrayReaderTest, FilesShorterThanTheirHeaderAreRefusedAndReportedOnce)
{
    PrintCapture capture;
    write(5, QByteArray("\x55\x81\x66\x9b\x00", 5));
    EXPECT_EQ(FrameArrayReader::open(5, path(), -1), nullptr);
    EXPECT_EQ(FrameArrayReader::open(5, path(), -1), nullptr);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(released, 2);
    int reports = 0;
    for (const std::string& text : PrintCapture::texts())
        reports += text.find("shorter than its header") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(FrameArrayReader::open(6, path(), -1), nullptr);
}

TEST(FrameArrayReaderHeaderTest, TheHeaderGivesTheMagicAndTheCounts)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::uint32_t magic;
        std::uint64_t channels;
        std::uint32_t frames;
    };
    const Case cases[] = {
        {"the writers' magic", frameFile(FrameArrayReader::magic, 3, 0x01020304, {}),
         FrameArrayReader::magic, 3, 0x01020304},
        {"stored bytes 9B 66 81 55", QByteArray::fromHex("9b668155000000ff00000002"), 0x5581669b,
         255, 2},
        {"ten pixels", QByteArray("ZUif") + QByteArray::fromHex("0000000a00000001"),
         FrameArrayReader::pixelMagic, 30, 1},
        // Three times a large pixel count does not wrap.
        {"pixels beyond 32 bits", QByteArray("ZUif") + QByteArray::fromHex("6000000000000001"),
         FrameArrayReader::pixelMagic, 0x120000000ull, 1},
        {"a foreign magic", frameFile(0x12345678, 7, 9, {}), 0x12345678, 7, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.bytes.size(), int(FrameArrayReader::headerSize));
        const FrameArrayReader::Header header = FrameArrayReader::readHeader(
            reinterpret_cast<const std::uint8_t*>(c.bytes.constData()));
        EXPECT_EQ(header.magic, c.magic);
        EXPECT_EQ(header.channelsPerFrame, c.channels);
        EXPECT_EQ(header.frameCount, c.frames);
    }
}

TEST(FrameArrayReaderHookTest, WithoutAHookNothingOpens)
{
    FrameArrayReader::setOpenHook({});
    EXPECT_EQ(FrameArrayReader::open(1, QStringLiteral("/nowhere/"), -1), nullptr);
}

} // namespace
