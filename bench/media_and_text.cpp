// Media decoding and text rendering: frames per second of a range decode at 100 x 100 from a
// 320 x 240 clip (made with the ffmpeg program into a temporary folder when the benchmark starts),
// the text sample per fixture pixel of a scrolling text, and one call of each noise function.
#include "components/lx_engine/playback/gradient_noise.h"
#include "components/lx_engine/playback/media_video_reader.h"
#include "components/lx_engine/playback/text_generator.h"

#include "model/programming/font_data.h"

#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// A ten-second 320 x 240 clip at 25 frames per second; empty when ffmpeg is missing.
QString benchClip(const QTemporaryDir& dir)
{
    const QString path = dir.filePath("clip.mp4");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg",
                 {"-nostdin", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                  "testsrc2=size=320x240:rate=25:duration=10", "-c:v", "mpeg4", "-q:v", "3", path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0)
        return QString();
    return path;
}

void BM_DecodeRange(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = benchClip(dir);
    MediaVideoReader reader;
    if (path.isEmpty() || !reader.open(path)) {
        state.SkipWithError("no clip (is the ffmpeg program installed?)");
        return;
    }
    const std::atomic<bool> cancel{false};
    int64_t frames = 0;
    const int64_t end = reader.durationMs();
    for (auto _ : state) {
        const bool ok = reader.decodeRange(
            0, end, QSize(100, 100), [&](int64_t, const Image&) { ++frames; }, cancel);
        benchmark::DoNotOptimize(ok);
    }
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_DecodeRange)->Unit(benchmark::kMillisecond);

// A project holding one 8-row font whose glyphs are half inked, and a text buffer of a
// 64 x 8 pixel area scrolling a 40-character text from right to left.
class TextBenchProject
{
public:
    TextBenchProject()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
            {11, 0xBFFFFFFFu, QStringLiteral("dynamic_text_font"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("text bench");
        m_dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(m_dbId);

        FontData font;
        BitmapFont& glyphs = font.glyphs();
        glyphs.height = rows;
        glyphs.secondMetric = rows;
        for (std::uint16_t code = 32; code < 128; ++code) {
            BitmapFont::Glyph glyph;
            glyph.width = 5;
            glyph.metrics[2] = 6;
            glyph.mask.resize(5 * rows);
            for (std::size_t i = 0; i < glyph.mask.size(); i += 2)
                glyph.mask.set(i);
            glyph.values.assign(glyph.mask.count(), 200);
            glyphs.glyphs[code] = glyph;
        }
        glyphs.ensureFallbackGlyph();
        Archive::EditTransaction transaction(m_dbId);
        Archive::ObjectId fontId = Archive::INVALID_OBJECT;
        Archive::addObject(11, fontId, Archive::ObjectPtr<FontData>::create(font), m_dbId);
        transaction.commit();

        TextTemplate text;
        text.setText(QStringLiteral("The quick brown fox jumps over the lazy <dog>"));
        TextBufferSettings textSettings;
        textSettings.font = std::int32_t(fontId);
        generator.configureBuffer(1, 1, text, textSettings, columns, rows);
        generator.setSlotValue(QStringLiteral("dog"), QStringLiteral("dog"));
    }

    ~TextBenchProject()
    {
        generator.clear();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    static constexpr std::uint16_t columns = 64;
    static constexpr std::uint16_t rows = 8;
    TextGenerator generator;

private:
    int m_dbId = -1;
};

void BM_TextSamplePerPixel(benchmark::State& state)
{
    TextBenchProject project;
    std::lock_guard<std::recursive_mutex> lock(TextGenerator::textLock());
    std::int32_t phase = 0;
    std::int64_t pixels = 0;
    for (auto _ : state) {
        // One tick: every pixel of the area once, the phase moving on.
        phase = (phase + 97) & 0xFFFF;
        std::uint32_t sum = 0;
        for (std::uint16_t y = 0; y < TextBenchProject::rows; ++y)
            for (std::uint16_t x = 0; x < TextBenchProject::columns; ++x)
                sum += project.generator.sample(1, 1, phase, 0, x, y);
        benchmark::DoNotOptimize(sum);
        pixels += TextBenchProject::columns * TextBenchProject::rows;
    }
    state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_TextSamplePerPixel);

template <float (*noise)(float, float, float)> void BM_Noise(benchmark::State& state)
{
    float x = 0.1f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(noise(x, x * 0.7f, 3.3f));
        x += 0.013f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_TEMPLATE(BM_Noise, perlinNoise3)->Name("BM_PerlinNoise3");
BENCHMARK_TEMPLATE(BM_Noise, simplexNoise3)->Name("BM_SimplexNoise3");

} // namespace
