#include "programming/presets/colour_on_colour_2d_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"
#include "programming/presets/waveform_effects.h"

#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_2d_params.h"

#include "zelkor_core/assertions.h"

bool ColourOnColour2dPreset::init(State& state, const TimelineFragment& element,
                                  std::uint32_t matrixWidth, std::uint32_t matrixHeight)
{
    using namespace PresetTemplates;
    const Wave2DParams* payload = element.getTimelineEl().value.recordAs<Wave2DParams>();
    if (payload == nullptr ||
        (payload->topColour.level == 0 && payload->backgroundColour.level == 0))
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    state.active = std::int32_t(std::int64_t(state.cycle) * payload->pulseWidth / 100);
    state.phaseOffset = phaseShiftOffset(state.cycle, payload->phaseShift);
    state.backwards = payload->direction == 1;
    state.invertPulse = payload->invertPulse == 1;
    const ShapeWaveform wave = shapeWaveform(payload->shape);
    if (!wave.valid) {
        reportInvalidEffectShape(__LINE__, ZelkorDetail::sourcePath(__FILE__));
        return false;
    }
    state.waveform = wave.waveform;
    state.reverse = wave.reverse;
    state.parts = twoColourParts(payload->topColour, payload->backgroundColour);
    state.geometry.prepare(payload->contour, matrixWidth, matrixHeight);
    return true;
}

void ColourOnColour2dPreset::emitTarget(State& state, std::uint32_t x, std::uint32_t y,
                                        std::uint32_t targetId, const FixtureModelElement& target,
                                        std::uint32_t precedence, std::int32_t durationMs,
                                        std::int32_t fadeTime, std::int32_t delayTime,
                                        TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const double p = state.geometry.valueAt(x, y);
    const std::int32_t u =
        wrappedCycleTime(truncatedCycleTime(p * state.cycle), state.phaseOffset, state.cycle);
    const WaveTiming timing{state.waveform, waveFlags(state.reverse, state.invertPulse),
                            state.cycle, state.backwards ? u : state.cycle - u, state.active};
    emitTwoColourWave(state.parts, timing, targetId, precedence, state.layer, fadeTime, delayTime,
                      target, durationMs, builder);
}

QPixmap ColourOnColour2dPreset::icon(const Wave2DParams& payload, int width, int height)
{
    return PresetTemplates::twoColourIcon(payload.backgroundColour, payload.topColour,
                                          payload.contour, payload.shape, width, height);
}
