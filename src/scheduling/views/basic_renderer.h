// The kit's default renderer: a plain background, text-coloured grid lines and header
// separators, header labels joined by "-", and items as highlight-coloured blocks.
#pragma once

#include "scheduling/views/abstract_renderer.h"

namespace Scheduling {

class BasicRenderer : public AbstractRenderer
{
public:
    void paintBackground(QPainter* painter, const QRectF& rect) override;
    void paintGridLines(QPainter* painter, const QVector<QLineF>& lines) override;
    void paintMinorGridLines(QPainter* painter, const QVector<QLineF>& lines) override;
    void paintArea0(QPainter* painter, const QRectF& rect) override;
    void paintArea1(QPainter* painter, const QRectF& rect) override;
    void paintArea2(QPainter* painter, const QRectF& rect) override;
    void paintArea3(QPainter* painter, const QRectF& rect) override;
    void paintArea4(QPainter* painter, const QRectF& rect) override;
    void paintArea6(QPainter* painter, const QRectF& rect) override;
    void paintHeaderBackground(QPainter* painter, const QRectF& rect) override;
    void paintLabel0(QPainter* painter, const ViewLabel& label, const QPointF& topLeft) override;
    void paintLabel1(QPainter* painter, const ViewLabel& label, const QPointF& topLeft) override;
    void paintHeaderSeparator(QPainter* painter, const QLineF& line, bool minor) override;
    void paintHeaderLabels(QPainter* painter, const std::vector<ViewLabel>& labels,
                           const QRectF& sectionRect, int orientation) override;
    void paintItem(QPainter* painter, const QRectF& rect, const ItemState& state,
                   const EventInstance* occurrence) override;
    void paintCellRange(QPainter* painter, const QRectF& rect, bool highlight) override;
    void paintGuide(QPainter* painter, const QLineF& line, const QStyle::State& state) override;

private:
    QPen solidPen(QPalette::ColorRole role, int width) const;
};

} // namespace Scheduling
