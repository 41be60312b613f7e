// The painting strategy of a schedule view or calendar page. The non-virtual entry points map
// logical cells to pixels through the shared view transform, lay out header sections, grid
// lines, labels, cell areas, items, drag previews and guides, clip, and skip what is not
// visible; the virtual operations draw one placed element each. Subclasses choose colours (all
// from the palette the owner hands in), pens and fonts, and restore every painter setting they
// change.
#pragma once

#include "scheduling/views/item_state.h"
#include "scheduling/views/view_decorations.h"
#include "scheduling/views/view_transform.h"

#include <QFont>
#include <QHash>
#include <QLineF>
#include <QPalette>
#include <QRectF>
#include <QStyle>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;

namespace Scheduling {

struct EventInstance;
class ViewHeader;

namespace Views {
class ItemCache;
class GuideGeometry;
} // namespace Views

namespace Mouse {
class CellRange;
}

class AbstractRenderer
{
public:
    AbstractRenderer();
    virtual ~AbstractRenderer();

    virtual void paintBackground(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintGridLines(QPainter* painter, const QVector<QLineF>& lines) = 0;
    virtual void paintMinorGridLines(QPainter* painter, const QVector<QLineF>& lines) = 0;
    virtual void paintArea0(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintArea1(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintArea2(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintArea3(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintArea4(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintArea6(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintHeaderBackground(QPainter* painter, const QRectF& rect) = 0;
    virtual void paintCustomArea(QPainter* painter, int kind, const QRectF& rect);
    virtual void paintLabel0(QPainter* painter, const ViewLabel& label, const QPointF& topLeft) = 0;
    virtual void paintLabel1(QPainter* painter, const ViewLabel& label, const QPointF& topLeft) = 0;
    virtual void paintCustomLabel(QPainter* painter, const ViewLabel& label, int kind,
                                  const QPointF& topLeft);
    virtual double labelMargin() const;
    virtual void paintHeaderSeparator(QPainter* painter, const QLineF& line, bool minor) = 0;
    virtual void paintHeaderLabels(QPainter* painter, const std::vector<ViewLabel>& labels,
                                   const QRectF& sectionRect, int orientation) = 0;
    virtual void paintItem(QPainter* painter, const QRectF& rect, const ItemState& state,
                           const EventInstance* occurrence) = 0;
    virtual void paintCellRange(QPainter* painter, const QRectF& rect, bool highlight) = 0;
    virtual void paintGuide(QPainter* painter, const QLineF& line, const QStyle::State& state) = 0;
    virtual void paletteChanged();
    virtual QFont labelFont(int kind) const;

    // Copies the palette, then calls paletteChanged().
    void setPalette(const QPalette& newPalette);
    int orientation() const;

    // The header's strip, its separators and the labels of the sections whose start lies in it;
    // rect's top-left is the strip's origin.
    void paintHeader(QPainter* painter, const ViewHeader& header, const QRectF& rect);
    QRectF headerStripRect(const ViewHeader& header, const QRectF& rect) const;
    QPointF sectionPoint(const ViewHeader& header, int section) const;
    void paintDecorations(QPainter* painter, const ViewDecorations& decorations,
                          const QRectF& body);
    void paintAreasOfLayer(QPainter* painter, const std::vector<CellArea>& areas, int layer,
                           const QRectF& clip);
    void paintItems(QPainter* painter, const Views::ItemCache& cache, const QRectF& body);
    void paintCellRanges(QPainter* painter, const Mouse::CellRange& range, const QRectF& body);
    void paintGuides(QPainter* painter, const Views::GuideGeometry& guides, const QRectF& body);
    // Where a label's text starts in the box for its alignment and the margins.
    QPointF labelOffset(const ViewLabel& label, const QRectF& box, double left, double top,
                        double right, double bottom) const;

    QPalette palette;
    std::shared_ptr<ViewTransform> viewTransform;

private:
    // The measures of one label font: its height and the widths of the texts met so far.
    struct LabelFontMeasures
    {
        QFont font;
        double height = 0;
        QHash<QString, double> widths;
    };
    // Measuring a text shapes it, and pages repaint the same few texts on every hover.
    LabelFontMeasures& labelFontMeasures(const QFont& font) const;
    double labelWidth(const QFont& font, const QString& text) const;

    void paintArea(QPainter* painter, const CellArea& area, const QRectF& clip);
    void paintLabels(QPainter* painter, const std::vector<ViewLabel>& labels, const QRectF& clip);
    void collectLines(QVector<QLineF>& lines, const std::vector<int>& horizontal,
                      const std::vector<int>& vertical, const QRectF& body) const;

    mutable std::vector<LabelFontMeasures> m_labelMeasures;
};

} // namespace Scheduling
