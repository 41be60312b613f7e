// Everything needed to put one timeline element back: its index, parameters, times, timing
// words, frame array (with the removed frame-array object, when one was removed) and name. The
// element commands and the timeline clean-up keep these for their undo.
#pragma once

#include "model/programming/frame_array.h"
#include "model/programming/timeline_el.h"

#include "archive/const_object_ptr.h"

#include <QString>

#include <cstdint>

class TimelineElementRecord
{
public:
    TimelineElementRecord() = default;
    // An element of these parameters and times; no frame array, no name.
    TimelineElementRecord(const TimelineEl& parameters, std::int32_t start, std::int32_t end,
                          std::int32_t fadeIn, std::int32_t release);

    std::uint32_t elementIndex = 0;
    // Type -1 (the default) in a record that notes only removed target keys.
    TimelineEl parameters;
    std::int32_t start = 0;
    std::int32_t end = 0;
    // The two timing words as the timeline reports them: fade-in and release.
    std::int32_t fadeIn = 0;
    std::int32_t release = 0;
    std::int32_t frameArrayId = -1;
    // The removed frame array as the database handed it out; null when none was removed.
    Archive::ConstObjectPtr<FrameArray> removedFrameArray;
    QString name;
};
