#include "programming/presets/burst_2d_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"
#include "programming/presets/waveform_effects.h"

#include "model/programming/burst_2d_params.h"
#include "model/programming/timeline_fragment.h"

#include "zelkor_core/assertions.h"

#include <algorithm>

namespace {

constexpr std::uint16_t burst2dCosineShape = 2;
constexpr std::uint16_t burst2dSquareShape = 3;
constexpr std::uint16_t burst2dRampUpShape = 5;

// A radial burst takes its radius from the grid's diagonal, so that the pulse reaches the
// corners.
ContourParameters burst2dContour(const ContourParameters& stored)
{
    ContourParameters contour = stored;
    if (contour.type == TimelineBuilder::ContourGeometry::Radial)
        contour.setRadiusFlag(1);
    return contour;
}

} // namespace

bool Burst2dPreset::init(State& state, const TimelineFragment& element, std::uint32_t matrixWidth,
                         std::uint32_t matrixHeight)
{
    using namespace PresetTemplates;
    const Burst2DParams* payload = element.getTimelineEl().value.recordAs<Burst2DParams>();
    if (payload == nullptr ||
        (payload->topColour.level == 0 && payload->backgroundColour.level == 0))
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.geometry.prepare(burst2dContour(payload->contour), matrixWidth, matrixHeight);
    state.pulseWidth = payload->pulseWidth;
    state.widthUnit = payload->pulseWidthAbsolute == 1 ? state.geometry.span() : 100.0;
    state.speed = std::max(payload->pulseSpeed / 100.0, 1.0);
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    // The square wave is on for half its length: its pulse is counted twice as long.
    state.active = burstActiveLength(state.cycle, state.pulseWidth, state.widthUnit, state.speed,
                                     payload->shape == burst2dSquareShape);
    state.phaseOffset = phaseShiftOffset(state.cycle, payload->phaseShift);
    const ShapeWaveform wave = shapeWaveform(payload->shape);
    if (!wave.valid || payload->shape == burst2dCosineShape ||
        payload->shape == burst2dRampUpShape) {
        reportInvalidEffectShape(__LINE__, ZelkorDetail::sourcePath(__FILE__));
        return false;
    }
    state.waveform = wave.waveform;
    state.reverse = wave.reverse;
    state.backwards = payload->direction == 1;
    state.parts = twoColourParts(payload->topColour, payload->backgroundColour);
    return true;
}

void Burst2dPreset::emitTarget(State& state, std::uint32_t x, std::uint32_t y,
                               std::uint32_t targetId, const FixtureModelElement& target,
                               std::uint32_t precedence, std::int32_t durationMs,
                               std::int32_t fadeTime, std::int32_t delayTime,
                               TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const double p = state.geometry.valueAt(x, y);
    const double position = state.backwards ? 1.0 - p : p;
    // How far, in matrix lengths, the pulse runs per cycle.
    const double travel = (state.speed * state.widthUnit + state.pulseWidth) / state.widthUnit;
    const std::int64_t t = truncatedCycleTime(state.cycle * (position / travel));
    const WaveTiming timing{state.waveform, waveFlags(state.reverse, false), state.cycle,
                            state.cycle - wrappedCycleTime(t, state.phaseOffset, state.cycle),
                            state.active};
    emitTwoColourWave(state.parts, timing, targetId, precedence, state.layer, fadeTime, delayTime,
                      target, durationMs, builder);
}

QPixmap Burst2dPreset::icon(const Burst2DParams& payload, int width, int height)
{
    return PresetTemplates::twoColourIcon(payload.backgroundColour, payload.topColour,
                                          burst2dContour(payload.contour), payload.shape, width,
                                          height);
}
