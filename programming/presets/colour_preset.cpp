#include "programming/presets/colour_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/colour_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include "zelkor_core/assertions.h"

#include <QColor>

#include <array>

namespace {

constexpr std::uint16_t highestIntensityEffect = 5;

// The controller waveform of each intensity effect.
constexpr std::array<std::int32_t, highestIntensityEffect + 1> intensityWaveforms = {0, 4, 5,
                                                                                     1, 2, 3};

std::int32_t part16(std::uint32_t byteValue)
{
    return std::int32_t(byteValue * PresetTemplates::fullPart / 255);
}

} // namespace

bool ColourPreset::init(State& state, const TimelineFragment& element)
{
    const ColourParams* payload = element.getTimelineEl().value.recordAs<ColourParams>();
    if (payload == nullptr)
        return false;
    state = State();
    state.layer = PresetTemplates::elementLayer(element.getTimelineEl());
    state.cycle = PresetTemplates::cycleLength(payload->period.periodMode,
                                               std::int32_t(payload->period.periodOrCount),
                                               PresetTemplates::elementDuration(element));
    // The record's shape field holds the intensity effect.
    if (payload->shape > highestIntensityEffect) {
        PresetTemplates::reportInvalidEffectShape(__LINE__, ZelkorDetail::sourcePath(__FILE__));
        return false;
    }
    state.intensityEffect = payload->shape;
    state.waveform = intensityWaveforms[payload->shape];
    // Spread mode, direction, level and depth level in the record's numbered fields.
    state.spreadMode = std::uint16_t(payload->value3);
    state.backwards = payload->flag == 1;
    const RGBData& colour = payload->colour;
    if (state.intensityEffect != 0) {
        state.level = part16(payload->value1);
        state.depthLevel = part16(payload->value2);
        state.cyan = part16(255u - colour.red);
        state.magenta = part16(255u - colour.green);
        state.yellow = part16(255u - colour.blue);
    } else {
        // The colour's own brightness is the level.
        const PresetTemplates::PartValues parts = PresetTemplates::colourParts(colour);
        state.level = std::int32_t(parts[FunctionIntensity]);
        state.cyan = std::int32_t(parts[FunctionCyan]);
        state.magenta = std::int32_t(parts[FunctionMagenta]);
        state.yellow = std::int32_t(parts[FunctionYellow]);
    }
    state.colourTemperature = part16(colour.temperature);
    return true;
}

void ColourPreset::emitTarget(const State& state, std::uint32_t phase, std::uint32_t phaseCount,
                              std::uint32_t targetId, const FixtureModelElement& target,
                              std::uint32_t precedence, std::int32_t durationMs,
                              std::int32_t fadeTime, std::int32_t delayTime,
                              TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    auto addSteady = [&](std::uint32_t part, std::int32_t value) {
        lkel.setParamIndex(std::uint8_t(part));
        lkel.setValue(levelFor(target, part, std::uint32_t(value)));
        builder.addStart(lkel, durationMs);
    };
    if (hasColourParts(target)) {
        addSteady(FunctionCyan, state.cyan);
        addSteady(FunctionMagenta, state.magenta);
        addSteady(FunctionYellow, state.yellow);
    }
    if (hasColourTemperature(target))
        addSteady(FunctionColourTemperature, state.colourTemperature);
    lkel.setParamIndex(FunctionIntensity);
    lkel.setValue(levelFor(target, FunctionIntensity, std::uint32_t(state.level)));
    if (state.intensityEffect != 0) {
        const SpreadTiming timing =
            spreadTiming(state.spreadMode, state.cycle, phase, phaseCount, fullPart);
        const std::int32_t offset = state.backwards ? timing.offset : state.cycle - timing.offset;
        lkel.setFxMode(std::uint8_t(state.waveform));
        lkel.setFxTiming(state.cycle, offset, timing.active);
        lkel.setFxNshots(timing.oneShot ? 1 : 0);
        lkel.setFxSize(depthFor(target, FunctionIntensity, std::uint32_t(state.depthLevel)));
    }
    builder.addStart(lkel, durationMs);
}

QPixmap ColourPreset::icon(const ColourParams& payload, int width, int height)
{
    QPixmap pixmap(width, height);
    const QColor colour = PresetTemplates::iconColour(payload.colour);
    pixmap.fill(colour.isValid() ? colour : QColor(Qt::transparent));
    return pixmap;
}
