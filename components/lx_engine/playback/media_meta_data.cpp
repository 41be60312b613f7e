#include "components/lx_engine/playback/media_meta_data.h"

#include <cmath>
#include <limits>

namespace {

const QLatin1String kMetaFormat("format");
const QLatin1String kMetaFrameRate("frameRate");
const QLatin1String kMetaDuration("duration");
const QLatin1String kMetaBitrate("bitrate");
const QLatin1String kMetaWidth("width");
const QLatin1String kMetaHeight("height");
const QLatin1String kMetaContent("content");
const QLatin1String kMetaBeatsPerMinute("beatsPerMinute");
const QLatin1String kMetaSampleRate("sampleRate");

// A double as a millisecond count; values that do not fit (or are not numbers) read as 0.
int64_t metaMilliseconds(double value)
{
    if (!std::isfinite(value) || value >= 9.2e18 || value <= -9.2e18)
        return 0;
    return int64_t(value);
}

bool metaIsInteger(const QJsonValue& value)
{
    return value.isDouble() && value.toDouble() == double(value.toInt());
}

} // namespace

bool MediaMetaData::isEmpty() const
{
    return format.isNull() && frameRate == 0 && duration == 0 && bitRate == 0 && width == 0 &&
           height == 0;
}

bool MediaMetaData::isStillImage() const
{
    return (frameRate < 0.001 && !hasAudio()) || duration < 41;
}

QString MediaMetaData::resolutionText() const
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

QJsonObject MediaMetaData::toJson() const
{
    QJsonObject object;
    object.insert(kMetaFormat, format);
    object.insert(kMetaFrameRate, frameRate);
    object.insert(kMetaDuration, double(duration));
    object.insert(kMetaBitrate, bitRate);
    object.insert(kMetaWidth, width);
    object.insert(kMetaHeight, height);
    object.insert(kMetaContent, content);
    object.insert(kMetaBeatsPerMinute, beatsPerMinute.value_or(0));
    object.insert(kMetaSampleRate, sampleRate);
    return object;
}

MediaMetaData MediaMetaData::fromJson(const QJsonDocument& document)
{
    MediaMetaData data;
    if (!document.isObject())
        return data;
    const QJsonObject object = document.object();
    data.format = object.value(kMetaFormat).toString();
    data.frameRate = object.value(kMetaFrameRate).toDouble();
    data.duration = metaMilliseconds(object.value(kMetaDuration).toDouble());
    data.bitRate = object.value(kMetaBitrate).toDouble();
    data.width = object.value(kMetaWidth).toInt();
    data.height = object.value(kMetaHeight).toInt();
    data.content = object.value(kMetaContent).toInt();
    const int beats = object.value(kMetaBeatsPerMinute).toInt();
    if (beats != 0)
        data.beatsPerMinute = beats;
    data.sampleRate = object.value(kMetaSampleRate).toInt();
    return data;
}

bool MediaMetaData::isWellFormed(const QJsonDocument& document)
{
    if (!document.isObject())
        return false;
    const QJsonObject object = document.object();
    if (!object.value(kMetaFormat).isString())
        return false;
    for (const QLatin1String& key : {kMetaFrameRate, kMetaDuration, kMetaBitrate}) {
        if (!object.value(key).isDouble() || !std::isfinite(object.value(key).toDouble()))
            return false;
    }
    for (const QLatin1String& key :
         {kMetaWidth, kMetaHeight, kMetaContent, kMetaBeatsPerMinute, kMetaSampleRate}) {
        if (!metaIsInteger(object.value(key)))
            return false;
    }
    // An analysis always finds audio, video or both.
    const int content = object.value(kMetaContent).toInt();
    return content >= HasAudio && content <= (HasAudio | HasVideo);
}
