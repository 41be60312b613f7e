// The FFmpeg functions the media readers call, taken from FFmpeg's libraries when the first
// media file is opened. A program that never decodes media (most test programs, and the
// application until a project plays a clip) then does not load FFmpeg and the many codec
// libraries it depends on, which costs each process tens of milliseconds at start.
// Included only by the readers' sources, after FFmpeg's own headers.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

// Each function with the library (MediaFfmpeg::Library) it comes from.
#define MEDIA_FFMPEG_FUNCTIONS(F)                                                                  \
    F(Util, av_channel_layout_default)                                                             \
    F(Util, av_channel_layout_uninit)                                                              \
    F(Util, av_dict_free)                                                                          \
    F(Util, av_dict_set)                                                                           \
    F(Util, av_fast_malloc)                                                                        \
    F(Util, av_frame_alloc)                                                                        \
    F(Util, av_frame_free)                                                                         \
    F(Util, av_frame_unref)                                                                        \
    F(Util, av_freep)                                                                              \
    F(Util, av_image_check_size)                                                                   \
    F(Util, av_image_fill_arrays)                                                                  \
    F(Util, av_image_get_buffer_size)                                                              \
    F(Util, av_log_default_callback)                                                               \
    F(Util, av_log_set_callback)                                                                   \
    F(Util, av_malloc)                                                                             \
    F(Util, av_opt_set_bin)                                                                        \
    F(Util, av_rescale_q)                                                                          \
    F(Util, av_rescale_rnd)                                                                        \
    F(Util, av_samples_get_buffer_size)                                                            \
    F(Util, av_strdup)                                                                             \
    F(Codec, av_packet_alloc)                                                                      \
    F(Codec, av_packet_free)                                                                       \
    F(Codec, av_packet_unref)                                                                      \
    F(Codec, avcodec_alloc_context3)                                                               \
    F(Codec, avcodec_find_decoder)                                                                 \
    F(Codec, avcodec_flush_buffers)                                                                \
    F(Codec, avcodec_free_context)                                                                 \
    F(Codec, avcodec_open2)                                                                        \
    F(Codec, avcodec_parameters_to_context)                                                        \
    F(Codec, avcodec_receive_frame)                                                                \
    F(Codec, avcodec_send_packet)                                                                  \
    F(Format, av_find_input_format)                                                                \
    F(Format, av_read_frame)                                                                       \
    F(Format, av_seek_frame)                                                                       \
    F(Format, avformat_close_input)                                                                \
    F(Format, avformat_find_stream_info)                                                           \
    F(Format, avformat_open_input)                                                                 \
    F(Format, avformat_seek_file)                                                                  \
    F(Filter, av_buffersink_get_frame)                                                             \
    F(Filter, av_buffersink_get_time_base)                                                         \
    F(Filter, av_buffersrc_add_frame_flags)                                                        \
    F(Filter, avfilter_get_by_name)                                                                \
    F(Filter, avfilter_graph_alloc)                                                                \
    F(Filter, avfilter_graph_config)                                                               \
    F(Filter, avfilter_graph_create_filter)                                                        \
    F(Filter, avfilter_graph_free)                                                                 \
    F(Filter, avfilter_graph_parse_ptr)                                                            \
    F(Filter, avfilter_inout_alloc)                                                                \
    F(Filter, avfilter_inout_free)                                                                 \
    F(Scale, sws_freeContext)                                                                      \
    F(Scale, sws_getCoefficients)                                                                  \
    F(Scale, sws_getContext)                                                                       \
    F(Scale, sws_scale)                                                                            \
    F(Scale, sws_setColorspaceDetails)                                                             \
    F(Resample, swr_alloc_set_opts2)                                                               \
    F(Resample, swr_convert)                                                                       \
    F(Resample, swr_free)                                                                          \
    F(Resample, swr_init)

namespace MediaFfmpeg {

enum class Library { Util, Codec, Format, Filter, Scale, Resample };

struct Api
{
#define MEDIA_FFMPEG_MEMBER(library, name) decltype(&::name) name = nullptr;
    MEDIA_FFMPEG_FUNCTIONS(MEDIA_FFMPEG_MEMBER)
#undef MEDIA_FFMPEG_MEMBER
};

// Opens FFmpeg's libraries the first time (thread-safe); true when every function was found.
// A failure is logged once and every later call answers false.
bool load();

// The functions; valid once load() has answered true.
const Api& ff();

} // namespace MediaFfmpeg
