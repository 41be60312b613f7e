#include "components/lx_engine/playback/media_video_reader.h"
#include "components/lx_engine/playback/media_ffmpeg.h"
#include "components/lx_engine/playback/media_ffmpeg_api.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

using MediaFfmpeg::ff;

namespace {

constexpr int64_t kVideoSmallestPosition = std::numeric_limits<int64_t>::min();
// A fresh reader decodes from the beginning rather than seeking for starts up to this.
constexpr int64_t kVideoNoSeekStartMs = 1000;
// A request starting this many seconds after the last one decodes on instead of seeking.
constexpr int64_t kVideoDecodeOnSeconds = 3;

const char kVideoDeprecatedFormatMessage[] =
    "deprecated pixel format used, make sure you did set range correctly\n";

// Drops the scaler's warning about the deprecated full-range YUV formats, whose range the reader
// sets itself; everything else goes to FFmpeg's default logger.
void videoScalerLogFilter(void* context, int level, const char* format, va_list arguments)
{
    if (format && std::strcmp(format, kVideoDeprecatedFormatMessage) == 0)
        return;
    ff().av_log_default_callback(context, level, format, arguments);
}

struct VideoOutputFormat
{
    AVPixelFormat pixelFormat;
    int flags;
};

bool videoOutputFormat(int32_t kind, VideoOutputFormat* format)
{
    constexpr int packedFlags = SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT; // 0x42004
    constexpr int planarFlags = SWS_BICUBIC | SWS_ACCURATE_RND;                      // 0x40004
    switch (kind) {
    case Image::FormatRGB32:
        *format = {AV_PIX_FMT_BGRA, packedFlags};
        return true;
    case Image::FormatARGB32:
        *format = {AV_PIX_FMT_ARGB, packedFlags};
        return true;
    case Image::FormatYUV420P:
        *format = {AV_PIX_FMT_YUV420P, planarFlags};
        return true;
    case Image::FormatYUV422P:
        *format = {AV_PIX_FMT_YUV422P, planarFlags};
        return true;
    case Image::FormatYUV444P:
        *format = {AV_PIX_FMT_YUV444P, planarFlags};
        return true;
    default:
        return false;
    }
}

// Wraps the planes of a converted frame in an Image of the given kind; empty for other kinds.
void wrapVideoPlanes(Image& image, uint8_t* const* planes, const int* lineSizes, int32_t width,
                     int32_t height, int32_t kind)
{
    image = Image();
    if (kind == Image::FormatRGB32 || kind == Image::FormatARGB32) {
        image.fromData(planes[0], width, height, lineSizes[0], uint32_t(kind));
    } else if (isPlanarFormat(uint32_t(kind))) {
        const int32_t strides[3] = {lineSizes[0], lineSizes[1], lineSizes[2]};
        image.fromPlanes(planes, 3, width, height, uint32_t(kind), strides, 3);
    }
}

// Whether a frame starting at time (stream units) lasts past the position.
bool videoFrameReaches(int64_t time, int64_t frameDuration, int64_t position)
{
    if (time == AV_NOPTS_VALUE)
        return false;
    return time > position - frameDuration;
}

} // namespace

MediaVideoReader::MediaVideoReader() = default;

MediaVideoReader::~MediaVideoReader()
{
    if (isOpen())
        close();
    freeFilterGraph();
    m_currentImage = Image();
    m_path = QString();
}

bool MediaVideoReader::isOpen() const
{
    return m_demuxer && m_decoderContext;
}

bool MediaVideoReader::fail()
{
    close();
    return false;
}

bool MediaVideoReader::open(const QString& path, const std::optional<StreamParameters>& forced)
{
    if (m_demuxer || m_decoderContext)
        close();
    m_path = path;
    if (!MediaFfmpeg::openInput(&m_demuxer, path))
        return fail();
    const char* formatName = m_demuxer->iformat ? m_demuxer->iformat->name : "";
    if (std::strcmp(formatName, "gif") == 0)
        return fail();
    // A bare picture stream has no duration; as an image sequence the picture is one frame.
    // FFmpeg takes some JPEG files for such a stream, others for an image sequence.
    if (std::strcmp(formatName, "png_pipe") == 0 || std::strcmp(formatName, "bmp_pipe") == 0 ||
        std::strcmp(formatName, "jpeg_pipe") == 0) {
        ff().avformat_close_input(&m_demuxer);
        if (!MediaFfmpeg::openInput(&m_demuxer, path, ff().av_find_input_format("image2")))
            return fail();
    }
    if (!forced && (ff().avformat_find_stream_info(m_demuxer, nullptr) < 0 ||
                    m_demuxer->duration == AV_NOPTS_VALUE))
        return fail();
    for (unsigned i = 0; i < m_demuxer->nb_streams; ++i) {
        const AVStream* stream = m_demuxer->streams[i];
        const AVMediaType type = stream->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && m_videoStream < 0 &&
            !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            m_videoStream = int32_t(i);
        else if (type == AVMEDIA_TYPE_AUDIO && m_audioStream < 0)
            m_audioStream = int32_t(i);
        if (m_videoStream >= 0 && m_audioStream >= 0)
            break;
    }
    if (m_videoStream < 0 || !openDecoder(forced))
        return fail();
    m_decodedFrame = ff().av_frame_alloc();
    m_packet = ff().av_packet_alloc();
    if (!m_decodedFrame || !m_packet)
        return fail();
    m_decodeState = Opened;
    const AVStream* stream = m_demuxer->streams[m_videoStream];
    const AVRational rate = stream->avg_frame_rate;
    const AVRational base = stream->time_base;
    if (rate.num != 0 && base.num != 0)
        m_frameDuration = (int64_t(rate.den) * base.den) / (int64_t(base.num) * rate.num);
    return true;
}

bool MediaVideoReader::openDecoder(const std::optional<StreamParameters>& forced)
{
    m_decoderContext =
        MediaFfmpeg::makeDecoderContext(m_demuxer->streams[m_videoStream], &m_decoder);
    if (!m_decoderContext)
        return false;
    if (forced) {
        m_decoderContext->pix_fmt = AVPixelFormat(forced->pixelFormat);
        m_decoderContext->width = forced->width;
        m_decoderContext->height = forced->height;
    } else if (m_decoderContext->pix_fmt == AV_PIX_FMT_NONE) {
        return false;
    }
    // A picture size that FFmpeg cannot allocate (a damaged or hostile header) is refused here,
    // before anything is sized from it.
    if (ff().av_image_check_size(unsigned(m_decoderContext->width),
                                 unsigned(m_decoderContext->height), 0, nullptr) < 0)
        return false;
    return MediaFfmpeg::openDecoder(m_decoderContext, m_decoder);
}

void MediaVideoReader::close()
{
    releaseScaler();
    MediaFfmpeg::discardStreams(m_demuxer);
    if (m_decoderContext)
        ff().avcodec_free_context(&m_decoderContext);
    m_decoder = nullptr;
    if (m_demuxer)
        ff().avformat_close_input(&m_demuxer);
    if (m_packet)
        ff().av_packet_free(&m_packet);
    if (m_decodedFrame)
        ff().av_frame_free(&m_decodedFrame);
    m_videoStream = -1;
    m_audioStream = -1;
    m_lastPosition = NoPosition;
    m_path = QString();
}

void MediaVideoReader::setOutputKind(int32_t kind)
{
    if (kind == m_outputKind)
        return;
    releaseScaler();
    m_outputKind = kind;
}

QString MediaVideoReader::decoderName() const
{
    return m_decoder ? QString::fromUtf8(m_decoder->name) : QString();
}

int32_t MediaVideoReader::pixelFormat() const
{
    return m_decoderContext ? int32_t(m_decoderContext->pix_fmt) : -1;
}

QSize MediaVideoReader::videoSize() const
{
    if (!m_decoderContext)
        return QSize(0, 0);
    return QSize(m_decoderContext->width, m_decoderContext->height);
}

int64_t MediaVideoReader::durationMs() const
{
    if (!isOpen())
        return 0;
    const AVStream* stream = m_demuxer->streams[m_videoStream];
    if (stream->duration != AV_NOPTS_VALUE && stream->time_base.num > 0 &&
        stream->time_base.den > 0)
        return ff().av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    if (m_demuxer->duration != AV_NOPTS_VALUE && m_demuxer->duration / 1000.0 >= m_minimumDuration)
        return m_demuxer->duration / 1000;
    return 0;
}

double MediaVideoReader::frameRate() const
{
    if (!isOpen())
        return 0;
    const AVRational rate = m_demuxer->streams[m_videoStream]->avg_frame_rate;
    if (rate.num == 0 || rate.den == 0)
        return 0;
    return double(rate.num) / double(rate.den);
}

double MediaVideoReader::frameCount() const
{
    if (!isOpen())
        return 0;
    const int64_t frames = m_demuxer->streams[m_videoStream]->nb_frames;
    if (frames != 0)
        return double(frames);
    return std::floor(frameRate() * double(durationMs()) / 1000.0 + 0.5);
}

double MediaVideoReader::bitRateKbps() const
{
    return m_decoderContext ? double(m_decoderContext->bit_rate) / 1000.0 : 0;
}

int32_t MediaVideoReader::sourceColourSpace() const
{
    if (!m_decoderContext)
        return AVCOL_SPC_UNSPECIFIED;
    const int32_t space = m_decoderContext->colorspace;
    if (space != AVCOL_SPC_UNSPECIFIED)
        return space;
    // Unstated: guessed from the picture size, as players do.
    const int height = m_decoderContext->height;
    if (height == 480 || height == 486)
        return AVCOL_SPC_SMPTE170M;
    if (height == 576 || (height <= 576 && m_decoderContext->width < 1280))
        return AVCOL_SPC_BT470BG;
    return AVCOL_SPC_BT709;
}

int32_t MediaVideoReader::colourSpace() const
{
    const int32_t space = sourceColourSpace();
    // YCgCo and the later spaces are not told apart by the callers.
    return space >= 8 ? int32_t(AVCOL_SPC_UNSPECIFIED) : space;
}

const int* MediaVideoReader::colourCoefficients() const
{
    // Also asked of a reader that never opened a file, before FFmpeg may have been loaded.
    return MediaFfmpeg::load() ? ff().sws_getCoefficients(sourceColourSpace()) : nullptr;
}

bool MediaVideoReader::isFullRange() const
{
    return m_decoderContext ? m_decoderContext->color_range == AVCOL_RANGE_JPEG : true;
}

void MediaVideoReader::releaseScaler()
{
    if (m_scaler) {
        ff().sws_freeContext(m_scaler);
        m_scaler = nullptr;
    }
    if (m_scaledFrame)
        ff().av_frame_free(&m_scaledFrame);
    if (m_conversionBuffer)
        ff().av_freep(&m_conversionBuffer);
    // The current image wraps the conversion buffer: it must not outlive it.
    m_currentImage = Image();
    m_outputWidth = -1;
    m_outputHeight = -1;
}

bool MediaVideoReader::setOutputSize(int32_t width, int32_t height)
{
    if (width == m_outputWidth && height == m_outputHeight)
        return true;
    releaseScaler();
    VideoOutputFormat format{};
    if (!isOpen() || !videoOutputFormat(m_outputKind, &format))
        return false;
    const int size = ff().av_image_get_buffer_size(format.pixelFormat, width, height, 1);
    m_scaledFrame = ff().av_frame_alloc();
    if (size <= 0 || !m_scaledFrame)
        return false;
    m_conversionBuffer = static_cast<uint8_t*>(ff().av_malloc(size_t(size)));
    if (!m_conversionBuffer ||
        ff().av_image_fill_arrays(m_scaledFrame->data, m_scaledFrame->linesize, m_conversionBuffer,
                                  format.pixelFormat, width, height, 1) < 0) {
        releaseScaler();
        return false;
    }
    ff().av_log_set_callback(videoScalerLogFilter);
    m_scaler = ff().sws_getContext(m_decoderContext->width, m_decoderContext->height,
                                   m_decoderContext->pix_fmt, width, height, format.pixelFormat,
                                   format.flags, nullptr, nullptr, nullptr);
    ff().av_log_set_callback(ff().av_log_default_callback);
    if (!m_scaler) {
        releaseScaler();
        return false;
    }
    if (m_colourDetails) {
        const bool packed =
            m_outputKind == Image::FormatRGB32 || m_outputKind == Image::FormatARGB32;
        ff().sws_setColorspaceDetails(m_scaler, colourCoefficients(), isFullRange() ? 1 : 0,
                                      ff().sws_getCoefficients(SWS_CS_DEFAULT), packed ? 1 : 0, 0,
                                      1 << 16, 1 << 16);
    }
    m_outputWidth = width;
    m_outputHeight = height;
    m_scalerSource = {m_decoderContext->width, m_decoderContext->height, m_decoderContext->pix_fmt};
    return true;
}

bool MediaVideoReader::seek(int64_t position)
{
    if (!isOpen())
        return false;
    if (ff().avformat_seek_file(m_demuxer, m_videoStream, kVideoSmallestPosition, position,
                                NoPosition, 0) < 0) {
        m_decodeState = NotReady;
        return false;
    }
    ff().avcodec_flush_buffers(m_decoderContext);
    m_decodeState = Decoding;
    return true;
}

int MediaVideoReader::receiveFrame()
{
    if (!isOpen())
        return -1;
    ff().av_frame_unref(m_decodedFrame);
    const int result = ff().avcodec_receive_frame(m_decoderContext, m_decodedFrame);
    if (result >= 0)
        return 1;
    return result == AVERROR(EAGAIN) || result == AVERROR_EOF ? 0 : -1;
}

int MediaVideoReader::feedDecoder()
{
    while (ff().av_read_frame(m_demuxer, m_packet) >= 0) {
        if (m_packet->stream_index != m_videoStream) {
            ff().av_packet_unref(m_packet);
            continue;
        }
        const int sent = ff().avcodec_send_packet(m_decoderContext, m_packet);
        ff().av_packet_unref(m_packet);
        return sent < 0 ? -1 : 1;
    }
    m_decodeState = Draining;
    ff().av_packet_unref(m_packet);
    return ff().avcodec_send_packet(m_decoderContext, nullptr) < 0 ? -1 : 0;
}

int64_t MediaVideoReader::toStreamTime(int64_t ms) const
{
    const AVStream* stream = m_demuxer->streams[m_videoStream];
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const int64_t offset = ff().av_rescale_rnd(
        ms, stream->time_base.den, int64_t(stream->time_base.num) * 1000, AV_ROUND_DOWN);
    if (offset == std::numeric_limits<int64_t>::min() ||
        offset > NoPosition - std::max<int64_t>(start, 0))
        return NoPosition;
    return start + offset;
}

int64_t MediaVideoReader::frameTime() const
{
    int64_t time = m_decodedFrame->pkt_dts;
    if (time == AV_NOPTS_VALUE && m_decodeState == Draining) {
        const int64_t duration = m_demuxer->streams[m_videoStream]->duration;
        if (duration != AV_NOPTS_VALUE)
            time = duration - m_frameDuration;
    }
    return time;
}

void MediaVideoReader::wrapBuffer(Image& image) const
{
    wrapVideoPlanes(image, m_scaledFrame->data, m_scaledFrame->linesize, m_outputWidth,
                    m_outputHeight, m_outputKind);
}

void MediaVideoReader::deliver(const FrameCallback& callback, Image& image)
{
    const AVFrame* frame = m_decodedFrame;
    // A frame of another size or format than the scaler was made for (a stream that changes
    // mid-way) would be read out of its bounds: it is not converted.
    if (frame->width != m_scalerSource.width || frame->height != m_scalerSource.height ||
        frame->format != m_scalerSource.pixelFormat)
        return;
    ff().sws_scale(m_scaler, frame->data, frame->linesize, 0, m_decoderContext->height,
                   m_scaledFrame->data, m_scaledFrame->linesize);
    wrapBuffer(image);
    if (callback) {
        const AVRational base = m_demuxer->streams[m_videoStream]->time_base;
        callback(ff().av_rescale_q(frame->best_effort_timestamp, base, AVRational{1, 1000}), image);
    }
}

bool MediaVideoReader::positionDecoder(int64_t start, int64_t end, bool single,
                                       const FrameCallback& callback, Image& image, bool* done)
{
    *done = false;
    const AVRational base = m_demuxer->streams[m_videoStream]->time_base;
    switch (m_decodeState) {
    case Decoding:
    case Draining: {
        const int64_t window = kVideoDecodeOnSeconds * base.den / base.num;
        if (m_lastPosition == NoPosition || start < m_lastPosition ||
            start - m_lastPosition > window)
            return seek(start);
        const int64_t dts = m_decodedFrame->pkt_dts;
        if (dts != AV_NOPTS_VALUE && videoFrameReaches(dts, m_frameDuration, start)) {
            // The last decoded frame still covers the start.
            const bool reachesEnd = videoFrameReaches(dts, m_frameDuration, end);
            if (!single || reachesEnd)
                deliver(callback, image);
            *done = reachesEnd;
        }
        return true;
    }
    case Drained:
        if (m_lastPosition != NoPosition && start >= m_lastPosition)
            return false;
        return seek(start);
    case Opened:
        m_decodeState = Decoding;
        return start <= toStreamTime(kVideoNoSeekStartMs) || seek(start);
    default:
        return false;
    }
}

bool MediaVideoReader::decodeLoop(int64_t end, bool single, const FrameCallback& callback,
                                  Image& image, const std::atomic<bool>& cancel)
{
    while (!cancel.load()) {
        const int received = receiveFrame();
        if (received < 0)
            return false;
        if (received == 0) {
            if (m_decodeState == Draining) {
                m_decodeState = Drained;
                break;
            }
            if (feedDecoder() < 0)
                return false;
            continue;
        }
        const int64_t time = frameTime();
        const bool reachesEnd = videoFrameReaches(time, m_frameDuration, end);
        if (reachesEnd || !single)
            deliver(callback, image);
        if (reachesEnd) {
            m_lastPosition = time;
            break;
        }
    }
    return true;
}

bool MediaVideoReader::decodeToRange(int64_t startMs, int64_t endMs, const QSize& size,
                                     const FrameCallback& callback, Image& image,
                                     const std::atomic<bool>& cancel)
{
    if (endMs < startMs || startMs < 0 || !isOpen())
        return false;
    if (!m_conversionBuffer || size != outputSize()) {
        const QSize target = size.width() < 0 || size.height() < 0 ? videoSize() : size;
        if (!setOutputSize(target.width(), target.height()))
            return false;
    }
    const int64_t start = toStreamTime(startMs);
    const int64_t end = endMs == NoPosition ? NoPosition : toStreamTime(endMs);
    const bool single = startMs == endMs;
    bool done = false;
    if (!positionDecoder(start, end, single, callback, image, &done))
        return false;
    if (done || cancel.load())
        return true;
    return decodeLoop(end, single, callback, image, cancel);
}

bool MediaVideoReader::decodeFrame(int64_t timeMs, const QSize& size, const FrameCallback& callback)
{
    const std::atomic<bool> never{false};
    return decodeToRange(timeMs, timeMs, size, callback, m_currentImage, never);
}

bool MediaVideoReader::decodeFrame(int64_t timeMs, const QSize& size, Image& image)
{
    const std::atomic<bool> never{false};
    return decodeToRange(timeMs, timeMs, size, FrameCallback(), image, never);
}

bool MediaVideoReader::decodeRange(int64_t startMs, int64_t endMs, const QSize& size,
                                   const FrameCallback& callback, const std::atomic<bool>& cancel)
{
    return decodeToRange(startMs, endMs, size, callback, m_currentImage, cancel);
}

void MediaVideoReader::freeFilterGraph()
{
    if (m_filterGraph)
        ff().avfilter_graph_free(&m_filterGraph);
    m_filterSink = nullptr;
    m_filterSource = nullptr;
}

bool MediaVideoReader::buildFilterGraph(const QString& description)
{
    VideoOutputFormat format{};
    if (!videoOutputFormat(m_outputKind, &format))
        return false;
    m_filterGraph = ff().avfilter_graph_alloc();
    if (!m_filterGraph)
        return false;
    const AVStream* stream = m_demuxer->streams[m_videoStream];
    char arguments[512];
    std::snprintf(arguments, sizeof arguments,
                  "video_size=%dx%d:pix_fmt=%d:time_base=%d/%d:pixel_aspect=%d/%d",
                  m_decoderContext->width, m_decoderContext->height, m_decoderContext->pix_fmt,
                  stream->time_base.num, stream->time_base.den,
                  m_decoderContext->sample_aspect_ratio.num,
                  m_decoderContext->sample_aspect_ratio.den);
    if (ff().avfilter_graph_create_filter(&m_filterSource, ff().avfilter_get_by_name("buffer"),
                                          "in", arguments, nullptr, m_filterGraph) < 0 ||
        ff().avfilter_graph_create_filter(&m_filterSink, ff().avfilter_get_by_name("buffersink"),
                                          "out", nullptr, nullptr, m_filterGraph) < 0)
        return false;
    const int32_t sinkFormat = format.pixelFormat;
    if (ff().av_opt_set_bin(m_filterSink, "pix_fmts", reinterpret_cast<const uint8_t*>(&sinkFormat),
                            sizeof sinkFormat, AV_OPT_SEARCH_CHILDREN) < 0)
        return false;
    AVFilterInOut* outputs = ff().avfilter_inout_alloc();
    AVFilterInOut* inputs = ff().avfilter_inout_alloc();
    bool ok = outputs && inputs;
    if (ok) {
        outputs->name = ff().av_strdup("in");
        outputs->filter_ctx = m_filterSource;
        inputs->name = ff().av_strdup("out");
        inputs->filter_ctx = m_filterSink;
        ok = ff().avfilter_graph_parse_ptr(m_filterGraph, description.toLocal8Bit().constData(),
                                           &inputs, &outputs, nullptr) >= 0 &&
             ff().avfilter_graph_config(m_filterGraph, nullptr) >= 0;
    }
    ff().avfilter_inout_free(&inputs);
    ff().avfilter_inout_free(&outputs);
    return ok;
}

bool MediaVideoReader::pushFiltered(AVFrame* frame, const FrameCallback& callback)
{
    if (ff().av_buffersrc_add_frame_flags(m_filterSource, frame, AV_BUFFERSRC_FLAG_KEEP_REF) < 0)
        return false;
    AVFrame* filtered = ff().av_frame_alloc();
    if (!filtered)
        return false;
    const AVRational base = ff().av_buffersink_get_time_base(m_filterSink);
    while (ff().av_buffersink_get_frame(m_filterSink, filtered) >= 0) {
        Image image;
        wrapVideoPlanes(image, filtered->data, filtered->linesize, filtered->width,
                        filtered->height, m_outputKind);
        if (callback)
            callback(ff().av_rescale_q(filtered->pts, base, AVRational{1, 1000}), image);
        ff().av_frame_unref(filtered);
    }
    ff().av_frame_free(&filtered);
    return true;
}

bool MediaVideoReader::decodeFiltered(const QString& description, const FrameCallback& callback,
                                      const std::atomic<bool>& cancel)
{
    if (!isOpen() || m_decodeState != Opened)
        return false;
    freeFilterGraph();
    if (!buildFilterGraph(description)) {
        freeFilterGraph();
        return false;
    }
    m_decodeState = Decoding;
    while (!cancel.load()) {
        const int received = receiveFrame();
        if (received == 0 && m_decodeState == Draining) {
            m_decodeState = Drained;
            break;
        }
        bool ok = received >= 0;
        if (received == 0)
            ok = feedDecoder() >= 0;
        if (received > 0) {
            m_decodedFrame->pts = m_decodedFrame->best_effort_timestamp;
            ok = pushFiltered(m_decodedFrame, callback);
        }
        if (!ok) {
            freeFilterGraph();
            return false;
        }
    }
    if (!cancel.load())
        pushFiltered(nullptr, callback);
    freeFilterGraph();
    return true;
}
