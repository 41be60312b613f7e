// One preset instance: an element of a timeline or a preset element of a look. It names the
// targets it plays on (fixtures, groups, spaces, pixel matrices, controllers), the crossfade path
// and skew settings its look elements get, a sixth number the timeline operations keep, and the
// preset itself (`PresetParameterValue`). For the 2D types skewType is the 2D skew type and
// skewDirection holds two 16-bit halves (the wipe angle low, a second wipe value high).
//
// Stored inside block 193: the target set, the six numbers as uint32, then the value's type,
// template id and payload; older archive versions are read by their own layouts.
#pragma once

#include "model/fix_or_group_key.h"
#include "model/programming/preset_parameter_value.h"

#include <QByteArray>

#include <cstdint>
#include <set>

class InStream;
class OutStream;

class TimelineEl
{
public:
    static constexpr int staticTypeCode() { return 193; }
    // The mixed marker of the six numbers.
    static constexpr std::int32_t mixed = -1;

    TimelineEl() = default;
    // The stream form in the newest layout, from a memory buffer without a file header.
    explicit TimelineEl(const QByteArray& bytes);
    QByteArray toByteArray() const;

    void setType(std::int32_t type) { value.setType(type); }
    std::int32_t type() const { return value.type(); }

    bool usesFrameArray() const;
    // The pixel matrix of the one target: a pixel matrix key, a space group or a space; -1 for
    // any other target, a missing group or space, or not exactly one target.
    std::int32_t getPixelMatrixId() const;
    // (object id << 32) | typed array of what the element's frame array is made from: the pixel
    // matrix (array 8) or the recording (array 55); all ones when none.
    std::uint64_t getUsedObject() const;
    std::int32_t getDmxRecordingId() const;
    bool frameArrayDiffers(const TimelineEl& other) const;

    // Turns this element into the common part of both; differing fields take their marker.
    void mergeMixed(const TimelineEl& other);
    // Copies every field of a merged element that does not hold its marker.
    void applyDefined(const TimelineEl& partial);

    bool operator==(const TimelineEl& other) const;
    bool operator!=(const TimelineEl& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

    // The targets, ordered by the key's 64-bit value.
    std::set<FixOrGroupKey> linkedRows;
    std::int32_t xfadePath = 0;
    std::int32_t skewType = 0;
    std::int32_t skewDirection = 0;
    std::int32_t skewSteps = 1;
    std::int32_t skewGroupSize = 1;
    std::int32_t sixthValue = -1;
    PresetParameterValue value;

private:
    // The kind byte of the first target; none when there are no targets.
    bool firstTargetKindIs(std::initializer_list<std::uint8_t> kinds) const;
    bool pixelMatrixFrameArray() const;
    void readTargets(InStream& in);
};
