#include "build/mapped_file.h"
#include "build/mapped_file_ref.h"

#include "frame_file_support.h"

#include "zelkor_core/print_capture.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

const QUuid fileUuid("{0b2e4a8c-1d3f-4e5a-9b7c-6d8e0f1a2b3c}");

bool printed(const std::string& text)
{
    for (const std::string& line : PrintCapture::texts()) {
        if (line == text)
            return true;
    }
    return false;
}

class MappedFileTest : public ::testing::Test
{
protected:
    QString finalName() const { return folder.file(fileUuid, ".fa"); }
    QString partName() const { return "." + fileUuid.toString() + ".fa.part"; }

    // A read handle on a file of these bytes under the test uuid; null when it is refused.
    std::shared_ptr<MappedFileRef> openBytes(const QByteArray& bytes)
    {
        folder.write(finalName(), bytes);
        auto file = std::make_shared<MappedFile>();
        if (!file->open(folder.path(), fileUuid))
            return nullptr;
        return std::make_shared<MappedFileRef>(file);
    }

    FrameFolder folder;
};

TEST_F(MappedFileTest, AWriteFillsAPartFileThatTakesItsNameWhenFinished)
{
    auto file = std::make_shared<MappedFile>();
    ASSERT_TRUE(file->create(folder.path(), fileUuid, 3, 2, false));
    EXPECT_EQ(file->openCount(), -1);
    EXPECT_EQ(file->dataSize(), 6u);
    EXPECT_EQ(folder.names(), QStringList{partName()});
    {
        MappedFileRef handle(file);
        handle.setPixel(0, 0, 1, 2, 3);
        handle.setPixel(0, 1, 4, 5, 6);
        handle.finishWrite();
    }
    EXPECT_EQ(file->openCount(), 0);
    EXPECT_EQ(folder.names(), QStringList{fileUuid.toString() + ".fa"});
    EXPECT_EQ(FrameFolder::read(finalName()),
              frameHeader(MappedFile::magic, 3, 2) + frameBytes({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(runTool("xxd", {"-p", "-l", "12", finalName()}).toStdString(),
              "9b6681550000000300000002\n");
}

TEST_F(MappedFileTest, AnUnfinishedWriteLeavesNoFile)
{
    {
        auto file = std::make_shared<MappedFile>();
        ASSERT_TRUE(file->create(folder.path(), fileUuid, 3, 2, false));
        MappedFileRef handle(file);
        handle.setPixel(0, 0, 1, 2, 3);
    }
    EXPECT_TRUE(folder.names().isEmpty());
    // A stale file of another size stays readable until a write over it is finished.
    const QByteArray stale = frameHeader(MappedFile::magic, 1, 1) + frameBytes({9});
    folder.write(finalName(), stale);
    {
        auto file = std::make_shared<MappedFile>();
        ASSERT_TRUE(file->create(folder.path(), fileUuid, 3, 1, false));
        EXPECT_EQ(FrameFolder::read(finalName()), stale);
    }
    EXPECT_EQ(FrameFolder::read(finalName()), stale);
    EXPECT_EQ(folder.names(), QStringList{fileUuid.toString() + ".fa"});
}

TEST_F(MappedFileTest, ACompleteFileOfTheSameSizeIsLeftAlone)
{
    const QByteArray complete = frameHeader(MappedFile::magic, 3, 1) + frameBytes({7, 8, 9});
    folder.write(finalName(), complete);
    MappedFile file;
    ASSERT_TRUE(file.create(folder.path(), fileUuid, 3, 1, false));
    EXPECT_EQ(file.address(), nullptr);
    EXPECT_EQ(file.openCount(), 0);
    file.release();
    EXPECT_EQ(FrameFolder::read(finalName()), complete);
    EXPECT_EQ(folder.names(), QStringList{fileUuid.toString() + ".fa"});
}

TEST_F(MappedFileTest, FilesAreCutAtTheSizeLimitAndKeepTheirCounts)
{
    EXPECT_EQ(MappedFile::fileSizeFor(2000, 1000000), MappedFile::maximumFileSize);
    EXPECT_EQ(MappedFile::fileSizeFor(3, 2), 18u);
    EXPECT_EQ(MappedFile::fileSizeFor(0xFFFFFFFFu, 0xFFFFFFFFu), MappedFile::maximumFileSize);
    auto file = std::make_shared<MappedFile>();
    ASSERT_TRUE(file->create(folder.path(), fileUuid, 2000, 1000000, false));
    EXPECT_EQ(file->dataSize(), 0x73333333u - 12);
    {
        MappedFileRef writer(file);
        writer.setPixel(0, 0, 11, 12, 13);
        // Frame 999999 lies past the cut: nothing is written there.
        writer.setPixel(0, 999999, 21, 22, 23);
        writer.finishWrite();
    }
    EXPECT_EQ(QFileInfo(finalName()).size(), qint64(0x73333333));
    EXPECT_EQ(FrameFolder::readHead(finalName(), 12),
              frameHeader(MappedFile::magic, 2000, 1000000));
    auto reader = std::make_shared<MappedFile>();
    ASSERT_TRUE(reader->open(folder.path(), fileUuid));
    const MappedFileRef handle(reader);
    EXPECT_EQ(handle.frameCount(), 1000000u);
    EXPECT_EQ(handle.sample(0, 0), 11);
    EXPECT_EQ(handle.sample(2, 0), 13);
    EXPECT_EQ(handle.sample(0, 0xFFFF), 0);
}

TEST_F(MappedFileTest, OpenRefusesWhatIsNotAFrameFile)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        bool opens;
        std::uint32_t channels;
        std::uint32_t dataSize;
    };
    const QByteArray header = frameHeader(MappedFile::magic, 3, 2);
    const Case cases[] = {
        {"empty", QByteArray(), false, 0, 0},
        {"five bytes", header.left(5), false, 0, 0},
        {"eleven bytes", header.left(11), false, 0, 0},
        {"header only", header, true, 3, 0},
        {"truncated frames", header + frameBytes({1, 2, 3, 4}), true, 3, 4},
        {"foreign magic", frameHeader(0x12345678, 3, 2) + frameBytes({1, 2, 3}), false, 0, 0},
        {"magic stored big-endian", frameBytes({0x55, 0x81, 0x66, 0x9b}) + header.mid(4), false, 0,
         0},
        {"pixel magic", QByteArray("ZUif") + header.mid(4, 3) + char(10) + header.mid(8), true, 30,
         0},
        {"pixel count overflowing",
         QByteArray("ZUif") + frameBytes({0x60, 0, 0, 0}) + header.mid(8), false, 0, 0},
        {"counts overflowing",
         frameHeader(MappedFile::magic, 0xFFFFFFFFu, 0xFFFFFFFFu) + frameBytes({5, 6, 7}), true,
         0xFFFFFFFFu, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MappedFile file;
        folder.write(finalName(), c.bytes);
        EXPECT_EQ(file.open(folder.path(), fileUuid), c.opens);
        EXPECT_EQ(file.openCount(), c.opens ? 1 : 0);
        EXPECT_EQ(file.address() != nullptr, c.opens);
        EXPECT_EQ(file.channelsPerFrame(), c.channels);
        EXPECT_EQ(file.dataSize(), c.dataSize);
        file.release();
        EXPECT_EQ(file.address(), nullptr);
    }
}

TEST_F(MappedFileTest, OpenFailuresAreReported)
{
    PrintCapture capture;
    MappedFile missing;
    EXPECT_FALSE(missing.open(folder.path(), fileUuid));
    EXPECT_TRUE(printed("openFile " + finalName().toStdString() + " failed\n"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(fileUuid.toString() + ".fa"));
    MappedFile directory;
    EXPECT_FALSE(directory.open(folder.path(), fileUuid));
    // A finished write cannot replace the directory: its part file goes.
    auto file = std::make_shared<MappedFile>();
    ASSERT_TRUE(file->create(folder.path(), fileUuid, 3, 1, false));
    MappedFileRef(file).finishWrite();
    EXPECT_TRUE(QFileInfo(finalName()).isDir());
    EXPECT_TRUE(folder.names().isEmpty());
}

TEST_F(MappedFileTest, ReadersShareAndAWriterExcludesThem)
{
    folder.write(finalName(), frameHeader(MappedFile::magic, 1, 1) + frameBytes({4}));
    MappedFile file;
    ASSERT_TRUE(file.open(folder.path(), fileUuid));
    ASSERT_TRUE(file.open(folder.path(), fileUuid));
    EXPECT_EQ(file.openCount(), 2);
    EXPECT_FALSE(file.create(folder.path(), fileUuid, 1, 1, false));
    file.release();
    EXPECT_NE(file.address(), nullptr);
    file.release();
    EXPECT_EQ(file.address(), nullptr);
    ASSERT_TRUE(file.create(folder.path(), fileUuid, 2, 1, false));
    EXPECT_FALSE(file.open(folder.path(), fileUuid));
    EXPECT_EQ(file.openCount(), -1);
    file.release();
    EXPECT_EQ(file.openCount(), 0);
}

TEST_F(MappedFileTest, RemoveOnCloseDeletesTheFileWithItsLastReader)
{
    folder.write(finalName(), frameHeader(MappedFile::magic, 1, 1) + frameBytes({4}));
    auto file = std::make_shared<MappedFile>();
    ASSERT_TRUE(file->open(folder.path(), fileUuid));
    auto handle = std::make_shared<MappedFileRef>(file);
    file->setRemoveOnClose(true);
    EXPECT_EQ(handle->sample(0, 0), 4);
    EXPECT_TRUE(QFileInfo::exists(finalName()));
    handle.reset();
    EXPECT_FALSE(QFileInfo::exists(finalName()));
}

TEST_F(MappedFileTest, SamplesPickTheNearestFrame)
{
    // Two channels, three frames: frame f holds 10 f + channel.
    const auto three =
        openBytes(frameHeader(MappedFile::magic, 2, 3) + frameBytes({0, 1, 10, 11, 20, 21}));
    ASSERT_TRUE(three);
    struct Case
    {
        std::uint32_t channel;
        std::int32_t position;
        int value;
    };
    const Case cases[] = {
        {0, 0, 0},       {1, 0, 1},       {0, 0x3FFF, 0},  {0, 0x4000, 10}, {1, 0x8000, 11},
        {0, 0xBFFF, 10}, {0, 0xC000, 20}, {1, 0xFFFF, 21}, {2, 0, 0},       {9, 0x8000, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(three->sample(c.channel, c.position), c.value)
            << c.channel << " at " << c.position;

    const auto one = openBytes(frameHeader(MappedFile::magic, 1, 1) + frameBytes({42}));
    for (const std::int32_t position : {0, 0x8000, 0xFFFF})
        EXPECT_EQ(one->sample(0, position), 42) << position;
    const auto none = openBytes(frameHeader(MappedFile::magic, 1, 0) + frameBytes({42}));
    EXPECT_EQ(none->sample(0, 0), 0);
    const auto headerOnly = openBytes(frameHeader(MappedFile::magic, 4, 4));
    EXPECT_EQ(headerOnly->sample(0, 0), 0);
    // A file shorter than its counts reads 0 past its end.
    const auto shortFile = openBytes(frameHeader(MappedFile::magic, 2, 3) + frameBytes({5, 6, 7}));
    EXPECT_EQ(shortFile->sample(0, 0x8000), 7);
    EXPECT_EQ(shortFile->sample(1, 0x8000), 0);
    EXPECT_EQ(shortFile->sample(0, 0xFFFF), 0);
}

TEST_F(MappedFileTest, PixelsOutsideTheCountsOrTheDataAreIgnored)
{
    auto file = std::make_shared<MappedFile>();
    ASSERT_TRUE(file->create(folder.path(), fileUuid, 6, 2, false));
    {
        MappedFileRef writer(file);
        writer.setPixel(0, 0, 1, 2, 3);
        writer.setPixel(1, 1, 4, 5, 6);
        writer.setPixel(2, 0, 7, 7, 7);
        writer.setPixel(0, 2, 8, 8, 8);
        writer.setPixel(0xFFFFFFFFu, 0xFFFFFFFFu, 9, 9, 9);
        writer.finishWrite();
    }
    EXPECT_EQ(FrameFolder::read(finalName()), frameHeader(MappedFile::magic, 6, 2) +
                                                  frameBytes({1, 2, 3, 0, 0, 0, 0, 0, 0, 4, 5, 6}));
    // A header-only file and a read handle take no pixel.
    auto empty = std::make_shared<MappedFile>();
    ASSERT_TRUE(empty->create(folder.path(), QUuid::createUuid(), 3, 0, false));
    MappedFileRef emptyWriter(empty);
    EXPECT_EQ(emptyWriter.dataSize(), 0u);
    emptyWriter.setPixel(0, 0, 1, 1, 1);
    auto reader = std::make_shared<MappedFile>();
    ASSERT_TRUE(reader->open(folder.path(), fileUuid));
    MappedFileRef readHandle(reader);
    readHandle.setPixel(0, 0, 9, 9, 9);
    EXPECT_EQ(readHandle.sample(0, 0), 1);
}

} // namespace
