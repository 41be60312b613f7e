#include "zelkor_widgets/plan_ruler_widget.h"

#include <QPainter>

#include <cmath>

PlanRulerWidget::PlanRulerWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation)
{
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    const QFontMetrics metrics(small);
    const int digits = metrics.horizontalAdvance(QStringLiteral("0000"));
    m_labelExtent = orientation == Qt::Horizontal ? digits : metrics.height();
    m_thickness = std::max(metrics.height(), digits) + 2;
}

QSize PlanRulerWidget::sizeHint() const
{
    return QSize(m_thickness, m_thickness);
}

template <typename T> void PlanRulerWidget::change(T& member, T value)
{
    if (member == value)
        return;
    member = value;
    update();
}

void PlanRulerWidget::setRange(double start, double end)
{
    if (start == m_start && end == m_end)
        return;
    m_start = start;
    m_end = end;
    update();
}

void PlanRulerWidget::setPixelsPerUnit(double pixels)
{
    change(m_pixelsPerUnit, pixels);
}

void PlanRulerWidget::setUnitFactor(double factor)
{
    change(m_unitFactor, factor);
}

void PlanRulerWidget::setGridSpacing(int spacing)
{
    change(m_gridSpacing, spacing);
}

void PlanRulerWidget::setSubdivisions(int subdivisions)
{
    change(m_subdivisions, subdivisions);
}

void PlanRulerWidget::setMarker(double marker)
{
    change(m_marker, marker);
}

QVector<PlanRulerWidget::Label> PlanRulerWidget::labels() const
{
    QVector<Label> result;
    const double cell = m_gridSpacing * m_pixelsPerUnit;
    if (!std::isfinite(cell) || cell <= 0 || !std::isfinite(m_start) || !std::isfinite(m_end))
        return result;
    int m = std::max(1, m_subdivisions);
    while (std::trunc(m * cell) < m_labelExtent && m < 33)
        m *= 2;
    if (std::trunc(m * cell) < m_labelExtent)
        return result;
    const bool thinned = m_labelExtent > std::trunc(cell);
    const int indexStep = thinned ? m : 1;
    const double pixelStep = thinned ? m * cell : cell;
    int index = 0;
    for (double position = m_start; position < m_end + cell - 1; position += pixelStep) {
        result.append({position, QString::number(index * m_gridSpacing * m_unitFactor, 'g', 6)});
        index += indexStep;
    }
    return result;
}

void PlanRulerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    const QVector<Label> all = labels();
    if (!all.isEmpty())
        painter.setPen(palette().color(QPalette::WindowText));
    for (const Label& label : all) {
        if (m_orientation == Qt::Horizontal) {
            const int w = metrics.horizontalAdvance(label.text);
            painter.drawText(QRect(int(label.position - w / 2), 0, w, height() - 2),
                             Qt::AlignHCenter | Qt::AlignBottom, label.text);
        } else {
            painter.drawText(QRect(0, int(label.position - h / 2), width() - 2, h),
                             Qt::AlignRight | Qt::AlignVCenter, label.text);
        }
    }
    if (m_marker == noMarker || !std::isfinite(m_marker * m_pixelsPerUnit * m_unitFactor))
        return;
    const double p = m_marker * m_pixelsPerUnit + m_start;
    QRect box;
    if (m_orientation == Qt::Horizontal) {
        const int w = metrics.horizontalAdvance(QStringLiteral("0000"));
        const int b = w + 4;
        double left = p - b / 2;
        if (b / 2 > p)
            left = 0;
        else if (left + b > width())
            left = width() - b;
        box = QRect(QPoint(int(left), height() - h - 4), QPoint(int(left) + w + 2, height() - 2));
    } else {
        const int b = h + 4;
        double top = p - b / 2;
        if (b / 2 > p)
            top = 0;
        else if (top + b > height())
            top = height() - b;
        box = QRect(QPoint(0, int(top)), QPoint(width() - 2, int(top) + h + 2));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::number(qint64(m_marker * m_unitFactor)));
}
