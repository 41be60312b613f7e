#include "components/lx_engine/playback/media_ffmpeg.h"
#include "components/lx_engine/playback/media_ffmpeg_api.h"

#include "zelkor_core/logging.h"

#include <dlfcn.h>

#include <iterator>

namespace MediaFfmpeg {

namespace {

#define MEDIA_FFMPEG_SONAME(name, major) "lib" name ".so." AV_STRINGIFY(major)

// The sonames the headers were built against, in the order the libraries depend on each other.
const char* const kLibraryNames[] = {
    MEDIA_FFMPEG_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
    MEDIA_FFMPEG_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
    MEDIA_FFMPEG_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR),
    MEDIA_FFMPEG_SONAME("avfilter", LIBAVFILTER_VERSION_MAJOR),
    MEDIA_FFMPEG_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
    MEDIA_FFMPEG_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
};

struct Loaded
{
    Api api;
    bool ok = false;
};

Loaded openLibraries()
{
    Loaded loaded;
    void* handles[std::size(kLibraryNames)] = {};
    for (std::size_t i = 0; i < std::size(kLibraryNames); ++i) {
        // Kept open for the life of the process: decoders may run until exit.
        handles[i] = dlopen(kLibraryNames[i], RTLD_NOW | RTLD_LOCAL);
        if (!handles[i]) {
            const char* error = dlerror();
            gDebugLog(0, 0, "Media files cannot be read: %s", error ? error : kLibraryNames[i]);
            return loaded;
        }
    }
    bool ok = true;
#define MEDIA_FFMPEG_RESOLVE(library, name)                                                        \
    loaded.api.name = reinterpret_cast<decltype(&::name)>(                                         \
        dlsym(handles[static_cast<int>(Library::library)], #name));                                \
    if (!loaded.api.name) {                                                                        \
        gDebugLog(0, 0, "Media files cannot be read: %s has no %s",                                \
                  kLibraryNames[static_cast<int>(Library::library)], #name);                       \
        ok = false;                                                                                \
    }
    MEDIA_FFMPEG_FUNCTIONS(MEDIA_FFMPEG_RESOLVE)
#undef MEDIA_FFMPEG_RESOLVE
    loaded.ok = ok;
    return loaded;
}

const Loaded& libraries()
{
    static const Loaded loaded = openLibraries();
    return loaded;
}

} // namespace

bool load()
{
    return libraries().ok;
}

const Api& ff()
{
    return libraries().api;
}

bool openInput(AVFormatContext** demuxer, const QString& path, const AVInputFormat* format)
{
    if (!load())
        return false;
    return ff().avformat_open_input(demuxer, path.toUtf8().constData(), format, nullptr) >= 0;
}

AVCodecContext* makeDecoderContext(const AVStream* stream, const AVCodec** decoder)
{
    *decoder = ff().avcodec_find_decoder(stream->codecpar->codec_id);
    if (!*decoder)
        return nullptr;
    AVCodecContext* context = ff().avcodec_alloc_context3(*decoder);
    if (context && ff().avcodec_parameters_to_context(context, stream->codecpar) < 0)
        ff().avcodec_free_context(&context);
    return context;
}

bool openDecoder(AVCodecContext* context, const AVCodec* decoder)
{
    AVDictionary* options = nullptr;
    ff().av_dict_set(&options, "threads", "auto", 0);
    ff().av_dict_set(&options, "refcounted_frames", "1", 0);
    const int result = ff().avcodec_open2(context, decoder, &options);
    ff().av_dict_free(&options);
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
