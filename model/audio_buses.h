// The project's four audio buses: the input channels on which audio input devices deliver
// their audio, split into bands, for timelines to follow. Remote-device operations claim and
// release them; claiming a claimed bus or releasing a free one is logged and still done. One
// object per project, object id 4 of the singleton array.
#pragma once

#include "model/audio_bus_settings.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstddef>
#include <vector>

class AudioBuses : public Archive::ObjectBase
{
public:
    static constexpr std::size_t busCount = 4;
    static constexpr Archive::ObjectId singletonId = 4;

    static int staticTypeCode() { return 105; }

    AudioBuses();

    // Indexes above 3 name no bus: claims and changes do nothing, questions answer false or 0.
    void markUsed(std::size_t index);
    // Frees the bus and clears its band count.
    void markUnused(std::size_t index);
    bool isUsed(std::size_t index) const;
    unsigned bandCount(std::size_t index) const;
    // Keeps the low 8 bits.
    void setBandCount(std::size_t index, unsigned count);
    // Every bus free, with no bands.
    void reset();

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    AudioBuses* clone() const override;

private:
    std::vector<AudioBusSettings> m_settings;
};

template <> inline Archive::ArrayId getArrayIdForType<AudioBuses>()
{
    return 0;
}
