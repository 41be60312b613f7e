#include "programming/presets/media_preset_template.h"

#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint8_t mediaPlayModeCount = 3;

} // namespace

MediaPresetTemplate::MediaPresetTemplate(const PresetTemplates::Library& library, const QUuid& uuid,
                                         unsigned int clipId, MediaMetaDataProvider& mediaMetaData)
    : PresetTemplate(library), m_uuid(uuid), m_clipId(clipId), m_mediaMetaData(mediaMetaData)
{
}

const PresetTemplates::PropertyDescriptors& MediaPresetTemplate::getProperties() const
{
    static const PresetTemplates::PropertyDescriptors properties = {
        PresetTemplates::DiscreteProperty{
            PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::Direction),
            {{0, QT_TRANSLATE_NOOP("PresetTemplates", "Forwards")},
             {1, QT_TRANSLATE_NOOP("PresetTemplates", "Backwards")},
             {2, QT_TRANSLATE_NOOP("PresetTemplates", "Bounce")}}},
        PresetTemplates::BooleanProperty{
            PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::ReflectHorizontally)},
        PresetTemplates::BooleanProperty{
            PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::ReflectVertically)},
    };
    return properties;
}

void MediaPresetTemplate::doWriteDefaults(MediaParams& record)
{
    record.clip = m_clipId;
    record.period.periodMode = true;
    // May wait (at most 200 x 10 ms) for a clip the provider has not analysed yet.
    const auto metaData = m_mediaMetaData.metaData(m_clipId, true);
    const std::int32_t duration =
        metaData ? std::int32_t(std::clamp<std::int64_t>(metaData->duration, 0,
                                                         std::numeric_limits<std::int32_t>::max()))
                 : defaultDurationMs;
    record.period.periodOrCount = std::uint32_t(duration);
    record.inTime = 0;
    record.outTime = duration;
    record.playMode = 0;
    record.colourTemperature = 0;
    record.flip = 0;
    record.mirror = 0;
    record.words = {};
    record.value1 = 0;
    record.value2 = 0;
}

QVariant MediaPresetTemplate::doGetValue(const MediaParams& record,
                                         PresetTemplates::PropertyKey key) const
{
    if (key == PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::Direction))
        return record.playMode < mediaPlayModeCount ? QVariant(uint(record.playMode)) : QVariant();
    if (key == PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::ReflectHorizontally))
        return QVariant(int(record.mirror));
    if (key == PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::ReflectVertically))
        return QVariant(int(record.flip));
    return QVariant();
}

void MediaPresetTemplate::doSetValue(MediaParams& record, PresetTemplates::PropertyKey key,
                                     const QVariant& value)
{
    if (key == PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::Direction)) {
        const auto mode = PresetTemplates::unsignedFromVariant(value);
        if (mode && *mode < mediaPlayModeCount)
            record.playMode = std::uint8_t(*mode);
    } else if (key ==
               PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::ReflectHorizontally)) {
        if (const auto on = PresetTemplates::boolFromVariant(value))
            record.mirror = *on ? 1 : 0;
    } else if (key ==
               PresetTemplates::PropertyKey(PresetTemplates::PropertyKind::ReflectVertically)) {
        if (const auto on = PresetTemplates::boolFromVariant(value))
            record.flip = *on ? 1 : 0;
    }
}

void MediaPresetTemplate::doRandomise(MediaParams& record)
{
    PresetTemplates::RandomDraws draws;
    record.playMode = std::uint8_t(draws.uniformInt(0, 2));
    record.mirror = draws.uniformInt(0, 1) == 1 ? 1 : 0;
    record.flip = draws.uniformInt(0, 1) == 1 ? 1 : 0;
}

QIcon MediaPresetTemplate::doGetIcon(const MediaParams&, const QSize&) const
{
    const auto icon = m_mediaMetaData.icon(m_clipId, true);
    return icon ? *icon : QIcon();
}
