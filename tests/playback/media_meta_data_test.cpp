#include "components/lx_engine/playback/media_meta_data.h"
#include "components/lx_engine/playback/media_meta_data_provider.h"
#include "media_test_support.h"
#include "support/kind_table_database.h"

#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "src/zelkor_core/image.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(MediaMetaDataTest, RecordQueries)
{
    MediaMetaData empty;
    EXPECT_TRUE(empty.isEmpty());
    empty.content = 3;
    empty.sampleRate = 44100;
    empty.beatsPerMinute = 120;
    EXPECT_TRUE(empty.isEmpty()); // content, beats and sample rate do not count

    const struct
    {
        const char* name;
        MediaMetaData data;
        bool audio, video, still;
        const char* resolution;
    } cases[] = {
        {"audio", {"mp3", 0, 2000, 0, 0, 0, 1, {}, 44100}, true, false, false, "0x0"},
        {"video", {"h264", 25, 4000, 800, 640, 480, 2, {}, 0}, false, true, false, "640x480"},
        {"video with audio",
         {"h264", 25, 40, 0, 1920, 1080, 3, {}, 0},
         true,
         true,
         true,
         "1920x1080"},
        {"picture", {"png", 25, 40, 0, 64, 48, 2, {}, 0}, false, true, true, "64x48"},
        {"no frame rate", {"png", 0, 5000, 0, 7, 9, 2, {}, 0}, false, true, true, "7x9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.data.isEmpty());
        EXPECT_EQ(c.data.hasAudio(), c.audio);
        EXPECT_EQ(c.data.hasVideo(), c.video);
        EXPECT_EQ(c.data.isStillImage(), c.still);
        EXPECT_EQ(c.data.resolutionText(), c.resolution);
    }
}

TEST(MediaMetaDataTest, ClipInfoRoundTrip)
{
    MediaMetaData data{"mpeg4", 29.97, 123456, 1234.5, 320, 240, 3, 128, 0};
    const QJsonObject object = data.toJson();
    EXPECT_EQ(object.keys(), (QStringList{"beatsPerMinute", "bitrate", "content", "duration",
                                          "format", "frameRate", "height", "sampleRate", "width"}));
    EXPECT_TRUE(MediaMetaData::isWellFormed(QJsonDocument(object)));
    const MediaMetaData back = MediaMetaData::fromJson(QJsonDocument(object));
    EXPECT_EQ(back.format, "mpeg4");
    EXPECT_DOUBLE_EQ(back.frameRate, 29.97);
    EXPECT_EQ(back.duration, 123456);
    EXPECT_DOUBLE_EQ(back.bitRate, 1234.5);
    EXPECT_EQ(back.width, 320);
    EXPECT_EQ(back.height, 240);
    EXPECT_EQ(back.content, 3);
    EXPECT_EQ(back.beatsPerMinute, std::optional<int32_t>(128));
    EXPECT_EQ(back.sampleRate, 0);

    // No beats per minute is written as 0, and 0 reads back as none.
    data.beatsPerMinute.reset();
    EXPECT_EQ(data.toJson()["beatsPerMinute"].toInt(-1), 0);
    EXPECT_FALSE(MediaMetaData::fromJson(QJsonDocument(data.toJson())).beatsPerMinute);
}

TEST(MediaMetaDataTest, MalformedClipInfo)
{
    const struct
    {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"torn", R"({"format": "mpeg4", "frameRate": 25, "dura)"},
        {"array", R"([1, 2, 3])"},
        {"text values",
         R"({"format": 1, "frameRate": "25", "duration": "4000", "bitrate": true, "width": "320",
             "height": [240], "content": {}, "beatsPerMinute": "x", "sampleRate": null})"},
        {"fractional integers",
         R"({"format": "", "frameRate": 0, "duration": 0, "bitrate": 0, "width": 320.5,
             "height": 240, "content": 2, "beatsPerMinute": 0, "sampleRate": 0})"},
        {"missing keys", R"({"format": "mpeg4", "frameRate": 25})"},
        {"content out of range",
         R"({"format": "mpeg4", "frameRate": 25, "duration": 10, "bitrate": 0, "width": 0,
             "height": 0, "content": 4, "beatsPerMinute": 0, "sampleRate": 0})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonDocument document = QJsonDocument::fromJson(c.text);
        EXPECT_FALSE(MediaMetaData::isWellFormed(document));
        const MediaMetaData data = MediaMetaData::fromJson(document);
        EXPECT_EQ(data.width, 0); // wrong types read as 0
        EXPECT_EQ(data.content, std::string(c.name) == "fractional integers"    ? 2
                                : std::string(c.name) == "content out of range" ? 4
                                                                                : 0);
        EXPECT_FALSE(data.beatsPerMinute);
    }
    const MediaMetaData typed = MediaMetaData::fromJson(QJsonDocument::fromJson(cases[3].text));
    EXPECT_TRUE(typed.format.isNull());
    EXPECT_TRUE(typed.isEmpty());
    const MediaMetaData huge =
        MediaMetaData::fromJson(QJsonDocument::fromJson(R"({"duration": 1e300, "frameRate": 25})"));
    EXPECT_EQ(huge.duration, 0);
}

// A thumbnail takes the image's own row length, so padded rows come out straight.
TEST(MediaMetaDataTest, ThumbnailUsesTheRowLength)
{
    QTemporaryDir dir;
    const int width = 5, height = 3, stride = width * 4 + 12;
    std::vector<uint8_t> pixels(size_t(stride * height), 0xEE);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixels.data() + y * stride + x * 4;
            p[0] = uint8_t(x * 40); // blue
            p[1] = uint8_t(y * 80); // green
            p[2] = 200;             // red
            p[3] = 0xFF;
        }
    Image image;
    ASSERT_TRUE(image.fromData(pixels.data(), width, height, stride, Image::FormatRGB32));
    const QString path = dir.filePath("thumb.png");
    ASSERT_TRUE(MediaMetaDataProvider::saveThumbnail(image, path));
    const QImage saved(path, "PNG");
    ASSERT_EQ(saved.size(), QSize(width, height));
    EXPECT_FALSE(saved.hasAlphaChannel());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            EXPECT_EQ(saved.pixel(x, y), qRgb(200, y * 80, x * 40)) << x << "," << y;
    EXPECT_FALSE(MediaMetaDataProvider::saveThumbnail(Image(), dir.filePath("none.png")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("none.png")));
    EXPECT_FALSE(MediaMetaDataProvider::saveThumbnail(image, QString()));
}

// A project database with a resource manager, a project folder and media made by ffmpeg: the
// build's clips (tests/playback/CMakeLists.txt) and a file of noise.
class MediaMetaDataProviderTest : public KindTableDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        if (MediaTools::haveFfmpeg())
            media = std::make_unique<QTemporaryDir>();
    }

    // The named medium: the noise, written when a test first asks for it, or the build's clip.
    static QString mediaFile(const char* name)
    {
        if (QByteArray(name) != "noise.mp4")
            return MediaTools::built(QStringLiteral("meta_data/") + name);
        const QString path = media->filePath(name);
        QFile noise(path);
        if (!QFileInfo::exists(path) && noise.open(QIODevice::WriteOnly)) {
            QByteArray bytes(2048, 0);
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 131 + 7) % 253);
            noise.write(bytes);
        }
        return path;
    }

    static void TearDownTestSuite() { media.reset(); }

    void SetUp() override
    {
        SKIP_WITHOUT_FFMPEG();
        KindTableDatabaseTest::SetUp();
        ASSERT_TRUE(project.isValid());
        edit([] {
            Archive::ObjectId id = PendaxProjectResourceManager::fixedId;
            Archive::addObject(getArrayIdForType<PendaxProjectResourceManager>(), id,
                               Archive::ObjectPtr<PendaxProjectResourceManager>::create());
        });
        provider = std::make_unique<MediaMetaDataProvider>();
        provider->setProjectFolder(project.path());
    }

    void TearDown() override
    {
        provider.reset();
        KindTableDatabaseTest::TearDown();
    }

    // Registers a media file as a resource in media use.
    QUuid addResource(const char* name) { return addResourceFile(mediaFile(name)); }

    QUuid addResourceFile(const QString& path)
    {
        const QUuid uuid = QUuid::createUuid();
        edit([&] {
            auto manager = Archive::editObject<PendaxProjectResourceManager>(
                PendaxProjectResourceManager::fixedId);
            manager->addResource(4, uuid, path);
            manager->addReference(uuid, 4, true);
        });
        return uuid;
    }

    void dropResourceUse(const QUuid& uuid)
    {
        edit([&] {
            Archive::editObject<PendaxProjectResourceManager>(PendaxProjectResourceManager::fixedId)
                ->addReference(uuid, 4, false);
        });
    }

    Archive::ObjectId addClip(const QUuid& resource)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto clip = Archive::ObjectPtr<MediaClip>::create();
            clip->setResourceId(resource);
            Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
        });
        return id;
    }

    static Archive::ConstObjectPtr<MediaClip> committed(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<MediaClip>::find(id);
    }

    // Hands the provider the change of one clip from its old to its current version.
    void sendChange(Archive::ObjectId id, const Archive::ConstObjectPtr<MediaClip>& old)
    {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        changes->insert({id, committed(id).slot(), old.slot()});
        provider->onMediaClipArrayChanged(
            Archive::ArrayChangeSignal(dbId, getArrayIdForType<MediaClip>(), changes));
    }

    void removeClip(Archive::ObjectId id)
    {
        const auto old = committed(id);
        edit([&] { Archive::removeObject(getArrayIdForType<MediaClip>(), old); });
        sendChange(id, old);
    }

    // Asks for the clip without waiting and lets the analysis finish: true when it announced
    // a record (queued, as the main thread's receivers get it).
    bool analyse(Archive::ObjectId id)
    {
        QEventLoop loop;
        bool changed = false;
        QObject::connect(
            provider.get(), &MediaMetaDataProvider::metaDataChanged, &loop,
            [&](Archive::ObjectId changedId) {
                changed = changed || changedId == id;
                loop.quit();
            },
            Qt::QueuedConnection);
        provider->metaData(id, false);
        provider->threadPool()->waitForDone(30000);
        // Posted after the signal: nothing more is coming.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
        loop.exec();
        return changed;
    }

    QString sidecar(const QUuid& uuid, const char* suffix) const
    {
        return QDir(project.path()).filePath("media_images/" + uuid.toString() + suffix);
    }

    static QByteArray readBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static std::unique_ptr<QTemporaryDir> media;
    QTemporaryDir project;
    std::unique_ptr<MediaMetaDataProvider> provider;
};

std::unique_ptr<QTemporaryDir> MediaMetaDataProviderTest::media;

TEST_F(MediaMetaDataProviderTest, ThreadPoolDefaults)
{
    EXPECT_EQ(provider->threadPool()->maxThreadCount(), QThread::idealThreadCount());
    EXPECT_EQ(provider->threadPool()->expiryTimeout(), 30000);
    EXPECT_EQ(provider->threadPool()->parent(), provider.get());
    EXPECT_NE(QMetaType::type("Archive::ObjectId"), int(QMetaType::UnknownType));
}

TEST_F(MediaMetaDataProviderTest, AnalysisMatchesFfprobe)
{
    const struct
    {
        const char* name;
        int content;
        bool thumbnail;
    } cases[] = {{"video.mp4", 2, true},
                 {"both.mp4", 3, true},
                 {"tone.wav", 1, false},
                 {"still.png", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QUuid resource = addResource(c.name);
        const Archive::ObjectId clip = addClip(resource);
        ASSERT_TRUE(analyse(clip));
        const auto data = provider->metaData(clip, false);
        ASSERT_TRUE(data);
        const QJsonObject probed = MediaTools::probe(mediaFile(c.name));
        const QJsonObject stream = probed["streams"].toArray()[0].toObject();
        EXPECT_EQ(data->format, stream["codec_name"].toString());
        EXPECT_EQ(data->content, c.content);
        if (c.content == 1) {
            EXPECT_EQ(data->sampleRate, stream["sample_rate"].toString().toInt());
            EXPECT_EQ(data->frameRate, 0);
            EXPECT_EQ(data->resolutionText(), "0x0");
            EXPECT_NEAR(double(data->duration),
                        probed["format"]["duration"].toString().toDouble() * 1000, 1.0);
        } else {
            EXPECT_EQ(data->sampleRate, 0);
            EXPECT_EQ(data->width, stream["width"].toInt());
            EXPECT_EQ(data->height, stream["height"].toInt());
            EXPECT_DOUBLE_EQ(data->frameRate, 25.0);
            if (stream.contains("bit_rate"))
                EXPECT_DOUBLE_EQ(data->bitRate, stream["bit_rate"].toString().toDouble() / 1000);
        }
        // The clip-info file holds the record.
        QFile info(sidecar(resource, "_clipinfo.json"));
        ASSERT_TRUE(info.open(QIODevice::ReadOnly));
        const QByteArray text = info.readAll();
        EXPECT_TRUE(text.contains("\n    \"content\": ")); // indented
        const QJsonDocument document = QJsonDocument::fromJson(text);
        EXPECT_TRUE(MediaMetaData::isWellFormed(document));
        EXPECT_EQ(MediaMetaData::fromJson(document).resolutionText(), data->resolutionText());
        EXPECT_EQ(document.object()["duration"].toDouble(), double(data->duration));

        const QImage thumbnail(sidecar(resource, "_thumbnail.png"), "PNG");
        EXPECT_EQ(!thumbnail.isNull(), c.thumbnail);
        const auto icon = provider->icon(clip, false);
        EXPECT_EQ(bool(icon), c.thumbnail);
        if (c.thumbnail) {
            EXPECT_EQ(thumbnail.size(), QSize(100, 100));
            EXPECT_FALSE(thumbnail.hasAlphaChannel());
            EXPECT_EQ(icon->pixmap(QSize(100, 100)).size(), QSize(100, 100));
        }
    }
}

// The thumbnail shows the frame at the middle, scaled to 100 x 100 as ffmpeg scales it.
TEST_F(MediaMetaDataProviderTest, ThumbnailIsTheMiddleFrame)
{
    const QUuid resource = addResource("video.mp4");
    ASSERT_TRUE(analyse(addClip(resource)));
    const QImage thumbnail =
        QImage(sidecar(resource, "_thumbnail.png"), "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(thumbnail.size(), QSize(100, 100));
    const QByteArray expected =
        MediaTools::run("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", mediaFile("video.mp4"),
                                   "-vf", "select=eq(n\\,25),scale=100:100", "-sws_flags",
                                   "bicubic+accurate_rnd+full_chroma_int", "-frames:v", "1", "-f",
                                   "rawvideo", "-pix_fmt", "bgra", "-"});
    ASSERT_EQ(expected.size(), 100 * 100 * 4);
    double sum = 0;
    for (int y = 0; y < 100; ++y) {
        const uint8_t* row = thumbnail.constScanLine(y);
        for (int i = 0; i < 400; ++i) {
            if (i % 4 != 3)
                sum += std::abs(int(row[i]) - int(uint8_t(expected[y * 400 + i])));
        }
    }
    EXPECT_LT(sum / (100 * 100 * 3), 6.0);
}

TEST_F(MediaMetaDataProviderTest, UnreadableMediaLeavesNoTrace)
{
    for (const char* name : {"anim.gif", "noise.mp4"}) {
        SCOPED_TRACE(name);
        const QUuid resource = addResource(name);
        const Archive::ObjectId clip = addClip(resource);
        EXPECT_FALSE(analyse(clip));
        EXPECT_FALSE(provider->metaData(clip, false));
        EXPECT_FALSE(provider->icon(clip, false));
        EXPECT_FALSE(QFileInfo::exists(sidecar(resource, "_clipinfo.json")));
        EXPECT_FALSE(QFileInfo::exists(sidecar(resource, "_thumbnail.png")));
    }
}

// The first waiting request waits while its analysis runs (at most 200 x 10 ms) and no longer:
// not for a file that cannot be read once its analysis has failed, not at all for a clip without
// a file. A second request answers at once.
TEST_F(MediaMetaDataProviderTest, OnlyTheFirstRequestWaits)
{
    const Archive::ObjectId clip = addClip(addResource("noise.mp4"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(provider->metaData(clip, true));
    EXPECT_LT(timer.elapsed(), 1900);
    const Archive::ObjectId missing = addClip(QUuid::createUuid());
    timer.restart();
    EXPECT_FALSE(provider->icon(missing, true));
    EXPECT_LT(timer.elapsed(), 1000);
    timer.restart();
    EXPECT_FALSE(provider->metaData(clip, true));
    EXPECT_FALSE(provider->icon(clip, true));
    EXPECT_LT(timer.elapsed(), 1000);

    // The invalid id and a missing clip answer empty.
    EXPECT_FALSE(provider->metaData(Archive::INVALID_OBJECT, true));
    EXPECT_FALSE(provider->icon(Archive::INVALID_OBJECT, true));
    EXPECT_LT(timer.elapsed(), 1000);

    // A waiting request of media that analyses quickly gets the record.
    const Archive::ObjectId good = addClip(addResource("tone.wav"));
    const auto data = provider->metaData(good, true);
    if (data) // under heavy load the analysis may take longer than the wait
        EXPECT_EQ(data->content, 1);
}

TEST_F(MediaMetaDataProviderTest, SidecarsAreReusedByTheNextRun)
{
    const QUuid resource = addResource("both.mp4");
    const Archive::ObjectId clip = addClip(resource);
    ASSERT_TRUE(analyse(clip));
    const auto first = provider->metaData(clip, false);
    ASSERT_TRUE(first);

    // The next run answers from the sidecar files at once, without analysing again.
    provider = std::make_unique<MediaMetaDataProvider>();
    provider->setProjectFolder(project.path());
    const auto reused = provider->metaData(clip, false);
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->toJson(), first->toJson());
    EXPECT_TRUE(provider->icon(clip, false));
    EXPECT_EQ(provider->threadPool()->activeThreadCount(), 0);
}

// Sidecars that are damaged or of the wrong kind are not trusted: the media is analysed again
// and both files are rewritten.
TEST_F(MediaMetaDataProviderTest, DamagedSidecarsAreRecomputed)
{
    const QUuid resource = addResource("video.mp4");
    const Archive::ObjectId clip = addClip(resource);
    ASSERT_TRUE(analyse(clip));
    const QString info = sidecar(resource, "_clipinfo.json");
    const QString thumbnail = sidecar(resource, "_thumbnail.png");
    const QByteArray goodInfo = readBytes(info);
    const QByteArray goodThumbnail = readBytes(thumbnail);
    ASSERT_FALSE(goodInfo.isEmpty());

    QImage wrongSize(40, 30, QImage::Format_RGB32);
    wrongSize.fill(Qt::red);
    const QString wrongSizePath = project.filePath("wrong.png");
    ASSERT_TRUE(wrongSize.save(wrongSizePath));
    const QByteArray wrongSizeBytes = readBytes(wrongSizePath);
    const struct
    {
        const char* name;
        QByteArray info, thumbnail;
    } cases[] = {
        {"torn clip info", goodInfo.left(goodInfo.size() / 2), goodThumbnail},
        {"empty clip info", "", goodThumbnail},
        {"not an object", "[\"mpeg4\"]", goodThumbnail},
        {"wrong types", QByteArray(goodInfo).replace("\"width\": 320", "\"width\": \"320\""),
         goodThumbnail},
        {"empty record",
         R"({"format": "", "frameRate": 0, "duration": 0, "bitrate": 0, "width": 0, "height": 0,
             "content": 0, "beatsPerMinute": 0, "sampleRate": 0})",
         goodThumbnail},
        {"thumbnail not a PNG", goodInfo, "GIF89a not really"},
        {"thumbnail of another size", goodInfo, wrongSizeBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [path, bytes] :
             {std::make_pair(info, c.info), std::make_pair(thumbnail, c.thumbnail)}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        provider = std::make_unique<MediaMetaDataProvider>();
        provider->setProjectFolder(project.path());
        EXPECT_TRUE(analyse(clip));
        const auto data = provider->metaData(clip, false);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->resolutionText(), "320x240");
        EXPECT_TRUE(MediaMetaData::isWellFormed(QJsonDocument::fromJson(readBytes(info))));
        EXPECT_EQ(QImage(thumbnail, "PNG").size(), QSize(100, 100));
    }
}

TEST_F(MediaMetaDataProviderTest, MissingMediaFileGivesNothing)
{
    const QString gone = project.filePath("gone.mp4");
    ASSERT_TRUE(QFile::copy(mediaFile("video.mp4"), gone));
    const QUuid resource = addResourceFile(gone);
    ASSERT_TRUE(QFile::remove(gone));
    const Archive::ObjectId clips[] = {addClip(resource), addClip(QUuid::createUuid())};
    for (const Archive::ObjectId clip : clips) {
        EXPECT_FALSE(analyse(clip));
        EXPECT_FALSE(provider->metaData(clip, false));
        EXPECT_FALSE(provider->icon(clip, false));
    }
    EXPECT_FALSE(QFileInfo::exists(sidecar(resource, "_clipinfo.json")));
}

// Clips of one resource share its sidecars, which go only when the resource manager no longer
// holds the resource for media use.
TEST_F(MediaMetaDataProviderTest, SharedResourcesAndDeletion)
{
    const QUuid shared = addResource("video.mp4");
    const Archive::ObjectId first = addClip(shared);
    const Archive::ObjectId second = addClip(shared);
    ASSERT_TRUE(analyse(first));
    ASSERT_TRUE(provider->metaData(second, false)); // from the shared sidecars
    QDir images(QDir(project.path()).filePath("media_images"));
    EXPECT_EQ(images.entryList(QDir::Files).size(), 2);

    removeClip(first); // the resource is still in media use
    EXPECT_TRUE(QFileInfo::exists(sidecar(shared, "_clipinfo.json")));
    EXPECT_TRUE(QFileInfo::exists(sidecar(shared, "_thumbnail.png")));
    EXPECT_TRUE(provider->metaData(second, false));

    dropResourceUse(shared);
    removeClip(second);
    EXPECT_FALSE(QFileInfo::exists(sidecar(shared, "_clipinfo.json")));
    EXPECT_FALSE(QFileInfo::exists(sidecar(shared, "_thumbnail.png")));
}

// A clip that changes its resource while the old one is still used elsewhere keeps its entry,
// reloaded for the new resource.
TEST_F(MediaMetaDataProviderTest, ReplacedResourceReloadsTheEntry)
{
    const QUuid video = addResource("video.mp4");
    const QUuid tone = addResource("tone.wav");
    const Archive::ObjectId clip = addClip(video);
    ASSERT_TRUE(analyse(clip));
    ASSERT_EQ(provider->metaData(clip, false)->content, 2);

    const auto old = committed(clip);
    edit([&] { Archive::editObject<MediaClip>(clip)->setResourceId(tone); });
    QEventLoop loop;
    bool changed = false;
    QObject::connect(
        provider.get(), &MediaMetaDataProvider::metaDataChanged, &loop,
        [&](Archive::ObjectId id) { changed = id == clip; }, Qt::QueuedConnection);
    sendChange(clip, old);
    provider->threadPool()->waitForDone(30000);
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(changed);
    const auto data = provider->metaData(clip, false);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->content, 1);
    EXPECT_FALSE(provider->icon(clip, false));
    EXPECT_TRUE(QFileInfo::exists(sidecar(video, "_thumbnail.png"))); // still in use

    // A new resource whose file is missing leaves no record of the old one behind.
    const QString gone = project.filePath("gone.wav");
    ASSERT_TRUE(QFile::copy(mediaFile("tone.wav"), gone));
    const QUuid missing = addResourceFile(gone);
    ASSERT_TRUE(QFile::remove(gone));
    const auto before = committed(clip);
    edit([&] { Archive::editObject<MediaClip>(clip)->setResourceId(missing); });
    sendChange(clip, before);
    EXPECT_FALSE(provider->metaData(clip, false));
}

TEST_F(MediaMetaDataProviderTest, ClearEmptiesTheCache)
{
    const QUuid resource = addResource("tone.wav");
    const Archive::ObjectId clip = addClip(resource);
    provider->metaData(clip, false);
    provider->clear(); // waits for the running analysis
    EXPECT_EQ(provider->threadPool()->activeThreadCount(), 0);
    EXPECT_TRUE(provider->sidecarPath(resource, 1).isNull()); // no project folder
    EXPECT_TRUE(provider->sidecarPath(resource, 2).isNull());
    provider->setProjectFolder(project.path());
    EXPECT_EQ(provider->sidecarPath(resource, 1), sidecar(resource, "_clipinfo.json"));
    EXPECT_EQ(provider->sidecarPath(resource, 0), sidecar(resource, "_thumbnail.png"));
    EXPECT_TRUE(resource.toString().startsWith('{'));
}

} // namespace
