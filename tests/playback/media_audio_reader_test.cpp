#include "components/lx_engine/playback/media_audio_reader.h"
#include "media_test_support.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class MediaAudioReaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        ASSERT_TRUE(dir.isValid());
    }

    // One second of a 440 Hz tone at the rate and channel count, made by the build
    // (tests/playback/CMakeLists.txt) for the codec of the suffix: wav 16-bit PCM, flac FLAC, aac
    // and m4a AAC.
    static QString tone(int rate, int channels, const char* suffix)
    {
        return MediaTools::built(
            QString("audio_reader/tone_%1_%2.%3").arg(rate).arg(channels).arg(suffix));
    }

    // ffprobe's sample rate and channel count of the first audio stream.
    std::pair<int, int> probe(const QString& path)
    {
        const QByteArray out =
            MediaTools::run("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                        "stream=sample_rate,channels", "-of", "csv=p=0", path});
        const QList<QByteArray> fields = out.trimmed().split(',');
        if (fields.size() != 2)
            return {-1, -1};
        return {fields[0].toInt(), fields[1].toInt()};
    }

    // Reads to the end in chunks of 7000 bytes; lastCount gets the last non-zero count.
    QByteArray readAll(MediaAudioReader& reader, int* lastCount = nullptr)
    {
        QByteArray all;
        std::vector<uint8_t> chunk(7000);
        for (int i = 0; i < 100000; ++i) {
            const int n = reader.read(chunk.data(), int(chunk.size()));
            if (n <= 0)
                break;
            if (lastCount)
                *lastCount = n;
            all.append(reinterpret_cast<const char*>(chunk.data()), n);
        }
        return all;
    }

    // ffmpeg's own decoding of a file to interleaved signed 16-bit samples.
    QByteArray referencePcm(const QString& path)
    {
        return MediaTools::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", path, "-f",
                                          "s16le", "-c:a", "pcm_s16le", "-"});
    }

    QTemporaryDir dir;
};

TEST_F(MediaAudioReaderTest, NewReaderIsEmpty)
{
    MediaAudioReader reader;
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.streamIndex(), -1);
    EXPECT_EQ(reader.seekTarget(), 0x7FFFFFFF);
    EXPECT_EQ(reader.position(), 0x7FFFFFFF);
    EXPECT_EQ(reader.nextPts(), 0);
    EXPECT_EQ(reader.resamplerInput().sampleRate, 0);
    EXPECT_EQ(reader.resamplerInput().channelLayout, 0u);
    EXPECT_EQ(reader.sampleRate(), 0);
    EXPECT_EQ(reader.channelCount(), 0);
    EXPECT_EQ(reader.durationMs(), 0);
    EXPECT_TRUE(reader.decoderName().isNull());
    uint8_t buffer[16];
    EXPECT_EQ(reader.read(buffer, int(sizeof buffer)), 0);
}

TEST_F(MediaAudioReaderTest, PropertiesMatchFfprobe)
{
    struct Case
    {
        const char* suffix;
        int rate, channels;
        QString decoder;
    };
    const Case cases[] = {
        {"wav", 44100, 2, "pcm_s16le"},
        {"flac", 48000, 1, "flac"},
        {"m4a", 22050, 2, "aac"},
    };
    for (const Case& c : cases) {
        const QString path = tone(c.rate, c.channels, c.suffix);
        const QString name = QFileInfo(path).fileName();
        const auto probed = probe(path);
        ASSERT_EQ(probed, std::make_pair(c.rate, c.channels)) << name.toStdString();
        MediaAudioReader reader;
        ASSERT_TRUE(reader.open(path)) << name.toStdString();
        EXPECT_TRUE(reader.isOpen());
        EXPECT_EQ(reader.sampleRate(), probed.first) << name.toStdString();
        EXPECT_EQ(reader.channelCount(), probed.second) << name.toStdString();
        EXPECT_EQ(reader.decoderName(), c.decoder);
        EXPECT_EQ(reader.streamIndex(), 0);
        EXPECT_EQ(reader.position(), 0);
        EXPECT_EQ(reader.nextPts(), int64_t(0x8000000000000000ull)); // no time stamp yet
        EXPECT_NEAR(double(reader.durationMs()), 1000.0, 60.0) << name.toStdString();
    }
}

// The decoded samples equal ffmpeg's own decoding to signed 16-bit, byte for byte; the last
// read at the end of the stream is short, the next one gives 0.
TEST_F(MediaAudioReaderTest, DecodesLosslessAudioExactly)
{
    const QString path = tone(48000, 2, "flac");
    const QByteArray expected = referencePcm(path);
    ASSERT_EQ(expected.size(), 48000 * 2 * 2);
    MediaAudioReader reader;
    ASSERT_TRUE(reader.open(path));
    int lastCount = 0;
    const QByteArray decoded = readAll(reader, &lastCount);
    EXPECT_EQ(decoded.size(), expected.size());
    EXPECT_TRUE(decoded == expected);
    EXPECT_EQ(lastCount, expected.size() % 7000);
    uint8_t more[8];
    EXPECT_EQ(reader.read(more, sizeof more), 0); // past the end
    EXPECT_EQ(reader.read(more, 0), 0);
    EXPECT_EQ(reader.resamplerInput().sampleRate, 48000);
    EXPECT_EQ(reader.resamplerInput().channelLayout, 3u); // front left and right

    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.position(), 0x7FFFFFFF);
    EXPECT_EQ(reader.seekTarget(), 0x7FFFFFFF);
    EXPECT_EQ(reader.streamIndex(), -1);
    EXPECT_TRUE(reader.decoderName().isNull());
    EXPECT_EQ(reader.resamplerInput().sampleRate, 48000); // kept by close
    EXPECT_EQ(reader.sampleRate(), 0);
    reader.close(); // closing a closed reader is harmless

    // Opened again, the reader starts from the beginning with a new resampler.
    ASSERT_TRUE(reader.open(path));
    EXPECT_TRUE(readAll(reader) == expected);
}

// A damaged packet that the decoder refuses is dropped: reading goes on with the next one, so
// the reads stay full until the real end of the stream, as in ffmpeg's own decoding.
TEST_F(MediaAudioReaderTest, DamagedPacketDoesNotEndTheStream)
{
    const QString clean = tone(22050, 1, "aac");
    QFile file(clean);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // The ADTS frames: a 7-byte header with a 13-bit frame length.
    std::vector<int> frames;
    for (int at = 0; at + 7 <= bytes.size() && frames.size() < 1000;) {
        const auto* h = reinterpret_cast<const uint8_t*>(bytes.constData() + at);
        const int length = ((h[3] & 3) << 11) | (h[4] << 3) | (h[5] >> 5);
        ASSERT_TRUE(h[0] == 0xFF && (h[1] & 0xF0) == 0xF0 && length > 7) << at;
        frames.push_back(at);
        at += length;
    }
    ASSERT_GE(frames.size(), 10u);
    const int damageAt = frames[frames.size() / 2] + 9;
    for (int i = damageAt; i < damageAt + 30; ++i)
        bytes[i] = char(bytes[i] ^ 0x5a);
    const QString damaged = dir.filePath("damaged.aac");
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QStringList toPcm{"-f", "s16le", "-c:a", "pcm_s16le", "-"};
    const QByteArray full = MediaTools::run(
        "ffmpeg", QStringList{"-nostdin", "-loglevel", "quiet", "-i", clean} + toPcm);
    const QByteArray expected = MediaTools::run(
        "ffmpeg", QStringList{"-nostdin", "-loglevel", "quiet", "-i", damaged} + toPcm);
    ASSERT_LT(expected.size(), full.size()); // the decoder refused the damaged frame
    ASSERT_GT(expected.size(), full.size() / 2);

    MediaAudioReader reader;
    ASSERT_TRUE(reader.open(damaged));
    std::vector<uint8_t> chunk(1000);
    int total = 0;
    int shortReads = 0;
    for (int i = 0; i < 1000; ++i) {
        const int n = reader.read(chunk.data(), int(chunk.size()));
        if (n <= 0)
            break;
        if (n < int(chunk.size()))
            ++shortReads;
        total += n;
    }
    EXPECT_EQ(total, expected.size());
    EXPECT_LE(shortReads, 1); // only the last read, at the end of the stream
}

// After a seek the samples handed out are those of the file at the new position.
TEST_F(MediaAudioReaderTest, SeekStartsAtTheSoughtTime)
{
    const QString path = tone(8000, 1, "wav");
    const QByteArray expected = referencePcm(path);
    ASSERT_EQ(expected.size(), 8000 * 2);
    MediaAudioReader reader;
    ASSERT_TRUE(reader.open(path));
    uint8_t buffer[200];
    ASSERT_EQ(reader.read(buffer, sizeof buffer), int(sizeof buffer));
    reader.seekTo(500);
    EXPECT_EQ(reader.seekTarget(), 500);
    ASSERT_EQ(reader.read(buffer, sizeof buffer), int(sizeof buffer));
    EXPECT_EQ(reader.seekTarget(), 0x7FFFFFFF);
    const int position = reader.position();
    EXPECT_GE(position, 400);
    EXPECT_LE(position, 500);
    const int offset = position * 8 * 2; // 8 samples of 2 bytes per millisecond
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(buffer), sizeof buffer) ==
                expected.mid(offset, sizeof buffer));
    EXPECT_TRUE(readAll(reader) == expected.mid(offset + int(sizeof buffer)));
}

TEST_F(MediaAudioReaderTest, DriftCheck)
{
    const QString path = tone(8000, 1, "wav");
    // Readings of the outside clock (the reader's position stays 0) and, for each, whether a
    // seek to it is pending afterwards.
    struct Case
    {
        const char* name;
        std::vector<int> clock;
        int firstSeek; // index of the reading that requests the seek; -1 none
    };
    const Case cases[] = {
        {"250 ms ahead", {250}, 0},
        {"200 ms behind", {-200}, 0},
        {"199 ms ahead", {199}, -1},
        {"ten readings 120 ms apart", std::vector<int>(10, 120), 9},
        {"mean of 100 ms", std::vector<int>(12, 100), -1},
        {"mean of 101 ms", std::vector<int>(10, 101), 9},
        {"mean falls to -101 ms",
         {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, -150, -150, -150, -150, -150, -150,
          -150, -150, -150},
         18},
    };
    for (const Case& c : cases) {
        MediaAudioReader reader;
        ASSERT_TRUE(reader.open(path));
        ASSERT_EQ(reader.position(), 0);
        int firstSeek = -1;
        for (size_t i = 0; i < c.clock.size() && firstSeek < 0; ++i) {
            reader.syncToClock(c.clock[i]);
            if (reader.seekTarget() != 0x7FFFFFFF) {
                firstSeek = int(i);
                EXPECT_EQ(reader.seekTarget(), c.clock[i]) << c.name;
            }
        }
        EXPECT_EQ(firstSeek, c.firstSeek) << c.name;
    }

    // While a seek is pending only its target follows the clock.
    MediaAudioReader reader;
    ASSERT_TRUE(reader.open(path));
    reader.syncToClock(250);
    reader.syncToClock(300);
    EXPECT_EQ(reader.seekTarget(), 300);
    reader.seekTo(40);
    EXPECT_EQ(reader.seekTarget(), 40);
}

TEST_F(MediaAudioReaderTest, NonAudioFilesLeaveTheReaderClosed)
{
    const QString text = dir.filePath("notes.txt");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a media file\n");
    file.close();
    const QString video = MediaTools::built("audio_reader/video.mp4");

    const QString empty = dir.filePath("empty.wav");
    const QString noise = dir.filePath("noise.mp3");
    QFile emptyFile(empty), noiseFile(noise);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly) && noiseFile.open(QIODevice::WriteOnly));
    QByteArray bytes(3000, 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919 + 11) % 241);
    noiseFile.write(bytes);
    noiseFile.close();

    MediaAudioReader reader;
    ASSERT_TRUE(reader.open(tone(8000, 1, "wav")));
    const QString refused[] = {text, video, dir.filePath("missing.wav"), empty, noise};
    for (const QString& path : refused) {
        EXPECT_FALSE(reader.open(path)) << path.toStdString();
        EXPECT_FALSE(reader.isOpen());
        EXPECT_EQ(reader.streamIndex(), -1);
        EXPECT_EQ(reader.sampleRate(), 0);
        EXPECT_EQ(reader.position(), 0x7FFFFFFF);
    }
}

// A cut file opens or not; reading it ends cleanly with what it holds.
TEST_F(MediaAudioReaderTest, TruncatedFilesEndCleanly)
{
    for (const char* suffix : {"flac", "m4a", "wav"}) {
        SCOPED_TRACE(suffix);
        QFile in(tone(22050, 2, suffix));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QFile out(dir.filePath(QString("cut.") + suffix));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes.left(bytes.size() * 2 / 3));
        out.close();
        MediaAudioReader reader;
        if (!reader.open(out.fileName()))
            continue;
        const QByteArray decoded = readAll(reader);
        EXPECT_LE(decoded.size(), 22050 * 2 * 2);
        uint8_t more[8];
        EXPECT_EQ(reader.read(more, sizeof more), 0);
    }
}

// The audio of an mp3 with cover art: the picture stream is passed over.
TEST_F(MediaAudioReaderTest, CoverArtMp3)
{
    const QString path = MediaTools::built("audio_reader/cover.mp3");
    MediaAudioReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.decoderName(), "mp3float");
    EXPECT_EQ(reader.sampleRate(), 44100);
    const QByteArray decoded = readAll(reader);
    const QByteArray expected = referencePcm(path);
    EXPECT_NEAR(double(decoded.size()), double(expected.size()), 4608.0);
}

} // namespace
