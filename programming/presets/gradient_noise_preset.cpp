#include "programming/presets/gradient_noise_preset.h"

#include "programming/presets/frame_array_build_access.h"
#include "programming/presets/minimal_standard_engine.h"

#include "model/pixel_matrix.h"
#include "model/programming/perlin_noise_params.h"
#include "model/programming/timeline_fragment.h"

#include "components/lx_engine/playback/gradient_noise.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t noiseOffsetRange = 511;
// Octaves past this add less than single precision resolves (the weights fall below 2^-32)
// while their coordinates grow without bound: a deeper payload is rendered with these.
constexpr std::uint32_t noiseOctaveLimit = 32;
// Coordinates from this magnitude on have no fractional part left in single precision and
// would overflow the noise's lattice index; both noise functions repeat every 768 units along
// each axis, so such a coordinate is taken modulo 768.
constexpr float noiseLargeCoordinate = 268435456.0f;
constexpr float noiseRepeat = 768.0f;

bool noiseCoordinate(float& c)
{
    if (!std::isfinite(c))
        return false;
    if (std::fabs(c) >= noiseLargeCoordinate)
        c = std::fmod(c, noiseRepeat);
    return true;
}

} // namespace

GradientNoisePreset::Renderer::Renderer(const PerlinNoiseParams& payload, std::int32_t width,
                                        std::int32_t height)
    : m_payload(payload), m_width(width), m_height(height)
{
    PresetTemplates::MinimalStandardEngine generator(payload.seed);
    m_offsetX = generator.uniform(0, noiseOffsetRange);
    m_offsetY = generator.uniform(0, noiseOffsetRange);
    m_phaseOffset = float(payload.phaseShift) * payload.rate / 360.0f;
    // The record's byte is the noise type.
    if (payload.value1 == 0)
        m_noise = &perlinNoise3;
    else if (payload.value1 == 1)
        m_noise = &simplexNoise3;
}

std::uint32_t GradientNoisePreset::Renderer::frameCount(std::int32_t durationMs) const
{
    return PresetTemplates::loopFrameCount(m_payload.period.periodMode,
                                           m_payload.period.periodOrCount, durationMs);
}

float GradientNoisePreset::Renderer::noiseValue(float nx, float ny, double phase) const
{
    const float rate = m_payload.rate;
    // Without a rate the loop stands still at z = 0 and needs no blend.
    const bool still = rate == 0.0f;
    float z = still ? 0.0f : float(phase * double(rate) + double(m_phaseOffset));
    if (z > rate)
        z = z - rate;
    const float zBehind = z - rate;
    const std::uint32_t octaves = std::min<std::uint32_t>(m_payload.depth, noiseOctaveLimit);
    float sum = 0.0f;
    for (std::uint32_t i = 0; i < octaves; ++i) {
        const float f = std::ldexp(1.0f, int(i));
        const float a = std::ldexp(1.0f, -int(i));
        float px = (nx + float(m_offsetX)) * f;
        float py = (ny + float(m_offsetY)) * f;
        float pz = z;
        float pzBehind = zBehind;
        if (!noiseCoordinate(px) || !noiseCoordinate(py) || !noiseCoordinate(pz))
            continue;
        const float first = m_noise(px, py, pz);
        if (still) {
            sum += first * a;
            continue;
        }
        if (!noiseCoordinate(pzBehind))
            continue;
        const float second = m_noise(px, py, pzBehind);
        sum += ((rate - z) * first + z * second) / rate * a;
    }
    return (sum + 1.0f) * 0.5f;
}

RGBData GradientNoisePreset::Renderer::colourAt(std::int32_t x, std::int32_t y, double phase) const
{
    const float nx = m_payload.xScale < 0 ? float(x) : m_payload.xScale * float(x) / float(m_width);
    const float ny =
        m_payload.yScale < 0 ? float(y) : m_payload.yScale * float(y) / float(m_height);
    float v = 0.5f;
    if (m_payload.depth != 0 && m_noise)
        v = noiseValue(nx, ny, phase);
    // A value that is no number (from a scale or rate that is none) shows the middle.
    if (std::isnan(v))
        v = 0.5f;
    v = std::clamp(v, 0.0f, 1.0f);
    return m_payload.gradient.colourAt(std::uint16_t(std::trunc(v * 65535.0f)), false, nullptr);
}

int GradientNoisePreset::rebuildFrameArray(const TimelineFragment& element,
                                           const std::atomic<bool>& cancel)
{
    const auto* payload = element.getTimelineEl().value.recordAs<PerlinNoiseParams>();
    const auto matrix = PresetTemplates::renderedPixelMatrix(element);
    if (!payload || !matrix)
        return -1;
    const QSize size = matrix->getSize();
    Renderer renderer(*payload, size.width(), size.height());
    return renderFrameArray(element, PresetTemplates::FrameArrayBuildAccess::frameArrayFolder(),
                            cancel, renderer);
}

QPixmap GradientNoisePreset::iconPixmap(const PerlinNoiseParams& payload, int width, int height)
{
    Renderer renderer(payload, width, height);
    return QPixmap::fromImage(renderIconImage(width, height, renderer));
}
