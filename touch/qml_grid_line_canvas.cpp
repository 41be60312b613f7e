#include "touch/qml_grid_line_canvas.h"

#include "touch/models/grid_line_geometry.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace Touch {
namespace V1 {

namespace {

// NaN on either side counts as a change.
bool gridValueDiffers(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

} // namespace

QmlGridLineCanvas::QmlGridLineCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent), m_geometry(std::make_unique<GridLineGeometry>())
{
    connect(this, &QQuickItem::implicitWidthChanged, this,
            &QmlGridLineCanvas::initialiseGridLineCanvas);
    connect(this, &QQuickItem::implicitHeightChanged, this,
            &QmlGridLineCanvas::initialiseGridLineCanvas);
}

QmlGridLineCanvas::~QmlGridLineCanvas() = default;

void QmlGridLineCanvas::setLineColour(const QColor& colour)
{
    if (colour == m_lineColour)
        return;
    m_lineColour = colour;
    emit lineColourChanged(colour);
}

void QmlGridLineCanvas::setTimeLabelColour(const QColor& colour)
{
    if (colour == m_timeLabelColour)
        return;
    m_timeLabelColour = colour;
    emit timeLabelColourChanged(colour);
}

double QmlGridLineCanvas::columnWidth() const
{
    return m_geometry->columnWidth();
}

void QmlGridLineCanvas::setRowHeight(double height)
{
    if (!gridValueDiffers(height, m_rowHeight))
        return;
    m_rowHeight = height;
    emit rowHeightChanged(height);
}

QString QmlGridLineCanvas::timeFormat() const
{
    return m_geometry->timeFormat();
}

void QmlGridLineCanvas::setTimeFormat(const QString& format)
{
    if (format == m_geometry->timeFormat())
        return;
    const double before = m_geometry->columnWidth();
    m_geometry->setTimeFormat(format);
    if (gridValueDiffers(before, m_geometry->columnWidth()))
        emit columnWidthChanged(m_geometry->columnWidth());
    update();
}

void QmlGridLineCanvas::initialiseGridLineCanvas()
{
    m_geometry->setGeometry(implicitWidth(), implicitHeight(), m_geometry->columnWidth(),
                            m_rowHeight);
    update();
}

void QmlGridLineCanvas::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    initialiseGridLineCanvas();
}

void QmlGridLineCanvas::paint(QPainter* painter)
{
    painter->setPen(m_lineColour);
    painter->drawLines(m_geometry->hourLines());
    painter->drawLine(m_geometry->separatorLine());

    QPen dashed = painter->pen();
    dashed.setStyle(Qt::DashLine);
    painter->setPen(dashed);
    painter->drawLines(m_geometry->halfHourLines());

    QPen labels = painter->pen();
    labels.setColor(m_timeLabelColour);
    painter->setPen(labels);
    const QRect box = m_geometry->labelRect();
    const QStringList& texts = m_geometry->hourLabels();
    for (int hour = 0; hour < texts.size(); ++hour)
        painter->drawText(QRect(box.x(), hour * box.height(), box.width(), box.height()),
                          Qt::AlignRight | Qt::AlignVCenter, texts[hour]);
}

} // namespace V1
} // namespace Touch
