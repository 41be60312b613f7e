// The prepared geometry of a two-dimensional effect's contour over a grid: made once from the
// contour settings and the pixel matrix size, then asked for every cell's contour value (as a
// rule in [0, 1]), which the 2D effects use as the cell's position within their pattern (a
// gradient position, a chase phase, a wipe position). Each 2D effect state embeds one, and icon
// painters prepare one for the icon size. An unprepared geometry reads 0 everywhere.
//
// One geometry belongs to one renderer on one thread; the Noise kind draws from a generator the
// geometry owns, restarted by `prepare`.
#pragma once

#include "model/programming/contour_parameters.h"

#include <cstdint>
#include <random>

namespace TimelineBuilder {

class ContourGeometry
{
public:
    enum Kind : std::uint16_t {
        Linear = 0,
        Radial = 1,
        Conical = 2,
        Square = 3,
        Noise = 4,
        PerlinNoise = 5,
        Bilinear = 6,
        // Kinds 7 and 8 have no display name.
        Pillow = 7,
        Twisted = 8,
        Unprepared = 9
    };

    ContourGeometry();

    void prepare(const ContourParameters& contour, std::uint32_t width, std::uint32_t height);
    // The value of cell (x, y); the Noise kind takes the next draw of its generator.
    double valueAt(std::uint32_t x, std::uint32_t y);

    // The normalising length of the contour in cells (0 for the kinds without one).
    double span() const { return m_span; }
    // The two offsets (0-511) that the Perlin noise renderer starts its noise field at.
    std::uint32_t noiseOffsetX() const { return m_noiseOffsetX; }
    std::uint32_t noiseOffsetY() const { return m_noiseOffsetY; }

private:
    void resetPrepared();
    void prepareAxis();
    // The signed distance of a cell centre from the axis of the linear kinds.
    double axisDistance(double x, double y) const;
    double conicalValue(double x, double y) const;
    double squareValue(double x, double y) const;
    double twistedValue(std::uint32_t x, std::uint32_t y) const;
    double repeated(double value) const;

    ContourParameters m_contour;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    double m_span = 0.0;
    std::uint32_t m_noiseOffsetX = 0;
    std::uint32_t m_noiseOffsetY = 0;
    double m_lineStartX = 0.0;
    double m_lineStartY = 0.0;
    double m_lineEndX = 0.0;
    double m_lineEndY = 0.0;
    double m_lineLength = 1.0;
    double m_power = 1.0 / 2.2;
    double m_twistAngle = 0.0;
    double m_sinAngle = 0.0;
    double m_cosAngle = 1.0;
    std::minstd_rand m_noise;
};

} // namespace TimelineBuilder
