#include "components/lx_engine/playback/media_video_reader.h"
#include "media_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace {

// The media of the cases, made by the build (tests/playback/CMakeLists.txt): 320 x 240 clips of
// 4 s at 25 frames per second with a key frame every 10 frames (400 ms) and no B-frames, so that
// frame n lies at n x 40 ms. The files the tests write go to a folder of their own.
class MediaVideoReaderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (MediaTools::haveFfmpeg())
            dir = std::make_unique<QTemporaryDir>();
    }

    static void TearDownTestSuite() { dir.reset(); }

    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        ASSERT_TRUE(dir && dir->isValid());
    }

    // A named medium: the build's clip of that name, else a file of the tests' folder.
    static QString media(const QString& name)
    {
        const QString built = MediaTools::built("video_reader/" + name);
        return QFileInfo::exists(built) ? built : dir->filePath(name);
    }

    // Writes bytes to a file of the tests' folder.
    static QString writeMedia(const char* name, const QByteArray& bytes)
    {
        QFile file(dir->filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray readMedia(const char* name)
    {
        QFile file(media(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    struct Delivered
    {
        std::vector<int64_t> times;
        std::vector<QSize> sizes;
        MediaVideoReader::FrameCallback callback()
        {
            return [this](int64_t time, const Image& image) {
                times.push_back(time);
                sizes.push_back(QSize(image.width(), image.height()));
            };
        }
    };

    static std::unique_ptr<QTemporaryDir> dir;
    const std::atomic<bool> keepGoing{false};
};

std::unique_ptr<QTemporaryDir> MediaVideoReaderTest::dir;

// Mean difference of two equally long byte arrays and the share of bytes differing by more
// than the tolerance.
std::pair<double, double> byteDifference(const uint8_t* a, const uint8_t* b, size_t count,
                                         int tolerance = 32)
{
    double sum = 0;
    size_t outside = 0;
    for (size_t i = 0; i < count; ++i) {
        const int d = std::abs(int(a[i]) - int(b[i]));
        sum += d;
        outside += d > tolerance ? 1 : 0;
    }
    return {count ? sum / double(count) : 0.0, count ? double(outside) / double(count) : 0.0};
}

double probedRate(const QJsonObject& stream)
{
    const QStringList parts = stream["avg_frame_rate"].toString().split('/');
    return parts.size() == 2 && parts[1].toDouble() != 0 ? parts[0].toDouble() / parts[1].toDouble()
                                                         : 0;
}

TEST_F(MediaVideoReaderTest, PropertiesMatchFfprobe)
{
    struct Case
    {
        const char* name;
        bool audio;
    };
    const Case cases[] = {{"video.mp4", false}, {"both.mp4", true},   {"covered.mkv", false},
                          {"still.png", false}, {"still.bmp", false}, {"full_range.avi", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject probed = MediaTools::probe(media(c.name));
        QJsonObject stream;
        for (const QJsonValue& s : probed["streams"].toArray()) {
            if (s["codec_type"] == "video" && s["disposition"]["attached_pic"].toInt() == 0) {
                stream = s.toObject();
                break;
            }
        }
        ASSERT_FALSE(stream.isEmpty());
        MediaVideoReader reader;
        ASSERT_TRUE(reader.open(media(c.name)));
        EXPECT_EQ(reader.path(), media(c.name));
        EXPECT_EQ(reader.decoderName(), stream["codec_name"].toString());
        EXPECT_EQ(reader.videoSize(), QSize(stream["width"].toInt(), stream["height"].toInt()));
        EXPECT_NEAR(reader.frameRate(), probedRate(stream), 1e-6);
        EXPECT_EQ(reader.hasAudioStream(), c.audio);
        EXPECT_EQ(reader.decodeState(), MediaVideoReader::Opened);
        const QJsonValue duration =
            stream.contains("duration") ? stream["duration"] : probed["format"]["duration"];
        if (duration.isString())
            EXPECT_NEAR(double(reader.durationMs()), duration.toString().toDouble() * 1000, 1.0);
        else
            EXPECT_EQ(reader.durationMs(), 40); // one picture at 25 pictures per second
        if (stream.contains("bit_rate"))
            EXPECT_DOUBLE_EQ(reader.bitRateKbps(), stream["bit_rate"].toString().toDouble() / 1000);
        if (stream.contains("nb_frames"))
            EXPECT_EQ(reader.frameCount(), stream["nb_frames"].toString().toDouble());
    }
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4")));
    EXPECT_EQ(reader.frameCount(), 100);
    EXPECT_EQ(reader.durationMs(), 4000);
    EXPECT_EQ(reader.pixelFormat(), AV_PIX_FMT_YUV420P);
    EXPECT_FALSE(reader.isFullRange());
    EXPECT_EQ(reader.colourSpace(), 5); // unspecified, 240 lines: BT.470 BG
    EXPECT_EQ(reader.colourCoefficients(), sws_getCoefficients(5));
    ASSERT_TRUE(reader.open(media("full_range.avi")));
    EXPECT_TRUE(reader.isFullRange());
}

TEST_F(MediaVideoReaderTest, UnspecifiedColourSpaceFollowsThePictureHeight)
{
    const struct
    {
        const char* size;
        int space;
    } cases[] = {{"640x480", 6}, {"720x486", 6},  {"720x576", 5},
                 {"960x540", 5}, {"1280x540", 1}, {"1280x720", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = media(QString("space_%1.mp4").arg(c.size));
        MediaVideoReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.colourSpace(), c.space);
        EXPECT_EQ(reader.colourCoefficients(), sws_getCoefficients(c.space));
    }
    // A stated space is taken as it is; spaces from 8 on are reported as unspecified, but
    // their own coefficients reach the scaler.
    const struct
    {
        const char* name;
        int reported, coefficients;
    } stated[] = {{"bt709", 1, 1}, {"smpte170m", 6, 6}, {"bt2020nc", 2, 9}};
    for (const auto& c : stated) {
        SCOPED_TRACE(c.name);
        const QString path = media(QString("stated_%1.mkv").arg(c.name));
        MediaVideoReader reader;
        ASSERT_TRUE(reader.open(path));
        EXPECT_EQ(reader.colourSpace(), c.reported);
        EXPECT_EQ(reader.colourCoefficients(), sws_getCoefficients(c.coefficients));
    }
}

TEST_F(MediaVideoReaderTest, RefusedFilesLeaveTheReaderClosed)
{
    const QByteArray clip = readMedia("video.mp4");
    ASSERT_GT(clip.size(), 1000);
    QByteArray noise(4096, 0);
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const char* const refused[] = {
        "anim.gif",  // GIF files are not read
        "cover.mp3", // its only picture is cover art
        "tone.m4a",  // no video at all
        "truncated.mp4", "noise.mp4", "empty.mp4", "huge.y4m", "huge.png", "missing.mp4",
    };
    writeMedia("truncated.mp4", clip.left(clip.size() / 2)); // the index lies at the end
    writeMedia("noise.mp4", noise);
    writeMedia("empty.mp4", QByteArray());
    writeMedia("huge.y4m",
               QByteArray("YUV4MPEG2 W100000 H100000 F25:1 Ip A1:1 C420jpeg\nFRAME\n") + noise);
    // A PNG header claiming 60000 x 60000 pixels.
    QByteArray png = readMedia("still.png");
    png.replace(16, 8, QByteArray::fromHex("0000ea600000ea60"));
    writeMedia("huge.png", png);

    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4")));
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(reader.open(media(name)));
        EXPECT_FALSE(reader.isOpen());
        EXPECT_TRUE(reader.path().isNull());
        EXPECT_TRUE(reader.decoderName().isNull());
        EXPECT_EQ(reader.videoSize(), QSize(0, 0));
        EXPECT_EQ(reader.durationMs(), 0);
        EXPECT_EQ(reader.pixelFormat(), -1);
        Delivered delivered;
        EXPECT_FALSE(reader.decodeFrame(0, QSize(10, 10), delivered.callback()));
        EXPECT_TRUE(delivered.times.empty());
    }
    // A cut stream that still opens decodes what it has and stops cleanly.
    QFile source(media("cut_source.mkv"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    writeMedia("cut.mkv", source.readAll().left(int(source.size() / 2)));
    if (reader.open(media("cut.mkv"))) {
        Delivered delivered;
        reader.decodeRange(0, MediaVideoReader::NoPosition, QSize(32, 24), delivered.callback(),
                           keepGoing);
        EXPECT_LT(delivered.times.size(), 100u);
    }
    // The reader opens again after the refusals.
    EXPECT_TRUE(reader.open(media("video.mp4")));
}

// The frame at half the duration is exactly one image of the asked size, with ffmpeg's pixels.
TEST_F(MediaVideoReaderTest, FrameAtTheMiddle)
{
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4")));
    Delivered delivered;
    ASSERT_TRUE(reader.decodeFrame(reader.durationMs() / 2, QSize(100, 60), delivered.callback()));
    ASSERT_EQ(delivered.times, std::vector<int64_t>{2000});
    EXPECT_EQ(delivered.sizes[0], QSize(100, 60));
    EXPECT_EQ(reader.currentImage().width(), 100);
    EXPECT_EQ(reader.currentImage().format(), uint32_t(Image::FormatRGB32));
    EXPECT_EQ(reader.currentImage().stride(0), 400);

    // At the decoder's size (negative request) the pixels are ffmpeg's own BGRA conversion.
    MediaVideoReader native;
    ASSERT_TRUE(native.open(media("video.mp4")));
    Image image;
    ASSERT_TRUE(native.decodeFrame(2000, QSize(-1, 100), image));
    ASSERT_EQ(QSize(image.width(), image.height()), QSize(320, 240));
    const QByteArray expected = MediaTools::rawFrame(media("video.mp4"), 50, "bgra");
    ASSERT_EQ(expected.size(), 320 * 240 * 4);
    const auto [mean, outside] = byteDifference(
        image.constPlaneData(0), reinterpret_cast<const uint8_t*>(expected.constData()),
        size_t(expected.size()), 2);
    EXPECT_LT(mean, 0.5);
    EXPECT_EQ(outside, 0.0);
    for (int i = 3; i < 320 * 240 * 4; i += 4 * 997)
        EXPECT_EQ(image.constPlaneData(0)[i], 0xFF); // opaque
}

TEST_F(MediaVideoReaderTest, PlanarOutputKeepsTheDecodedPlanes)
{
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4")));
    reader.setOutputKind(Image::FormatYUV420P);
    Image image;
    ASSERT_TRUE(reader.decodeFrame(2000, QSize(320, 240), image));
    ASSERT_EQ(image.planeCount(), 3);
    const QByteArray expected = MediaTools::rawFrame(media("video.mp4"), 50, "yuv420p");
    ASSERT_EQ(expected.size(), 320 * 240 * 3 / 2);
    const auto* luma = reinterpret_cast<const uint8_t*>(expected.constData());
    for (int row = 0; row < 240; row += 7) {
        const auto [mean, outside] = byteDifference(image.constPlaneData(0) + row * image.stride(0),
                                                    luma + row * 320, 320, 1);
        ASSERT_EQ(outside, 0.0) << row;
    }
    // A kind outside the table cannot be converted.
    reader.setOutputKind(Image::FormatGrayscale8);
    EXPECT_FALSE(reader.decodeFrame(1000, QSize(32, 24), image));
}

TEST_F(MediaVideoReaderTest, StillImagesOpenAsOneFrame)
{
    const QByteArray expected = MediaTools::rawFrame(media("still.png"), 0, "bgra");
    ASSERT_EQ(expected.size(), 64 * 48 * 4);
    for (const char* name : {"still.png", "still.bmp"}) {
        SCOPED_TRACE(name);
        MediaVideoReader reader;
        ASSERT_TRUE(reader.open(media(name)));
        Delivered delivered;
        ASSERT_TRUE(reader.decodeRange(0, MediaVideoReader::NoPosition, QSize(-1, -1),
                                       delivered.callback(), keepGoing));
        ASSERT_EQ(delivered.times.size(), 1u);
        EXPECT_EQ(delivered.sizes[0], QSize(64, 48));
        const auto [mean, outside] =
            byteDifference(reader.currentImage().constPlaneData(0),
                           reinterpret_cast<const uint8_t*>(expected.constData()), 64 * 48 * 4, 3);
        EXPECT_LT(mean, 1.0);
        EXPECT_EQ(outside, 0.0);
        ASSERT_TRUE(reader.open(media(name)));
        Delivered single;
        ASSERT_TRUE(reader.decodeFrame(reader.durationMs() / 2, QSize(10, 10), single.callback()));
        EXPECT_EQ(single.times.size(), 1u);
    }
}

TEST_F(MediaVideoReaderTest, RefusedRangesDeliverNothing)
{
    MediaVideoReader reader;
    Delivered delivered;
    EXPECT_FALSE(reader.decodeRange(0, 100, QSize(10, 10), delivered.callback(), keepGoing));
    ASSERT_TRUE(reader.open(media("video.mp4")));
    EXPECT_FALSE(reader.decodeRange(500, 400, QSize(10, 10), delivered.callback(), keepGoing));
    EXPECT_FALSE(reader.decodeRange(-1, 400, QSize(10, 10), delivered.callback(), keepGoing));
    EXPECT_TRUE(delivered.times.empty());
    const std::atomic<bool> cancelled{true};
    EXPECT_TRUE(reader.decodeRange(0, 4000, QSize(10, 10), delivered.callback(), cancelled));
    EXPECT_TRUE(delivered.times.empty());
    // A size FFmpeg cannot allocate is refused.
    EXPECT_FALSE(
        reader.decodeRange(0, 100, QSize(100000, 100000), delivered.callback(), keepGoing));
    EXPECT_TRUE(delivered.times.empty());
}

// Where a range starts decoding: a key frame lies every 400 ms, so the first delivered frame tells
// whether the reader sought (the key frame before the start) or decoded on.
TEST_F(MediaVideoReaderTest, SeeksOnlyWhenDecodingOnWouldNotDo)
{
    struct Step
    {
        int64_t start, end;
        bool ok;
        int64_t firstFrame; // -1: nothing delivered
        uint8_t state;      // 1 also accepts 2: threaded decoders may have read all input already
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"fresh reader, start 1000 ms: from the beginning", {{1000, 1100, true, 0, 1}}},
        {"fresh reader, start 1100 ms: seeks", {{1100, 1200, true, 800, 1}}},
        {"within 3 s after the last range: decodes on",
         {{0, 400, true, 0, 1}, {2000, 2100, true, 440, 1}}},
        {"earlier than the last range: seeks back",
         {{2100, 2200, true, 2000, 1}, {500, 600, true, 400, 1}}},
        {"more than 3 s after the last range: seeks",
         {{0, 400, true, 0, 1}, {3500, 3600, true, 3200, 1}}},
        {"the last frame still covers the start", {{0, 400, true, 0, 1}, {410, 500, true, 400, 1}}},
        {"past the end, then later and earlier",
         {{2100, 3800, true, 2000, 1},
          {5000, 5000, true, -1, 3},
          {6000, 6000, false, -1, 3},
          {1000, 1000, true, 1000, 1}}},
        {"fresh reader past the end", {{9000, 9000, true, -1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaVideoReader reader;
        ASSERT_TRUE(reader.open(media("video.mp4")));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.start);
            Delivered delivered;
            const bool ok =
                step.start == step.end
                    ? reader.decodeFrame(step.start, QSize(16, 12), delivered.callback())
                    : reader.decodeRange(step.start, step.end, QSize(16, 12), delivered.callback(),
                                         keepGoing);
            EXPECT_EQ(ok, step.ok);
            EXPECT_EQ(delivered.times.empty() ? -1 : delivered.times.front(), step.firstFrame);
            if (step.state == MediaVideoReader::Decoding)
                EXPECT_TRUE(reader.decodeState() == MediaVideoReader::Decoding ||
                            reader.decodeState() == MediaVideoReader::Draining);
            else
                EXPECT_EQ(reader.decodeState(), step.state);
            if (!delivered.times.empty() && step.start != step.end) {
                // Every frame up to the first one reaching the end, in order.
                EXPECT_EQ(delivered.times.back(), step.end / 40 * 40);
                for (size_t i = 1; i < delivered.times.size(); ++i)
                    EXPECT_EQ(delivered.times[i] - delivered.times[i - 1], 40);
            }
        }
    }
}

TEST_F(MediaVideoReaderTest, ConsecutiveRangesCoverTheClipOnce)
{
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4")));
    Delivered delivered;
    for (int64_t start = 0; start < 4000; start += 1000)
        ASSERT_TRUE(
            reader.decodeRange(start, start + 960, QSize(8, 8), delivered.callback(), keepGoing));
    ASSERT_EQ(delivered.times.size(), 100u);
    for (size_t i = 0; i < delivered.times.size(); ++i)
        EXPECT_EQ(delivered.times[i], int64_t(i) * 40);
}

TEST_F(MediaVideoReaderTest, ForcedStreamParameters)
{
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4"),
                            MediaVideoReader::StreamParameters{AV_PIX_FMT_YUV420P, 320, 240}));
    EXPECT_EQ(reader.videoSize(), QSize(320, 240));
    Delivered delivered;
    EXPECT_TRUE(reader.decodeFrame(0, QSize(16, 16), delivered.callback()));
    EXPECT_EQ(delivered.times, std::vector<int64_t>{0});
}

TEST_F(MediaVideoReaderTest, FilteredDecodeGivesTheGraphsFrames)
{
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("video.mp4")));
    Delivered delivered;
    ASSERT_TRUE(reader.decodeFiltered("scale=32:24", delivered.callback(), keepGoing));
    ASSERT_EQ(delivered.times.size(), 100u);
    EXPECT_EQ(delivered.times[99], 3960);
    EXPECT_EQ(delivered.sizes[0], QSize(32, 24));
    EXPECT_EQ(reader.decodeState(), MediaVideoReader::Drained);
    // Only a freshly opened reader filters; a bad description is refused.
    EXPECT_FALSE(reader.decodeFiltered("scale=32:24", delivered.callback(), keepGoing));
    ASSERT_TRUE(reader.open(media("video.mp4")));
    EXPECT_FALSE(reader.decodeFiltered("no_such_filter", delivered.callback(), keepGoing));
    EXPECT_EQ(delivered.times.size(), 100u);
}

// The scaler's warning about full-range YUV is dropped while the reader makes its scaler, and
// only then.
TEST_F(MediaVideoReaderTest, DeprecatedFormatWarningFilteredOnlyForTheScaler)
{
    const char* warning = "deprecated pixel format used";
    MediaVideoReader reader;
    ASSERT_TRUE(reader.open(media("full_range.avi")));
    EXPECT_EQ(reader.pixelFormat(), AV_PIX_FMT_YUVJ420P);
    testing::internal::CaptureStderr();
    Image image;
    const bool decoded = reader.decodeFrame(0, QSize(32, 24), image);
    const std::string whileMade = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(decoded);
    EXPECT_EQ(whileMade.find(warning), std::string::npos) << whileMade;

    testing::internal::CaptureStderr();
    SwsContext* other = sws_getContext(32, 24, AV_PIX_FMT_YUVJ420P, 16, 12, AV_PIX_FMT_BGRA,
                                       SWS_BICUBIC, nullptr, nullptr, nullptr);
    const std::string afterwards = testing::internal::GetCapturedStderr();
    sws_freeContext(other);
    EXPECT_NE(afterwards.find(warning), std::string::npos);
}

TEST_F(MediaVideoReaderTest, CloseForgetsTheInput)
{
    MediaVideoReader reader;
    EXPECT_EQ(reader.decodeState(), MediaVideoReader::NotReady);
    EXPECT_EQ(reader.lastPosition(), MediaVideoReader::NoPosition);
    ASSERT_TRUE(reader.open(media("video.mp4")));
    Image image;
    ASSERT_TRUE(reader.decodeFrame(1000, QSize(20, 10), image));
    EXPECT_EQ(reader.outputSize(), QSize(20, 10));
    EXPECT_NE(reader.lastPosition(), MediaVideoReader::NoPosition);
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.outputSize(), QSize(-1, -1));
    EXPECT_TRUE(reader.currentImage().isNull());
    EXPECT_EQ(reader.lastPosition(), MediaVideoReader::NoPosition);
    EXPECT_FALSE(reader.setOutputSize(10, 10));
    EXPECT_FALSE(reader.seek(0));
    EXPECT_EQ(reader.frameRate(), 0);
    EXPECT_EQ(reader.bitRateKbps(), 0);
    EXPECT_TRUE(reader.isFullRange());
    reader.close();
}

} // namespace
