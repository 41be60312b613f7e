#include "patch/patch_view_renderer.h"

#include "patch/patch_view_abstract_painter.h"
#include "patch/patch_view_patch_record_drag_handler.h"

#include "widgets/theme_brushes.h"
#include "widgets/tovik_style.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

PatchView::Renderer::Renderer(TovikAppEngine& engine, const PatchView& view)
    : m_engine(engine), m_view(view), m_geometry(view.m_geometry), m_scroll(view.m_scroll)
{
}

void PatchView::Renderer::applyPalette(const QPalette& palette)
{
    m_palette = palette;
    const QStyle* style = m_view.style();
    m_clashPen = QPen(TovikStyle::colourOf(style, QPalette::Current, TovikStyle::Negative),
                      scaledPixels(1.0));
    m_hoverPen = QPen(TovikStyle::colourOf(style, QPalette::Current, TovikStyle::Positive),
                      scaledPixels(1.0));
    rebuildGrid();
}

void PatchView::Renderer::rebuildGrid()
{
    const QSize size(int(std::lround(m_geometry.contentWidth * devicePixelRatio)),
                     int(std::lround(m_geometry.contentHeight * devicePixelRatio)));
    m_gridPixmap = QPixmap(size.expandedTo(QSize(1, 1)));
    m_gridPixmap.setDevicePixelRatio(devicePixelRatio);
    m_gridPixmap.fill(Qt::transparent);
    QPainter painter(&m_gridPixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = scaledPixels(6.0);
    const double radius = scaledPixels(4.0);
    const QBrush cellBrush = m_palette.brush(QPalette::Current, QPalette::AlternateBase);
    const QPen numberPen(m_palette.color(QPalette::Current, QPalette::WindowText));
    for (int channel = 0; channel < m_geometry.channelCount; ++channel) {
        const QRectF cell =
            QRectF(m_view.rectForChannel(channel)).adjusted(inset, inset, -inset, -inset);
        painter.setPen(Qt::NoPen);
        painter.setBrush(cellBrush);
        painter.drawRoundedRect(cell, radius, radius, Qt::AbsoluteSize);
        painter.setPen(numberPen);
        painter.drawText(cell, Qt::AlignCenter, QString::number(channel + 1));
    }
}

void PatchView::Renderer::resetCaches()
{
    const std::size_t cells = std::size_t(std::max(0, m_geometry.channelCount));
    m_outlinePaths.assign(cells, QPainterPath());
    m_fillPaths.assign(cells, QPainterPath());
    m_labels.assign(cells, Labels());
}

const QPainterPath& PatchView::Renderer::outlinePath(int channel) const
{
    static const QPainterPath empty;
    return channel >= 0 && std::size_t(channel) < m_outlinePaths.size() ? m_outlinePaths[channel]
                                                                        : empty;
}

bool PatchView::Renderer::dimmed() const
{
    return activePainter && !(activePainter->canPatch() && activePainter->fitsUniverse());
}

void PatchView::Renderer::paint(QPainter& painter)
{
    painter.save();
    painter.fillRect(m_view.viewport()->rect(),
                     m_palette.color(QPalette::Current, QPalette::Window));
    const bool dim = dimmed();
    if (dim)
        painter.setOpacity(0.5);
    painter.drawPixmap(-m_scroll.scrollOffset, m_gridPixmap);
    painter.setOpacity(1.0);
    painter.translate(-m_scroll.scrollOffset);
    const std::uint32_t base = dim ? Dimmed : 0u;
    if (const PatchModel* model = m_view.model()) {
        const ItemUnderMouse* hover = engineItemUnderMouse(m_engine);
        for (const PatchModel::Entry& entry : model->entries()) {
            std::uint32_t flags = base;
            if (activeDrag && activeDrag->isDragged(entry))
                flags |= Dragged | (activeDrag->action() == Qt::MoveAction ? HalfAlpha : 0u);
            else if (hover && hover->isHovered(int(entry.fixtureId)))
                flags |= Hovered;
            drawEntry(painter, entry, flags);
        }
    }
    if (activePainter && activePainter->hasPlacement())
        for (const PatchModel::Entry& entry : activePainter->previewEntries())
            drawEntry(painter, entry, base | Ghost);
    if (activeDrag)
        for (const PatchModel::Entry& entry : activeDrag->dropPreviews())
            drawEntry(painter, entry, base | DropPreview);
    painter.restore();
}

bool PatchView::Renderer::clashes(const PatchModel::Entry& entry) const
{
    if (activePainter && activePainter->clashes(entry.address, entry.channelCount))
        return true;
    if (!activeDrag)
        return false;
    const bitvector& target = activeDrag->target();
    const std::size_t end =
        std::min<std::size_t>(target.size(), entry.address + entry.channelCount);
    for (std::size_t channel = entry.address; channel < end; ++channel)
        if (target.test(channel))
            return true;
    return false;
}

std::vector<PatchView::Renderer::Segment>
PatchView::Renderer::segmentsOf(const PatchModel::Entry& entry, std::uint32_t flags) const
{
    std::vector<Segment> segments;
    const int columns = std::max(1, m_geometry.columns);
    const int last =
        std::min<int>(int(entry.address) + int(entry.channelCount), m_geometry.channelCount) - 1;
    for (int start = entry.address; start <= last;) {
        const int rowEnd = std::min(last, (start / columns + 1) * columns - 1);
        Segment segment;
        segment.rect = QRectF(m_view.rectForChannel(start).united(m_view.rectForChannel(rowEnd)));
        segment.startChannel = start;
        segment.flags =
            flags | (start == entry.address ? StartCap : 0u) | (rowEnd == last ? EndCap : 0u);
        segments.push_back(segment);
        start = rowEnd + 1;
    }
    return segments;
}

void PatchView::Renderer::drawEntry(QPainter& painter, const PatchModel::Entry& entry,
                                    std::uint32_t flags)
{
    // A dragged entry still clashes where a copy would land on it.
    const bool copyDrag = activeDrag && activeDrag->action() == Qt::CopyAction;
    if (!(flags & (Ghost | DropPreview)) && (!(flags & Dragged) || copyDrag) && clashes(entry))
        flags |= Clash;
    if ((m_view.isSelected(entry.index) && !(flags & Dragged)) || (flags & DropPreview))
        flags |= Selected;
    const PatchModel* model = m_view.model();
    const QString label = model ? model->label(entry) : QString();
    // A transparent space colour shows in this view's own alternate base colour.
    const QColor colour = entry.colour == QColor(Qt::transparent)
                              ? m_palette.color(QPalette::Current, QPalette::AlternateBase)
                              : displayColour(entry.colour);
    for (Segment& segment : segmentsOf(entry, flags)) {
        segment.colour = colour;
        segment.label = label;
        drawSegment(painter, segment);
    }
}

void PatchView::Renderer::drawSegment(QPainter& painter, const Segment& segment)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // Previews land on changing channels, so only the patch's own shapes are cached.
    const bool cached = !(segment.flags & (Ghost | DropPreview)) &&
                        std::size_t(segment.startChannel) < m_fillPaths.size();
    QPainterPath fill = cached ? m_fillPaths[segment.startChannel] : QPainterPath();
    if (fill.isEmpty()) {
        fill = segmentPath(segment, 4.0, true);
        if (cached)
            m_fillPaths[segment.startChannel] = fill;
    }
    if (segment.flags & Ghost) {
        painter.setOpacity(0.75);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_palette.brush(QPalette::Current, QPalette::WindowText));
        painter.drawPath(fill);
        painter.setOpacity(1.0);
        return;
    }
    QPainterPath outline = cached ? m_outlinePaths[segment.startChannel] : QPainterPath();
    if (outline.isEmpty()) {
        outline = segmentPath(segment, 0.0, false);
        if (cached)
            m_outlinePaths[segment.startChannel] = outline;
    }
    if (segment.flags & (Hovered | Clash)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(segment.flags & Clash ? m_clashPen : m_hoverPen);
        painter.drawPath(outline);
    }
    const bool selected = segment.flags & Selected;
    painter.setPen(m_palette.color(QPalette::Current,
                                   selected ? QPalette::Highlight : QPalette::AlternateBase));
    QColor brush =
        m_palette.color(QPalette::Current, selected ? QPalette::Highlight : QPalette::Base);
    if (segment.flags & HalfAlpha)
        brush.setAlphaF(0.5);
    painter.setBrush(brush);
    painter.drawPath(fill);
    if (!showsText(segment))
        return;
    if (!(segment.flags & StartCap)) {
        // The rest of a fixture that wraps: its first cell's number stays readable.
        drawLabels(painter, segment);
        return;
    }
    if (segment.colour.isValid()) {
        const QRectF tab =
            segment.rect.adjusted(0, 0, -(segment.rect.width() - scaledPixels(14.0)), 0);
        painter.save();
        painter.setClipRect(tab);
        painter.setPen(segment.colour);
        painter.setBrush(segment.colour);
        painter.drawPath(fill);
        painter.restore();
    }
    drawLabels(painter, segment);
}

void PatchView::Renderer::drawLabels(QPainter& painter, const Segment& segment)
{
    Labels scratch;
    const bool cached =
        !(segment.flags & DropPreview) && std::size_t(segment.startChannel) < m_labels.size();
    Labels& labels = cached ? m_labels[segment.startChannel] : scratch;
    if (labels.number.text().isEmpty()) {
        const QRectF& r = segment.rect;
        const double width = labelWidth(segment);
        const QFontMetricsF metrics(painter.font());
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        const auto prepare = [&](QStaticText& text, const QString& string) {
            text.setTextFormat(Qt::PlainText);
            text.setTextOption(option);
            text.setText(metrics.elidedText(string, Qt::ElideRight, std::max(0.0, width)));
            text.prepare(QTransform(), painter.font());
        };
        prepare(labels.number, QString::number(segment.startChannel + 1));
        prepare(labels.label, segment.flags & StartCap ? segment.label : QString());
        const double x = r.x() + scaledPixels(18.0);
        const double middle = r.y() + r.height() / 2;
        labels.numberPosition = QPointF(x, middle - labels.number.size().height());
        labels.labelPosition = QPointF(x, middle);
    }
    const QPalette::ColorGroup group =
        segment.flags & Dimmed ? QPalette::Disabled : QPalette::Active;
    painter.setPen(m_palette.color(group, segment.flags & Selected ? QPalette::HighlightedText
                                                                   : QPalette::Text));
    painter.drawStaticText(labels.numberPosition, labels.number);
    painter.drawStaticText(labels.labelPosition, labels.label);
}

double PatchView::Renderer::labelWidth(const Segment& segment) const
{
    return segment.rect.width() - scaledPixels(6.0) -
           (segment.flags & EndCap ? scaledPixels(4.0) : 0.0) - scaledPixels(18.0);
}

std::vector<std::pair<int, QString>> PatchView::Renderer::shortenedLabels(const QFont& font) const
{
    std::vector<std::pair<int, QString>> shortened;
    const PatchModel* model = m_view.model();
    if (!model)
        return shortened;
    const QFontMetricsF metrics(font);
    for (const PatchModel::Entry& entry : model->entries()) {
        const std::vector<Segment> segments = segmentsOf(entry, 0);
        if (segments.empty())
            continue;
        const double width = std::max(0.0, labelWidth(segments.front()));
        const QString label = model->label(entry);
        if (metrics.elidedText(label, Qt::ElideRight, width) != label)
            shortened.emplace_back(int(entry.address), label);
    }
    return shortened;
}

bool PatchView::Renderer::showsText(const Segment& segment)
{
    return !(segment.flags & HalfAlpha);
}

std::vector<int> PatchView::Renderer::blankSegments() const
{
    std::vector<int> blank;
    const PatchModel* model = m_view.model();
    if (!model)
        return blank;
    for (const PatchModel::Entry& entry : model->entries())
        for (const Segment& segment : segmentsOf(entry, 0))
            if (!showsText(segment))
                blank.push_back(segment.startChannel);
    return blank;
}

QPainterPath PatchView::Renderer::segmentPath(const Segment& segment, double inset,
                                              bool closedBreaks)
{
    const QRectF& r = segment.rect;
    const double d = scaledPixels(1.0) / 2 + scaledPixels(inset);
    const double radius = scaledPixels(10.0 - inset);
    const double top = r.y() + d;
    const double bottom = r.y() + r.height() - d;
    const bool startCap = segment.flags & StartCap;
    const bool endCap = segment.flags & EndCap;
    const double left = startCap ? r.x() + d : r.x();
    const double right = endCap ? r.x() + r.width() - d : r.x() + r.width();
    const double diameter = 2 * radius;
    QPainterPath path;
    // Top edge from the left corner to the right corner, clockwise.
    path.moveTo(startCap ? left + radius : left, top);
    if (endCap) {
        path.lineTo(right - radius, top);
        path.arcTo(QRectF(right - diameter, top, diameter, diameter), 90, -90);
        path.lineTo(right, bottom - radius);
        path.arcTo(QRectF(right - diameter, bottom - diameter, diameter, diameter), 0, -90);
    } else {
        path.lineTo(right, top);
        if (closedBreaks)
            path.lineTo(right, bottom);
        else
            path.moveTo(right, bottom);
    }
    if (startCap) {
        path.lineTo(left + radius, bottom);
        path.arcTo(QRectF(left, bottom - diameter, diameter, diameter), 270, -90);
        path.lineTo(left, top + radius);
        path.arcTo(QRectF(left, top, diameter, diameter), 180, -90);
    } else {
        path.lineTo(left, bottom);
        if (closedBreaks)
            path.lineTo(left, top);
    }
    if (closedBreaks)
        path.closeSubpath();
    return path;
}
