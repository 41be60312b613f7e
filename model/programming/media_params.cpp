#include "model/programming/media_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    mediaRecordRegistrar(MediaPresetType, &PresetParameterRecords::makeRecord<MediaParams>);

constexpr std::uint8_t mediaMixedByte = 255;

} // namespace

void MediaParams::read(InStream& in)
{
    const quint16 v = in.version;
    in >> clip;
    period.read(in);
    in >> inTime >> outTime >> playMode >> colourTemperature >> flip >> mirror;
    if (v < 105)
        return;
    in >> words[0];
    if (v <= 108) {
        quint32 dropped = 0;
        in >> words[2] >> dropped >> dropped;
    } else {
        in >> words[1] >> words[2] >> words[3];
    }
    if (v < 120)
        return;
    in >> value1;
    if (v >= 183) {
        in >> value2;
        if (v <= 198 && value2 == 2)
            value2 = 0;
    }
}

void MediaParams::write(OutStream& out) const
{
    out << quint32(clip);
    period.write(out);
    out << qint32(inTime) << qint32(outTime) << quint8(playMode) << quint16(colourTemperature)
        << quint8(flip) << quint8(mirror);
    for (std::uint32_t word : words)
        out << quint32(word);
    out << quint16(value1) << quint8(value2);
}

bool MediaParams::operator==(const MediaParams& other) const
{
    return !frameArrayDiffers(other) && period == other.period && playMode == other.playMode &&
           colourTemperature == other.colourTemperature && value2 == other.value2;
}

bool MediaParams::frameArrayDiffers(const PresetParameterRecord& other) const
{
    const auto& record = static_cast<const MediaParams&>(other);
    return clip != record.clip || inTime != record.inTime || outTime != record.outTime ||
           flip != record.flip || mirror != record.mirror || words != record.words ||
           value1 != record.value1;
}

void MediaParams::merge(const MediaParams& other)
{
    mergeField(clip, other.clip, mixed32);
    period.mergeMixed(other.period);
    mergeField(inTime, other.inTime, mixedTime);
    mergeField(outTime, other.outTime, mixedTime);
    mergeField(playMode, other.playMode, mixedMode);
    mergeField(colourTemperature, other.colourTemperature, mixed16);
    mergeField(flip, other.flip, mixedFlag);
    mergeField(mirror, other.mirror, mixedFlag);
    for (std::size_t i = 0; i < words.size(); ++i)
        mergeField(words[i], other.words[i], mixed32);
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, mediaMixedByte);
}

void MediaParams::apply(const MediaParams& merged)
{
    applyField(clip, merged.clip, mixed32);
    period.applyDefined(merged.period);
    applyField(inTime, merged.inTime, mixedTime);
    applyField(outTime, merged.outTime, mixedTime);
    applyField(playMode, merged.playMode, mixedMode);
    applyField(colourTemperature, merged.colourTemperature, mixed16);
    applyField(flip, merged.flip, mixedFlag);
    applyField(mirror, merged.mirror, mixedFlag);
    for (std::size_t i = 0; i < words.size(); ++i)
        applyField(words[i], merged.words[i], mixed32);
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, mediaMixedByte);
}
