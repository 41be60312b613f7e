#include "model/programming/gradient_mesh_params.h"

#include "model/programming/preset_colours.h"
#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    gradientMeshRecordRegistrar(GradientMeshPresetType,
                                &PresetParameterRecords::makeRecord<GradientMeshParams>);

} // namespace

void GradientMeshParams::read(InStream& in)
{
    readColourList(in, colours);
    period.read(in);
    in >> meshWidth >> meshHeight >> flag1 >> value1 >> word1 >> word2 >> flag2 >> value2 >> value3;
}

void GradientMeshParams::write(OutStream& out) const
{
    writeColourList(out, colours);
    period.write(out);
    out << quint16(meshWidth) << quint16(meshHeight) << quint8(flag1) << quint16(value1)
        << quint32(word1) << quint32(word2) << quint8(flag2) << quint16(value2) << quint16(value3);
}

bool GradientMeshParams::operator==(const GradientMeshParams& other) const
{
    return colours == other.colours && period == other.period && meshWidth == other.meshWidth &&
           meshHeight == other.meshHeight && flag1 == other.flag1 && value1 == other.value1 &&
           word1 == other.word1 && word2 == other.word2 && flag2 == other.flag2 &&
           value2 == other.value2 && value3 == other.value3;
}

void GradientMeshParams::merge(const GradientMeshParams& other)
{
    mergeColourList(colours, other.colours);
    period.mergeMixed(other.period);
    mergeField(meshWidth, other.meshWidth, mixed16);
    mergeField(meshHeight, other.meshHeight, mixed16);
    mergeField(flag1, other.flag1, mixedFlag);
    mergeField(value1, other.value1, mixed16);
    mergeField(word1, other.word1, mixed32);
    mergeField(word2, other.word2, mixed32);
    mergeField(flag2, other.flag2, mixedFlag);
    mergeField(value2, other.value2, mixed16);
    mergeField(value3, other.value3, mixed16);
}

void GradientMeshParams::apply(const GradientMeshParams& merged)
{
    applyColours(colours, merged.colours);
    period.applyDefined(merged.period);
    applyField(meshWidth, merged.meshWidth, mixed16);
    applyField(meshHeight, merged.meshHeight, mixed16);
    applyField(flag1, merged.flag1, mixedFlag);
    applyField(value1, merged.value1, mixed16);
    applyField(word1, merged.word1, mixed32);
    applyField(word2, merged.word2, mixed32);
    applyField(flag2, merged.flag2, mixedFlag);
    applyField(value2, merged.value2, mixed16);
    applyField(value3, merged.value3, mixed16);
}
