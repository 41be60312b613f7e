#include "widgets/scene/function_slider.h"

#include "widgets/style_painting.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr int sliderFrameRadius = 3;

} // namespace

FunctionSlider::FunctionSlider(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(
        QSizePolicy(QSizePolicy::Minimum, QSizePolicy::MinimumExpanding, QSizePolicy::Slider));
}

void FunctionSlider::setValue(std::uint32_t value)
{
    if (m_values.size() == 1 && m_values.front() == value)
        return;
    m_values = {value};
    emit valueChanged(value);
    update();
}

void FunctionSlider::setValues(const std::vector<std::uint32_t>& values)
{
    if (values == m_values)
        return;
    m_values = values;
    if (m_values.size() == 1)
        emit valueChanged(m_values.front());
    else
        emit valueChanged(std::nullopt);
    update();
}

void FunctionSlider::clearValues()
{
    if (m_values.empty())
        return;
    m_values.clear();
    update();
}

void FunctionSlider::setValueFromPosition(int y)
{
    const int h = height();
    if (h <= 0)
        return;
    y = std::clamp(y, 0, h);
    const double fraction = double(h - y) / double(h);
    setValue(std::uint32_t(std::lround(fraction * 65536.0)));
}

QSize FunctionSlider::sizeHint() const
{
    return QSize(20, 100);
}

QSize FunctionSlider::minimumSizeHint() const
{
    return QSize(20, 100);
}

void FunctionSlider::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    std::set<int> marks;
    for (const std::uint32_t value : m_values)
        marks.insert(int(std::lround((h - 2) - double(value) / 65536.0 * (h - 4))));

    QPainter painter(this);
    paintFrame(&painter, rect(), Qt::NoPen, palette().base(), sliderFrameRadius);
    const QPen pen(palette().color(QPalette::AlternateBase), 2.0, Qt::SolidLine, Qt::SquareCap,
                   Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(palette().text());
    for (const int y : marks) {
        painter.drawLine(QPointF(2, y), QPointF(w - 2, y));
        painter.drawPolygon(QPolygonF({QPointF(7, y), QPointF(2, y + 5), QPointF(2, y - 5)}));
        painter.drawPolygon(
            QPolygonF({QPointF(w - 7, y), QPointF(w - 2, y + 5), QPointF(w - 2, y - 5)}));
    }
    paintFrame(&painter, rect(), pen, Qt::NoBrush, sliderFrameRadius);
}

void FunctionSlider::mousePressEvent(QMouseEvent* event)
{
    setValueFromPosition(int(std::lround(event->localPos().y())));
}

void FunctionSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    setValueFromPosition(int(std::lround(event->localPos().y())));
}

void FunctionSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() != Qt::NoButton)
        setValueFromPosition(int(std::lround(event->localPos().y())));
}
