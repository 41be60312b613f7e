// The media frame build over clips made by ffmpeg: frame counts from the clip's rate and the
// element's in and out times, one frame against ffmpeg's own scaling, mirror and flip, the black
// level, and clips that are missing, undecodable or out of order.
#include "element_frames_support.h"

#include "playback/media_test_support.h"

#include "build/media_preset.h"

#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"
#include "model/programming/media_params.h"
#include "model/programming/timeline_el_type.h"

#include "zelkor_core/image.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace media_preset_test {

using BuildTest::Colour;

constexpr int matrixWidth = 10;
constexpr int matrixHeight = 5;

class MediaPresetTest : public BuildTest::ElementFramesTest
{
protected:
    static void SetUpTestSuite()
    {
        if (!MediaTools::haveFfmpeg())
            return;
        media = std::make_unique<QTemporaryDir>();
        // Ten seconds of a 40 x 20 test picture at 25 frames per second, made by the build.
        clip = MediaTools::built("clip.mkv");
        QFile noise(media->filePath("noise.mkv"));
        if (noise.open(QIODevice::WriteOnly)) {
            QByteArray bytes(4096, 0);
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 131 + 7) % 253);
            noise.write(bytes);
        }
        QFile whole(clip);
        QFile cut(media->filePath("cut.mkv"));
        if (whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly))
            cut.write(whole.read(600));
    }
    static void TearDownTestSuite() { media.reset(); }

    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        ElementFramesTest::SetUp();
        edit([] {
            Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
            Archive::addObject(getArrayIdForType<PendaxProjectResourceManager>(), id,
                               Archive::ObjectPtr<PendaxProjectResourceManager>::create());
        });
        matrix = addMatrix(QSize(matrixWidth, matrixHeight));
    }

    // A media clip of the file, registered with the project's resources.
    Archive::ObjectId addClip(const QString& path)
    {
        const QUuid uuid = QUuid::createUuid();
        edit([&] {
            Archive::editObject<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId)
                ->addResource(4, uuid, path);
        });
        auto added = Archive::ObjectPtr<MediaClip>::create();
        added->setResourceId(uuid);
        return addCommitted(added);
    }

    static TimelineEl mediaElement(Archive::ObjectId clipId, std::int32_t in, std::int32_t out)
    {
        TimelineEl el;
        el.setType(MediaPresetType);
        auto* payload = el.value.recordAs<MediaParams>();
        payload->clip = clipId;
        payload->inTime = in;
        payload->outTime = out;
        return el;
    }

    // Builds the element into a fresh frame array; the build's answer, the file's bytes.
    int build(const TimelineEl& el, QByteArray& bytes, Archive::ObjectId onMatrix = 0)
    {
        const Archive::ObjectId frameArray = addFrameArray(matrix);
        const Archive::ObjectId timelineId = nextTimeline++;
        const std::uint32_t index =
            addMatrixElement(timelineId, el, onMatrix ? onMatrix : matrix, frameArray);
        const std::atomic<bool> cancel(false);
        const int result =
            MediaPreset::rebuildFrameArray(*timelineOf(timelineId)->findElement(index), cancel);
        bytes = bytesOf(uuidOf(frameArray));
        return result;
    }

    static std::unique_ptr<QTemporaryDir> media;
    static QString clip;
    Archive::ObjectId matrix = 0;
    Archive::ObjectId nextTimeline = 1;
};

std::unique_ptr<QTemporaryDir> MediaPresetTest::media;
QString MediaPresetTest::clip;

TEST_F(MediaPresetTest, TheClipHas250FramesAt25PerSecond)
{
    const QByteArray probed = MediaTools::run(
        "ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                    "stream=nb_read_frames,r_frame_rate", "-of", "csv=p=0", clip});
    EXPECT_EQ(probed.trimmed(), QByteArray("25/1,250"));
}

TEST_F(MediaPresetTest, FramesFollowTheClipsRateBetweenInAndOut)
{
    struct Case
    {
        const char* name;
        std::int32_t in;
        std::int32_t out;
        std::uint32_t frames;
    };
    const Case cases[] = {
        {"the whole clip", 0, 10000, 250},
        {"an out time beyond the end is cut to it", 0, 60000, 250},
        {"two seconds from the middle", 4000, 6000, 50},
        {"in equal to out", 2000, 2000, 1},
    };
    const Archive::ObjectId clipId = addClip(clip);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        ASSERT_EQ(build(mediaElement(clipId, c.in, c.out), bytes), 1);
        ASSERT_GE(bytes.size(), 12);
        EXPECT_EQ(headerWord(bytes, 4), 150u);
        EXPECT_EQ(headerWord(bytes, 8), c.frames);
        EXPECT_EQ(bytes.size(), int(12 + 150 * c.frames));
    }
}

TEST_F(MediaPresetTest, AFrameMatchesFfmpegsScalingToTheGrid)
{
    const Archive::ObjectId clipId = addClip(clip);
    QByteArray bytes;
    ASSERT_EQ(build(mediaElement(clipId, 0, 10000), bytes), 1);
    for (const int index : {0, 137}) {
        SCOPED_TRACE(index);
        const QByteArray bgra = MediaTools::run(
            "ffmpeg", {"-nostdin", "-loglevel", "error", "-i", clip, "-vf",
                       QString("select=eq(n\\,%1),scale=%2x%3:flags=bicubic+accurate_rnd+full_"
                               "chroma_int,format=bgra")
                           .arg(index)
                           .arg(matrixWidth)
                           .arg(matrixHeight),
                       "-frames:v", "1", "-pix_fmt", "bgra", "-f", "rawvideo", "-"});
        ASSERT_EQ(bgra.size(), matrixWidth * matrixHeight * 4);
        const std::vector<Colour> frame = frameColours(bytes, std::uint32_t(index));
        ASSERT_EQ(frame.size(), std::size_t(matrixWidth * matrixHeight));
        int worst = 0;
        for (int cell = 0; cell < matrixWidth * matrixHeight; ++cell)
            for (int part = 0; part < 3; ++part)
                worst = std::max(worst, std::abs(frame[std::size_t(cell)][std::size_t(part)] -
                                                 int(std::uint8_t(bgra.at(cell * 4 + 2 - part)))));
        EXPECT_LE(worst, 2);
    }
}

TEST_F(MediaPresetTest, MirrorAndFlipReverseColumnsAndRows)
{
    const Archive::ObjectId clipId = addClip(clip);
    QByteArray plain;
    QByteArray mirrored;
    QByteArray flipped;
    ASSERT_EQ(build(mediaElement(clipId, 1000, 1400), plain), 1);
    TimelineEl mirror = mediaElement(clipId, 1000, 1400);
    mirror.value.recordAs<MediaParams>()->mirror = 1;
    ASSERT_EQ(build(mirror, mirrored), 1);
    TimelineEl flip = mediaElement(clipId, 1000, 1400);
    flip.value.recordAs<MediaParams>()->flip = 1;
    ASSERT_EQ(build(flip, flipped), 1);
    for (std::uint32_t frame = 0; frame < 10; ++frame) {
        const std::vector<Colour> p = frameColours(plain, frame);
        const std::vector<Colour> m = frameColours(mirrored, frame);
        const std::vector<Colour> f = frameColours(flipped, frame);
        for (int y = 0; y < matrixHeight; ++y)
            for (int x = 0; x < matrixWidth; ++x) {
                const std::size_t at = std::size_t(y * matrixWidth + x);
                ASSERT_EQ(m[at], p[std::size_t(y * matrixWidth + matrixWidth - 1 - x)]);
                ASSERT_EQ(f[at], p[std::size_t((matrixHeight - 1 - y) * matrixWidth + x)]);
            }
    }
}

TEST(MediaBlackLevelTest, DarkPixelsBelowTheLevelTurnBlack)
{
    struct Case
    {
        std::uint32_t rgb;
        std::uint16_t level;
        std::uint32_t result;
    };
    const Case cases[] = {
        {0xFF1E2327, 40, 0xFF000000},                                 // (30, 35, 39)
        {0xFF1E2328, 40, 0xFF1E2328},                                 // (30, 35, 40)
        {0xFF010101, 256, 0xFF010101},                                // low byte 0: no black level
        {0xFF010101, 0, 0xFF010101},   {0xFF282828, 296, 0xFF282828}, // low byte 40
        {0xFF272727, 296, 0xFF000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MediaPreset::applyBlackLevel(c.rgb, c.level), c.result) << std::hex << c.rgb;
}

TEST(MediaPixelTest, PixelsAreReadByFormat)
{
    Image argb;
    argb.create(2, 1, Image::FormatARGB32);
    argb.fill(0x40112233u);
    Image rgb;
    rgb.create(2, 1, Image::FormatRGB32);
    rgb.fill(0x00445566u);
    Image grey;
    grey.create(2, 1, Image::FormatGrayscale8);
    grey.fill(0x7F7F7F7Fu);
    EXPECT_EQ(MediaPreset::pixelAt(argb, 1, 0), 0x40112233u);
    EXPECT_EQ(MediaPreset::pixelAt(rgb, 0, 0), 0xFF445566u);
    EXPECT_EQ(MediaPreset::pixelAt(grey, 0, 0), 0u);
    EXPECT_EQ(MediaPreset::pixelAt(argb, 2, 0), 0u);
    EXPECT_EQ(MediaPreset::pixelAt(argb, 0, -1), 0u);
    EXPECT_EQ(MediaPreset::pixelAt(Image(), 0, 0), 0u);
}

// An image of one byte per pixel whose last row ends where readable memory ends: a pixel of it
// reads as 0 without a 4-byte read past the row.
TEST(MediaPixelTest, PixelsOfOtherFormatsAreNotReadAtAll)
{
    const long page = sysconf(_SC_PAGESIZE);
    void* const memory = mmap(nullptr, std::size_t(2 * page), PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    auto* const bytes = static_cast<std::uint8_t*>(memory);
    ASSERT_EQ(mprotect(bytes + page, std::size_t(page), PROT_NONE), 0);
    constexpr int width = 8;
    Image grey;
    ASSERT_TRUE(grey.fromData(bytes + page - width, width, 1, width, Image::FormatGrayscale8));
    std::fill(bytes + page - width, bytes + page, std::uint8_t(0x7F));
    EXPECT_EQ(MediaPreset::pixelAt(grey, width - 1, 0), 0u);
    EXPECT_EQ(MediaPreset::pixelAt(grey, 0, 0), 0u);
    munmap(memory, std::size_t(2 * page));
}

TEST_F(MediaPresetTest, UnusableClipsOrTimesWriteNothing)
{
    const Archive::ObjectId clipId = addClip(clip);
    auto anonymous = Archive::ObjectPtr<MediaClip>::create();
    const Archive::ObjectId withoutResource = addCommitted(anonymous);
    struct Case
    {
        const char* name;
        Archive::ObjectId clip;
        std::int32_t in;
        std::int32_t out;
    };
    const Case cases[] = {
        {"no such clip", 999, 0, 1000},
        {"a clip without resource", withoutResource, 0, 1000},
        {"out before in", clipId, 3000, 2000},
        {"in before the start", clipId, -10, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes;
        EXPECT_EQ(build(mediaElement(c.clip, c.in, c.out), bytes), 0);
        EXPECT_TRUE(bytes.isEmpty());
    }
}

TEST_F(MediaPresetTest, AClipThatCannotBeDecodedGetsOneEmptyFrame)
{
    const std::pair<const char*, QString> files[] = {
        {"missing", media->filePath("absent.mkv")},
        {"random bytes", media->filePath("noise.mkv")},
        {"cut short", media->filePath("cut.mkv")},
    };
    for (const auto& [name, path] : files) {
        SCOPED_TRACE(name);
        QByteArray bytes;
        ASSERT_EQ(build(mediaElement(addClip(path), 0, 4000), bytes), 1);
        ASSERT_GE(bytes.size(), 12);
        // A file cut after its header may still open; it yields at most what it holds.
        if (QByteArray(name) != "cut short") {
            EXPECT_EQ(headerWord(bytes, 8), 1u);
            EXPECT_EQ(bytes.mid(12), QByteArray(150, '\0'));
        }
    }
}

TEST_F(MediaPresetTest, AMissingMatrixSkipsTheElement)
{
    QByteArray bytes;
    EXPECT_EQ(build(mediaElement(addClip(clip), 0, 1000), bytes, 4040), -1);
    EXPECT_TRUE(bytes.isEmpty());
}

} // namespace media_preset_test
