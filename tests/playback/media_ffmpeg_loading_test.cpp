// FFmpeg's libraries are opened when the first media file is read, not when a program starts:
// programs that never decode media do not pay for loading them and their codec libraries.
#include "components/lx_engine/playback/media_audio_reader.h"
#include "media_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

bool mapped(const char* library)
{
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

TEST(MediaFfmpegLoadingDeathTest, TheLibrariesOpenWithTheFirstMediaFile)
{
    if (!MediaTools::haveFfmpeg())
        GTEST_SKIP() << "ffmpeg is not installed";
    const QString tone = MediaTools::built("ffmpeg_loading/tone.wav");
    // The threadsafe style runs the statement in a fresh run of this program, so that no earlier
    // test has loaded the libraries.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (mapped("libavcodec.so") || mapped("libavformat.so"))
                _exit(1);
            MediaAudioReader reader;
            if (!reader.open(tone))
                _exit(2);
            _exit(mapped("libavcodec.so") && mapped("libavformat.so") ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
