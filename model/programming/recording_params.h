// The parameters of the "Recording" preset type (15): the `DmxRecording` played, its period
// (default: a count of 1) and two times. Its elements are pre-rendered into frame arrays.
#pragma once

#include "model/programming/preset_record_fields.h"

class RecordingParams : public PresetFields::Record<RecordingParams>
{
public:
    RecordingParams() { period.periodOrCount = 1; }

    std::uint32_t recording = 0xFFFFFFFFu;
    PresetFields::Period period;
    std::int32_t time1 = 0;
    std::int32_t time2 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const RecordingParams& other) const;
    void merge(const RecordingParams& other);
    void apply(const RecordingParams& merged);
    // The recording or either time differs; the period does not count.
    bool frameArrayDiffers(const PresetParameterRecord& other) const override;
    std::int32_t recordingId() const override { return std::int32_t(recording); }
};
