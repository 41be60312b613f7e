// The field rules the preset parameter records share: mixed markers set where two merged records
// differ and skipped when a merged record is applied, colours merged and applied channel by
// channel, the period pair folded as one unit, fields read in a stored width other than their own,
// and the glue between a typed record and `PresetParameterRecord`.
#pragma once

#include "model/programming/colour_gradient.h"
#include "model/programming/preset_parameter_record.h"

#include "archive/rgb_data_stream.h"
#include "zelkor_core/rgb_data.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace PresetFields {

constexpr std::uint16_t mixed16 = 0xFFFF;
constexpr std::uint32_t mixed32 = 0xFFFFFFFFu;
constexpr std::int32_t mixedTime = 0x7FFFFFFF;
constexpr std::uint8_t mixedFlag = 2;
constexpr std::uint8_t mixedMode = 3;
constexpr std::uint16_t mixedShape = 7;
constexpr float mixedFloatMax = std::numeric_limits<float>::max();
constexpr float mixedFloatInfinity = std::numeric_limits<float>::infinity();

// A field that differs takes the marker.
template <class T> void mergeField(T& field, const T& other, T marker)
{
    if (!(field == other))
        field = marker;
}

// A field that is not the marker is copied (a NaN is copied too, it never equals the target).
template <class T> void applyField(T& field, const T& merged, T marker)
{
    if (!(merged == marker) && !(merged == field))
        field = merged;
}

// Each of the five channels whose byte differs loses its mask bit.
void mergeColour(RGBData& colour, const RGBData& other);
// The channels set in merged are copied and marked set.
void applyColour(RGBData& colour, const RGBData& merged);
// Pairwise per channel when both lists have the same length, otherwise the list empties.
void mergeColourList(std::vector<RGBData>& colours, const std::vector<RGBData>& other);

// A gradient merged with another always empties; a merged gradient with points is applied whole.
inline void mergeGradient(ColourGradient& gradient, const ColourGradient&)
{
    gradient.clear();
}
inline void applyGradient(ColourGradient& gradient, const ColourGradient& merged)
{
    if (merged.hasPoints())
        gradient = merged;
}

// The period setting: a period in milliseconds when periodMode, else a number of repeats.
struct Period
{
    bool periodMode = false;
    std::uint32_t periodOrCount = 0;

    bool operator==(const Period& other) const
    {
        return periodMode == other.periodMode && periodOrCount == other.periodOrCount;
    }
    void mergeMixed(const Period& other)
    {
        if (!(*this == other))
            periodOrCount = mixed32;
    }
    void applyDefined(const Period& merged)
    {
        if (merged.periodOrCount != mixed32)
            *this = merged;
    }
    void read(InStream& in) { in >> periodMode >> periodOrCount; }
    void write(OutStream& out) const { out << periodMode << quint32(periodOrCount); }
};

// Reads a field stored as S into a field of type T.
template <class S, class T> void readAs(InStream& in, T& field)
{
    S stored{};
    in >> stored;
    field = T(stored);
}

// The colour of a record read in place, or for archives up to version 350 the colour at index
// of the element's legacy colour list.
void readColour(InStream& in, RGBData& colour, std::size_t legacyIndex);
// A colour list read in place, or for archives up to version 350 the element's whole list.
void readColourList(InStream& in, std::vector<RGBData>& colours);
void writeColourList(OutStream& out, const std::vector<RGBData>& colours);
// The Chase period of archives before version 58 and of version 62: in the bounce mode (2) a
// period counted per pass becomes the period of the whole cycle.
void convertOldChasePeriod(InStream& in, Period& period, std::uint8_t mode, std::size_t colours);

// The rules above as members, so that the record classes name them unqualified in their own
// member functions without a using-directive that would reach into other files of a unity batch.
struct FieldRules
{
    static constexpr std::uint16_t mixed16 = PresetFields::mixed16;
    static constexpr std::uint32_t mixed32 = PresetFields::mixed32;
    static constexpr std::int32_t mixedTime = PresetFields::mixedTime;
    static constexpr std::uint8_t mixedFlag = PresetFields::mixedFlag;
    static constexpr std::uint8_t mixedMode = PresetFields::mixedMode;
    static constexpr std::uint16_t mixedShape = PresetFields::mixedShape;
    static constexpr float mixedFloatMax = PresetFields::mixedFloatMax;
    static constexpr float mixedFloatInfinity = PresetFields::mixedFloatInfinity;

    template <class F> static void mergeField(F& field, const F& other, F marker)
    {
        PresetFields::mergeField(field, other, marker);
    }
    template <class F> static void applyField(F& field, const F& merged, F marker)
    {
        PresetFields::applyField(field, merged, marker);
    }
    static void mergeColour(RGBData& c, const RGBData& o) { PresetFields::mergeColour(c, o); }
    static void applyColour(RGBData& c, const RGBData& m) { PresetFields::applyColour(c, m); }
    static void mergeColourList(std::vector<RGBData>& c, const std::vector<RGBData>& o)
    {
        PresetFields::mergeColourList(c, o);
    }
    static void mergeGradient(ColourGradient& g, const ColourGradient& o)
    {
        PresetFields::mergeGradient(g, o);
    }
    static void applyGradient(ColourGradient& g, const ColourGradient& m)
    {
        PresetFields::applyGradient(g, m);
    }
    static void readColour(InStream& in, RGBData& c, std::size_t index)
    {
        PresetFields::readColour(in, c, index);
    }
    static void readColourList(InStream& in, std::vector<RGBData>& c)
    {
        PresetFields::readColourList(in, c);
    }
    static void writeColourList(OutStream& out, const std::vector<RGBData>& c)
    {
        PresetFields::writeColourList(out, c);
    }
    static void convertOldChasePeriod(InStream& in, Period& period, std::uint8_t mode,
                                      std::size_t colours)
    {
        PresetFields::convertOldChasePeriod(in, period, mode, colours);
    }
};

// Implements the record interface for a record class T with typed operations.
template <class T> class Record : public PresetParameterRecord, protected FieldRules
{
public:
    std::unique_ptr<PresetParameterRecord> clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    bool equals(const PresetParameterRecord& other) const override
    {
        return static_cast<const T&>(*this) == static_cast<const T&>(other);
    }
    void mergeMixed(const PresetParameterRecord& other) override
    {
        static_cast<T&>(*this).merge(static_cast<const T&>(other));
    }
    void applyDefined(const PresetParameterRecord& merged) override
    {
        static_cast<T&>(*this).apply(static_cast<const T&>(merged));
    }

protected:
    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
};

} // namespace PresetFields
