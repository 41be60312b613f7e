#include "programming/presets/ripple_preset.h"

#include "programming/presets/effect_helpers.h"
#include "programming/presets/frame_array_build_access.h"
#include "programming/presets/minimal_standard_engine.h"

#include "model/pixel_matrix.h"
#include "model/programming/ripple_params.h"
#include "model/programming/timeline_fragment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

constexpr std::uint8_t rippleDrawable =
    RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit | RGBData::LevelBit;
constexpr std::uint16_t rippleSolid = 0;
constexpr std::uint16_t rippleAcross = 1;
constexpr std::uint16_t rippleRandomColour = 2;

const RGBData rippleNone;

std::uint16_t ripplePosition(float m)
{
    return std::uint16_t(std::int64_t(std::trunc(m * 65535.0f)) & 0xFFFF);
}

std::int32_t rippleLoopMs(const RippleParams& payload, std::int32_t durationMs)
{
    const std::uint32_t periodOrCount = payload.period.periodOrCount;
    const std::uint32_t loop =
        payload.period.periodMode
            ? periodOrCount
            : std::uint32_t(std::max(durationMs, 0)) / std::max<std::uint32_t>(periodOrCount, 1);
    return std::int32_t(std::min<std::uint32_t>(loop, std::numeric_limits<std::int32_t>::max()));
}

// The seed of the random ripple colours: red + green + blue of nine points along the gradient.
std::uint32_t rippleColourSeed(const ColourGradient& gradient)
{
    std::uint32_t seed = 0;
    for (std::uint32_t k = 1; k <= 9; ++k) {
        const RGBData c = gradient.colourAt(std::uint16_t(k * 65535u / 9u), false, nullptr);
        seed += std::uint32_t(c.red) + c.green + c.blue;
    }
    return seed;
}

} // namespace

RipplePreset::Renderer::Renderer(const RippleParams& payload, std::int32_t width,
                                 std::int32_t height, std::int32_t durationMs,
                                 const RGBData& background)
    : m_payload(payload), m_ringWidth(float(payload.width)), m_width(width), m_height(height),
      m_loopMs(rippleLoopMs(payload, durationMs)), m_background(background)
{
    const std::uint32_t count = payload.ripples;
    m_ripples.resize(count);
    for (std::uint32_t k = 0; k < count; ++k)
        m_ripples[k].start = float(k) / float(count);

    const std::int64_t cells = std::int64_t(std::max(width, 0)) * std::max(height, 0);
    if (cells > 1) {
        // The bucket draw covers at most the generator's own range.
        const std::int32_t last = std::int32_t(std::min<std::int64_t>(cells - 1, 2147483645));
        PresetTemplates::MinimalStandardEngine generator(payload.positionSeed);
        generator.uniform(0, last);
        generator.uniform(0, last);
        for (Ripple& ripple : m_ripples) {
            const std::int32_t v = generator.uniform(0, last);
            ripple.x = v % width;
            ripple.y = v / width;
        }
    }

    if (payload.rippleType == rippleRandomColour) {
        std::mt19937 colours(rippleColourSeed(payload.gradient));
        for (Ripple& ripple : m_ripples)
            ripple.colourPosition = std::uint16_t(colours() >> 16);
    }
    if (m_loopMs > 0)
        m_lifeFraction = std::min(1.0f, float(payload.rippleLifetime) / float(m_loopMs));
}

std::uint32_t RipplePreset::Renderer::frameCount(std::int32_t durationMs) const
{
    return PresetTemplates::loopFrameCount(m_payload.period.periodMode,
                                           m_payload.period.periodOrCount, durationMs);
}

RGBData RipplePreset::Renderer::colourAt(std::int32_t x, std::int32_t y, double phase) const
{
    const float p = float(phase);
    if (m_payload.antiAliasing != 1)
        return composite(float(x), float(y), p);
    const float fx = float(x);
    const float fy = float(y);
    const RGBData samples[4] = {
        composite(fx + 0.25f, fy + 0.25f, p), composite(fx + 0.25f, fy + 0.75f, p),
        composite(fx + 0.75f, fy + 0.25f, p), composite(fx + 0.75f, fy + 0.75f, p)};
    const auto mean = [&samples](std::uint8_t RGBData::*channel) {
        std::uint32_t sum = 0;
        for (const RGBData& sample : samples)
            sum += sample.*channel;
        return std::uint8_t(sum / 4);
    };
    RGBData result = samples[3];
    result.red = mean(&RGBData::red);
    result.green = mean(&RGBData::green);
    result.blue = mean(&RGBData::blue);
    result.mask =
        std::uint8_t(samples[3].mask | RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit);
    return result;
}

RGBData RipplePreset::Renderer::composite(float fx, float fy, float phase) const
{
    std::uint32_t red = m_background.red;
    std::uint32_t green = m_background.green;
    std::uint32_t blue = m_background.blue;
    std::uint32_t alpha = m_background.level;
    const std::int32_t n = std::int32_t(m_ripples.size());
    const bool drawable = (m_background.mask & rippleDrawable) == rippleDrawable;
    if (n > 0 && m_loopMs > 0 && drawable) {
        const float step = 1.0f / float(n);
        const std::int32_t first = std::int32_t(std::ceil(phase / step)) % n;
        for (std::int32_t visit = 0; visit < n; ++visit) {
            const RGBData c =
                rippleColour(m_ripples[std::size_t((first + visit) % n)], fx, fy, phase);
            if (c.mask != RGBData::AllChannels)
                continue;
            const std::uint32_t a = c.level;
            const std::uint32_t k = (255 - a) * alpha;
            red = red * k / 65025 + c.red * a / 255;
            green = green * k / 65025 + c.green * a / 255;
            blue = blue * k / 65025 + c.blue * a / 255;
            alpha = (255 - a) * alpha / 255 + a;
        }
    }
    return RGBData(std::uint8_t(std::min<std::uint32_t>(red, 255)),
                   std::uint8_t(std::min<std::uint32_t>(green, 255)),
                   std::uint8_t(std::min<std::uint32_t>(blue, 255)),
                   std::uint8_t(std::min<std::uint32_t>(alpha, 255)), m_background.temperature,
                   m_background.mask);
}

RGBData RipplePreset::Renderer::rippleColour(const Ripple& ripple, float fx, float fy,
                                             float phase) const
{
    float age = phase - ripple.start;
    if (age < 0)
        age = phase + 1.0f - ripple.start;
    if (age > m_lifeFraction)
        return rippleNone;
    const float radius = float(m_loopMs) / 1000.0f * m_payload.speed * age;
    const float dx = fx - float(ripple.x);
    const float dy = fy - float(ripple.y);
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d < radius))
        return rippleNone;
    const std::uint16_t type = m_payload.rippleType;
    float m = 0.0f;
    if (m_payload.infinite == 1) {
        if (type == rippleSolid) {
            m = age / m_lifeFraction;
        } else if (type == rippleAcross) {
            const float inside = radius - d;
            m = (inside - std::floor(inside / m_ringWidth) * m_ringWidth) / m_ringWidth;
        } else if (type == rippleRandomColour) {
            m = float(ripple.colourPosition) / 65535.0f;
        } else {
            return rippleNone;
        }
    } else {
        const float inner = radius - m_ringWidth;
        if (!(d > inner))
            return rippleNone;
        if (type == rippleRandomColour)
            m = float(ripple.colourPosition) / 65535.0f;
        else if (type == rippleAcross)
            m = (d - inner) / m_ringWidth;
        else if (type == rippleSolid)
            m = age / m_lifeFraction;
        else
            return rippleNone;
    }
    if (!std::isfinite(m))
        return rippleNone;
    RGBData colour = m_payload.gradient.colourAt(ripplePosition(m), false, nullptr);
    if (m_payload.rippleFade == 1) {
        const std::int64_t faded = std::int64_t(std::trunc(age / m_lifeFraction * 65535.0f)) >> 8;
        colour.level = std::uint8_t(std::clamp<std::int64_t>(255 - faded, 0, 255));
        colour.mask |= RGBData::LevelBit;
    }
    return colour;
}

int RipplePreset::rebuildFrameArray(const TimelineFragment& element,
                                    const std::atomic<bool>& cancel)
{
    const auto* payload = element.getTimelineEl().value.recordAs<RippleParams>();
    const auto matrix = PresetTemplates::renderedPixelMatrix(element);
    if (!payload || !matrix)
        return -1;
    const QSize size = matrix->getSize();
    Renderer renderer(*payload, size.width(), size.height(),
                      PresetTemplates::elementDuration(element), payload->colour);
    return renderFrameArray(element, PresetTemplates::FrameArrayBuildAccess::frameArrayFolder(),
                            cancel, renderer);
}

QPixmap RipplePreset::iconPixmap(const RippleParams& payload, int width, int height)
{
    Renderer renderer(payload, width, height, iconDurationMs, payload.colour);
    const double phase = payload.ripples == 0 ? 0.0 : 1.0 / (2.0 * payload.ripples);
    return QPixmap::fromImage(renderIconImage(width, height, renderer, phase));
}
