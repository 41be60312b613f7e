// The scrollable widget of a schedule view: a run of days as a grid of logical cells, with
// headers, decorations and stacked occurrence items drawn by a replaceable renderer, and mouse
// input handed to a replaceable mouse handler. Scrolling and zoom (through a shared zoom
// controller) only change the shared view transform. The column and grid layouts derive from it.
#pragma once

#include "scheduling/views/abstract_renderer.h"
#include "scheduling/views/identity_mouse_area_guide_cache_proxy.h"
#include "scheduling/views/mouse_handling.h"
#include "scheduling/views/view_coordinate_mapper.h"
#include "scheduling/views/view_decorations.h"
#include "scheduling/views/view_header_cache.h"
#include "scheduling/views/view_item_cache.h"
#include "zelkor_core/containers/bitvector.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QPointer>

#include <memory>
#include <set>
#include <vector>

class PlanTransformController;

namespace Scheduling {

class DateMapper;
class SelectionHandler;

namespace Views {
class GuideGeometry;
class ItemGeometry;
} // namespace Views

class AbstractView : public QAbstractScrollArea,
                     public ViewHeaderCache,
                     public IdentityMouseAreaGuideCacheProxy,
                     private Views::ItemCache,
                     private ViewCoordinateMapper
{
    Q_OBJECT

public:
    using OccurrenceSet = std::set<const EventInstance*>;

    AbstractView(int orientation, QWidget* parent = nullptr);
    ~AbstractView() override;

    virtual void setDateMapper(std::unique_ptr<DateMapper> mapper);
    virtual QSize logicalSize() const = 0;
    virtual void rebuildDecorations(ViewDecorations& decorations) = 0;
    virtual QSize stepSize() const = 0;
    virtual Views::ViewLayout layout() const = 0;
    virtual void datesChanged();
    virtual std::vector<std::unique_ptr<Views::Item>>
    createItems(const EventInstance& occurrence) = 0;

    void setMouseHandler(std::unique_ptr<MouseHandler> handler);
    void setRenderer(std::unique_ptr<AbstractRenderer> renderer);
    void setZoomController(PlanTransformController* controller);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setScale(const QSizeF& scale);
    void setHorizontalScale(double scale);
    void setVerticalScale(double scale);
    QSizeF scale() const { return {m_horizontalScale, m_verticalScale}; }
    void setItemMargins(int left, int top, int right, int bottom);
    void setItemMargins(const ViewTransform::Margins& margins);
    void setItemSpacing(int spacing);
    void setItemThickness(int thickness);
    void setStretchItems();

    QDate firstDate() const;
    QDate lastDate() const;
    void showDate(const QDate& date);
    void showPeriodOf(const QDate& date);
    void refreshDates();
    void setCurrentDate(const QDate& date);
    QDate currentDate() const { return m_currentDate; }
    const DateMapper* dateMapper() const { return m_mapper.get(); }

    void clearItems();
    void addOccurrence(const EventInstance& occurrence);
    void itemsAdded();
    const Views::ItemCache& itemCache() const { return *this; }

    OccurrenceSet selectedOccurrences() const;
    void selectOccurrences(const OccurrenceSet& occurrences);
    void addOccurrencesToSelection(const OccurrenceSet& occurrences);

    void moveGuideToCell(int id, const QDateTime& dateTime, bool roundUp);
    void moveGuideToPoint(int id, const QDateTime& dateTime);

    QSizeF zoomFactors() const;
    QPointF viewportCentre() const;
    double laneMargins() const;
    bool hasStackedExtent() const;
    bool isStackingScrollable() const;
    QSize roundedStepPixels() const;
    void refreshDateMapper();
    QSize contentSize() const;
    QSizeF zoomedContentSize() const;
    QSizeF pixelsPerCell() const;
    std::vector<CellArea> overflowMarkers() const;

    MouseHandler* mouseHandler() const { return m_mouseHandler.get(); }
    AbstractRenderer* renderer() const { return m_renderer.get(); }
    std::shared_ptr<ViewTransform> viewTransform() const { return m_transform; }
    std::shared_ptr<SelectionHandler> selectionHandler() const { return m_selectionHandler; }
    const ViewDecorations& decorations() const { return m_decorations; }

signals:
    void visibilityChanged(bool visible);
    void selectionChanged(const bitvector& selectedEvents);
    void guidePositionChanged(int id, const QDateTime& from, const QDateTime& to);

protected:
    void relayout();
    void markLayoutDirty() { m_layoutDirty = true; }
    // Every item of one occurrence knows the others.
    static void linkOccurrenceItems(const std::vector<std::unique_ptr<Views::Item>>& items);
    void updateScrollBars();
    void updateTransform();
    void updateVisibleItemCount();
    void updateZoomRange();
    // The view's own coordinate mapper, for subclasses that reach it through the base.
    const ViewCoordinateMapper& coordinateMapper() const { return *this; }
    DateMapper* mutableDateMapper() const { return m_mapper.get(); }

    void headerAdded(int orientation) override;
    void headerRemoved(int orientation) override;

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void installMouseHandlerParts();
    void handToHeaderBuilders();
    void storeHeaderExtents();
    void connectGuideCache();
    void zoomLevelChanged();
    void centerChanged(const QPointF& centre);
    void guideMoved(int id, int from, int to);
    bool isScrollable(Qt::Orientation axis) const;
    double stackedExtent() const;
    int headerExtent(int axis) const;
    int viewportExtent(int axis) const;
    QRect contentRect() const;
    QSize guideAreaSize() const;

    bool m_readOnly = false;
    QDate m_currentDate;
    std::unique_ptr<DateMapper> m_mapper;
    std::shared_ptr<ViewTransform> m_transform;
    std::unique_ptr<MouseHandler> m_mouseHandler;
    std::shared_ptr<SelectionHandler> m_selectionHandler;
    std::shared_ptr<Views::ItemGeometry> m_itemGeometry;
    std::shared_ptr<Views::GuideGeometry> m_guideGeometry;
    double m_horizontalScale = 1.0;
    double m_verticalScale = 1.0;
    QPointer<PlanTransformController> m_zoomController;
    ViewDecorations m_decorations;
    bool m_layoutDirty = true;
    std::unique_ptr<AbstractRenderer> m_renderer;
    std::vector<QMetaObject::Connection> m_headerConnections[2];
};

} // namespace Scheduling
