#include "programming/presets/gradient_2d_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"
#include "programming/presets/effect_icons.h"

#include "model/fixture_model_element.h"
#include "model/programming/gradient_2d_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// A contour value as a gradient position; values outside 0..1 (or not a number) stay on the
// gradient's axis.
std::uint16_t gradient2dPosition(double contourValue)
{
    const double clamped = std::isnan(contourValue) ? 0.0 : std::clamp(contourValue, 0.0, 1.0);
    return std::uint16_t(std::trunc(clamped * 65535.0));
}

} // namespace

bool Gradient2dPreset::init(State& state, const TimelineFragment& element, std::uint32_t width,
                            std::uint32_t height)
{
    const Gradient2DParams* payload = element.getTimelineEl().value.recordAs<Gradient2DParams>();
    if (payload == nullptr)
        return false;
    state.layer = PresetTemplates::elementLayer(element.getTimelineEl());
    state.gradient = payload->gradient;
    state.geometry.prepare(payload->contour, width, height);
    return true;
}

void Gradient2dPreset::emitTarget(State& state, std::uint32_t x, std::uint32_t y,
                                  std::uint32_t targetId, const FixtureModelElement& target,
                                  std::uint32_t precedence, std::int32_t durationMs,
                                  std::int32_t fadeTime, std::int32_t delayTime,
                                  TimelineBuilder::AbstractLookBuilder& builder)
{
    using namespace PresetTemplates;
    std::uint32_t level = 0;
    const RGBData colour =
        state.gradient.colourAt(gradient2dPosition(state.geometry.valueAt(x, y)), true, &level);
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

QPixmap Gradient2dPreset::icon(const Gradient2DParams& payload, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    TimelineBuilder::ContourGeometry geometry;
    geometry.prepare(payload.contour, std::uint32_t(width), std::uint32_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double value = geometry.valueAt(std::uint32_t(x), std::uint32_t(y));
            const QColor colour = PresetTemplates::iconColour(
                payload.gradient.colourAt(gradient2dPosition(value), false, nullptr));
            if (colour.isValid())
                image.setPixelColor(x, y, colour);
        }
    return QPixmap::fromImage(image);
}
