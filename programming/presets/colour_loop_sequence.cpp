#include "programming/presets/colour_loop_sequence.h"

#include "programming/presets/property_values.h"
#include "programming/presets/random_draws.h"

#include "model/programming/chase_2d_params.h"

namespace PresetTemplates {

PropertyDescriptors ColourLoopSequence::descriptors(std::int64_t minimumLoopTime)
{
    return {
        ColourProperty{PropertyKey(PropertyKind::Colour), ColourProperty::AllowsTemperature},
        UnsignedIntegerProperty{PropertyKey(PropertyKind::ColourCount), ColourMemory::minimumCount,
                                ColourMemory::maximumCount, false},
        TimeProperty{PropertyKey(PropertyKind::LoopTime), minimumLoopTime, maximumLoopTime},
        PercentProperty{PropertyKey(PropertyKind::FadeFraction), 0, 1, 0.1, 2},
    };
}

void ColourLoopSequence::sync(const Chase2DParams& record)
{
    m_memory.sync(record.colours);
    m_fadeFraction =
        fadeFractionOf(record.fadeTime, record.period.periodOrCount, record.colours.size());
}

QVariant ColourLoopSequence::value(const Chase2DParams& record, PropertyKey key) const
{
    if (key.is(PropertyKind::Colour))
        return key.index < record.colours.size() ? colourVariant(record.colours[key.index])
                                                 : QVariant();
    if (key == PropertyKey(PropertyKind::ColourCount))
        return uint(record.colours.size());
    if (key == PropertyKey(PropertyKind::LoopTime))
        return uint(record.period.periodOrCount);
    if (key == PropertyKey(PropertyKind::FadeFraction))
        return m_fadeFraction;
    return QVariant();
}

void ColourLoopSequence::setValue(Chase2DParams& record, PropertyKey key, const QVariant& value)
{
    if (key.is(PropertyKind::Colour)) {
        if (const auto colour = colourFromVariant(value))
            m_memory.setColour(record.colours, key.index, *colour);
    } else if (key == PropertyKey(PropertyKind::ColourCount)) {
        if (const auto count = unsignedFromVariant(value)) {
            m_memory.setCount(record.colours, *count);
            writeFadeTime(record);
        }
    } else if (key == PropertyKey(PropertyKind::LoopTime)) {
        if (const auto time = millisecondsFromVariant(value)) {
            record.period.periodOrCount =
                std::uint32_t(limitedTo(*time, m_minimumLoopTime, maximumLoopTime));
            writeFadeTime(record);
        }
    } else if (key == PropertyKey(PropertyKind::FadeFraction)) {
        if (const auto fraction = doubleFromVariant(value)) {
            m_fadeFraction = limitedTo(*fraction, 0.0, 1.0);
            writeFadeTime(record);
        }
    }
}

void ColourLoopSequence::randomise(Chase2DParams& record, RandomDraws& draws, int maxSeconds)
{
    m_memory.setCount(record.colours, std::uint32_t(draws.uniformInt(3, 10)));
    writeFadeTime(record);
    m_memory.replace(record.colours, draws.palette(int(record.colours.size())));
    record.period.periodOrCount = std::uint32_t(draws.uniformInt(1, maxSeconds)) * 1000u;
    writeFadeTime(record);
    m_fadeFraction = draws.stepFadeFraction();
    writeFadeTime(record);
}

void ColourLoopSequence::writeFadeTime(Chase2DParams& record) const
{
    const std::size_t n = record.colours.size();
    const double step = n == 0 ? 0.0 : double(record.period.periodOrCount) / double(n);
    record.fadeTime = truncatedSigned(m_fadeFraction * step);
}

} // namespace PresetTemplates
