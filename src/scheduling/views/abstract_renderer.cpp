#include "scheduling/views/abstract_renderer.h"

#include "scheduling/views/cell_range.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_item_cache.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace Scheduling {

namespace {

// The rectangle with its edges rounded to whole pixels.
QRectF roundedToPixels(const QRectF& rect)
{
    return QRectF(rect.toRect());
}

// Replaces the painter's clip by a rectangle and puts the previous clip back when it ends.
class ClipScope
{
public:
    ClipScope(QPainter* painter, const QRectF& rect)
        : m_painter(painter), m_hadClip(painter->hasClipping()), m_region(painter->clipRegion())
    {
        painter->setClipRect(rect.toRect(), Qt::ReplaceClip);
    }
    ~ClipScope()
    {
        if (m_hadClip)
            m_painter->setClipRegion(m_region, Qt::ReplaceClip);
        else
            m_painter->setClipping(false);
    }

private:
    QPainter* m_painter;
    bool m_hadClip;
    QRegion m_region;
};

} // namespace

AbstractRenderer::AbstractRenderer() : viewTransform(std::make_shared<ViewTransform>()) {}

AbstractRenderer::~AbstractRenderer() = default;

void AbstractRenderer::paintCustomArea(QPainter*, int, const QRectF&) {}

void AbstractRenderer::paintCustomLabel(QPainter* painter, const ViewLabel& label, int,
                                        const QPointF& topLeft)
{
    paintLabel0(painter, label, topLeft);
}

double AbstractRenderer::labelMargin() const
{
    return 0.0;
}

void AbstractRenderer::paletteChanged() {}

QFont AbstractRenderer::labelFont(int) const
{
    return QFont();
}

void AbstractRenderer::setPalette(const QPalette& newPalette)
{
    palette = newPalette;
    paletteChanged();
}

int AbstractRenderer::orientation() const
{
    return viewTransform->orientation;
}

QRectF AbstractRenderer::headerStripRect(const ViewHeader& header, const QRectF& rect) const
{
    const double t = header.thickness();
    if (header.orientation() == 1)
        return QRectF(rect.topLeft(), QSizeF(rect.width(), t));
    return QRectF(rect.topLeft(), QSizeF(t, rect.height()));
}

QPointF AbstractRenderer::sectionPoint(const ViewHeader& header, int section) const
{
    const int position = header.sections()[std::size_t(section)].position;
    if (header.orientation() == 1)
        return QPointF(position, 0);
    if (header.orientation() == 2)
        return QPointF(0, position);
    return QPointF(0, 0);
}

void AbstractRenderer::paintHeader(QPainter* painter, const ViewHeader& header, const QRectF& rect)
{
    const QRectF strip = headerStripRect(header, rect);
    paintHeaderBackground(painter, roundedToPixels(strip));
    const auto& sections = header.sections();
    if (sections.empty())
        return;
    const int headerOrientation = header.orientation();
    const QTransform t = headerOrientation == 1 ? viewTransform->withoutVerticalScroll()
                                                : viewTransform->withoutHorizontalScroll();
    const double thickness = header.thickness();
    const QPointF across = headerOrientation == 1 ? QPointF(0, thickness) : QPointF(thickness, 0);
    const auto startOf = [&](int i) { return t.map(sectionPoint(header, i)) + rect.topLeft(); };
    const auto sectionRect = [&](const QPointF& from, const QPointF& to) {
        return headerOrientation == 1 ? QRectF(from, QPointF(to.x(), from.y() + thickness))
                                      : QRectF(from, QPointF(from.x() + thickness, to.y()));
    };
    QPointF p = startOf(0);
    const int last = int(sections.size()) - 1;
    for (int i = 0; i < last; ++i) {
        const QPointF q = startOf(i + 1);
        if (strip.contains(q))
            paintHeaderSeparator(painter, QLineF(q, q + across),
                                 sections[std::size_t(i + 1)].minor);
        if (strip.contains(p))
            paintHeaderLabels(painter, sections[std::size_t(i)].labels, sectionRect(p, q) & strip,
                              headerOrientation);
        p = q;
    }
    if (strip.contains(p))
        paintHeaderLabels(painter, sections[std::size_t(last)].labels,
                          sectionRect(p, strip.bottomRight()) & strip, headerOrientation);
}

void AbstractRenderer::collectLines(QVector<QLineF>& lines, const std::vector<int>& horizontal,
                                    const std::vector<int>& vertical, const QRectF& body) const
{
    const QTransform& t = viewTransform->transform;
    lines.reserve(int(horizontal.size() + vertical.size()));
    const double right = body.x() + body.width() + 1;
    const double bottom = body.y() + body.height() + 1;
    for (int y : horizontal) {
        const double mapped = t.map(QPointF(0, y)).y() + body.y();
        if (body.y() <= mapped && mapped <= bottom)
            lines.append(QLineF(body.x(), mapped, right, mapped));
    }
    for (int x : vertical) {
        const double mapped = t.map(QPointF(x, 0)).x() + body.x();
        if (body.x() <= mapped && mapped <= right)
            lines.append(QLineF(mapped, body.y(), mapped, bottom));
    }
}

void AbstractRenderer::paintDecorations(QPainter* painter, const ViewDecorations& decorations,
                                        const QRectF& body)
{
    paintBackground(painter, body);
    paintAreasOfLayer(painter, decorations.areas, 0, body);
    QVector<QLineF> solid;
    QVector<QLineF> minor;
    collectLines(solid, decorations.horizontalLines, decorations.verticalLines, body);
    collectLines(minor, decorations.minorHorizontalLines, decorations.minorVerticalLines, body);
    paintGridLines(painter, solid);
    paintMinorGridLines(painter, minor);
    paintAreasOfLayer(painter, decorations.areas, 1, body);
    paintLabels(painter, decorations.labels, body);
}

void AbstractRenderer::paintAreasOfLayer(QPainter* painter, const std::vector<CellArea>& areas,
                                         int layer, const QRectF& clip)
{
    for (const CellArea& area : areas)
        if (area.layer == layer)
            paintArea(painter, area, clip);
}

void AbstractRenderer::paintArea(QPainter* painter, const CellArea& area, const QRectF& clip)
{
    const QRectF cells(area.from.x(), area.from.y(), area.to.x() - area.from.x() + 1,
                       area.to.y() - area.from.y() + 1);
    const QRectF rect =
        viewTransform->transform.mapRect(cells).translated(viewTransform->bodyOrigin()) & clip;
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    switch (area.kind) {
    case 0:
        paintArea0(painter, rect);
        break;
    case 1:
        paintArea1(painter, rect);
        break;
    case 2:
        paintArea2(painter, rect);
        break;
    case 3:
        paintArea3(painter, rect);
        break;
    case 4:
        paintArea4(painter, rect);
        break;
    case 5:
        paintHeaderBackground(painter, rect);
        break;
    case 6:
        paintArea6(painter, rect);
        break;
    default:
        if (area.kind >= 100)
            paintCustomArea(painter, area.kind, rect);
        break;
    }
}

void AbstractRenderer::paintLabels(QPainter* painter, const std::vector<ViewLabel>& labels,
                                   const QRectF& clip)
{
    const double m = labelMargin();
    const QRectF box(QPointF(0, 0), viewTransform->cellSize);
    for (const ViewLabel& label : labels) {
        const QPoint p = viewTransform->transform.map(label.cell) + viewTransform->bodyOrigin();
        if (!clip.contains(p))
            continue;
        const QPointF at = QPointF(p) + labelOffset(label, box, m, m, m, m);
        if (label.kind >= 100)
            paintCustomLabel(painter, label, label.kind, at);
        else if (label.kind == 1)
            paintLabel1(painter, label, at);
        else if (label.kind == 0)
            paintLabel0(painter, label, at);
    }
}

AbstractRenderer::LabelFontMeasures& AbstractRenderer::labelFontMeasures(const QFont& font) const
{
    for (LabelFontMeasures& measures : m_labelMeasures)
        if (measures.font == font)
            return measures;
    // A renderer uses a few fonts; one that keeps changing its font starts over now and then.
    constexpr std::size_t fontLimit = 8;
    if (m_labelMeasures.size() >= fontLimit)
        m_labelMeasures.clear();
    m_labelMeasures.push_back({font, QFontMetricsF(font).height(), {}});
    return m_labelMeasures.back();
}

double AbstractRenderer::labelWidth(const QFont& font, const QString& text) const
{
    QHash<QString, double>& widths = labelFontMeasures(font).widths;
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return *known;
    constexpr int textLimit = 512;
    if (widths.size() >= textLimit)
        widths.clear();
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    widths.insert(text, width);
    return width;
}

QPointF AbstractRenderer::labelOffset(const ViewLabel& label, const QRectF& box, double left,
                                      double top, double right, double bottom) const
{
    const QFont font = labelFont(label.kind);
    const double w = labelWidth(font, label.text.text());
    const double h = labelFontMeasures(font).height;
    double x = 0;
    if (label.alignment & Qt::AlignLeft)
        x = left;
    else if (label.alignment & Qt::AlignHCenter)
        x = (box.width() - w) / 2;
    else if (label.alignment & Qt::AlignRight)
        x = box.width() - w - right;
    double y = 0;
    if (label.alignment & Qt::AlignTop)
        y = top;
    else if (label.alignment & Qt::AlignVCenter)
        y = (box.height() - h) / 2;
    else if (label.alignment & Qt::AlignBottom)
        y = box.height() - h - bottom;
    return QPointF(x, y);
}

void AbstractRenderer::paintItems(QPainter* painter, const Views::ItemCache& cache,
                                  const QRectF& body)
{
    ClipScope clip(painter, body);
    const ViewTransform& vt = *viewTransform;
    const int stacking = cache.stackingOrientation();
    const int orient = vt.orientation;
    const bool fixed = vt.isFixedThickness();
    const QMarginsF margins = vt.scaledItemMargins();
    const double spacing = vt.scaledItemSpacing();
    const double thickness = vt.scaledItemThickness();
    const int visible = vt.effectiveVisibleItemCount();
    for (const auto& item : cache.allItems()) {
        const QRect cells = item->cellRect(orient);
        QRectF r = vt.transform.mapRect(QRectF(cells));
        const int kind = item->partKind;
        if (!Views::continuesBefore<1>(kind, orient))
            r.setLeft(r.left() + margins.left());
        if (!Views::continuesBefore<2>(kind, orient))
            r.setTop(r.top() + margins.top());
        if (!Views::continuesAfter<1>(kind, orient))
            r.setWidth(r.width() - margins.right());
        if (!Views::continuesAfter<2>(kind, orient))
            r.setHeight(r.height() - margins.bottom());
        if (fixed) {
            if (stacking == 1)
                r.setWidth(thickness);
            else
                r.setHeight(thickness);
        }
        const int n = std::min(visible, cache.overlapCountAt(cells.center()));
        if (n < 1)
            continue;
        if (n > 1) {
            if (item->stackIndex >= n)
                continue;
            const double lane = stacking == 1 ? r.width() : r.height();
            const double e = fixed ? thickness : (lane - (n - 1) * spacing) / n;
            const double shift = item->stackIndex * (e + spacing);
            if (stacking == 1) {
                r.translate(shift, 0);
                r.setWidth(e);
            } else {
                r.translate(0, shift);
                r.setHeight(e);
            }
        }
        r.translate(body.topLeft());
        if (r.intersects(body))
            paintItem(painter, r, ItemState(*item), item->occurrence);
    }
}

void AbstractRenderer::paintCellRanges(QPainter* painter, const Mouse::CellRange& range,
                                       const QRectF& body)
{
    if (!range.isActive())
        return;
    ClipScope clip(painter, body);
    for (const QRect& cells : range.rectangles()) {
        const QRectF r = viewTransform->transform.mapRect(QRectF(cells)).translated(body.topLeft());
        if (r.intersects(body))
            paintCellRange(painter, r, range.highlight());
    }
}

void AbstractRenderer::paintGuides(QPainter* painter, const Views::GuideGeometry& guides,
                                   const QRectF& body)
{
    for (const GuideLine& line : guides.guideLinesIn(body))
        paintGuide(painter, line.line, QStyle::State(int(line.guide->state())));
}

} // namespace Scheduling
