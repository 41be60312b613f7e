#include "model/programming/recording_params.h"

#include "model/programming/timeline_el_type.h"

namespace {

const PresetParameterRecords::Registrar
    recordingRecordRegistrar(RecordingPresetType,
                             &PresetParameterRecords::makeRecord<RecordingParams>);

} // namespace

void RecordingParams::read(InStream& in)
{
    in >> recording;
    period.read(in);
    in >> time1 >> time2;
}

void RecordingParams::write(OutStream& out) const
{
    out << quint32(recording);
    period.write(out);
    out << qint32(time1) << qint32(time2);
}

bool RecordingParams::operator==(const RecordingParams& other) const
{
    return recording == other.recording && period == other.period && time1 == other.time1 &&
           time2 == other.time2;
}

void RecordingParams::merge(const RecordingParams& other)
{
    mergeField(recording, other.recording, mixed32);
    period.mergeMixed(other.period);
    mergeField(time1, other.time1, mixedTime);
    mergeField(time2, other.time2, mixedTime);
}

void RecordingParams::apply(const RecordingParams& merged)
{
    applyField(recording, merged.recording, mixed32);
    period.applyDefined(merged.period);
    applyField(time1, merged.time1, mixedTime);
    applyField(time2, merged.time2, mixedTime);
}

bool RecordingParams::frameArrayDiffers(const PresetParameterRecord& other) const
{
    const auto& record = static_cast<const RecordingParams&>(other);
    return recording != record.recording || time1 != record.time1 || time2 != record.time2;
}
