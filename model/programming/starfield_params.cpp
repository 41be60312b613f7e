#include "model/programming/starfield_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    starfieldRecordRegistrar(StarfieldPresetType,
                             &PresetParameterRecords::makeRecord<StarfieldParams>);

} // namespace

void StarfieldParams::read(InStream& in)
{
    const quint16 v = in.version;
    readColour(in, background, 0);
    readColour(in, star, 1);
    in >> time >> starCount;
    if (v <= 85)
        value1 = 12345;
    else
        in >> value1;
    if (v <= 89) {
        transparentBackground = background.level < 128 ? 1 : 0;
        starLevel = float(star.level) / 255.0f;
        for (RGBData* colour : {&background, &star}) {
            colour->level = 255;
            colour->mask = std::uint8_t(colour->mask | RGBData::LevelBit);
        }
    } else {
        in >> transparentBackground >> starLevel;
    }
}

void StarfieldParams::write(OutStream& out) const
{
    out << background << star << quint16(time) << quint16(starCount) << quint16(value1)
        << quint8(transparentBackground) << starLevel;
}

bool StarfieldParams::operator==(const StarfieldParams& other) const
{
    return background == other.background && star == other.star && time == other.time &&
           starCount == other.starCount && value1 == other.value1 &&
           transparentBackground == other.transparentBackground && starLevel == other.starLevel;
}

void StarfieldParams::merge(const StarfieldParams& other)
{
    mergeColour(background, other.background);
    mergeColour(star, other.star);
    mergeField(time, other.time, mixed16);
    mergeField(starCount, other.starCount, mixed16);
    mergeField(value1, other.value1, mixed16);
    mergeField(transparentBackground, other.transparentBackground, mixedFlag);
    mergeField(starLevel, other.starLevel, mixedFloatMax);
}

void StarfieldParams::apply(const StarfieldParams& merged)
{
    applyColour(background, merged.background);
    applyColour(star, merged.star);
    applyField(time, merged.time, mixed16);
    applyField(starCount, merged.starCount, mixed16);
    applyField(value1, merged.value1, mixed16);
    applyField(transparentBackground, merged.transparentBackground, mixedFlag);
    applyField(starLevel, merged.starLevel, mixedFloatMax);
}
