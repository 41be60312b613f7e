#include "programming/presets/rainbow_2d_preset.h"

#include "programming/presets/abstract_look_builder.h"
#include "programming/presets/effect_helpers.h"

#include "model/fixture_model_element.h"
#include "model/programming/rainbow_2d_params.h"
#include "model/programming/timeline_fragment.h"
#include "model/well_known_function.h"

#include "zelkor_core/colour_conversion.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// The controller waveform of the cyan component of a hue rotation; magenta and yellow follow.
constexpr std::uint8_t rainbow2dCyanWaveform = 7;

// trunc(cycle x v) for a contour value, kept within the cycle.
std::int64_t rainbow2dShare(std::int32_t cycle, double value)
{
    const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    return std::int64_t(std::trunc(double(cycle) * clamped));
}

} // namespace

bool Rainbow2dPreset::init(State& state, const TimelineFragment& element, std::uint32_t width,
                           std::uint32_t height)
{
    using namespace PresetTemplates;
    const Rainbow2DParams* payload = element.getTimelineEl().value.recordAs<Rainbow2DParams>();
    if (payload == nullptr)
        return false;
    state.layer = elementLayer(element.getTimelineEl());
    state.cycle =
        cycleLength(payload->period.periodMode, std::int32_t(payload->period.periodOrCount),
                    elementDuration(element));
    state.backwards = payload->direction == 1;
    const RGBData& colour = payload->startColour;
    rgbToHsv(colour.red, colour.green, colour.blue, &state.hue, &state.saturation, &state.value);
    state.ctLevel = std::uint32_t(colour.temperature) * fullPart / 255;
    state.geometry.prepare(payload->contour, width, height);
    return true;
}

void Rainbow2dPreset::emitTarget(State& state, std::uint32_t x, std::uint32_t y,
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
    const std::int64_t k = rainbow2dShare(state.cycle, state.geometry.valueAt(x, y));
    const std::int64_t offset = state.backwards ? k : state.cycle - k;
    // The start hue as a share of the cycle, the product in 64 bits.
    const std::int64_t hueShare = (std::int64_t(state.hue) * state.cycle) >> 16;
    lkel.setFxTiming(state.cycle, std::int32_t((hueShare + offset) % state.cycle), state.cycle);
    lkel.setFxSize(depthFor(target, FunctionCyan, state.saturation >> 1));
    lkel.setFxFlags(colourPartsInverted(target) ? InvertFlag : 0);
    for (const std::uint32_t part : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
        lkel.setParamIndex(std::uint8_t(part));
        lkel.setFxMode(std::uint8_t(rainbow2dCyanWaveform + part - FunctionCyan));
        lkel.setValue(levelFor(target, part, 0));
        builder.addStart(lkel, durationMs);
    }
}

QPixmap Rainbow2dPreset::icon(const Rainbow2DParams& payload, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const RGBData& colour = payload.startColour;
    std::uint32_t hue = 0;
    std::uint32_t saturation = 0;
    std::uint32_t value = 0;
    rgbToHsv(colour.red, colour.green, colour.blue, &hue, &saturation, &value);
    const bool backwards = payload.direction == 1;
    TimelineBuilder::ContourGeometry geometry;
    geometry.prepare(payload.contour, std::uint32_t(width), std::uint32_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double v = geometry.valueAt(std::uint32_t(x), std::uint32_t(y));
            if (std::isnan(v))
                v = 0.0;
            const auto t = std::int64_t(std::trunc((1.0 - v) * 255.0));
            const std::int64_t turned =
                backwards ? -(t * 256) - std::int64_t(hue) : t * 256 + std::int64_t(hue);
            std::uint32_t r = 0;
            std::uint32_t g = 0;
            std::uint32_t b = 0;
            hsvToRgb(std::uint32_t(turned & 0xFFFF), saturation, value, &r, &g, &b);
            if (r < 256 && g < 256 && b < 256)
                image.setPixelColor(x, y, QColor(int(r), int(g), int(b)));
        }
    return QPixmap::fromImage(image);
}
