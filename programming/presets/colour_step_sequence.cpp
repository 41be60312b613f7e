#include "programming/presets/colour_step_sequence.h"

#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "model/programming/chase_params.h"

namespace PresetTemplates {

PropertyDescriptors ColourStepSequence::descriptors()
{
    return {
        ColourProperty{PropertyKey(PropertyKind::Colour), ColourProperty::AllowsTemperature},
        UnsignedIntegerProperty{PropertyKey(PropertyKind::ColourCount), ColourMemory::minimumCount,
                                ColourMemory::maximumCount, false},
        TimeProperty{PropertyKey(PropertyKind::StepTime), minimumStepTime, maximumStepTime},
        PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
    };
}

void ColourStepSequence::sync(const ChaseParams& record)
{
    m_memory.sync(record.colours);
    const std::size_t n = record.colours.size();
    m_stepTime = n == 0 ? 0.0 : double(record.period.periodOrCount) / double(n);
    m_fadeFraction = m_stepTime == 0.0 ? 0.0 : double(record.fadeTime) / m_stepTime;
}

QVariant ColourStepSequence::value(const ChaseParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size() ? colourVariant(record.colours[key.index])
                                                 : QVariant();
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(record.colours.size());
    if (key == PropertyKey(PropertyKind::StepTime))
        return m_stepTime;
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    return QVariant();
}

void ColourStepSequence::setValue(ChaseParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = colourFromVariant(value))
            m_memory.setColour(record.colours, key.index, *colour);
    } else if (key == PropertyKey(PropertyKind::ColourCount)) {
        if (const auto count = unsignedFromVariant(value))
            setCount(record, *count);
    } else if (key == PropertyKey(PropertyKind::StepTime)) {
        if (const auto time = millisecondsFromVariant(value))
            setStepTime(record, double(limitedTo(*time, minimumStepTime, maximumStepTime)));
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = doubleFromVariant(value)) {
            m_fadeFraction = limitedTo(*fraction, 0.0, 1.0);
            writeFadeTime(record);
        }
    }
}

void ColourStepSequence::randomise(ChaseParams& record, RandomDraws& draws, int maxSeconds)
{
    setCount(record, std::uint32_t(draws.uniformInt(3, 10)));
    m_memory.replace(record.colours, draws.palette(int(record.colours.size())));
    setStepTime(record, double(draws.uniformInt(1, maxSeconds)) * 1000.0);
    m_fadeFraction = draws.stepFadeFraction();
    writeFadeTime(record);
}

void ColourStepSequence::setCount(ChaseParams& record, std::uint32_t count)
{
    m_memory.setCount(record.colours, count);
    record.period.periodOrCount = truncatedUnsigned(double(record.colours.size()) * m_stepTime);
}

void ColourStepSequence::setStepTime(ChaseParams& record, double stepTime)
{
    m_stepTime = stepTime;
    record.period.periodOrCount = truncatedUnsigned(double(record.colours.size()) * stepTime);
    writeFadeTime(record);
}

void ColourStepSequence::writeFadeTime(ChaseParams& record) const
{
    record.fadeTime = truncatedSigned(m_stepTime * m_fadeFraction);
}

} // namespace PresetTemplates
