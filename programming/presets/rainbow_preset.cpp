#include "programming/presets/rainbow_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/rainbow_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include "zelkor_core/colour_conversion.h"

#include <QPainter>

#include <algorithm>

namespace {

// The controller waveforms of the cyan, magenta and yellow components of a hue rotation.
constexpr std::uint8_t rainbowCyanWaveform = 7;

// x mod cycle, never negative.
std::int32_t rainbowWrapped(std::int64_t x, std::int32_t cycle)
{
    const std::int64_t m = x % cycle;
    return std::int32_t(m < 0 ? m + cycle : m);
}

} // namespace

bool RainbowPreset::init(State& state, const TimelineFragment& element)
{
    using namespace PresetTemplates;
    const RainbowParams* payload = element.getTimelineEl().value.recordAs<RainbowParams>();
    if (payload == nullptr)
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    // Spread mode, repeat, direction and hue direction in the record's numbered fields.
    state.spreadMode = std::uint16_t(payload->value1);
    state.spreadRepeat = payload->value4;
    const RGBData& colour = payload->colour;
    rgbToHsv(colour.red, colour.green, colour.blue, &state.hue, &state.saturation, &state.value);
    const bool reverseHue = payload->mode != 0;
    if (payload->mode == 1)
        state.hue = fullPart - state.hue;
    state.ctLevel = std::uint32_t(colour.temperature) * fullPart / 255;
    state.forward = payload->direction == 1;
    state.reversed = reverseHue != state.forward;
    return true;
}

void RainbowPreset::emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                               std::uint32_t targetId, const FixtureModelElement& target,
                               std::uint32_t precedence, std::int32_t durationMs,
                               std::int32_t fadeTime, std::int32_t delayTime,
                               TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    emitSteadyIntensityAndTemperature(lkel, target, state.value, state.ctLevel, durationMs,
                                      builder);
    if (!hasColourParts(target))
        return;
    const SpreadTiming timing =
        spreadTiming(state.spreadMode, state.cycle, phase, phaseCount, state.spreadRepeat);
    const std::int64_t offset = state.forward ? timing.offset : state.cycle - timing.offset;
    // The start hue as a share of the cycle, the product in 64 bits.
    const std::int64_t hueShare = (std::int64_t(state.hue) * state.cycle) >> 16;
    lkel.setFxTiming(state.cycle, rainbowWrapped(offset + hueShare, state.cycle),
                     std::max(timing.active, 0));
    lkel.setFxNshots(timing.oneShot ? 1 : 0);
    std::uint8_t flags = 0;
    if (state.reversed)
        flags |= ReverseFlag;
    if (colourPartsInverted(target))
        flags |= InvertFlag;
    lkel.setFxFlags(flags);
    for (const std::uint32_t part : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
        lkel.setParamIndex(std::uint8_t(part));
        lkel.setFxMode(std::uint8_t(rainbowCyanWaveform + part - FunctionCyan));
        lkel.setValue(levelFor(target, part, 0));
        lkel.setFxSize(depthFor(target, part, state.saturation >> 1));
        builder.addStart(lkel, durationMs);
    }
}

QPixmap RainbowPreset::icon(const RainbowParams& payload, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, width, height),
                     PresetTemplates::rainbowGradient(payload.colour, payload.mode == 1));
    return pixmap;
}
