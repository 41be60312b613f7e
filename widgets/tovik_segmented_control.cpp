#include "widgets/tovik_segmented_control.h"

#include "widgets/style_painting.h"
#include "zelkor_core/painting_helpers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

const std::shared_ptr<TovikSegmentedControl::Delegate>& TovikSegmentedControl::sharedDelegate()
{
    static const std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    return delegate;
}

TovikSegmentedControl::TovikSegmentedControl(QWidget* parent)
    : SegmentedControl(sharedDelegate(), parent)
{
    setIconSize(QSize(16, 16));
}

int TovikSegmentedControl::Delegate::segmentHeight() const
{
    return int(scaledPixels(double(m_segmentHeight)));
}

int TovikSegmentedControl::Delegate::frameWidth() const
{
    return int(scaledPixels(double(m_frameWidth)));
}

int TovikSegmentedControl::Delegate::iconWidth() const
{
    return int(scaledPixels(double(m_iconWidth)));
}

int TovikSegmentedControl::Delegate::iconGap() const
{
    return int(scaledPixels(double(m_iconGap)));
}

int TovikSegmentedControl::Delegate::overlap() const
{
    return (3 * segmentHeight() - 6 * frameWidth()) / 4;
}

std::vector<int>
TovikSegmentedControl::Delegate::minimumSegmentWidths(const SegmentedControl* control,
                                                      const std::vector<Segment>& segments) const
{
    const QFontMetricsF metrics(QFontMetrics(control->font()));
    std::vector<int> widths;
    widths.reserve(segments.size());
    for (const Segment& segment : segments) {
        int w = segment.icon.isNull() ? 0 : iconWidth();
        if (!segment.text.isEmpty()) {
            w = int(metrics.horizontalAdvance(segment.text) + w);
            if (!segment.icon.isNull())
                w += iconGap();
        }
        widths.push_back(w);
    }
    return widths;
}

QSize TovikSegmentedControl::Delegate::minimumSizeHint(const SegmentedControl*,
                                                       const std::vector<Segment>& segments) const
{
    const int count = int(segments.size());
    int width = segmentHeight() + (count - 1) * overlap();
    for (const Segment& segment : segments)
        width = int(width + segment.minimumWidth);
    return QSize(width, segmentHeight());
}

std::vector<std::pair<double, double>>
TovikSegmentedControl::Delegate::segmentGeometries(const SegmentedControl* control,
                                                   const std::vector<Segment>& segments) const
{
    const int count = int(segments.size());
    const int extra = control->width() - control->minimumSizeHint().width();
    std::vector<std::pair<double, double>> geometries;
    geometries.reserve(segments.size());
    int x = segmentHeight() / 2;
    for (int i = 0; i < count; ++i) {
        double width = segments[i].minimumWidth;
        if (extra > 0) {
            width += extra / count;
            if (i < extra % count)
                width += 1;
        }
        geometries.emplace_back(x, width);
        x = int(x + width + overlap());
    }
    return geometries;
}

int TovikSegmentedControl::Delegate::segmentAt(int x, const SegmentedControl* control,
                                               const std::vector<Segment>& segments) const
{
    const double margin = overlap() * 0.5;
    const int count = int(segments.size());
    for (int i = 0; i < count; ++i) {
        const Segment& segment = segments[i];
        const double left = i == 0 ? 0.0 : segment.x - margin;
        const double right =
            i == count - 1 ? double(control->width()) : segment.x + segment.width + margin;
        if (x >= left && x < right)
            return i;
    }
    return -1;
}

void TovikSegmentedControl::Delegate::paintPill(const SegmentedControl* control,
                                                const Segment& segment, QPainter* painter) const
{
    const QPalette palette = control->palette();
    const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const bool enabled = segment.enabled && control->isEnabled();
    QColor penColour;
    QColor brushColour;
    if (!segment.checked) {
        penColour = brushColour = palette.color(QPalette::Active, QPalette::AlternateBase);
    } else if (enabled) {
        brushColour = palette.color(group, QPalette::Button);
        penColour = brushColour.darker(114);
    } else {
        penColour = brushColour = palette.color(QPalette::Disabled, QPalette::ButtonText);
    }
    const int p = frameWidth();
    painter->setPen(QPen(penColour, p, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(brushColour);

    const int inner = segmentHeight() - 2 * p;
    const double half = p * 0.5;
    const QRectF rect(int(segment.x - inner / 2 + half), int(p + half),
                      int((inner / 2) * 2 + segment.width - p), inner - p);
    painter->drawPath(pillPath(rect));
}

void TovikSegmentedControl::Delegate::paintContent(const SegmentedControl* control,
                                                   const Segment& segment, QPainter* painter) const
{
    const int s = segmentHeight();
    double offset = 0.0;
    if (!segment.icon.isNull()) {
        const QPixmap pixmap = segmentPixmap(control, segment, control->iconSize());
        painter->drawPixmap(
            QPointF(segment.x, (s - pixmap.height() / pixmap.devicePixelRatio()) * 0.5), pixmap);
        if (segment.text.isEmpty())
            return;
        offset = iconGap() + control->iconSize().width();
    }
    if (segment.text.isEmpty())
        return;

    const bool enabled = segment.enabled && control->isEnabled();
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole role = QPalette::Text;
    if (segment.checked)
        role = enabled ? QPalette::ButtonText : QPalette::Button;
    painter->setPen(control->palette().color(group, role));
    const QRect rect(int(segment.x + offset), 0, int(segment.width - offset), s);
    painter->drawText(rect, Qt::AlignCenter, segment.text);
}

void TovikSegmentedControl::Delegate::paint(const SegmentedControl* control,
                                            const std::vector<Segment>& segments,
                                            QPainter* painter) const
{
    const QPalette palette = control->palette();
    const QPalette::ColorGroup group = control->isEnabled() ? QPalette::Active : QPalette::Disabled;
    const int w = control->width();
    const int h = control->height();
    const int p = frameWidth();

    painter->setRenderHint(QPainter::Antialiasing, true);
    const QColor base = palette.color(group, QPalette::Base);
    QColor outline;
    if (control->hasFocus())
        outline = palette.color(QPalette::Button);
    else if (!control->isEnabled())
        outline = base;
    else
        outline = base.darker(114);
    painter->setPen(QPen(outline, p, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(base);
    const int k = int(p * 0.5);
    painter->drawPath(pillPath(QRectF(k, k, w - 2 * k, h - 2 * k)));

    const Segment* checked = nullptr;
    for (const Segment& segment : segments) {
        if (segment.checked) {
            checked = &segment;
            continue;
        }
        if (segment.hovered && segment.enabled && control->isEnabled())
            paintPill(control, segment, painter);
        paintContent(control, segment, painter);
    }
    if (checked) {
        paintPill(control, *checked, painter);
        paintContent(control, *checked, painter);
    }
}
