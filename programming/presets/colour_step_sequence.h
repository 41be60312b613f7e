// The colour list of a chase that steps through three to ten colours with a step time and a fade
// shown as a fraction of one step: the rows Colour, ColourCount, StepTime and FadeFraction of
// the templates over a Chase record, their cached step time and fraction, the colour memory,
// and their common random choices. The record stores the whole cycle and the fade in
// milliseconds.
#pragma once

#include "programming/presets/colour_memory.h"
#include "programming/presets/property_descriptor.h"
#include "programming/presets/property_key.h"

#include <QVariant>

class ChaseParams;

namespace PresetTemplates {

class RandomDraws;

class ColourStepSequence
{
public:
    static constexpr std::int64_t minimumStepTime = 100;
    static constexpr std::int64_t maximumStepTime = 3600000;

    // Colour (with temperature), ColourCount 3..10, StepTime, FadeFraction, in that order.
    static PropertyDescriptors descriptors();

    // The memory from the list, the step time as cycle / n and the fraction as fade / step.
    void sync(const ChaseParams& record);
    // Invalid for any other key, and for a colour at or beyond the count.
    QVariant value(const ChaseParams& record, PropertyKey key) const;
    // Ignores any other key.
    void setValue(ChaseParams& record, PropertyKey key, const QVariant& value);
    // A count of 3..10, a palette of that many, a step of 1..maxSeconds seconds and a weighted
    // fade fraction, in that order.
    void randomise(ChaseParams& record, RandomDraws& draws, int maxSeconds);

    double stepTime() const { return m_stepTime; }
    double fadeFraction() const { return m_fadeFraction; }

private:
    void setCount(ChaseParams& record, std::uint32_t count);
    void setStepTime(ChaseParams& record, double stepTime);
    void writeFadeTime(ChaseParams& record) const;

    ColourMemory m_memory;
    double m_stepTime = 0;
    double m_fadeFraction = 0;
};

} // namespace PresetTemplates
