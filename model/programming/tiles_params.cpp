#include "model/programming/tiles_params.h"

#include "model/programming/timeline_el_type.h"

#include "archive/stream_containers.h"

namespace {

const PresetParameterRecords::Registrar
    tilesParamsRegistrar(TilesPresetType, &PresetParameterRecords::makeRecord<TilesParams>);

constexpr std::uint8_t tilesMixedByte = 255;

} // namespace

void TilesParams::read(InStream& in)
{
    Archive::readValue(in, gradient);
    period.read(in);
    in >> fadeTime;
    in >> stepsPerPeriod;
    in >> value1;
    in >> tileWidth;
    in >> tileHeight;
    in >> value2;
    in >> value3;
}

void TilesParams::write(OutStream& out) const
{
    Archive::writeValue(out, gradient);
    period.write(out);
    out << qint32(fadeTime);
    out << quint8(stepsPerPeriod);
    out << quint8(value1);
    out << quint8(tileWidth);
    out << quint8(tileHeight);
    out << quint8(value2);
    out << quint16(value3);
}

bool TilesParams::operator==(const TilesParams& other) const
{
    return gradient == other.gradient && period == other.period && fadeTime == other.fadeTime &&
           stepsPerPeriod == other.stepsPerPeriod && value1 == other.value1 &&
           tileWidth == other.tileWidth && tileHeight == other.tileHeight &&
           value2 == other.value2 && value3 == other.value3;
}

void TilesParams::merge(const TilesParams& other)
{
    mergeGradient(gradient, other.gradient);
    period.mergeMixed(other.period);
    mergeField(fadeTime, other.fadeTime, mixedTime);
    mergeField(stepsPerPeriod, other.stepsPerPeriod, tilesMixedByte);
    mergeField(value1, other.value1, tilesMixedByte);
    mergeField(tileWidth, other.tileWidth, tilesMixedByte);
    mergeField(tileHeight, other.tileHeight, tilesMixedByte);
    mergeField(value2, other.value2, tilesMixedByte);
    mergeField(value3, other.value3, mixed16);
}

void TilesParams::apply(const TilesParams& merged)
{
    applyGradient(gradient, merged.gradient);
    period.applyDefined(merged.period);
    applyField(fadeTime, merged.fadeTime, mixedTime);
    applyField(stepsPerPeriod, merged.stepsPerPeriod, tilesMixedByte);
    applyField(value1, merged.value1, tilesMixedByte);
    applyField(tileWidth, merged.tileWidth, tilesMixedByte);
    applyField(tileHeight, merged.tileHeight, tilesMixedByte);
    applyField(value2, merged.value2, tilesMixedByte);
    applyField(value3, merged.value3, mixed16);
}
