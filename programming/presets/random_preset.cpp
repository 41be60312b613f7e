#include "programming/presets/random_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/look_sequence.h"
#include "model/programming/random_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include "zelkor_core/colour_conversion.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr std::int64_t randomFullHold = 4095;

// The colours the element plays: the first `colourCount`, at most the whole list.
std::size_t randomColoursUsed(const RandomParams& payload)
{
    return std::min<std::size_t>(payload.colourCount, payload.colours.size());
}

} // namespace

bool RandomPreset::init(State& state, const TimelineFragment& element,
                        TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    const RandomParams* payload = element.getTimelineEl().value.recordAs<RandomParams>();
    if (payload == nullptr)
        return false;
    std::int32_t n = std::int32_t(randomColoursUsed(*payload));
    if (n == 0)
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    std::int64_t stepLength = state.cycle / n;
    std::int64_t fade = payload->fadeTime / 10;
    if (state.cycle < n) {
        n = 1;
        stepLength = 1;
        fade = 0;
    }
    // A fade longer than its step (or a negative one) would leave the ratio's range.
    state.holdRatio = std::int32_t(std::clamp((stepLength - fade) * randomFullHold / stepLength,
                                              std::int64_t(0), randomFullHold));
    // Spread and direction in the record's numbered fields.
    state.spreadMode = payload->value1 == 1 ? 1 : 0;
    state.forward = payload->flag == 1;
    const RGBData& first = payload->colours.front();
    std::uint32_t hue = 0;
    std::uint32_t saturation = 0;
    rgbToHsv(first.red, first.green, first.blue, &hue, &saturation, &state.value);

    LookSequence table;
    for (std::int32_t i = 0; i < n; ++i) {
        const RGBData& colour = payload->colours[std::size_t(i)];
        const PartValues parts = colourParts(colour);
        table.append(FunctionCyan, parts[FunctionCyan]);
        table.append(FunctionMagenta, parts[FunctionMagenta]);
        table.append(FunctionYellow, parts[FunctionYellow]);
        table.append(FunctionColourTemperature, std::uint32_t(colour.temperature) * fullPart / 255);
    }
    table.closeLoops();
    state.sequence = builder.addSequence(std::move(table));
    return true;
}

void RandomPreset::emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                              std::uint32_t targetId, const FixtureModelElement& target,
                              std::uint32_t precedence, std::int32_t durationMs,
                              std::int32_t fadeTime, std::int32_t delayTime,
                              TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setParamIndex(FunctionIntensity);
    lkel.setValue(levelFor(target, FunctionIntensity, state.value));
    builder.addStart(lkel, durationMs);

    lkel.setType(LKEL_SEQUENCE_REF);
    lkel.setValue(std::uint16_t(state.sequence));
    const SpreadTiming timing =
        spreadTiming(state.spreadMode, state.cycle, phase, phaseCount, fullPart);
    const std::int32_t offset = state.forward ? timing.offset : state.cycle - timing.offset;
    lkel.setFxTiming(state.cycle, std::max(offset, 0), state.holdRatio);
    if (hasColourParts(target)) {
        for (const std::uint32_t part : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
            lkel.setParamIndex(std::uint8_t(part));
            builder.addStart(lkel, durationMs);
        }
    }
    if (hasColourTemperature(target)) {
        lkel.setParamIndex(FunctionColourTemperature);
        builder.addStart(lkel, durationMs);
    }
}

QPixmap RandomPreset::icon(const RandomParams& payload, int width, int height)
{
    QPixmap pixmap(std::max(width, 0), std::max(height, 0));
    pixmap.fill(Qt::transparent);
    const std::vector<RGBData> used(payload.colours.begin(),
                                    payload.colours.begin() +
                                        std::ptrdiff_t(randomColoursUsed(payload)));
    QPainter painter(&pixmap);
    PresetTemplates::paintStepsIcon(used, 0, painter, width, height);
    return pixmap;
}
