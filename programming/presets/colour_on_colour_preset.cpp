#include "programming/presets/colour_on_colour_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"
#include "programming/presets/waveform_effects.h"

#include "model/programming/contour_parameters.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/wave_params.h"

#include "zelkor_core/assertions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t waveRampWaveform = 15;
// The icon always draws the sine's rise and fall.
constexpr std::uint16_t waveIconShape = 1;

// The nearest integer, halves away from zero; 0 for what is not a finite time.
std::int64_t waveRounded(double value)
{
    return PresetTemplates::truncatedCycleTime(std::round(value));
}

} // namespace

bool ColourOnColourPreset::init(State& state, const TimelineFragment& element)
{
    using namespace PresetTemplates;
    const WaveParams* payload = element.getTimelineEl().value.recordAs<WaveParams>();
    // The record keeps the top colour as colour 1 and the background as colour 0.
    if (payload == nullptr || (payload->colour1.level == 0 && payload->colour0.level == 0))
        return false;
    state = State();
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    // The density is the pulse width in percent of the cycle.
    state.active = std::int32_t(std::int64_t(state.cycle) * payload->density / 100);
    // The phase shift in degrees.
    state.phaseOffset = phaseShiftOffset(state.cycle, payload->value3);
    state.backwards = payload->direction == 1;
    state.invertPulse = payload->flag == 1;
    const ShapeWaveform wave = shapeWaveform(payload->shape);
    if (!wave.valid) {
        reportInvalidEffectShape(__LINE__, ZelkorDetail::sourcePath(__FILE__));
        return false;
    }
    state.waveform = wave.waveform;
    state.reverse = wave.reverse;
    state.parts = twoColourParts(payload->colour1, payload->colour0);
    // The spread, then the buddy count: grouped targets (buddy set) are spread by the loops.
    state.unison = payload->value2 == 0;
    state.repeats = payload->value1 != 0 ? 1.0 : double(payload->repeatCount);
    return true;
}

void ColourOnColourPreset::emitTarget(const State& state, std::uint32_t phase,
                                      std::uint32_t phaseCount, std::uint32_t targetId,
                                      const FixtureModelElement& target, std::uint32_t precedence,
                                      std::int32_t durationMs, std::int32_t fadeTime,
                                      std::int32_t delayTime,
                                      TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    std::int64_t m = 0;
    if (!state.unison) {
        // Phases per repeat of the spread.
        const double perRepeat = phaseCount / state.repeats;
        m = waveRounded(state.cycle * std::fmod(double(phase), perRepeat) / perRepeat);
    }
    // The symmetric shapes put their peak on the target's phase; the ramps start there.
    if (state.waveform != waveRampWaveform)
        m += state.cycle - state.active / 2;
    std::int32_t t = wrappedCycleTime(m, state.phaseOffset, state.cycle);
    if (!state.unison && !state.backwards)
        t = state.cycle - t;
    const WaveTiming timing{state.waveform, waveFlags(state.reverse, state.invertPulse),
                            state.cycle, t, state.active};
    emitTwoColourWave(state.parts, timing, targetId, precedence, state.layer, fadeTime, delayTime,
                      target, durationMs, builder);
}

QPixmap ColourOnColourPreset::icon(const WaveParams& payload, int width, int height)
{
    return PresetTemplates::twoColourIcon(payload.colour0, payload.colour1,
                                          PresetTemplates::topToBottomIconContour(), waveIconShape,
                                          width, height);
}
