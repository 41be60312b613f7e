// MediaMetaData: what a media resource contains (decoder, frame rate, duration, bit rate, picture
// size, audio or video, sample rate), as the media metadata provider finds it and caches it in
// the resource's "_clipinfo.json" sidecar file.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <optional>

struct MediaMetaData
{
    enum ContentBits : int32_t { HasAudio = 1, HasVideo = 2 };

    QString format;       // short name of the stream's decoder; null when not available
    double frameRate = 0; // average video frame rate; 0 for audio
    int64_t duration = 0; // ms
    double bitRate = 0;   // video bit rate in kbit/s; 0 when not stated
    int32_t width = 0;
    int32_t height = 0;
    int32_t content = 0; // ContentBits
    std::optional<int32_t> beatsPerMinute;
    int32_t sampleRate = 0; // Hz, audio-only media

    // No format and all of frame rate, duration, bit rate and size 0.
    bool isEmpty() const;
    bool hasAudio() const { return content & HasAudio; }
    bool hasVideo() const { return content & HasVideo; }
    bool isStillImage() const;
    // "640x480"
    QString resolutionText() const;

    // The nine keys of the clip-info file.
    QJsonObject toJson() const;
    // A missing key or a value of another type reads as 0 (a null string for "format"); a
    // document that is not an object gives an empty record.
    static MediaMetaData fromJson(const QJsonDocument& document);
    // Whether the document holds all nine keys with values of their types and a content of 1 to
    // 3, as toJson writes them: only such a file is taken as an earlier analysis.
    static bool isWellFormed(const QJsonDocument& document);
};
