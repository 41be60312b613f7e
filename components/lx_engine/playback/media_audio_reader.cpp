#include "components/lx_engine/playback/media_audio_reader.h"
#include "components/lx_engine/playback/media_ffmpeg.h"
#include "components/lx_engine/playback/media_ffmpeg_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

using MediaFfmpeg::ff;

namespace {

constexpr int kMaxDriftMs = 200;
constexpr int kMaxMeanDriftMs = 101;

uint64_t layoutMask(const AVChannelLayout& layout)
{
    return layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
}

} // namespace

MediaAudioReader::MediaAudioReader() : m_resamplerInput(std::make_unique<ResamplerInput>()) {}

MediaAudioReader::~MediaAudioReader()
{
    if (isOpen())
        close();
}

bool MediaAudioReader::isOpen() const
{
    return m_formatContext && m_codecContext;
}

bool MediaAudioReader::fail()
{
    close();
    return false;
}

bool MediaAudioReader::open(const QString& path)
{
    if (isOpen())
        close();
    if (!MediaFfmpeg::openInput(&m_formatContext, path))
        return fail();
    if (ff().avformat_find_stream_info(m_formatContext, nullptr) < 0)
        return fail();
    for (unsigned i = 0; i < m_formatContext->nb_streams; ++i) {
        if (m_formatContext->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            m_streamIndex = int32_t(i);
            break;
        }
    }
    if (m_streamIndex < 0 || !openDecoder())
        return fail();
    m_frame = ff().av_frame_alloc();
    if (!m_frame)
        return fail();
    m_nextPts = AV_NOPTS_VALUE;
    m_nextPtsTimeBase = AVRational{0, 0};
    m_position = 0;
    return true;
}

bool MediaAudioReader::openDecoder()
{
    const AVStream* stream = m_formatContext->streams[m_streamIndex];
    m_codecContext = MediaFfmpeg::makeDecoderContext(stream, &m_codec);
    if (!m_codecContext)
        return false;
    m_codecContext->pkt_timebase = stream->time_base;
    if (m_codecContext->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        const int channels = m_codecContext->ch_layout.nb_channels;
        ff().av_channel_layout_uninit(&m_codecContext->ch_layout);
        ff().av_channel_layout_default(&m_codecContext->ch_layout, channels);
    }
    return MediaFfmpeg::openDecoder(m_codecContext, m_codec);
}

void MediaAudioReader::close()
{
    MediaFfmpeg::discardStreams(m_formatContext);
    if (m_resampler)
        ff().swr_free(&m_resampler);
    if (m_sampleBuffer)
        ff().av_freep(&m_sampleBuffer);
    m_sampleBufferSize = 0;
    m_readOffset = 0;
    m_sampleBytes = 0;
    if (m_codecContext)
        ff().avcodec_free_context(&m_codecContext);
    m_codec = nullptr;
    if (m_formatContext)
        ff().avformat_close_input(&m_formatContext);
    m_seekTarget = NoTime;
    m_position = NoTime;
    if (m_frame)
        ff().av_frame_free(&m_frame);
    m_streamIndex = -1;
}

QString MediaAudioReader::decoderName() const
{
    return m_codec ? QString::fromUtf8(m_codec->name) : QString();
}

int32_t MediaAudioReader::sampleRate() const
{
    return m_codecContext ? m_codecContext->sample_rate : 0;
}

int32_t MediaAudioReader::channelCount() const
{
    return m_codecContext ? m_codecContext->ch_layout.nb_channels : 0;
}

int64_t MediaAudioReader::durationMs() const
{
    if (!m_formatContext)
        return 0;
    if (m_formatContext->duration >= 1000)
        return m_formatContext->duration / 1000;
    if (m_streamIndex < 0)
        return 0;
    const AVStream* stream = m_formatContext->streams[m_streamIndex];
    if (stream->time_base.num <= 0 || stream->time_base.den <= 0 ||
        stream->duration == AV_NOPTS_VALUE)
        return 0;
    return ff().av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
}

void MediaAudioReader::clearDriftWindow()
{
    std::fill(std::begin(m_driftSamples), std::end(m_driftSamples), 0);
    m_driftIndex = 0;
    m_driftSum = 0;
    m_driftFilled = false;
}

void MediaAudioReader::seekTo(int32_t ms)
{
    m_seekTarget = ms;
    clearDriftWindow();
}

void MediaAudioReader::syncToClock(int32_t clockMs)
{
    if (m_seekTarget != NoTime) {
        m_seekTarget = clockMs;
        return;
    }
    const int64_t difference = int64_t(clockMs) - m_position;
    if (difference <= -kMaxDriftMs || difference >= kMaxDriftMs) {
        seekTo(clockMs);
        return;
    }
    m_driftSum += int32_t(difference) - m_driftSamples[m_driftIndex];
    m_driftSamples[m_driftIndex] = int32_t(difference);
    m_driftIndex = (m_driftIndex + 1) % kDriftWindow;
    if (m_driftIndex == 0)
        m_driftFilled = true;
    if (m_driftFilled && std::abs(m_driftSum / kDriftWindow) >= kMaxMeanDriftMs)
        seekTo(clockMs);
}

void MediaAudioReader::carryOutSeek()
{
    const AVStream* stream = m_formatContext->streams[m_streamIndex];
    const int64_t target =
        ff().av_rescale_q(int64_t(m_seekTarget) * 1000, AV_TIME_BASE_Q, stream->time_base);
    ff().av_seek_frame(m_formatContext, m_streamIndex, target, 0);
    m_flushPending = true;
    m_seekTarget = NoTime;
    m_position = NoTime;
    m_readOffset = 0;
    m_sampleBytes = 0;
}

int MediaAudioReader::read(uint8_t* destination, int length)
{
    if (!isOpen())
        return 0;
    if (m_seekTarget != NoTime)
        carryOutSeek();
    if (length <= 0 || !destination)
        return 0;
    int written = 0;
    while (written < length) {
        if (m_readOffset >= uint32_t(std::max(m_sampleBytes, 0))) {
            int64_t frameTimeMs = 0;
            const bool timed = decodeNextFrame(&frameTimeMs);
            if (m_sampleBytes <= 0)
                return written;
            if (timed)
                m_position = int32_t(frameTimeMs);
        }
        const int count = std::min(m_sampleBytes - int(m_readOffset), length - written);
        if (m_sampleBuffer)
            std::memcpy(destination + written, m_sampleBuffer + m_readOffset, size_t(count));
        else
            std::memset(destination + written, 0, size_t(count));
        written += count;
        m_readOffset += uint32_t(count);
    }
    return written;
}

void MediaAudioReader::drainAndFlush()
{
    ff().avcodec_send_packet(m_codecContext, nullptr);
    while (ff().avcodec_receive_frame(m_codecContext, m_frame) >= 0)
        ff().av_frame_unref(m_frame);
    ff().avcodec_flush_buffers(m_codecContext);
}

bool MediaAudioReader::sendNextPacket()
{
    AVPacket* packet = ff().av_packet_alloc();
    if (!packet)
        return false;
    // A packet the decoder refuses (damaged data) is dropped and decoding goes on with the next
    // one; only the end of the input stops the search.
    bool found = false;
    while (ff().av_read_frame(m_formatContext, packet) >= 0) {
        const bool ours = packet->stream_index == m_streamIndex;
        if (ours)
            ff().avcodec_send_packet(m_codecContext, packet);
        ff().av_packet_unref(packet);
        if (ours) {
            found = true;
            break;
        }
    }
    ff().av_packet_free(&packet);
    return found;
}

bool MediaAudioReader::receiveFrame()
{
    bool draining = false;
    for (;;) {
        const int result = ff().avcodec_receive_frame(m_codecContext, m_frame);
        if (result >= 0)
            return true;
        if (result == AVERROR(EAGAIN) && !draining) {
            if (sendNextPacket())
                continue;
            // The input is exhausted: drain the frames the decoder still holds.
            draining = true;
            ff().avcodec_send_packet(m_codecContext, nullptr);
            continue;
        }
        if (result == AVERROR_EOF)
            ff().avcodec_flush_buffers(m_codecContext);
        return false;
    }
}

bool MediaAudioReader::frameTime(int64_t* frameTimeMs)
{
    // Times count in samples of the frame's own rate (the decoder's when the frame names none).
    const int rate = m_frame->sample_rate > 0 ? m_frame->sample_rate : m_codecContext->sample_rate;
    if (rate <= 0)
        return false;
    const AVRational sampleBase{1, rate};
    int64_t stamp = AV_NOPTS_VALUE;
    if (m_frame->pts != AV_NOPTS_VALUE)
        stamp = ff().av_rescale_q(m_frame->pts, m_codecContext->pkt_timebase, sampleBase);
    else if (m_nextPts != AV_NOPTS_VALUE && m_nextPtsTimeBase.num > 0 && m_nextPtsTimeBase.den > 0)
        stamp = ff().av_rescale_q(m_nextPts, m_nextPtsTimeBase, sampleBase);
    if (stamp == AV_NOPTS_VALUE)
        return false;
    m_nextPts = stamp + m_frame->nb_samples;
    m_nextPtsTimeBase = sampleBase;
    *frameTimeMs = stamp * 1000 / rate;
    return true;
}

bool MediaAudioReader::decodeNextFrame(int64_t* frameTimeMs)
{
    m_readOffset = 0;
    m_sampleBytes = 0;
    if (m_flushPending) {
        drainAndFlush();
        m_flushPending = false;
    }
    if (!receiveFrame())
        return false;
    const bool timed = frameTime(frameTimeMs);
    convertFrame();
    return timed;
}

bool MediaAudioReader::prepareResampler()
{
    AVChannelLayout& layout = m_codecContext->ch_layout;
    const int rate = m_codecContext->sample_rate;
    ResamplerInput& input = *m_resamplerInput;
    if (m_resampler && input.channelLayout == layoutMask(layout) && input.sampleRate == rate &&
        input.sampleFormat == m_frame->format)
        return true;
    ff().swr_free(&m_resampler);
    if (ff().swr_alloc_set_opts2(&m_resampler, &layout, AV_SAMPLE_FMT_S16, rate, &layout,
                                 AVSampleFormat(m_frame->format), rate, 0, nullptr) < 0 ||
        ff().swr_init(m_resampler) < 0) {
        ff().swr_free(&m_resampler);
        return false;
    }
    input.channelLayout = layoutMask(layout);
    input.sampleRate = rate;
    input.sampleFormat = m_frame->format;
    return true;
}

void MediaAudioReader::convertFrame()
{
    const int channels = m_codecContext->ch_layout.nb_channels;
    const int samples = m_frame->nb_samples;
    if (channels <= 0 || samples <= 0 || !prepareResampler())
        return;
    const int needed =
        ff().av_samples_get_buffer_size(nullptr, channels, samples, AV_SAMPLE_FMT_S16, 1);
    if (needed <= 0)
        return;
    // Grows only when a frame needs more room; a failed allocation leaves no buffer.
    ff().av_fast_malloc(&m_sampleBuffer, &m_sampleBufferSize, size_t(needed));
    if (!m_sampleBuffer)
        return;
    const int converted =
        ff().swr_convert(m_resampler, &m_sampleBuffer, samples,
                         const_cast<const uint8_t**>(m_frame->extended_data), samples);
    if (converted > 0)
        m_sampleBytes = converted * channels * 2;
}
