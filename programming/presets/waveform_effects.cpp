#include "programming/presets/waveform_effects.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"

#include "model/programming/look_sequence.h"
#include "model/well_known_function.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace PresetTemplates {

ShapeWaveform shapeWaveform(std::uint16_t shape)
{
    switch (shape) {
    case 1: // Sine
    case 2: // Cosine
        return {true, 14, false};
    case 3: // Square
        return {true, 1, false};
    case 4: // Triangle
        return {true, 13, false};
    case 5: // Ramp Up
        return {true, 15, false};
    case 6: // Ramp Down
        return {true, 15, true};
    default:
        return {};
    }
}

std::int32_t phaseShiftOffset(std::int32_t cycle, std::uint32_t phaseShift)
{
    return std::int32_t(std::int64_t(cycle) - std::int64_t(cycle) * phaseShift / 360);
}

std::int32_t wrappedCycleTime(std::int64_t time, std::int32_t phaseOffset, std::int32_t cycle)
{
    const std::uint32_t sum = std::uint32_t(time) + std::uint32_t(phaseOffset);
    return std::int32_t(sum % std::uint32_t(cycle < 1 ? 1 : cycle));
}

std::int64_t truncatedCycleTime(double value)
{
    if (!(std::fabs(value) < 9.0e18))
        return 0;
    return std::int64_t(value);
}

std::int32_t burstActiveLength(std::int32_t cycle, std::uint32_t pulseWidth, double widthUnit,
                               double speed, bool square)
{
    const std::uint32_t stretched = std::uint32_t(cycle) * pulseWidth * (square ? 2u : 1u);
    const double travel = widthUnit * speed + pulseWidth;
    const std::int64_t active = travel > 0.0 ? truncatedCycleTime(stretched / travel) : 0;
    return std::int32_t(std::clamp<std::int64_t>(active, 1, 0x7FFFFFFF));
}

std::uint8_t waveFlags(bool reverse, bool invertPulse)
{
    return std::uint8_t((reverse ? ReverseFlag : 0) | (invertPulse ? InvertPulseFlag : 0));
}

void emitTwoColourWave(const TwoColourParts& parts, const WaveTiming& timing,
                       std::uint32_t targetId, std::uint32_t precedence, std::int32_t layer,
                       std::int32_t fadeTime, std::int32_t delayTime,
                       const FixtureModelElement& target, std::int32_t durationMs,
                       TimelineBuilder::AbstractLookBuilder& builder)
{
    Lkel lkel = startLkel(targetId, precedence, layer, fadeTime, delayTime);
    if (parts[0].delta == PartSpan::steady)
        lkel.setType(LKEL_TRANSPARENCY);
    lkel.setFxMode(std::uint8_t(timing.waveform));
    lkel.setFxFlags(timing.flags);
    lkel.setFxTiming(timing.cycle, timing.offset, timing.active);
    emitTwoColourParts(lkel, parts, target, durationMs, builder);
}

ChaseSteps addChaseSteps(const std::vector<RGBData>& steps, std::uint8_t stepOrder,
                         std::int32_t cycle, std::int32_t fadeTimeMs,
                         TimelineBuilder::AbstractLookBuilder& builder)
{
    const std::int64_t n = std::int64_t(steps.size());
    const std::int64_t positions = (stepOrder == 2 && n > 1) ? 2 * n - 2 : n;
    std::int64_t count = positions;
    std::int64_t stepLength = 1;
    std::int64_t hold = 1;
    if (positions > cycle) {
        count = 1;
    } else if (positions > 0) {
        stepLength = cycle / positions;
        hold = stepLength - fadeTimeMs / 10;
    }
    ChaseSteps chase;
    // A fade longer than its step (or a negative one) cannot leave the hold outside the step.
    chase.active = std::int32_t(std::clamp<std::int64_t>(hold * 4095 / stepLength, 0, 4095));
    LookSequence sequence;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t step = (stepOrder != 2 || i < n) ? i : 2 * n - 2 - i;
        const PartValues parts = colourParts(steps[std::size_t(step)]);
        for (std::uint32_t part = FunctionIntensity; part <= FunctionColourTemperature; ++part)
            sequence.append(part, parts[part]);
    }
    sequence.closeLoops();
    chase.sequence = builder.addSequence(std::move(sequence));
    return chase;
}

void emitSequenceParts(Lkel& lkel, const FixtureModelElement& target, std::int32_t durationMs,
                       TimelineBuilder::AbstractLookBuilder& builder)
{
    lkel.setParamIndex(FunctionIntensity);
    builder.addStart(lkel, durationMs);
    if (hasColourParts(target)) {
        for (std::uint32_t part : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
            lkel.setParamIndex(std::uint8_t(part));
            builder.addStart(lkel, durationMs);
        }
    }
    if (hasColourTemperature(target)) {
        lkel.setParamIndex(FunctionColourTemperature);
        builder.addStart(lkel, durationMs);
    }
}

} // namespace PresetTemplates
