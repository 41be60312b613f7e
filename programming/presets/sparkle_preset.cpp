#include "programming/presets/sparkle_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/sparkle_params.h"
#include "model/programming/timeline_fragment.h"

#include "zelkor_core/checker_brush.h"

#include <QPainter>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint8_t sparkleWaveform = 16;
constexpr std::uint32_t sparkleLeastDensity = 1024;
constexpr std::uint64_t sparkleModulus = 2147483647;

std::int32_t sparkleDraw(PresetTemplates::MinimalStandardEngine& generator)
{
    return generator.uniform(0, 65536);
}

std::int32_t sparkleTime(std::uint64_t value)
{
    return std::int32_t(std::min<std::uint64_t>(value, std::numeric_limits<std::int32_t>::max()));
}

// Fills the rectangle with the colour, a checkerboard for a transparent one; nothing for an
// incomplete one.
template <class Paint> void sparkleFill(QPainter& painter, const RGBData& colour, Paint paint)
{
    if (colour.level == 0) {
        painter.setBrush(CheckerBrush(4));
    } else {
        const QColor iconColour = PresetTemplates::iconColour(colour);
        if (!iconColour.isValid())
            return;
        painter.setBrush(iconColour);
    }
    paint();
}

} // namespace

bool SparklePreset::init(State& state, const TimelineFragment& element, std::uint32_t targetCount,
                         std::uint32_t firstTargetId)
{
    using namespace PresetTemplates;
    const SparkleParams* payload = element.getTimelineEl().value.recordAs<SparkleParams>();
    // The record keeps the sparkle colour first, then the base.
    if (payload == nullptr || (payload->colour0.level == 0 && payload->colour1.level == 0))
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.parts = twoColourParts(payload->colour1, payload->colour0);
    state.cycle = std::max(payload->time, 0) / 10;
    state.density = std::max(payload->density, sparkleLeastDensity);
    const std::uint64_t spreadSeed = element.getId() & 0xFFFF;
    std::uint64_t seed =
        std::uint64_t(targetCount) * (std::uint64_t(firstTargetId) + 1) + spreadSeed + 1;
    if (seed < 2)
        seed = 1;
    seed %= sparkleModulus;
    state.generator = std::make_unique<MinimalStandardEngine>(std::uint32_t(seed));
    return true;
}

void SparklePreset::emitTarget(State& state, std::uint32_t, std::uint32_t, std::uint32_t targetId,
                               const FixtureModelElement& target, std::uint32_t precedence,
                               std::int32_t durationMs, std::int32_t fadeTime,
                               std::int32_t delayTime,
                               TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    if (!state.generator)
        return;
    Lkel lkel = startLkel(targetId, precedence, state.layer, fadeTime, delayTime);
    lkel.setFxMode(sparkleWaveform);
    if (state.parts[0].delta == PartSpan::steady)
        lkel.setType(LKEL_TRANSPARENCY);
    const auto d1 = std::uint64_t(sparkleDraw(*state.generator));
    const auto d2 = std::uint64_t(sparkleDraw(*state.generator));
    const auto d3 = std::uint64_t(sparkleDraw(*state.generator));
    // A jittered period of 5/8 to 9/8 of the cycle over the density, in the controller's 32-bit
    // form; then a random start and a glint of 3/4 to 1 of the density's share.
    const std::uint32_t jitter1 = std::uint32_t(57344 + ((40960 * d1) >> 16) - 20480);
    const std::uint32_t period =
        (std::uint32_t(jitter1 * std::uint32_t(state.cycle)) & 0xFFFF0000u) / state.density;
    const std::uint64_t jitter2 = 57344 + ((16384 * d3) >> 16) - 8192;
    const std::uint64_t glint = (std::min<std::uint64_t>(jitter2, 65535) * state.density) >> 16;
    lkel.setFxTiming(sparkleTime(period), sparkleTime((period * d2) >> 16),
                     sparkleTime((period * glint) >> 16));
    emitTwoColourParts(lkel, state.parts, target, durationMs, builder);
}

QPixmap SparklePreset::icon(const SparkleParams& payload, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    sparkleFill(painter, payload.colour0, [&] { painter.drawRect(QRectF(0, 0, width, height)); });
    if (width == 0 || height == 0)
        return pixmap;
    painter.setRenderHint(QPainter::Antialiasing);
    const std::uint64_t cells = std::uint64_t(width) * std::uint64_t(height);
    const std::uint64_t dotCount = 5 + ((std::uint64_t(payload.density) * 25) >> 15);
    // The dot count seeds the positions. At most one dot per pixel is drawn, which bounds the
    // work for densities far beyond full.
    PresetTemplates::MinimalStandardEngine generator{std::uint32_t(dotCount)};
    const std::uint64_t dots = std::min(dotCount, cells);
    const double diameter = std::max(1.0, std::min(width, height) / 10.0);
    sparkleFill(painter, payload.colour1, [&] {
        for (std::uint64_t dot = 0; dot < dots; ++dot) {
            const auto v = std::uint32_t(generator.uniform(0, std::int32_t(cells - 1)));
            const double x = v % std::uint32_t(width);
            const double y = v / std::uint32_t(width);
            painter.drawEllipse(QRectF(x - diameter / 2, y - diameter / 2, diameter, diameter));
        }
    });
    return pixmap;
}
