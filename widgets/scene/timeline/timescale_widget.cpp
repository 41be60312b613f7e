#include "widgets/scene/timeline/timescale_widget.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_el_editor.h"
#include "widgets/scene/timeline/timescale_model.h"

#include "zelkor_core/durations.h"
#include "zelkor_core/painting_helpers.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr std::int64_t second = 1000;
constexpr std::int64_t minute = 60 * second;
constexpr std::int64_t hour = 60 * minute;

const double barMargin = scaledPixels(7.0);
const double barTop = scaledPixels(6.0);
const double barHeight = scaledPixels(5.0);
const double majorTick = scaledPixels(5.0);
const double minorTick = scaledPixels(2.0);
const double cursorPadding = scaledPixels(4.0);
// Handles are drawn with radius 5.5 and grabbed within half their pen-widened size.
constexpr double handleRadius = 5.5;
constexpr double handleReach = (5.0 + 6.0) / 2.0 + 1.0;

} // namespace

const std::array<std::pair<std::int64_t, std::int64_t>, 18> timescaleTickSteps = {{
    {100, 100},
    {200, 100},
    {500, 100},
    {second, 200},
    {2 * second, second},
    {5 * second, second},
    {10 * second, 2 * second},
    {30 * second, 5 * second},
    {minute, 10 * second},
    {2 * minute, minute},
    {5 * minute, minute},
    {10 * minute, 2 * minute},
    {30 * minute, 5 * minute},
    {hour, 10 * minute},
    {2 * hour, hour},
    {3 * hour, hour},
    {6 * hour, 2 * hour},
    {12 * hour, 3 * hour},
}};

TimescaleWidget::TimescaleWidget(TimescaleModel& model, TimelineElEditor& elementEditor,
                                 TimeCursor& timeCursor, QWidget* parent)
    : QWidget(parent), m_model(model), m_elementEditor(elementEditor), m_timeCursor(timeCursor)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    QFont small = font();
    small.setPointSizeF(10.6);
    setFont(small);
    m_labelWidth = QFontMetricsF(small).horizontalAdvance(QStringLiteral("##h ##m ##.##s"));
    connect(&m_model, &TimescaleModel::scaleChanged, this,
            [this](std::chrono::milliseconds start, std::chrono::milliseconds end) {
                m_mapper.setTimeRange(start.count(), end.count());
                update();
            });
    m_mapper.setTimeRange(m_model.visibleStart(), m_model.visibleEnd());
    connect(&m_timeCursor, &TimeCursorAccess::timeChanged, this, [this] { update(); });
}

TimescaleWidget::~TimescaleWidget() = default;

QSize TimescaleWidget::sizeHint() const
{
    return QSize(int(2 * barMargin),
                 int(barHeight + 2 * barTop + majorTick) + QFontMetrics(font()).height());
}

QSize TimescaleWidget::minimumSizeHint() const
{
    return sizeHint();
}

std::optional<std::pair<std::int64_t, std::int64_t>>
TimescaleWidget::tickSteps(std::int64_t span, int labelWidth, int width)
{
    // A widget of no width has no room for a ruler.
    if (width <= 0 || span <= 0)
        return std::nullopt;
    const std::int64_t n = span * labelWidth / width;
    for (const auto& steps : timescaleTickSteps)
        if (steps.first >= n)
            return steps;
    return std::nullopt;
}

std::int64_t TimescaleWidget::rulerTimeAt(double x) const
{
    const double w = width();
    const double f = w > 0 ? std::clamp(x / w, 0.0, 1.0) : 0.0;
    return m_mapper.startTime() +
           std::int64_t(double(m_mapper.endTime() - m_mapper.startTime()) * f);
}

double TimescaleWidget::rulerX(std::int64_t time) const
{
    const std::int64_t span = m_mapper.endTime() - m_mapper.startTime();
    if (span <= 0)
        return 0.0;
    return double(span / 2 + (time - m_mapper.startTime()) * width()) / double(span);
}

double TimescaleWidget::barX(std::int64_t time) const
{
    const double length = double(m_model.length());
    if (length <= 0)
        return barMargin;
    return barMargin + double(time) * (width() - 2 * barMargin) / length;
}

std::int64_t TimescaleWidget::barTime(double x) const
{
    const double inner = width() - 2 * barMargin;
    const double f = inner > 0 ? std::clamp((x - m_grabOffset - barMargin) / inner, 0.0, 1.0) : 0.0;
    return std::int64_t(double(m_model.length()) * f);
}

TimescaleWidget::Hit TimescaleWidget::hitTest(double x, double y)
{
    if (y >= barTop + barTop + barHeight)
        return Hit::Ruler;
    const double xs = barX(m_model.visibleStart());
    const double xe = barX(m_model.visibleEnd());
    const bool nearS = std::abs(x - xs) <= handleReach;
    const bool nearE = std::abs(x - xe) <= handleReach;
    Hit hit = Hit::Ruler;
    if (nearS && nearE) {
        if (m_model.visibleStart() == 0)
            hit = Hit::EndHandle;
        else if (m_model.visibleEnd() != m_model.length())
            hit = std::abs(x - xs) < std::abs(x - xe) ? Hit::StartHandle : Hit::EndHandle;
        else
            hit = Hit::StartHandle;
    } else if (nearS) {
        hit = Hit::StartHandle;
    } else if (nearE) {
        hit = Hit::EndHandle;
    } else if (xs <= x && x <= xe) {
        hit = Hit::Range;
    }
    if (hit == Hit::StartHandle || hit == Hit::Range)
        m_grabOffset = x - xs;
    else if (hit == Hit::EndHandle)
        m_grabOffset = x - xe;
    return hit;
}

void TimescaleWidget::resizeEvent(QResizeEvent* event)
{
    m_mapper.setPosRange(0, width());
    QWidget::resizeEvent(event);
}

void TimescaleWidget::moveCursorTo(double x)
{
    const std::int64_t t = m_elementEditor.snapTime(rulerTimeAt(x), m_mapper.pixelsPerMs());
    m_timeCursor.setTime(t, TimeCursor::TimeType::Marker);
    m_timeCursor.setTime(t, TimeCursor::TimeType::Pointer);
}

void TimescaleWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_hit == Hit::Ruler)
        moveCursorTo(event->localPos().x());
}

void TimescaleWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->localPos();
    if (!(event->buttons() & Qt::LeftButton)) {
        m_hit = hitTest(pos.x(), pos.y());
        update();
        return;
    }
    switch (m_hit) {
    case Hit::StartHandle:
        m_model.setVisibleStart(barTime(pos.x()));
        break;
    case Hit::EndHandle:
        m_model.setVisibleEnd(barTime(pos.x()));
        break;
    case Hit::Range:
        m_model.scrollTo(barTime(pos.x()));
        break;
    case Hit::Ruler:
        moveCursorTo(pos.x());
        break;
    case Hit::None:
        break;
    }
}

void TimescaleWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_timeCursor.clearTime(TimeCursor::TimeType::Pointer);
    m_hit = hitTest(event->localPos().x(), event->localPos().y());
    update();
}

void TimescaleWidget::leaveEvent(QEvent* event)
{
    m_hit = Hit::None;
    update();
    QWidget::leaveEvent(event);
}

void TimescaleWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        m_model.zoom(rulerTimeAt(event->position().x()), delta.y() / -120);
    } else {
        const int a = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        const std::int64_t span = m_model.visibleEnd() - m_model.visibleStart();
        m_model.scrollTo(m_model.visibleStart() + a * span / 120);
    }
    event->accept();
}

void TimescaleWidget::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    QPainter painter(this);
    const QPalette& colours = palette();

    // Range bar and its two handles, the one under the pointer last.
    const double xs = barX(m_model.visibleStart());
    const double xe = barX(m_model.visibleEnd());
    painter.fillRect(QRectF(barMargin, barTop, w - 2 * barMargin, barHeight),
                     colours.color(QPalette::AlternateBase));
    painter.fillRect(QRectF(xs, barTop, xe - xs, barHeight),
                     colours.color(m_hit == Hit::Range ? QPalette::Button : QPalette::Text));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colours.color(QPalette::Window));
    const auto drawHandle = [&](double x, bool under) {
        painter.setPen(QPen(colours.color(under ? QPalette::Button : QPalette::Text), 2,
                            Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawEllipse(QPointF(x, 8.5), handleRadius, handleRadius);
    };
    if (m_hit == Hit::StartHandle) {
        drawHandle(xe, false);
        drawHandle(xs, true);
    } else {
        drawHandle(xs, false);
        drawHandle(xe, m_hit == Hit::EndHandle);
    }
    painter.restore();

    // Ruler.
    const QFontMetricsF metrics(font());
    const std::int64_t start = m_mapper.startTime();
    const std::int64_t end = m_mapper.endTime();
    painter.setPen(colours.color(QPalette::Text));
    if (const auto steps = tickSteps(end - start, int(std::floor(m_labelWidth)), w)) {
        const auto [u, v] = *steps;
        const auto ceilTo = [](std::int64_t t, std::int64_t step) {
            const std::int64_t q = t / step * step;
            return q < t ? q + step : q;
        };
        const std::int64_t firstTick = ceilTo(start, v);
        std::int64_t nextLabel = ceilTo(firstTick, u);
        for (std::int64_t c = firstTick; c <= end; c += v) {
            const double x = rulerX(c);
            const int xi = int(std::floor(x));
            if (c == nextLabel) {
                painter.drawLine(QPointF(xi, h - majorTick), QPointF(xi, h));
                const QString text = formatMilliseconds(int(c), 1);
                const double tw = metrics.horizontalAdvance(text);
                if (x - tw / 2 > 0 && x + tw / 2 < w)
                    painter.drawText(QPointF(x - tw / 2, h - majorTick - metrics.descent()), text);
                nextLabel = c + u;
            } else {
                painter.drawLine(QPointF(xi, h - minorTick), QPointF(xi, h));
            }
        }
    }

    // The cursor's time in a box above its mark.
    if (const auto t = m_timeCursor.time(); t && m_model.isVisible(*t)) {
        const QString text = formatDuration(int(*t), 2);
        const double x = rulerX(*t);
        const double tw = metrics.horizontalAdvance(text);
        const double boxWidth = 2 * cursorPadding + tw;
        const double left = std::max(0.0, std::min(w - boxWidth, x - tw / 2 - cursorPadding));
        const QRectF box(left, h - majorTick - metrics.height(), boxWidth, metrics.height());
        painter.fillRect(box, colours.color(QPalette::Window));
        painter.setPen(colours.color(QPalette::Button));
        painter.drawText(QPointF(left + cursorPadding, h - majorTick - metrics.descent()), text);
        const int xi = int(std::floor(x));
        painter.drawLine(QPointF(xi, h - majorTick), QPointF(xi, h));
    }
}
