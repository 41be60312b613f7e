// The snapping step of a schedule drag along the time axis, chosen from the zoom so that one
// step is at least the minimum spacing in pixels, and the snapping of cells to it.
#pragma once

#include <QPoint>
#include <QSizeF>

#include <array>
#include <cstdint>

namespace Scheduling::Mouse {

class PositionQuantisation
{
public:
    // Steps in cells (minutes in a column view, days in a grid), ascending.
    static constexpr std::array<int, 7> defaultLevels{1, 3, 5, 10, 15, 30, 60};

    enum Rounding : int { Down = 0, Nearest = 1, Up = 2 };

    // Values below 2 are stored as 1; the steps follow at the next size or axis change.
    void setMinimumSpacing(std::uint8_t pixels);
    std::uint8_t minimumSpacing() const { return m_minimumSpacing; }
    // Pixels per cell; sizes with a side of 0 or less (or NaN) are ignored.
    void updateCellSize(const QSizeF& size);
    // Bit 1 snaps x, bit 2 snaps y.
    void setAxes(int axes);
    int axes() const { return m_axes; }
    void recomputeSteps();
    QPoint quantise(const QPoint& cell, Rounding rounding) const;
    QPoint step() const { return m_step; }

private:
    static int stepFor(double cellPixels, int minimumSpacing);
    static int quantised(int value, int step, Rounding rounding);

    std::int32_t m_axes = 3;
    std::uint8_t m_minimumSpacing = 3;
    double m_cellWidth = 1.0;
    double m_cellHeight = 1.0;
    QPoint m_step{1, 1};
};

} // namespace Scheduling::Mouse
