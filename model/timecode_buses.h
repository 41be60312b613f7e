// The project's twelve timecode buses: the input channels on which timecode inputs deliver
// timecode for timelines to follow, with each bus's freewheel and jump settings. Remote-device
// operations claim and release them; claiming a claimed bus or releasing a free one is logged and
// still done. One object per project, object id 3 of the singleton array. Entries beyond the
// twelfth that an archive holds are kept and written back, but nothing reaches them.
#pragma once

#include "model/timecode_bus_settings.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstddef>
#include <vector>

class TimecodeBuses : public Archive::ObjectBase
{
public:
    static constexpr std::size_t busCount = 12;
    static constexpr Archive::ObjectId singletonId = 3;

    static int staticTypeCode() { return 104; }

    TimecodeBuses();

    // Indexes above 11 name no bus: claims and changes do nothing, an absent bus counts as
    // used and has no frame counts.
    void markUsed(std::size_t index);
    // Frees the bus; its frame counts stay.
    void markUnused(std::size_t index);
    bool isUsed(std::size_t index) const;
    unsigned freewheelFrames(std::size_t index) const;
    unsigned jumpFrames(std::size_t index) const;
    // Keep the low 16 bits.
    void setFreewheelFrames(std::size_t index, unsigned frames);
    void setJumpFrames(std::size_t index, unsigned frames);
    // Every bus free, with 5 freewheel and 5 jump frames.
    void reset();

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TimecodeBuses* clone() const override;

private:
    std::vector<TimecodeBusSettings> m_settings;
};

template <> inline Archive::ArrayId getArrayIdForType<TimecodeBuses>()
{
    return 0;
}
