#include "touch/models/grid_line_geometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTime>

#include <algorithm>

GridLineGeometry::GridLineGeometry()
{
    buildHourLabels();
}

void GridLineGeometry::buildHourLabels()
{
    const QString format = m_timeFormat.isEmpty() ? QStringLiteral("hh:mm") : m_timeFormat;
    m_hourLabels.clear();
    m_hourLabels.reserve(24);
    for (int hour = 0; hour < 24; ++hour)
        m_hourLabels.append(QTime(hour, 0, 0, 0).toString(format));
}

void GridLineGeometry::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    buildHourLabels();
    const QFontMetricsF metrics(QGuiApplication::font());
    double widest = 0;
    for (const QString& label : qAsConst(m_hourLabels))
        widest = std::max(widest, metrics.horizontalAdvance(label));
    if (widest > m_columnWidth) {
        m_columnWidth = widest + 12;
        m_separatorLine = QLineF(m_columnWidth, 0, m_columnWidth, m_height);
    }
}

void GridLineGeometry::setGeometry(double width, double height, double columnWidth,
                                   double rowHeight)
{
    if (width == m_width && height == m_height && columnWidth == m_columnWidth &&
        rowHeight == m_rowHeight)
        return;
    m_width = width;
    m_height = height;
    m_columnWidth = columnWidth;
    m_rowHeight = rowHeight;

    m_hourLines.clear();
    m_hourLines.reserve(25);
    for (int i = 0; i < 24; ++i)
        m_hourLines.append(QLineF(0, rowHeight * i, width, rowHeight * i));
    m_hourLines.append(QLineF(0, height - 1, width, height - 1));

    m_halfHourLines.clear();
    m_halfHourLines.reserve(24);
    for (int i = 0; i < 24; ++i)
        m_halfHourLines.append(
            QLineF(columnWidth, rowHeight * (i + 0.5), width, rowHeight * (i + 0.5)));

    m_separatorLine = QLineF(columnWidth, 0, columnWidth, height);
}

QRect GridLineGeometry::labelRect() const
{
    return QRect(0, 0, int(m_columnWidth - 3), int(m_rowHeight));
}
