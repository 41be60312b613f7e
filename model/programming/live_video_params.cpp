#include "model/programming/live_video_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    liveVideoRecordRegistrar(LiveVideoPresetType,
                             &PresetParameterRecords::makeRecord<LiveVideoParams>);

} // namespace

void LiveVideoParams::read(InStream& in)
{
    in >> value1 >> value2;
    if (in.version > 122) {
        for (std::uint32_t& word : words)
            in >> word;
    }
    if (in.version > 119)
        in >> value3;
}

void LiveVideoParams::write(OutStream& out) const
{
    out << quint16(value1) << quint16(value2);
    for (std::uint32_t word : words)
        out << quint32(word);
    out << quint16(value3);
}

bool LiveVideoParams::operator==(const LiveVideoParams& other) const
{
    return value1 == other.value1 && value2 == other.value2 && words == other.words &&
           value3 == other.value3;
}

void LiveVideoParams::merge(const LiveVideoParams& other)
{
    mergeField(value1, other.value1, mixed16);
    mergeField(value2, other.value2, mixed16);
    for (std::size_t i = 0; i < words.size(); ++i)
        mergeField(words[i], other.words[i], mixed32);
    mergeField(value3, other.value3, mixed16);
}

void LiveVideoParams::apply(const LiveVideoParams& merged)
{
    applyField(value1, merged.value1, mixed16);
    applyField(value2, merged.value2, mixed16);
    for (std::size_t i = 0; i < words.size(); ++i)
        applyField(words[i], merged.words[i], mixed32);
    applyField(value3, merged.value3, mixed16);
}
