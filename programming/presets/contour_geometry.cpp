#include "programming/presets/contour_geometry.h"

#include "zelkor_core/angles.h"

#include <boost/random/uniform_int_distribution.hpp>

#include <algorithm>
#include <cmath>

namespace TimelineBuilder {

namespace {

constexpr double contourMinimalStandardModulus = 2147483647.0;

// A quotient that is 0 instead of infinite for a degenerate (empty) grid.
double contourRatio(double numerator, double denominator)
{
    return denominator == 0.0 ? 0.0 : numerator / denominator;
}

std::minstd_rand::result_type contourSeed(std::uint16_t seed)
{
    return seed == 0 ? 1u : seed;
}

} // namespace

ContourGeometry::ContourGeometry()
{
    m_contour.type = Unprepared;
}

void ContourGeometry::resetPrepared()
{
    m_span = 0.0;
    m_noiseOffsetX = 0;
    m_noiseOffsetY = 0;
    m_lineStartX = m_lineStartY = m_lineEndX = m_lineEndY = 0.0;
    m_lineLength = 1.0;
    m_power = 1.0 / 2.2;
    m_twistAngle = 0.0;
    m_sinAngle = 0.0;
    m_cosAngle = 1.0;
}

void ContourGeometry::prepare(const ContourParameters& contour, std::uint32_t width,
                              std::uint32_t height)
{
    m_contour = contour;
    m_width = width;
    m_height = height;
    resetPrepared();
    const double w = width;
    const double h = height;
    switch (contour.type) {
    case Linear:
    case Conical:
    case Bilinear:
        prepareAxis();
        break;
    case Radial:
        m_span = contour.radiusFlag() == 1 ? std::sqrt(w * w + h * h) / 2.0 : h / 2.0;
        break;
    case Square:
        m_span = std::min(w, h) / 2.0;
        break;
    case Noise:
        m_noise.seed(contourSeed(contour.seed()));
        break;
    case PerlinNoise: {
        std::minstd_rand generator(contourSeed(contour.seed()));
        boost::random::uniform_int_distribution<std::uint32_t> offsets(0, 511);
        m_noiseOffsetX = offsets(generator);
        m_noiseOffsetY = offsets(generator);
        break;
    }
    case Pillow:
        m_power = std::min(1.0, contour.value() / 65536.0);
        break;
    case Twisted:
        m_twistAngle = Zelkor::degToRad(double(contour.secondValue()));
        m_sinAngle = std::sin(Zelkor::degToRad(double(contour.angle())));
        m_cosAngle = std::cos(Zelkor::degToRad(double(contour.angle())));
        break;
    default:
        break;
    }
}

void ContourGeometry::prepareAxis()
{
    // Remainder with the sign of the dividend: an angle above 450 gives a negative theta.
    const int theta = (450 - int(m_contour.angle())) % 360;
    const double hw = m_width / 2.0;
    const double hh = m_height / 2.0;
    const double radius = std::sqrt(hw * hw + hh * hh);
    const double g = radius * std::cos(Zelkor::degToRad(double(theta)));
    const double k = radius * std::sin(Zelkor::degToRad(double(theta)));
    m_lineStartX = -g;
    m_lineStartY = -k;
    m_lineEndX = g;
    m_lineEndY = k;
    m_lineLength = std::sqrt(4.0 * g * g + 4.0 * k * k);
    // The grid's width measured across the axis, from the corner behind the axis start.
    const double cx = theta < 180 ? -hw : hw;
    const double cy = theta >= 90 && theta < 270 ? -hh : hh;
    m_span = contourRatio(2.0 * std::fabs(2.0 * g * (cy + k) - 2.0 * k * (cx + g)), m_lineLength);
    if (m_contour.type == Bilinear)
        m_span /= 2.0;
}

double ContourGeometry::axisDistance(double x, double y) const
{
    const double flippedY = -y;
    return contourRatio((m_lineEndX - m_lineStartX) * (flippedY - m_lineStartY) +
                            (m_lineStartY - m_lineEndY) * (x - m_lineStartX),
                        m_lineLength);
}

double ContourGeometry::valueAt(std::uint32_t x, std::uint32_t y)
{
    const double cellX = x + 0.5 - m_width / 2.0;
    const double cellY = y + 0.5 - m_height / 2.0;
    switch (m_contour.type) {
    case Linear:
        return repeated(0.5 - contourRatio(axisDistance(cellX, cellY), m_span));
    case Bilinear:
        return repeated(contourRatio(std::fabs(axisDistance(cellX, cellY)), m_span));
    case Radial: {
        double value = contourRatio(std::sqrt(cellX * cellX + cellY * cellY), m_span);
        if (m_contour.repeatStyle() == 0)
            value = std::min(value, 1.0);
        return repeated(value);
    }
    case Conical:
        return repeated(conicalValue(cellX, cellY));
    case Square:
        return repeated(squareValue(cellX, cellY));
    case Noise:
        return m_noise() / contourMinimalStandardModulus;
    case PerlinNoise:
        // The renderer computes the noise itself from the offsets.
        return 0.5;
    case Pillow: {
        const double u = contourRatio(x + 0.5, m_width);
        const double v = contourRatio(y + 0.5, m_height);
        return 1.0 - std::pow(4.0 * u * (1.0 - u) * 4.0 * v * (1.0 - v), m_power);
    }
    case Twisted:
        return repeated(twistedValue(x, y));
    default:
        return 0.0;
    }
}

double ContourGeometry::conicalValue(double x, double y) const
{
    const double angle = Zelkor::radToDeg(std::atan2(y, x));
    double value = std::fmod(angle - m_contour.angle() + 90.0 + 720.0, 360.0);
    const int offset = m_contour.secondValue();
    if (offset != 0) {
        double twist = contourRatio(std::sqrt(x * x + y * y) * std::abs(offset), m_span / 2.0);
        if (offset < 0)
            twist = -twist;
        // A true modulo, so that a strong twist still wraps into one turn.
        const long long degrees = static_cast<long long>(value - twist);
        value = double(((degrees % 360) + 360) % 360);
    }
    return value / 360.0;
}

double ContourGeometry::squareValue(double x, double y) const
{
    const double hw = m_width / 2.0;
    const double hh = m_height / 2.0;
    const double m = std::min(hw, hh);
    const double dx = std::fabs(x);
    const double dy = std::fabs(y);
    if (dx > (hw - hh) + dy)
        return dx < hw - m ? 0.0 : contourRatio(dx - (hw - m), m);
    return dy < hh - m ? 0.0 : contourRatio(dy - (hh - m), m);
}

double ContourGeometry::twistedValue(std::uint32_t x, std::uint32_t y) const
{
    const double m = std::min(m_width, m_height);
    const double u = contourRatio(2.0 * (x + 0.5) - m_width, m);
    const double v = contourRatio(2.0 * (y + 0.5) - m_height, m);
    const double value = (u * m_sinAngle + v * m_cosAngle +
                          std::tan(m_twistAngle) * std::fabs(u * m_cosAngle - v * m_sinAngle)) /
                         2.0;
    if (m_contour.repeatStyle() != 0)
        return value - std::floor(value);
    return std::clamp(value, 0.0, 1.0);
}

double ContourGeometry::repeated(double value) const
{
    const std::uint16_t style = m_contour.repeatStyle();
    // A repeat count of 0 repeats nothing: the value stays as computed.
    if (style == 0 || m_contour.repeatCount() == 0)
        return value;
    const float period = 65536.0f / float(m_contour.repeatCount());
    const double n = std::trunc(value / period);
    const double f = (value - n * period) / period;
    return style == 2 && std::fmod(n, 2.0) != 0.0 ? 1.0 - f : f;
}

} // namespace TimelineBuilder
