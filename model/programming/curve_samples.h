// Shared helpers of the curve objects (`CrossfadePath`, `FxTable`, `DimmerCurve`): the 16.16
// interpolation over a 128-sample table and the quantisation of the default curves (the curve
// value rounded half up to four decimals, times 65536, truncated toward zero).
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>

class InStream;
class OutStream;

namespace CurveSamples {

constexpr int sampleCount = 128;
using Samples = std::array<std::int32_t, sampleCount>;

// The 16.16 value at position c (0 to 65536) of a 128-sample table; at 65536 the last sample.
inline std::int64_t interpolate(const Samples& samples, std::int64_t c)
{
    const std::int64_t t = c * (sampleCount - 1);
    const std::int64_t i = t >> 16;
    if (i >= sampleCount - 1)
        return samples[sampleCount - 1];
    if (i < 0)
        return samples[0];
    const std::int64_t f = t & 0xFFFF;
    const std::int64_t low = samples[std::size_t(i)];
    const std::int64_t high = samples[std::size_t(i + 1)];
    return low + ((f * (high - low) + 0x8000) >> 16);
}

// The quantised sample of a curve value.
inline std::int32_t quantise(double value)
{
    // Rounded half up (toward +infinity) to a whole number of 1/10000, then scaled in integers
    // so that the truncation is exact.
    const auto tenThousandths = static_cast<std::int64_t>(std::floor(value * 10000.0 + 0.5));
    return std::int32_t(tenThousandths * 65536 / 10000);
}

// A table from a curve over x = i / 127.
template <class Curve> Samples sampled(Curve curve)
{
    Samples samples{};
    for (int i = 0; i < sampleCount; ++i)
        samples[std::size_t(i)] = quantise(curve(i));
    return samples;
}

// The name and the samples in their stream form (no tags).
void writeSamples(OutStream& out, const QString& name, const Samples& samples);
void readSamples(InStream& in, QString& name, Samples& samples);

// Adds the default object of every id below count that the database's array lacks (an object of
// any content under the id is left alone), in ascending id order.
template <class T, class Make> void addMissing(int count, int dbId, Make make)
{
    const Archive::ArrayId arrayId = getArrayIdForType<T>();
    for (int i = 0; i < count; ++i) {
        Archive::ObjectId id = Archive::ObjectId(i);
        if (Archive::findCurrentObject(arrayId, id, dbId))
            continue;
        Archive::addObject(arrayId, id, Archive::ObjectPtr<T>::create(make(i)), dbId);
    }
}

} // namespace CurveSamples
