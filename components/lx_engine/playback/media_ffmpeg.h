// FFmpeg steps shared by the media readers: opening an input by its UTF-8 path, making and
// opening a decoder for a stream with the readers' common options, and discarding the streams
// of an input that is about to close.
#pragma once

#include <QString>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVInputFormat;
struct AVStream;

namespace MediaFfmpeg {

// Opens path with the given input format (null: detected by FFmpeg). False leaves *demuxer null.
bool openInput(AVFormatContext** demuxer, const QString& path,
               const AVInputFormat* format = nullptr);

// Finds the decoder of the stream's codec and makes a context filled from the stream's codec
// parameters; null when either fails (*decoder then tells whether a decoder was found).
AVCodecContext* makeDecoderContext(const AVStream* stream, const AVCodec** decoder);

// Opens the decoder with "threads" = "auto" and "refcounted_frames" = "1".
bool openDecoder(AVCodecContext* context, const AVCodec* decoder);

// Marks every stream of the input as discarded.
void discardStreams(AVFormatContext* demuxer);

} // namespace MediaFfmpeg
