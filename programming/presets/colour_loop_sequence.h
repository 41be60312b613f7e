// The colour list of a 2D chase that moves three to ten colours over its contour in one loop
// time, with the fade shown as a fraction of one step (loop / n): the rows Colour, ColourCount,
// LoopTime and FadeFraction of the templates over a 2D Chase record, their cached fraction, the
// colour memory, and their common random choices.
#pragma once

#include "programming/presets/colour_memory.h"
#include "programming/presets/property_descriptor.h"
#include "programming/presets/property_key.h"

#include <QVariant>

class Chase2DParams;

namespace PresetTemplates {

class RandomDraws;

class ColourLoopSequence
{
public:
    static constexpr std::int64_t maximumLoopTime = 3600000;

    // The loop time is limited to minimumLoopTime..3600000.
    explicit ColourLoopSequence(std::int64_t minimumLoopTime) : m_minimumLoopTime(minimumLoopTime)
    {
    }

    // Colour (with temperature), ColourCount 3..10, LoopTime from the minimum, FadeFraction, in
    // that order.
    static PropertyDescriptors descriptors(std::int64_t minimumLoopTime);

    // The memory from the list and the fraction as fade / (loop / n).
    void sync(const Chase2DParams& record);
    // Invalid for any other key, and for a colour at or beyond the count.
    QVariant value(const Chase2DParams& record, PropertyKey key) const;
    // Ignores any other key.
    void setValue(Chase2DParams& record, PropertyKey key, const QVariant& value);
    // A count of 3..10, a palette of that many, a loop of 1..maxSeconds seconds and a weighted
    // fade fraction, in that order.
    void randomise(Chase2DParams& record, RandomDraws& draws, int maxSeconds);

    double fadeFraction() const { return m_fadeFraction; }

private:
    // trunc(fraction x (loop / n)), the division in double arithmetic.
    void writeFadeTime(Chase2DParams& record) const;

    std::int64_t m_minimumLoopTime;
    ColourMemory m_memory;
    double m_fadeFraction = 0;
};

} // namespace PresetTemplates
