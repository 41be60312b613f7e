#include "programming/presets/crossfade_preset.h"

#include "programming/presets/effect_helpers.h"

#include "model/programming/crossfade_params.h"
#include "model/programming/timeline_fragment.h"

#include <algorithm>

namespace {

// The controller's ramp waveform.
constexpr std::uint8_t crossfadeRampWaveform = 15;

} // namespace

bool CrossfadePreset::init(State& state, const TimelineFragment& element)
{
    const CrossfadeParams* payload = element.getTimelineEl().value.recordAs<CrossfadeParams>();
    if (payload == nullptr || (payload->startColour.level == 0 && payload->endColour.level == 0))
        return false;
    state.layer = PresetTemplates::elementLayer(element.getTimelineEl());
    state.parts = PresetTemplates::twoColourParts(payload->endColour, payload->startColour);
    return true;
}

void CrossfadePreset::emitTarget(const State& state, std::uint32_t, std::uint32_t,
                                 std::uint32_t targetId, const FixtureModelElement& target,
                                 std::uint32_t precedence, std::int32_t durationMs,
                                 std::int32_t fadeTime, std::int32_t delayTime,
                                 TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setFxMode(crossfadeRampWaveform);
    // One ramp over the whole element.
    const std::int32_t length = std::max(durationMs, 0) / 10;
    lkel.setFxTiming(length, 0, length);
    lkel.setFxNshots(1);
    emitTwoColourParts(lkel, state.parts, target, durationMs, builder, CrossfadeColourFlag);
}
