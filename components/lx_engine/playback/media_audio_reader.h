// MediaAudioReader: reads the first audio stream of a media file through FFmpeg and hands its
// sound out as interleaved signed 16-bit samples at the stream's own rate and channel layout.
// It can seek, and follow an outside clock, seeking when it drifts too far from it. The media
// metadata service opens one on a thread-pool thread to learn a file's audio properties.
// A reader holds one input at a time, is used by one thread at a time and shares nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct SwrContext;

class MediaAudioReader
{
public:
    // The input description the resampler was set up for.
    struct ResamplerInput
    {
        uint64_t channelLayout = 0; // FFmpeg channel-layout bit mask
        int32_t sampleRate = 0;     // Hz
        int32_t sampleFormat = 0;   // FFmpeg sample format number
    };

    static constexpr int32_t NoTime = 0x7FFFFFFF;

    // An empty reader; makes no FFmpeg call.
    MediaAudioReader();
    ~MediaAudioReader();

    MediaAudioReader(const MediaAudioReader&) = delete;
    MediaAudioReader& operator=(const MediaAudioReader&) = delete;

    // Opens the file's first audio stream; closes a previous input first. On failure the
    // reader is left wholly closed.
    bool open(const QString& path);
    void close();
    bool isOpen() const;

    // The decoder's short name (null when none), sample rate and channel count (0 when closed).
    QString decoderName() const;
    int32_t sampleRate() const;
    int32_t channelCount() const;
    int64_t durationMs() const;

    // Seeks before the next read.
    void seekTo(int32_t ms);
    // Compares an outside clock with the reader's position and requests a seek when they drift.
    void syncToClock(int32_t clockMs);
    // Copies up to length bytes of interleaved signed 16-bit samples; fewer at the end.
    int read(uint8_t* destination, int length);

    int32_t streamIndex() const { return m_streamIndex; }
    int32_t seekTarget() const { return m_seekTarget; }
    int32_t position() const { return m_position; }
    int64_t nextPts() const { return m_nextPts; }
    const ResamplerInput& resamplerInput() const { return *m_resamplerInput; }

private:
    // How many clock differences the drift check averages.
    static constexpr int kDriftWindow = 10;

    bool fail();
    bool openDecoder();
    bool decodeNextFrame(int64_t* frameTimeMs);
    bool receiveFrame();
    bool sendNextPacket();
    void drainAndFlush();
    bool frameTime(int64_t* frameTimeMs);
    void convertFrame();
    bool prepareResampler();
    void carryOutSeek();
    void clearDriftWindow();

    int32_t m_streamIndex = -1;
    AVFormatContext* m_formatContext = nullptr;
    AVCodecContext* m_codecContext = nullptr;
    const AVCodec* m_codec = nullptr;
    AVFrame* m_frame = nullptr;
    int32_t m_seekTarget = NoTime;
    int32_t m_position = NoTime;
    int64_t m_nextPts = 0;
    AVRational m_nextPtsTimeBase{0, 0};
    bool m_flushPending = false;
    SwrContext* m_resampler = nullptr;
    uint8_t* m_sampleBuffer = nullptr;
    uint32_t m_sampleBufferSize = 0;
    uint32_t m_readOffset = 0;
    int32_t m_sampleBytes = 0;
    std::unique_ptr<ResamplerInput> m_resamplerInput;
    int32_t m_driftSamples[kDriftWindow] = {};
    uint32_t m_driftIndex = 0;
    int32_t m_driftSum = 0;
    bool m_driftFilled = false;
};
