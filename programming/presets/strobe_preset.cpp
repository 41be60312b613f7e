#include "programming/presets/strobe_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/strobe_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include "zelkor_core/checker_brush.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr std::uint8_t strobeWaveform = 1;

} // namespace

bool StrobePreset::init(State& state, const TimelineFragment& element)
{
    using namespace PresetTemplates;
    const StrobeParams* payload = element.getTimelineEl().value.recordAs<StrobeParams>();
    if (payload == nullptr)
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    const PartValues parts = colourParts(payload->colour);
    state.value = parts[FunctionIntensity];
    state.cyan = parts[FunctionCyan];
    state.magenta = parts[FunctionMagenta];
    state.yellow = parts[FunctionYellow];
    state.ctLevel = std::uint32_t(payload->colour.temperature) * fullPart / 255;
    state.overlay = payload->flag != 0;
    // Negative times have no meaning for the controller: they count as 0.
    state.period = std::max(payload->loopTime, 0) / 10;
    state.on = std::max(payload->onTime, 0) / 5;
    return true;
}

void StrobePreset::emitTarget(const State& state, std::uint32_t, std::uint32_t,
                              std::uint32_t targetId, const FixtureModelElement& target,
                              std::uint32_t precedence, std::int32_t durationMs,
                              std::int32_t fadeTime, std::int32_t delayTime,
                              TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    const auto flash = [&] {
        lkel.setFxMode(strobeWaveform);
        lkel.setFxTiming(state.period, 0, state.on);
    };
    if (state.overlay) {
        lkel.setType(LKEL_TRANSPARENCY);
        flash();
        lkel.setFxSize(1);
    }
    const auto add = [&](std::uint32_t part, std::uint32_t value) {
        lkel.setParamIndex(std::uint8_t(part));
        lkel.setValue(levelFor(target, part, value));
        builder.addStart(lkel, durationMs);
    };
    if (hasColourParts(target)) {
        add(FunctionCyan, state.cyan);
        add(FunctionMagenta, state.magenta);
        add(FunctionYellow, state.yellow);
    }
    if (hasColourTemperature(target))
        add(FunctionColourTemperature, state.ctLevel);
    if (state.overlay) {
        add(FunctionIntensity, state.value);
        return;
    }
    // Only the intensity flashes, from 0 by the colour's brightness.
    lkel.setFxSize(std::uint8_t(std::min<std::uint32_t>(state.value >> 8, 255)));
    flash();
    add(FunctionIntensity, 0);
}

QPixmap StrobePreset::icon(const StrobeParams& payload, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    const QRectF whole(0, 0, width, height);
    if (payload.flag == 1)
        painter.fillRect(whole, CheckerBrush(4));
    else
        painter.fillRect(whole, Qt::black);
    const QColor colour = PresetTemplates::iconColour(payload.colour);
    if (colour.isValid()) {
        const double bar = width / 6.0;
        for (const int at : {1, 3, 5})
            painter.fillRect(QRectF(at * bar, 0, bar, height), colour);
    }
    return pixmap;
}
