#include "components/lx_engine/playback/media_ffmpeg.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace MediaFfmpeg {

bool openInput(AVFormatContext** demuxer, const QString& path, const AVInputFormat* format)
{
    return avformat_open_input(demuxer, path.toUtf8().constData(), format, nullptr) >= 0;
}

AVCodecContext* makeDecoderContext(const AVStream* stream, const AVCodec** decoder)
{
    *decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!*decoder)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(*decoder);
    if (context && avcodec_parameters_to_context(context, stream->codecpar) < 0)
        avcodec_free_context(&context);
    return context;
}

bool openDecoder(AVCodecContext* context, const AVCodec* decoder)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "threads", "auto", 0);
    av_dict_set(&options, "refcounted_frames", "1", 0);
    const int result = avcodec_open2(context, decoder, &options);
    av_dict_free(&options);
    return result >= 0;
}

void discardStreams(AVFormatContext* demuxer)
{
    if (!demuxer)
        return;
    for (unsigned i = 0; i < demuxer->nb_streams; ++i)
        demuxer->streams[i]->discard = AVDISCARD_ALL;
}

} // namespace MediaFfmpeg
