#include "scheduling/views/basic_renderer.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>

namespace Scheduling {

namespace {

// Puts the painter's pen and brush back when it ends.
class PenAndBrushScope
{
public:
    explicit PenAndBrushScope(QPainter* painter)
        : m_painter(painter), m_pen(painter->pen()), m_brush(painter->brush())
    {
    }
    ~PenAndBrushScope()
    {
        m_painter->setPen(m_pen);
        m_painter->setBrush(m_brush);
    }

private:
    QPainter* m_painter;
    QPen m_pen;
    QBrush m_brush;
};

} // namespace

QPen BasicRenderer::solidPen(QPalette::ColorRole role, int width) const
{
    return QPen(QBrush(palette.color(QPalette::Current, role)), width, Qt::SolidLine, Qt::SquareCap,
                Qt::BevelJoin);
}

void BasicRenderer::paintBackground(QPainter* painter, const QRectF& rect)
{
    PenAndBrushScope scope(painter);
    painter->setBrush(palette.color(QPalette::Current, QPalette::Base));
    painter->drawRect(rect.toRect());
}

void BasicRenderer::paintGridLines(QPainter* painter, const QVector<QLineF>& lines)
{
    PenAndBrushScope scope(painter);
    painter->setPen(solidPen(QPalette::Text, 0));
    painter->drawLines(lines);
}

void BasicRenderer::paintMinorGridLines(QPainter*, const QVector<QLineF>&) {}
void BasicRenderer::paintArea0(QPainter*, const QRectF&) {}
void BasicRenderer::paintArea1(QPainter*, const QRectF&) {}
void BasicRenderer::paintArea2(QPainter*, const QRectF&) {}
void BasicRenderer::paintArea3(QPainter*, const QRectF&) {}
void BasicRenderer::paintArea4(QPainter*, const QRectF&) {}
void BasicRenderer::paintArea6(QPainter*, const QRectF&) {}

void BasicRenderer::paintHeaderBackground(QPainter* painter, const QRectF& rect)
{
    paintBackground(painter, rect);
}

void BasicRenderer::paintLabel0(QPainter* painter, const ViewLabel& label, const QPointF& topLeft)
{
    const double inset = scaledPixels(2.0);
    painter->drawStaticText(topLeft + QPointF(inset, inset), label.text);
}

void BasicRenderer::paintLabel1(QPainter*, const ViewLabel&, const QPointF&) {}

void BasicRenderer::paintHeaderSeparator(QPainter* painter, const QLineF& line, bool)
{
    PenAndBrushScope scope(painter);
    painter->setPen(solidPen(QPalette::Text, 0));
    painter->drawLine(line);
}

void BasicRenderer::paintHeaderLabels(QPainter* painter, const std::vector<ViewLabel>& labels,
                                      const QRectF& sectionRect, int)
{
    QStringList texts;
    for (const ViewLabel& label : labels)
        texts << label.text.text();
    const double inset = scaledPixels(2.0);
    painter->drawText(sectionRect.adjusted(inset, inset, -inset, -inset),
                      Qt::AlignLeft | Qt::AlignTop, texts.join(QStringLiteral("-")));
}

void BasicRenderer::paintItem(QPainter* painter, const QRectF& rect, const ItemState& state,
                              const EventInstance*)
{
    PenAndBrushScope scope(painter);
    QColor fill = palette.color(QPalette::Current, QPalette::Highlight);
    fill.setAlpha(state.selected ? 255 : 150);
    painter->setPen(solidPen(QPalette::Highlight, scaledPixels(2)));
    painter->setBrush(fill);
    const double inset = scaledPixels(2.0);
    painter->drawRect(rect.adjusted(inset, 0, -inset, 0));
}

void BasicRenderer::paintCellRange(QPainter* painter, const QRectF& rect, bool)
{
    PenAndBrushScope scope(painter);
    QColor fill = palette.color(QPalette::Current, QPalette::AlternateBase);
    fill.setAlpha(150);
    painter->setPen(solidPen(QPalette::AlternateBase, scaledPixels(2)));
    painter->setBrush(fill);
    painter->drawRect(rect);
}

void BasicRenderer::paintGuide(QPainter*, const QLineF&, const QStyle::State&) {}

} // namespace Scheduling
