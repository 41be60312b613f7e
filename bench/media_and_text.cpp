// Media decoding and text rendering: frames per second of a range decode at 100 x 100 from a
// 320 x 240 clip (made with the ffmpeg program into a temporary folder when the benchmark starts).
#include "components/lx_engine/playback/media_video_reader.h"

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

} // namespace
