#include "programming/presets/burst_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"
#include "programming/presets/waveform_effects.h"

#include "model/programming/burst_params.h"
#include "model/programming/contour_parameters.h"
#include "model/programming/timeline_fragment.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

namespace {

constexpr std::uint16_t burstSquareShape = 3;
constexpr std::uint16_t burstRampUpShape = 5;

} // namespace

bool BurstPreset::init(State& state, const TimelineFragment& element, std::uint32_t targetPositions)
{
    using namespace PresetTemplates;
    const BurstParams* payload = element.getTimelineEl().value.recordAs<BurstParams>();
    if (payload == nullptr || (payload->topColour.level == 0 && payload->baseColour.level == 0))
        return false;
    state = State();
    state.layer = elementLayer(element.getTimelineEl());
    const std::uint32_t items = payload->repeat > 1 ? payload->repeat : targetPositions;
    state.pulseWidth = payload->pulseWidth;
    state.widthUnit = payload->pulseWidthAbsolute == 1 ? items : 100;
    state.speed = std::max(payload->pulseSpeed / 100.0, 1.0);
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    // The square wave is on for half its length: its pulse is counted twice as long.
    state.active = burstActiveLength(state.cycle, state.pulseWidth, state.widthUnit, state.speed,
                                     payload->shape == burstSquareShape);
    state.phaseOffset = phaseShiftOffset(state.cycle, payload->phaseShift);
    const ShapeWaveform wave = shapeWaveform(payload->shape);
    if (!wave.valid || payload->shape == burstRampUpShape) {
        reportInvalidEffectShape(__LINE__, ZelkorDetail::sourcePath(__FILE__));
        return false;
    }
    state.waveform = wave.waveform;
    state.reverse = wave.reverse;
    state.backwards = payload->mode == 1;
    state.parts = twoColourParts(payload->topColour, payload->baseColour);
    return true;
}

void BurstPreset::emitTarget(const State& state, std::uint32_t ordinal, std::uint32_t count,
                             std::uint32_t targetId, const FixtureModelElement& target,
                             std::uint32_t precedence, std::int32_t durationMs,
                             std::int32_t fadeTime, std::int32_t delayTime,
                             TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const std::uint32_t position = state.backwards ? count - 1 - ordinal : ordinal;
    // How far, in targets, the pulse runs per cycle.
    const double travel =
        (state.speed * state.widthUnit + state.pulseWidth) * count / double(state.widthUnit);
    const std::int64_t t =
        truncatedCycleTime(double(position * std::uint32_t(state.cycle)) / travel);
    const WaveTiming timing{state.waveform, waveFlags(state.reverse, false), state.cycle,
                            state.cycle - wrappedCycleTime(t, state.phaseOffset, state.cycle),
                            state.active};
    emitTwoColourWave(state.parts, timing, targetId, precedence, state.layer, fadeTime, delayTime,
                      target, durationMs, builder);
}

QPixmap BurstPreset::icon(const BurstParams& payload, int width, int height)
{
    return PresetTemplates::twoColourIcon(payload.baseColour, payload.topColour,
                                          PresetTemplates::topToBottomIconContour(), payload.shape,
                                          width, height);
}
