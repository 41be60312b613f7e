#include "programming/presets/gradient_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"

#include "model/fixture_model_element.h"
#include "model/programming/gradient_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include <algorithm>
#include <cmath>

bool GradientPreset::init(State& state, const TimelineFragment& element)
{
    const GradientParams* payload = element.getTimelineEl().value.recordAs<GradientParams>();
    if (payload == nullptr)
        return false;
    state.layer = PresetTemplates::elementLayer(element.getTimelineEl());
    state.gradient = payload->gradient;
    return true;
}

void GradientPreset::emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                                std::uint32_t targetId, const FixtureModelElement& target,
                                std::uint32_t precedence, std::int32_t durationMs,
                                std::int32_t fadeTime, std::int32_t delayTime,
                                TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    std::uint16_t position = 0;
    if (phaseCount > 1) {
        const double fraction = std::min(double(phase) / double(phaseCount - 1), 1.0);
        position = std::uint16_t(std::trunc(fraction * 65535.0));
    }
    std::uint32_t level = 0;
    const RGBData colour = state.gradient.colourAt(position, true, &level);
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    const auto addSteady = [&](std::uint32_t part, std::uint32_t value) {
        lkel.setParamIndex(std::uint8_t(part));
        lkel.setValue(levelFor(target, part, value));
        builder.addStart(lkel, durationMs);
    };
    addSteady(FunctionIntensity, level);
    if (hasColourParts(target)) {
        addSteady(FunctionCyan, (255u - colour.red) * fullPart / 255);
        addSteady(FunctionMagenta, (255u - colour.green) * fullPart / 255);
        addSteady(FunctionYellow, (255u - colour.blue) * fullPart / 255);
    }
    if (hasColourTemperature(target))
        addSteady(FunctionColourTemperature, std::uint32_t(colour.temperature) * fullPart / 255);
}
