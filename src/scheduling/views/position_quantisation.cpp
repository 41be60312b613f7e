#include "scheduling/views/position_quantisation.h"

#include <QtGlobal>

namespace Scheduling::Mouse {

void PositionQuantisation::setMinimumSpacing(std::uint8_t pixels)
{
    m_minimumSpacing = pixels < 2 ? 1 : pixels;
}

void PositionQuantisation::updateCellSize(const QSizeF& size)
{
    if (!(size.width() > 0.0) || !(size.height() > 0.0))
        return;
    if (qFuzzyCompare(size.width(), m_cellWidth) && qFuzzyCompare(size.height(), m_cellHeight))
        return;
    m_cellWidth = size.width();
    m_cellHeight = size.height();
    recomputeSteps();
}

void PositionQuantisation::setAxes(int axes)
{
    if (axes == m_axes)
        return;
    m_axes = axes;
    recomputeSteps();
}

void PositionQuantisation::recomputeSteps()
{
    m_step.setX((m_axes & 1) ? stepFor(m_cellWidth, m_minimumSpacing) : 1);
    m_step.setY((m_axes & 2) ? stepFor(m_cellHeight, m_minimumSpacing) : 1);
}

int PositionQuantisation::stepFor(double cellPixels, int minimumSpacing)
{
    const double cells = minimumSpacing / cellPixels;
    int step = 1;
    for (int level : defaultLevels) {
        if (level > cells)
            break;
        step = level;
    }
    return step;
}

int PositionQuantisation::quantised(int value, int step, Rounding rounding)
{
    if (step <= 1)
        return value;
    switch (rounding) {
    case Down:
        return (value >= 0 ? value / step : -((-value + step - 1) / step)) * step;
    case Up:
        return (value >= 0 ? (value + step - 1) / step : -(-value / step)) * step;
    case Nearest:
        break;
    }
    const int half = step / 2;
    return ((value >= 0 ? value + half : value - half) / step) * step;
}

QPoint PositionQuantisation::quantise(const QPoint& cell, Rounding rounding) const
{
    return QPoint((m_axes & 1) ? quantised(cell.x(), m_step.x(), rounding) : cell.x(),
                  (m_axes & 2) ? quantised(cell.y(), m_step.y(), rounding) : cell.y());
}

} // namespace Scheduling::Mouse
