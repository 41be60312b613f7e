#include "programming/presets/gradient_mesh_preset.h"

#include "programming/presets/frame_array_build_access.h"
#include "programming/presets/minimal_standard_engine.h"

#include "model/pixel_matrix.h"
#include "model/programming/gradient_mesh_params.h"
#include "model/programming/timeline_fragment.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double meshStopJitterScale = 0.9;
constexpr double meshDepthScale = 0.7;
constexpr double meshFixedPointScale = 1.0 / 65536.0;
constexpr double meshPositionScale = 65535.0;
constexpr double meshTwoPi = 6.283185307179586;
// Gradient points of the whole mesh beyond which a payload is not rendered (it would take
// gigabytes); the templates stay far below it.
constexpr std::uint64_t meshPointBudget = std::uint64_t(1) << 20;

const RGBData meshBlack = RGBData::fromRgb(0, 0, 0);

// trunc(v) taken to 16 bits; 0 for a value that is no number or too large to truncate.
std::uint16_t meshPosition(double v)
{
    const double t = std::trunc(v);
    if (!std::isfinite(t) || std::fabs(t) >= 9.2e18)
        return 0;
    return std::uint16_t(std::int64_t(t) & 0xFFFF);
}

// The palette gradient of the gradient mode: colour i at i * 65535 / (n - 1), one colour at 0.
ColourGradient meshPaletteGradient(const std::vector<RGBData>& colours)
{
    ColourGradient gradient;
    const std::uint64_t n = colours.size();
    for (std::uint64_t i = 0; i < n; ++i)
        gradient.addPoint(n == 1 ? 0 : std::uint16_t(i * 65535u / (n - 1)), colours[i]);
    return gradient;
}

// Splits a cell coordinate over `points` mesh points: the lower point, the upper one and the
// fraction between them.
void meshSpan(std::int32_t points, std::int32_t cell, std::int32_t size, std::int32_t& lower,
              std::int32_t& upper, double& fraction)
{
    lower = upper = 0;
    fraction = 0.0;
    if (points < 2 || size <= 0)
        return;
    double whole = 0.0;
    fraction = std::modf(double(points - 1) * double(cell) / double(size), &whole);
    lower = std::int32_t(std::clamp(whole, 0.0, double(points - 1)));
    upper = std::min(lower + 1, points - 1);
    if (!(fraction >= 0.0 && fraction < 1.0))
        fraction = 0.0;
}

} // namespace

GradientMeshPreset::Renderer::Renderer(const GradientMeshParams& payload, std::int32_t width,
                                       std::int32_t height)
    : m_payload(payload), m_width(width), m_height(height),
      m_columns(std::max<std::int32_t>(payload.meshWidth, 1)),
      m_rows(std::max<std::int32_t>(payload.meshHeight, 1))
{
    // The record's numbered fields: gradient mode, stop count, stop jitter, depth, pulse,
    // pulse rate and seed.
    const bool useGradient = payload.flag1 != 0;
    const std::uint32_t stopCount = payload.value1;
    const bool pulse = payload.flag2 != 0;
    const std::uint64_t points = std::uint64_t(m_columns) * std::uint64_t(m_rows);
    if (points * (std::uint64_t(stopCount) + 2) > meshPointBudget)
        return;

    PresetTemplates::MinimalStandardEngine generator(payload.value3);
    const auto u = [&generator] { return generator.uniformReal(0.0, 1.0); };
    const std::vector<RGBData>& palette = payload.colours;
    ColourGradient paletteGradient;
    if (useGradient && !palette.empty())
        paletteGradient = meshPaletteGradient(palette);
    const auto pickColour = [&](double v) {
        if (palette.empty())
            return meshBlack;
        if (useGradient)
            return paletteGradient.colourAt(meshPosition(v * meshPositionScale), false, nullptr);
        const std::size_t index = std::size_t(v * double(palette.size()));
        return palette[std::min(index, palette.size() - 1)];
    };

    const double jitter =
        double(payload.word1) * meshStopJitterScale * meshFixedPointScale / double(stopCount + 1);
    const double depth = double(payload.word2) * meshDepthScale * meshFixedPointScale;
    m_mesh.resize(std::size_t(points));
    for (std::int32_t r = 0; r < m_rows; ++r) {
        for (std::int32_t c = 0; c < m_columns; ++c) {
            MeshPoint& point = m_mesh[std::size_t(r) * std::size_t(m_columns) + std::size_t(c)];
            const RGBData base = pickColour(u());
            point.gradient.addPoint(0, base);
            point.gradient.addPoint(65535, base);
            for (std::uint32_t k = 1; k <= stopCount; ++k) {
                const double r1 = u();
                const double r2 = u();
                const double at = double(k) / double(stopCount + 1) + (r1 - 0.5) * jitter;
                point.gradient.addPoint(meshPosition(at * meshPositionScale), pickColour(r2));
            }
            const double s = u();
            point.strength = pulse ? depth : 1.0 - depth + s * depth;
            point.phase = u();
        }
    }
}

std::uint32_t GradientMeshPreset::Renderer::frameCount(std::int32_t durationMs) const
{
    return PresetTemplates::loopFrameCount(m_payload.period.periodMode,
                                           m_payload.period.periodOrCount, durationMs);
}

RGBData GradientMeshPreset::Renderer::colourAt(std::int32_t x, std::int32_t y, double phase) const
{
    if (m_mesh.empty())
        return meshBlack;
    std::int32_t ix = 0, ix1 = 0, iy = 0, iy1 = 0;
    double fx = 0.0, fy = 0.0;
    meshSpan(m_columns, x, m_width, ix, ix1, fx);
    meshSpan(m_rows, y, m_height, iy, iy1, fy);
    const MeshPoint* corners[4] = {
        &m_mesh[std::size_t(iy) * std::size_t(m_columns) + std::size_t(ix)],
        &m_mesh[std::size_t(iy) * std::size_t(m_columns) + std::size_t(ix1)],
        &m_mesh[std::size_t(iy1) * std::size_t(m_columns) + std::size_t(ix)],
        &m_mesh[std::size_t(iy1) * std::size_t(m_columns) + std::size_t(ix1)],
    };
    const double bilinear[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const bool pulse = m_payload.flag2 != 0;
    const double pulseRate = m_payload.value2;
    const std::uint16_t position = meshPosition(phase * meshPositionScale);

    RGBData colours[4];
    double weights[4];
    double total = 0.0;
    for (int i = 0; i < 4; ++i) {
        const MeshPoint& point = *corners[i];
        const double factor =
            pulse ? (1 - point.strength) +
                        (std::sin(meshTwoPi * (point.phase + pulseRate * phase)) + 1) *
                            point.strength * 0.5
                  : point.strength;
        colours[i] = point.gradient.colourAt(position, false, nullptr);
        weights[i] = bilinear[i] * factor;
        total += weights[i];
    }
    // Strengths beyond the full depth can cancel out: the plain blend takes over.
    if (!(total > 0.0) || !std::isfinite(total)) {
        total = 0.0;
        for (int i = 0; i < 4; ++i) {
            weights[i] = bilinear[i];
            total += weights[i];
        }
    }
    const auto blend = [&](std::uint8_t RGBData::*channel) {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i)
            sum += double(colours[i].*channel) * weights[i];
        const double value = std::trunc(sum / total);
        return std::uint8_t(std::clamp(std::isfinite(value) ? value : 0.0, 0.0, 255.0));
    };
    return RGBData::fromRgb(blend(&RGBData::red), blend(&RGBData::green), blend(&RGBData::blue));
}

int GradientMeshPreset::rebuildFrameArray(const TimelineFragment& element,
                                          const std::atomic<bool>& cancel)
{
    const auto* payload = element.getTimelineEl().value.recordAs<GradientMeshParams>();
    const auto matrix = PresetTemplates::renderedPixelMatrix(element);
    if (!payload || !matrix)
        return -1;
    const QSize size = matrix->getSize();
    Renderer renderer(*payload, size.width(), size.height());
    return renderFrameArray(element, PresetTemplates::FrameArrayBuildAccess::frameArrayFolder(),
                            cancel, renderer);
}

QPixmap GradientMeshPreset::iconPixmap(const GradientMeshParams& payload, int width, int height)
{
    Renderer renderer(payload, width, height);
    return QPixmap::fromImage(renderIconImage(width, height, renderer));
}
