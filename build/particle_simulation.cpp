#include "build/particle_simulation.h"

#include "programming/presets/minimal_standard_engine.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace TimelineBuilder {

namespace {

constexpr double particlePi = 3.14159265358979323846;

// A float in [0, 1): (x - 1) x 2^-31, drawn again while it is not below 1.
float unitDraw(PresetTemplates::MinimalStandardEngine& engine)
{
    for (;;) {
        const float u = float(double(engine() - 1) * (1.0 / 2147483648.0));
        if (u < 1.0f)
            return u;
    }
}

// base + (r - 0.5) x variation.
float varied(float base, float r, float variation)
{
    return base + (r - 0.5f) * variation;
}

// To the nearest integer, halves up.
std::int64_t nearest(double value)
{
    return std::int64_t(std::floor(value + 0.5));
}

// trunc(value), kept to 0..255; a value that is no number gives 0.
int truncatedLevel(double value)
{
    if (!(value > 0))
        return 0;
    return value >= 255 ? 255 : int(value);
}

RGBData blended(int red, int green, int blue, int alpha)
{
    return RGBData(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue), std::uint8_t(alpha),
                   128, RGBData::AllChannels);
}

bool sameColour(const RGBData& a, const RGBData& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

QImage wrappedTexture(const Image& texture)
{
    if (texture.isNull() || !isPackedFormat(texture.format()) || texture.width() <= 0 ||
        texture.height() <= 0)
        return QImage();
    const QImage wrapped(texture.constPlaneData(0), texture.width(), texture.height(),
                         texture.stride(0), QImage::Format(texture.format()));
    return wrapped.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

ParticleSimulation::ParticleSimulation(const ParticleSystem& parameters, int width, int height)
    : m_parameters(parameters),
      m_loopLength(std::max<std::int32_t>(std::int32_t(parameters.count1), 0)),
      m_lifetime(std::max<std::int32_t>(std::int32_t(parameters.count2), 0)),
      m_halfWidth(float(std::max(width, 0)) / 2.0f),
      m_halfHeight(float(std::max(height, 0)) / 2.0f),
      m_texture(wrappedTexture(parameters.particleImage))
{
    std::uint64_t count = 0;
    if (m_lifetime > 0)
        count = std::uint64_t(parameters.count3) * std::uint64_t(m_loopLength) /
                std::uint64_t(m_lifetime);
    count = std::min(count, maximumSeeds);
    m_windowSize = std::size_t(std::min<std::uint64_t>(parameters.count3, count));
    PresetTemplates::MinimalStandardEngine engine(parameters.mode);
    m_seeds.resize(std::size_t(count));
    for (Seed& seed : m_seeds)
        for (float& r : seed)
            r = unitDraw(engine);
    advanceTo(0);
}

void ParticleSimulation::advanceTo(std::int32_t timeMs)
{
    m_particles.clear();
    const std::size_t count = m_seeds.size();
    float d = 0;
    if (m_loopLength > 0) {
        std::int64_t t = std::int64_t(timeMs) % m_loopLength;
        if (t < 0)
            t += m_loopLength;
        d = float(double(t) * double(count) / double(m_loopLength));
    }
    const float start = std::floor(d);
    m_fraction = d - start;
    if (count == 0 || m_windowSize == 0)
        return;
    m_particles.reserve(m_windowSize);
    for (std::size_t k = 0; k < m_windowSize; ++k)
        m_particles.push_back(particleFrom(m_seeds[(std::size_t(start) + k) % count], k));
}

ParticleSimulation::Particle ParticleSimulation::particleFrom(const Seed& r,
                                                              std::size_t position) const
{
    const ParticleSystem& p = m_parameters;
    const float window = float(m_windowSize);
    Particle particle;
    particle.age = 1.0f - ((1.0f - m_fraction) / window + float(position) / window);
    const double alive = double(std::trunc(float(m_lifetime) * particle.age)) / 1000.0;
    double px = 0;
    double py = 0;
    if (alive > stepSeconds) {
        const double speed = varied(p.range1[0], r[0], p.range1[1]);
        const double angle = double(varied(p.range1[2], r[1], p.range1[3])) * particlePi / 180.0;
        double vx = speed * std::cos(angle);
        double vy = speed * std::sin(angle);
        const double radial = varied(p.values[1], r[2], p.values[2]);
        const double tangential = varied(p.values[3], r[3], p.values[4]);
        // The first step always runs; the next ones while their time is below the age.
        for (std::uint64_t step = 1; step <= maximumSteps; ++step) {
            if (step > 1 && !(double(step) * stepSeconds < alive))
                break;
            const double velocity = std::hypot(vx, vy);
            double ax = -double(p.values[0]) * velocity * vx + p.point3.x();
            double ay = -double(p.values[0]) * velocity * vy + p.point3.y();
            const double distance = std::hypot(px, py);
            if (distance != 0) {
                const double ux = px / distance;
                const double uy = py / distance;
                ax += ux * radial - uy * tangential;
                ay += uy * radial + ux * tangential;
            }
            vx += ax * stepSeconds;
            vy += ay * stepSeconds;
            px += vx * stepSeconds;
            py += vy * stepSeconds;
        }
    }
    const double scale = p.scale1;
    const double sx = p.point1.x() + p.point2.x() * (double(r[4]) - 0.5) + px;
    const double sy = p.point1.y() + p.point2.y() * (double(r[5]) - 0.5) + py;
    particle.x = double(m_halfWidth) * (1.0 + sx / scale);
    particle.y = double(m_halfHeight) * (1.0 + sy / scale);
    const float startSize = std::max(0.0f, p.values[5] + (r[6] - 0.5f) * p.values[7]);
    const float endSize = std::max(0.0f, p.values[6] + (r[6] - 0.5f) * p.values[7]);
    const float size =
        float(m_texture.width()) * (startSize + (endSize - startSize) * particle.age);
    // At least one pixel; an absurd size is held to a billion pixels.
    particle.size = size >= 1.0f ? std::min(size, 1.0e9f) : 1.0f;
    particle.opacity = opacityAt(particle.age);
    particle.tileMask = tilesOf(particle.x, particle.y, particle.size);
    return particle;
}

float ParticleSimulation::opacityAt(float a) const
{
    const float m = m_parameters.tailValues[2];
    const float f = m_parameters.tailValues[0];
    const float z = m_parameters.tailValues[1];
    const auto rising = [&](bool squared) {
        const float fraction = a / f;
        return (squared ? fraction * fraction : fraction) * (m - z) + z;
    };
    const auto falling = [&](bool squared) {
        const float fraction = (1.0f - a) / f;
        return (squared ? fraction * fraction : fraction) * (m - z) + z;
    };
    switch (m_parameters.steps) {
    case 1:
    case 4:
        return a > 1.0f - f ? falling(m_parameters.steps == 4) : m;
    case 2:
    case 5:
        return a < f ? rising(m_parameters.steps == 5) : m;
    case 3:
    case 6:
        if (a < f)
            return rising(m_parameters.steps == 6);
        return a > 1.0f - f ? falling(m_parameters.steps == 6) : m;
    case 7: {
        const float period = std::trunc(65536.0f * f);
        if (!(period >= 1.0f) || period > 65536.0f)
            return m;
        const std::int64_t position = std::int64_t(std::trunc(a * 65536.0f)) % std::int64_t(period);
        const double wave = 0.5 - 0.5 * std::cos(2.0 * particlePi * double(position) / period);
        return float(wave * (m - z) + z);
    }
    default:
        return m;
    }
}

std::uint16_t ParticleSimulation::tilesOf(double x, double y, float size) const
{
    const double tileWidth = m_halfWidth / 2.0;
    const double tileHeight = m_halfHeight / 2.0;
    if (!(tileWidth > 0) || !(tileHeight > 0) || !std::isfinite(x) || !std::isfinite(y))
        return 0;
    const auto band = [](double low, double high, double tile, int& first, int& last) {
        first = int(std::clamp(std::floor(low / tile), -1.0, 4.0));
        last = int(std::clamp(std::floor(high / tile), -1.0, 4.0));
    };
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    band(y - size / 2.0, y + size / 2.0, tileHeight, firstRow, lastRow);
    band(x - size / 2.0, x + size / 2.0, tileWidth, firstColumn, lastColumn);
    std::uint16_t mask = 0;
    for (int row = std::max(firstRow, 0); row <= std::min(lastRow, 3); ++row)
        for (int column = std::max(firstColumn, 0); column <= std::min(lastColumn, 3); ++column)
            mask = std::uint16_t(mask | (1u << (row * 4 + column)));
    return mask;
}

RGBData ParticleSimulation::colourAt(std::int32_t x, std::int32_t y) const
{
    RGBData c = m_parameters.colour1;
    const double tileWidth = m_halfWidth / 2.0;
    const double tileHeight = m_halfHeight / 2.0;
    if (!m_particles.empty() && tileWidth > 0 && tileHeight > 0) {
        const double column = std::floor(x / tileWidth);
        const double row = std::floor(y / tileHeight);
        if (column >= 0 && column < 4 && row >= 0 && row < 4) {
            const unsigned tile = unsigned(column) + 4 * unsigned(row);
            for (auto particle = m_particles.rbegin(); particle != m_particles.rend(); ++particle)
                if (particle->tileMask & (1u << tile))
                    c = composite(*particle, x, y, c);
        }
    }
    c.red = std::uint8_t(c.red * c.level / 255);
    c.green = std::uint8_t(c.green * c.level / 255);
    c.blue = std::uint8_t(c.blue * c.level / 255);
    c.mask = std::uint8_t(c.mask | RGBData::RedBit | RGBData::GreenBit | RGBData::BlueBit);
    return c;
}

RGBData ParticleSimulation::composite(const Particle& particle, std::int32_t x, std::int32_t y,
                                      const RGBData& under) const
{
    const std::int64_t n = nearest(particle.size);
    const std::int64_t u = nearest(x - particle.x + particle.size / 2.0);
    const std::int64_t w = nearest(y - particle.y + particle.size / 2.0);
    if (u < 0 || u >= n || w < 0 || w >= n || m_texture.isNull())
        return under;
    const QRgb sample = texturePixel(u, w, n);
    if (qAlpha(sample) == 0)
        return under;
    const ParticleSystem& p = m_parameters;
    RGBData colour = RGBData::fromRgb(std::uint8_t(qRed(sample)), std::uint8_t(qGreen(sample)),
                                      std::uint8_t(qBlue(sample)));
    if (p.colour2.isComplete() || p.colour3.isComplete()) {
        const RGBData& s = p.colour2.isComplete() ? p.colour2 : colour;
        const RGBData& e = p.colour3.isComplete() ? p.colour3 : colour;
        const float age = particle.age;
        if (sameColour(s, e) || age <= 0) {
            colour = s;
        } else if (age >= 1) {
            colour = e;
        } else {
            const auto mix = [age](int from, int to) {
                return truncatedLevel(from + (to - from) * double(age));
            };
            colour = RGBData::fromRgb(std::uint8_t(mix(s.red, e.red)),
                                      std::uint8_t(mix(s.green, e.green)),
                                      std::uint8_t(mix(s.blue, e.blue)));
        }
    }
    const int pa = truncatedLevel(double(qAlpha(sample)) * double(particle.opacity));
    const int ua = under.level;
    if (ua == 0)
        return blended(colour.red, colour.green, colour.blue, pa);
    if (!p.flag) {
        const double k = double(255 - pa) / 255.0;
        const int alpha = std::min(255, int(ua * k + pa));
        if (alpha == 0)
            return blended(colour.red, colour.green, colour.blue, pa);
        const auto over = [&](int below, int above) {
            return truncatedLevel((below * ua * k + above * pa) / alpha);
        };
        return blended(over(under.red, colour.red), over(under.green, colour.green),
                       over(under.blue, colour.blue), alpha);
    }
    const int alpha = std::min(255, int(double(255 - pa) * ua / 255.0 + pa));
    if (alpha == 0)
        return blended(colour.red, colour.green, colour.blue, pa);
    const auto sum = [&](int below, int above) {
        return std::min(255, (above * pa + below * ua) / alpha);
    };
    return blended(sum(under.red, colour.red), sum(under.green, colour.green),
                   sum(under.blue, colour.blue), alpha);
}

QRgb ParticleSimulation::texturePixel(std::int64_t u, std::int64_t w, std::int64_t n) const
{
    if (n <= maximumScaledSide) {
        auto scaled = m_scaledTextures.find(n);
        if (scaled == m_scaledTextures.end() && m_scaledPixels + n * n <= maximumScaledPixels) {
            m_scaledPixels += n * n;
            scaled = m_scaledTextures
                         .emplace(n, m_texture.scaled(int(n), int(n), Qt::IgnoreAspectRatio,
                                                      Qt::FastTransformation))
                         .first;
        }
        if (scaled != m_scaledTextures.end() && scaled->second.width() == n &&
            scaled->second.height() == n)
            return scaled->second.pixel(int(u), int(w));
    }
    // Nearest neighbour of the n x n scaling: the texture pixel under the sample's centre.
    const auto source = [n](std::int64_t at, int extent) {
        return int(std::min<std::int64_t>(extent - 1, (2 * at + 1) * extent / (2 * n)));
    };
    return m_texture.pixel(source(u, m_texture.width()), source(w, m_texture.height()));
}

} // namespace TimelineBuilder
