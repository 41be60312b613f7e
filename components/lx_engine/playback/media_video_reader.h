// MediaVideoReader: opens a video or still-image file through FFmpeg, reports its properties and
// decodes the frames of a time range (or the single frame shown at a time), scaled and converted
// to an Image that it hands to a frame callback. Decoded frames can also pass through an FFmpeg
// filter graph. The media metadata service takes thumbnails from it, the media import checks
// candidate files with it and the media frame-array build decodes clips with it.
// A reader holds one input at a time and is used by one thread at a time.
#pragma once

#include "src/zelkor_core/image.h"

#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

struct AVCodec;
struct AVCodecContext;
struct AVFilterContext;
struct AVFilterGraph;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

class MediaVideoReader
{
public:
    // Receives each delivered frame: its time stamp in milliseconds and an image over the
    // reader's conversion buffer, valid until the next frame is converted or the reader closes.
    using FrameCallback = std::function<void(int64_t timeMs, const Image& image)>;

    // Stream description for inputs that do not describe themselves completely.
    struct StreamParameters
    {
        int32_t pixelFormat = -1; // FFmpeg pixel format number
        int32_t width = 0;
        int32_t height = 0;
    };

    enum DecodeState : uint8_t {
        NotReady = 255, // new reader, or a seek failed
        Opened = 0,     // nothing decoded yet
        Decoding = 1,   // reading packets
        Draining = 2,   // input exhausted, decoder being drained
        Drained = 3,    // end of stream
    };

    static constexpr int64_t NoPosition = std::numeric_limits<int64_t>::max();

    MediaVideoReader();
    ~MediaVideoReader();

    MediaVideoReader(const MediaVideoReader&) = delete;
    MediaVideoReader& operator=(const MediaVideoReader&) = delete;

    // Opens the file's first video stream that is not cover art; closes a previous input
    // first. GIF files are refused. On failure the reader is left closed.
    bool open(const QString& path, const std::optional<StreamParameters>& forced = std::nullopt);
    void close();
    bool isOpen() const;

    QString decoderName() const;
    int32_t pixelFormat() const;
    QSize videoSize() const;
    int64_t durationMs() const;
    double frameRate() const;
    double frameCount() const;
    double bitRateKbps() const;
    int32_t colourSpace() const;
    const int* colourCoefficients() const;
    bool isFullRange() const;
    bool hasAudioStream() const { return m_audioStream >= 0; }

    // The single frame shown at timeMs. A negative width or height takes the decoder's size.
    bool decodeFrame(int64_t timeMs, const QSize& size, const FrameCallback& callback);
    bool decodeFrame(int64_t timeMs, const QSize& size, Image& image);
    // Every frame from startMs up to the first one that reaches endMs. A set cancel flag stops
    // the decode at once with success.
    bool decodeRange(int64_t startMs, int64_t endMs, const QSize& size,
                     const FrameCallback& callback, const std::atomic<bool>& cancel);
    // The whole stream through an FFmpeg filter graph (only on a freshly opened reader).
    bool decodeFiltered(const QString& description, const FrameCallback& callback,
                        const std::atomic<bool>& cancel);

    // Seeks the video stream to a position in stream time-base units and flushes the decoder.
    bool seek(int64_t position);
    // 1 frame received, 0 the decoder needs input or is at its end, -1 error.
    int receiveFrame();
    bool setOutputSize(int32_t width, int32_t height);
    void releaseScaler();
    void freeFilterGraph();

    // Image kind of the converted frames: 4, 5 (packed) or 25 to 27 (planar).
    int32_t outputKind() const { return m_outputKind; }
    void setOutputKind(int32_t kind);
    void setColourDetails(bool enabled) { m_colourDetails = enabled; }
    const QString& path() const { return m_path; }
    uint8_t decodeState() const { return m_decodeState; }
    int64_t lastPosition() const { return m_lastPosition; }
    QSize outputSize() const { return QSize(m_outputWidth, m_outputHeight); }
    const Image& currentImage() const { return m_currentImage; }

private:
    bool fail();
    // The stream's colour space, or the one its picture size suggests when unstated.
    int32_t sourceColourSpace() const;
    bool openDecoder(const std::optional<StreamParameters>& forced);
    bool positionDecoder(int64_t start, int64_t end, bool single, const FrameCallback& callback,
                         Image& image, bool* done);
    bool decodeLoop(int64_t end, bool single, const FrameCallback& callback, Image& image,
                    const std::atomic<bool>& cancel);
    bool decodeToRange(int64_t startMs, int64_t endMs, const QSize& size,
                       const FrameCallback& callback, Image& image,
                       const std::atomic<bool>& cancel);
    // 1 a packet was sent, 0 the input is exhausted and the drain was started, -1 error.
    int feedDecoder();
    int64_t frameTime() const;
    int64_t toStreamTime(int64_t ms) const;
    void deliver(const FrameCallback& callback, Image& image);
    void wrapBuffer(Image& image) const;
    bool buildFilterGraph(const QString& description);
    bool pushFiltered(AVFrame* frame, const FrameCallback& callback);

    QString m_path;
    AVFormatContext* m_demuxer = nullptr;
    AVCodecContext* m_decoderContext = nullptr;
    const AVCodec* m_decoder = nullptr;
    int32_t m_videoStream = -1;
    int32_t m_audioStream = -1;
    AVFrame* m_decodedFrame = nullptr;
    int32_t m_outputKind = Image::FormatRGB32;
    bool m_colourDetails = true;
    AVFrame* m_scaledFrame = nullptr;
    SwsContext* m_scaler = nullptr;
    int32_t m_outputWidth = -1;
    int32_t m_outputHeight = -1;
    uint8_t* m_conversionBuffer = nullptr;
    int64_t m_frameDuration = 1;
    AVPacket* m_packet = nullptr;
    int64_t m_lastPosition = NoPosition;
    uint8_t m_decodeState = NotReady;
    AVFilterContext* m_filterSink = nullptr;
    AVFilterContext* m_filterSource = nullptr;
    AVFilterGraph* m_filterGraph = nullptr;
    Image m_currentImage;
    double m_minimumDuration = 0.000025;
    // The decoded picture the scaler was made for.
    struct ScalerSource
    {
        int32_t width = 0;
        int32_t height = 0;
        int32_t pixelFormat = -1;
    } m_scalerSource;
};
