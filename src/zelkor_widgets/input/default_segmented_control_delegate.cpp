#include "zelkor_widgets/input/default_segmented_control_delegate.h"

#include "zelkor_core/painting_helpers.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// The outer margin at each end, also the corner radius.
double segmentBarMargin()
{
    return scaledPixels(4.0);
}

QColor segmentFill(const SegmentedControl* control, const SegmentedControl::Segment& segment)
{
    const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& palette = control->palette();
    if (segment.checked)
        return palette.color(group, QPalette::Highlight);
    if (segment.hovered && control->underMouse() && control->isEnabled())
        return palette.color(group, QPalette::Light);
    return palette.color(group, QPalette::Base);
}

QColor segmentTextColour(const SegmentedControl* control, const SegmentedControl::Segment& segment)
{
    const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& palette = control->palette();
    if (segment.checked)
        return palette.color(group, QPalette::HighlightedText);
    if (segment.enabled)
        return palette.color(group, QPalette::Text);
    return palette.color(QPalette::Disabled, QPalette::Text);
}

void drawEndCaps(QPainter* painter, double m, double w, double h, const QColor& leftFill,
                 const QColor& rightFill)
{
    QPainterPath left;
    left.moveTo(m, 0.5);
    left.arcTo(QRectF(0.5, 0.5, 2 * m, 2 * m), 90, 90);
    left.lineTo(0.5, h - m - 0.5);
    left.arcTo(QRectF(0.5, h - 2 * m - 0.5, 2 * m, 2 * m), 180, 90);
    painter->setBrush(leftFill);
    painter->drawPath(left);

    QPainterPath right;
    right.moveTo(w - 2 * m - 0.5, 0.5);
    right.arcTo(QRectF(w - 2 * m - 0.5, 0.5, 2 * m, 2 * m), 90, -90);
    right.lineTo(w - 0.5, h - m - 0.5);
    right.arcTo(QRectF(w - 2 * m - 0.5, h - 2 * m - 0.5, 2 * m, 2 * m), 0, -90);
    painter->setBrush(rightFill);
    painter->drawPath(right);
}

} // namespace

std::vector<int> DefaultSegmentedControlDelegate::minimumSegmentWidths(
    const SegmentedControl* control, const std::vector<SegmentedControl::Segment>& segments) const
{
    const QFontMetricsF metrics(control->font());
    std::vector<int> widths;
    widths.reserve(segments.size());
    for (const auto& segment : segments) {
        int w = segment.icon.isNull() ? 0 : control->iconSize().width();
        if (!segment.text.isEmpty()) {
            w = static_cast<int>(metrics.horizontalAdvance(segment.text) + w);
            if (!segment.icon.isNull())
                w += 4;
        }
        widths.push_back(w + 8);
    }
    return widths;
}

QSize DefaultSegmentedControlDelegate::minimumSizeHint(
    const SegmentedControl* control, const std::vector<SegmentedControl::Segment>& segments) const
{
    const double m = segmentBarMargin();
    double sum = 0.0;
    for (const auto& segment : segments)
        sum += segment.minimumWidth;
    const int separators = static_cast<int>(segments.size()) - 1;
    const QFontMetricsF metrics(control->font());
    const int width = static_cast<int>(2 * m + sum + separators);
    const int height =
        static_cast<int>(std::max<double>(metrics.height(), control->iconSize().height()) + 8);
    return QSize(width, height);
}

std::vector<std::pair<double, double>> DefaultSegmentedControlDelegate::segmentGeometries(
    const SegmentedControl* control, const std::vector<SegmentedControl::Segment>& segments) const
{
    const int count = static_cast<int>(segments.size());
    const int extra = control->width() - control->minimumSizeHint().width();
    std::vector<std::pair<double, double>> geometries;
    geometries.reserve(segments.size());
    double x = segmentBarMargin();
    for (int i = 0; i < count; ++i) {
        double width = segments[i].minimumWidth;
        if (extra > 0) {
            width += extra / count;
            if (i < extra % count)
                width += 1;
        }
        geometries.emplace_back(x, width);
        x += width + 1;
    }
    return geometries;
}

int DefaultSegmentedControlDelegate::segmentAt(
    int x, const SegmentedControl*, const std::vector<SegmentedControl::Segment>& segments) const
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (x >= segments[i].x && x < segments[i].x + segments[i].width)
            return static_cast<int>(i);
    }
    return -1;
}

void DefaultSegmentedControlDelegate::paint(const SegmentedControl* control,
                                            const std::vector<SegmentedControl::Segment>& segments,
                                            QPainter* painter) const
{
    const double m = segmentBarMargin();
    const double w = control->width();
    const double h = control->height();
    const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor outline = control->palette().color(group, QPalette::Button);

    painter->setPen(outline);
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Without segments the bar is empty: Base fill at both ends.
    const QColor empty = control->palette().color(group, QPalette::Base);
    drawEndCaps(painter, m, w, h, segments.empty() ? empty : segmentFill(control, segments.front()),
                segments.empty() ? empty : segmentFill(control, segments.back()));

    painter->setRenderHint(QPainter::Antialiasing, false);
    if (segments.empty())
        painter->fillRect(QRectF(m, 1, w - 2 * m, h - 2), empty);
    painter->drawLine(QLineF(m, 0.5, w - m - 0.5, 0.5));
    painter->drawLine(QLineF(m, h - 0.5, w - m - 0.5, h - 0.5));
    if (segments.empty())
        return;

    const QFontMetricsF metrics(control->font());
    const QSize iconSize = control->iconSize();
    double x = m;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto& segment = segments[i];
        painter->fillRect(QRectF(x, 1, segment.width, h - 2), segmentFill(control, segment));
        x += 4;
        float room = static_cast<float>(segment.width - 8);
        const bool hasText = !segment.text.isEmpty();
        const double advance = hasText ? metrics.horizontalAdvance(segment.text) : 0.0;
        if (hasText)
            room -= static_cast<float>(advance);
        float half;
        if (!segment.icon.isNull()) {
            room -= iconSize.width();
            if (hasText)
                room -= 4;
            half = room * 0.5f;
            x += half;
            painter->drawPixmap(QPointF(x, 4), segmentPixmap(control, segment, iconSize));
            x += iconSize.width();
            if (hasText)
                x += 4;
        } else {
            half = room * 0.5f;
            x += half;
        }
        if (hasText) {
            painter->setPen(segmentTextColour(control, segment));
            painter->drawText(QRectF(x, 4, advance, h - 8), Qt::AlignCenter, segment.text);
            x += advance;
        }
        x += (room - half) + 4;
        if (i + 1 < segments.size()) {
            painter->setPen(outline);
            painter->drawLine(QLineF(x + 0.5, 0.5, x + 0.5, h - 0.5));
            x += 1;
        }
    }
}
