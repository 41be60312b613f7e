#include "scheduling/views/abstract_view.h"

#include "scheduling/event/event_instance.h"
#include "scheduling/views/basic_renderer.h"
#include "scheduling/views/date_mapper.h"
#include "scheduling/views/guide_geometry.h"
#include "scheduling/views/item_geometry.h"
#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/mouse_area_guide_cache.h"
#include "scheduling/views/null_date_mapper.h"
#include "scheduling/views/null_mouse_handler.h"
#include "scheduling/views/selection_handler.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_header_builder.h"
#include "zelkor_core/assertions.h"
#include "zelkor_widgets/plan_transform_controller.h"

#include <QAction>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <climits>
#include <cmath>

namespace Scheduling {

namespace {

double along(const QSizeF& size, int axis)
{
    return axis == 0 ? size.width() : size.height();
}

int along(const QSize& size, int axis)
{
    return axis == 0 ? size.width() : size.height();
}

int roundedHalfAway(double value)
{
    return int(std::lround(value));
}

// One wheel notch scrolls three single steps: a third of a step in pixels, at least one.
int singleStepPixels(double scale, int stepCells)
{
    return roundedHalfAway(std::max(1.0, scale * stepCells / 3.0));
}

} // namespace

AbstractView::AbstractView(int orientation, QWidget* parent)
    : QAbstractScrollArea(parent), m_mapper(std::make_unique<NullDateMapper>()),
      m_transform(std::make_shared<ViewTransform>()),
      m_mouseHandler(std::make_unique<NullMouseHandler>()),
      m_selectionHandler(std::make_shared<SelectionHandler>()),
      m_renderer(std::make_unique<BasicRenderer>())
{
    m_transform->orientation = orientation;
    Views::ItemCache::reset(Views::ViewLayout{QSize(1, 1), orientation, 1});
    m_itemGeometry = std::make_shared<Views::ItemGeometry>(
        m_transform, static_cast<const Views::ItemCache*>(this));
    m_guideGeometry = std::make_shared<Views::GuideGeometry>(
        m_transform, static_cast<MouseAreaGuideCacheInterface*>(this));
    installMouseHandlerParts();
    connectGuideCache();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateTransform(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateTransform(); });
    connect(m_selectionHandler.get(), &SelectionHandler::selectionChanged, this, [this] {
        viewport()->update();
        emit selectionChanged(m_selectionHandler->selectedEvents());
    });
    m_renderer->viewTransform = m_transform;
    m_renderer->setPalette(palette());
    viewport()->setMouseTracking(true);
}

AbstractView::~AbstractView()
{
    // Items go before the handler that points at them.
    m_mouseHandler->cancel();
}

void AbstractView::linkOccurrenceItems(const std::vector<std::unique_ptr<Views::Item>>& items)
{
    for (const auto& item : items)
        for (const auto& other : items)
            if (item != other)
                item->linkItem(other.get());
}

void AbstractView::installMouseHandlerParts()
{
    m_mouseHandler->setSelectionHandler(m_selectionHandler);
    m_mouseHandler->setCoordinateMapper(static_cast<const ViewCoordinateMapper*>(this));
    m_mouseHandler->setViewTransform(m_transform);
    m_mouseHandler->setItemGeometry(m_itemGeometry);
    m_mouseHandler->setGuideGeometry(m_guideGeometry);
}

void AbstractView::connectGuideCache()
{
    auto* cache = dynamic_cast<MouseAreaGuideCache*>(guideCache());
    if (!cache)
        return;
    const auto repaint = [this] { viewport()->update(); };
    connect(cache, &MouseAreaGuideCache::guideAdded, this, repaint);
    connect(cache, &MouseAreaGuideCache::visibilityChanged, this, repaint);
    connect(cache, &MouseAreaGuideCache::stateChanged, this, repaint);
    connect(cache, &MouseAreaGuideCache::guideRemoved, this, [this](int id) {
        MouseAreaGuide* selected = m_selectionHandler->selectedGuide();
        if (selected && selected->id() == id) {
            const QSignalBlocker blocker(m_selectionHandler.get());
            m_selectionHandler->deselectGuide();
        }
        viewport()->update();
    });
    connect(cache, &MouseAreaGuideCache::positionChanged, this, &AbstractView::guideMoved);
}

void AbstractView::guideMoved(int id, int from, int to)
{
    MouseAreaGuide* guide = IdentityMouseAreaGuideCacheProxy::guide(id);
    if (!guide)
        return;
    const bool horizontal = guide->orientation() == 1;
    const int scroll = horizontal ? verticalScrollBar()->value() : horizontalScrollBar()->value();
    const auto dateTimeOf = [&](int position) {
        const double pixels = position - scroll;
        const QPointF f =
            m_transform->inverse.map(horizontal ? QPointF(0, pixels) : QPointF(pixels, 0));
        return dateTimeAt(QPoint(int(std::floor(f.x())), int(std::floor(f.y()))));
    };
    emit guidePositionChanged(id, dateTimeOf(from), dateTimeOf(to));
    viewport()->update();
}

void AbstractView::setDateMapper(std::unique_ptr<DateMapper> mapper)
{
    ZELKOR_ASSERT(mapper);
    m_mapper = std::move(mapper);
    refreshDateMapper();
}

void AbstractView::datesChanged() {}

void AbstractView::setMouseHandler(std::unique_ptr<MouseHandler> handler)
{
    ZELKOR_ASSERT(handler);
    m_mouseHandler = std::move(handler);
    installMouseHandlerParts();
    m_mouseHandler->setLogicalSize(logicalSize());
}

void AbstractView::setRenderer(std::unique_ptr<AbstractRenderer> renderer)
{
    if (!renderer)
        return;
    m_renderer = std::move(renderer);
    m_renderer->viewTransform = m_transform;
    m_renderer->setPalette(palette());
    viewport()->update();
}

void AbstractView::setZoomController(PlanTransformController* controller)
{
    if (m_zoomController)
        disconnect(m_zoomController, nullptr, this, nullptr);
    m_zoomController = controller;
    if (!controller)
        return;
    connect(controller, &PlanTransformController::zoomLevelChanged, this,
            [this] { zoomLevelChanged(); });
    connect(controller, &PlanTransformController::centerChanged, this,
            &AbstractView::centerChanged);
}

void AbstractView::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (!readOnly)
        m_mouseHandler->cancel();
}

void AbstractView::setScale(const QSizeF& scale)
{
    const bool changed = !qFuzzyCompare(scale.width(), m_horizontalScale) ||
                         !qFuzzyCompare(scale.height(), m_verticalScale);
    if (!changed)
        return;
    m_horizontalScale = scale.width();
    m_verticalScale = scale.height();
    updateScrollBars();
}

void AbstractView::setHorizontalScale(double scale)
{
    setScale(QSizeF(scale, m_verticalScale));
}

void AbstractView::setVerticalScale(double scale)
{
    setScale(QSizeF(m_horizontalScale, scale));
}

void AbstractView::setItemMargins(int left, int top, int right, int bottom)
{
    setItemMargins(ViewTransform::Margins{left, top, right, bottom});
}

void AbstractView::setItemMargins(const ViewTransform::Margins& margins)
{
    m_transform->itemMargins = margins;
    if (hasStackedExtent()) {
        updateScrollBars();
        updateVisibleItemCount();
    } else if (!Views::ItemCache::isEmpty()) {
        viewport()->update();
    }
}

void AbstractView::setItemSpacing(int spacing)
{
    m_transform->itemSpacing = spacing;
    if (hasStackedExtent()) {
        updateScrollBars();
        updateVisibleItemCount();
    } else if (!Views::ItemCache::isEmpty()) {
        viewport()->update();
    }
}

void AbstractView::setItemThickness(int thickness)
{
    m_transform->itemThickness = thickness;
    m_transform->stretchItems = 0;
    if (!Views::ItemCache::isEmpty() && isStackingScrollable())
        updateScrollBars();
    updateVisibleItemCount();
}

void AbstractView::setStretchItems()
{
    if (!m_transform->isFixedThickness())
        return;
    m_transform->stretchItems = 1;
    m_transform->itemThickness = 0;
    m_transform->invalidateVisibleItemCount();
    if (!Views::ItemCache::isEmpty())
        updateScrollBars();
}

// --- dates

QDate AbstractView::firstDate() const
{
    return m_mapper ? m_mapper->firstDate() : QDate();
}

QDate AbstractView::lastDate() const
{
    return m_mapper ? m_mapper->lastDate() : QDate();
}

void AbstractView::showDate(const QDate& date)
{
    if (m_mapper->showDate(date))
        refreshDates();
    setCurrentDate(date);
}

void AbstractView::showPeriodOf(const QDate& date)
{
    if (m_mapper->showPeriodOf(date))
        refreshDates();
    setCurrentDate(date);
}

void AbstractView::refreshDates()
{
    datesChanged();
    refreshDateMapper();
}

void AbstractView::refreshDateMapper()
{
    for (int orientation : {1, 2})
        if (ViewHeaderBuilder* builder = ViewHeaderCache::builder(orientation))
            builder->setDateMapper(m_mapper.get());
}

void AbstractView::setCurrentDate(const QDate& date)
{
    if (date == m_currentDate)
        return;
    m_currentDate = date;
    m_layoutDirty = true;
    viewport()->update();
    update();
}

// --- occurrences

void AbstractView::clearItems()
{
    m_selectionHandler->clear();
    m_mouseHandler->cancel();
    viewport()->setCursor(m_mouseHandler->cursorShape());
    Views::ItemCache::clearItems();
    if (m_transform->visibleItemCountValid) {
        m_layoutDirty = true;
        viewport()->update();
    }
    if (hasStackedExtent())
        updateScrollBars();
}

void AbstractView::addOccurrence(const EventInstance& occurrence)
{
    Views::ItemCache::addItems(createItems(occurrence));
}

void AbstractView::itemsAdded()
{
    if (m_transform->visibleItemCountValid)
        m_layoutDirty = true;
    if (hasStackedExtent())
        updateScrollBars();
    else
        viewport()->update();
}

// --- selection

AbstractView::OccurrenceSet AbstractView::selectedOccurrences() const
{
    OccurrenceSet occurrences;
    for (const Views::Item* item : m_selectionHandler->selectedItems())
        if (item->occurrence)
            occurrences.insert(item->occurrence);
    return occurrences;
}

void AbstractView::selectOccurrences(const OccurrenceSet& occurrences)
{
    m_selectionHandler->selectItems(
        firstItemsOfOccurrences({occurrences.begin(), occurrences.end()}), Select | Clear);
}

void AbstractView::addOccurrencesToSelection(const OccurrenceSet& occurrences)
{
    m_selectionHandler->selectItems(
        firstItemsOfOccurrences({occurrences.begin(), occurrences.end()}), Select);
}

// --- guides

void AbstractView::moveGuideToCell(int id, const QDateTime& dateTime, bool roundUp)
{
    MouseAreaGuide* guide = IdentityMouseAreaGuideCacheProxy::guide(id);
    if (!guide)
        return;
    const QPointF point = m_transform->transform.map(QPointF(cellAt(dateTime, roundUp)));
    if (guide->orientation() == 1)
        guide->setPosition(int(point.y()) + verticalScrollBar()->value());
    else
        guide->setPosition(int(point.x()) + horizontalScrollBar()->value());
}

void AbstractView::moveGuideToPoint(int id, const QDateTime& dateTime)
{
    MouseAreaGuide* guide = IdentityMouseAreaGuideCacheProxy::guide(id);
    if (!guide)
        return;
    const QPointF point = pointAt(dateTime);
    if (guide->orientation() == 1)
        guide->setPosition(roundedHalfAway(point.y()) + verticalScrollBar()->value());
    else
        guide->setPosition(roundedHalfAway(point.x()) + horizontalScrollBar()->value());
}

// --- sizes

bool AbstractView::isScrollable(Qt::Orientation axis) const
{
    return (axis == Qt::Horizontal ? horizontalScrollBarPolicy() : verticalScrollBarPolicy()) !=
           Qt::ScrollBarAlwaysOff;
}

bool AbstractView::isStackingScrollable() const
{
    return isScrollable(stackingOrientation() == 1 ? Qt::Horizontal : Qt::Vertical);
}

bool AbstractView::hasStackedExtent() const
{
    return m_transform->isFixedThickness() && isStackingScrollable();
}

int AbstractView::headerExtent(int axis) const
{
    return along(m_transform->headerExtents, axis);
}

int AbstractView::viewportExtent(int axis) const
{
    return along(viewport()->size(), axis);
}

QSizeF AbstractView::zoomFactors() const
{
    if (!m_zoomController)
        return {1.0, 1.0};
    const double zoom = m_zoomController->zoomLevel() / 100.0;
    return {isScrollable(Qt::Horizontal) ? zoom : 1.0, isScrollable(Qt::Vertical) ? zoom : 1.0};
}

QPointF AbstractView::viewportCentre() const
{
    return QPointF(horizontalScrollBar()->value() + viewport()->width() / 2.0,
                   verticalScrollBar()->value() + viewport()->height() / 2.0);
}

double AbstractView::laneMargins() const
{
    const QMarginsF margins = m_transform->scaledItemMargins();
    return stackingOrientation() == 1 ? margins.left() + margins.right()
                                      : margins.top() + margins.bottom();
}

double AbstractView::stackedExtent() const
{
    const std::vector<int> overlaps = maxOverlapPerLane();
    const int most = overlaps.empty() ? 0 : *std::max_element(overlaps.begin(), overlaps.end());
    const double spacing = m_transform->scaledItemSpacing();
    return std::max(0.0, (m_transform->scaledItemThickness() + spacing) * most + laneMargins() -
                             spacing);
}

QSize AbstractView::contentSize() const
{
    const QSize logical = logicalSize();
    const int stackingAxis = stackingOrientation() == 1 ? 0 : 1;
    int extents[2];
    for (int axis = 0; axis < 2; ++axis) {
        const bool scrollable = isScrollable(axis == 0 ? Qt::Horizontal : Qt::Vertical);
        if (!scrollable)
            extents[axis] = viewportExtent(axis) - headerExtent(axis);
        else if (m_transform->isFixedThickness() && axis == stackingAxis)
            extents[axis] = roundedHalfAway(stackedExtent());
        else
            extents[axis] = roundedHalfAway(along(logical, axis) *
                                            (axis == 0 ? m_horizontalScale : m_verticalScale));
    }
    return QSize(extents[0], extents[1]);
}

QSizeF AbstractView::zoomedContentSize() const
{
    const QSize content = contentSize();
    const QSizeF zoom = zoomFactors();
    return QSizeF(isScrollable(Qt::Horizontal) ? std::trunc(content.width() * zoom.width())
                                               : content.width(),
                  isScrollable(Qt::Vertical) ? std::trunc(content.height() * zoom.height())
                                             : content.height());
}

QSizeF AbstractView::pixelsPerCell() const
{
    const QSize logicalSize = this->logicalSize();
    ZELKOR_ASSERT(!logicalSize.isEmpty());
    const QSizeF zoom = zoomFactors();
    const int stackingAxis = stackingOrientation() == 1 ? 0 : 1;
    double pixels[2];
    for (int axis = 0; axis < 2; ++axis) {
        const QScrollBar* bar = axis == 0 ? horizontalScrollBar() : verticalScrollBar();
        const int cells = along(logicalSize, axis);
        if (bar->minimum() >= bar->maximum())
            pixels[axis] = double(viewportExtent(axis) - headerExtent(axis)) / cells;
        else if (m_transform->isFixedThickness() && axis == stackingAxis)
            pixels[axis] = stackedExtent() / cells;
        else
            pixels[axis] = along(zoom, axis) * (axis == 0 ? m_horizontalScale : m_verticalScale);
    }
    return QSizeF(pixels[0], pixels[1]);
}

QSize AbstractView::roundedStepPixels() const
{
    const QSize step = stepSize();
    const QSizeF zoom = zoomFactors();
    return QSize(int(singleStepPixels(m_horizontalScale, step.width()) * zoom.width()),
                 int(singleStepPixels(m_verticalScale, step.height()) * zoom.height()));
}

void AbstractView::updateTransform()
{
    const QSizeF pixels = pixelsPerCell();
    QTransform transform = QTransform::fromScale(pixels.width(), pixels.height());
    transform.translate(-horizontalScrollBar()->value() / pixels.width(),
                        -verticalScrollBar()->value() / pixels.height());
    m_transform->setTransform(transform);
}

void AbstractView::updateScrollBars()
{
    const QSizeF zoomed = zoomedContentSize();
    const QSize steps = roundedStepPixels();
    for (int axis = 0; axis < 2; ++axis) {
        if (!isScrollable(axis == 0 ? Qt::Horizontal : Qt::Vertical))
            continue;
        QScrollBar* bar = axis == 0 ? horizontalScrollBar() : verticalScrollBar();
        bar->setPageStep(viewportExtent(axis));
        bar->setRange(0, int(headerExtent(axis) + along(zoomed, axis) - viewportExtent(axis)));
        bar->setSingleStep(along(steps, axis));
    }
    updateTransform();
    viewport()->update();
}

void AbstractView::updateVisibleItemCount()
{
    if (!m_transform->isFixedThickness() || isStackingScrollable()) {
        m_transform->invalidateVisibleItemCount();
        return;
    }
    const double cell =
        stackingOrientation() == 1 ? m_transform->cellSize.width() : m_transform->cellSize.height();
    const double spacing = m_transform->scaledItemSpacing();
    const double count = std::floor((cell - laneMargins() + spacing) /
                                    (m_transform->scaledItemThickness() + spacing));
    m_transform->setVisibleItemCount(std::max(0, int(count)));
    m_layoutDirty = true;
}

std::vector<CellArea> AbstractView::overflowMarkers() const
{
    std::vector<CellArea> markers;
    if (!m_transform->visibleItemCountValid)
        return markers;
    const int limit = m_transform->visibleItemCount;
    const auto regions = overflowingRegions(limit);
    const bool columns = orientation() == 2;
    std::vector<Views::Item*> cellItems;
    for (std::size_t lane = 0; lane < regions.size(); ++lane) {
        for (const auto& [begin, end] : regions[lane]) {
            std::optional<QPoint> runStart;
            QPoint previous;
            for (int t = begin; t <= end; ++t) {
                const QPoint cell = columns ? QPoint(int(lane), t) : QPoint(t, int(lane));
                bool hidden = false;
                // Slots of the region that no item fills in this cell are null.
                if (t < end) {
                    itemsAt(cell, cellItems);
                    for (const Views::Item* item : cellItems)
                        hidden = hidden || (item != nullptr && item->stackIndex >= limit);
                }
                if (hidden && !runStart)
                    runStart = cell;
                if (!hidden && runStart) {
                    markers.push_back({*runStart, previous, 6, 0});
                    runStart.reset();
                }
                previous = cell;
            }
        }
    }
    return markers;
}

void AbstractView::updateZoomRange()
{
    if (!m_zoomController)
        return;
    if (!m_zoomController->zoomInAction()->isEnabled() &&
        !m_zoomController->zoomOutAction()->isEnabled())
        return;
    const QSize content = contentSize();
    const QSize step = stepSize();
    double fit[2];
    double most[2];
    for (int axis = 0; axis < 2; ++axis) {
        const double available = viewportExtent(axis) - headerExtent(axis);
        fit[axis] = available / along(content, axis);
        const double scale = axis == 0 ? m_horizontalScale : m_verticalScale;
        most[axis] = available / (singleStepPixels(scale, along(step, axis)) * 3);
    }
    const bool xFixed = !isScrollable(Qt::Horizontal);
    const bool yFixed = !isScrollable(Qt::Vertical);
    const double minimum = xFixed ? fit[1] : yFixed ? fit[0] : std::min(fit[0], fit[1]);
    const double maximum = xFixed ? most[1] : yFixed ? most[0] : std::min(most[0], most[1]);
    m_zoomController->setZoomRange(minimum * 100, maximum * 100);
}

void AbstractView::zoomLevelChanged()
{
    const QPoint origin = m_transform->bodyOrigin();
    const QRect content = contentRect();
    const QPointF centre = QPointF(content.center()) - QPointF(origin);
    const QPointF cell = m_transform->inverse.map(centre);
    updateScrollBars();
    updateVisibleItemCount();
    for (int orientation : {1, 2})
        if (ViewHeaderBuilder* builder = ViewHeaderCache::builder(orientation))
            builder->setContentSize(zoomedContentSize());
    setAreaSize(guideAreaSize());
    const QPointF moved = m_transform->transform.map(cell) - centre;
    const QPointF newCentre = viewportCentre() + moved;
    if (isVisible() && m_zoomController)
        m_zoomController->setCenter(newCentre);
    else
        centerChanged(newCentre);
}

void AbstractView::centerChanged(const QPointF& centre)
{
    const auto toInt = [](double value) {
        return value >= double(INT_MIN) && value <= double(INT_MAX) ? int(value) : INT_MIN;
    };
    horizontalScrollBar()->setValue(toInt(centre.x() - viewport()->width() / 2.0));
    verticalScrollBar()->setValue(toInt(centre.y() - viewport()->height() / 2.0));
}

QSize AbstractView::guideAreaSize() const
{
    const QSizeF zoomed = zoomedContentSize();
    return QSize(roundedHalfAway(zoomed.width()), roundedHalfAway(zoomed.height()));
}

QRect AbstractView::contentRect() const
{
    return QRect(m_transform->bodyOrigin(), viewport()->rect().bottomRight());
}

// --- layout

void AbstractView::relayout()
{
    updateScrollBars();
    updateVisibleItemCount();
    Views::ItemCache::reset(layout());
    m_layoutDirty = true;
    viewport()->update();
    const QSize logical = logicalSize();
    m_mouseHandler->setLogicalSize(logical);
    for (int orientation : {1, 2})
        if (ViewHeaderBuilder* builder = ViewHeaderCache::builder(orientation))
            builder->setLogicalSize(logical);
}

void AbstractView::storeHeaderExtents()
{
    m_transform->headerExtents = headerExtents();
}

void AbstractView::headerAdded(int orientation)
{
    ViewHeader* header = ViewHeaderCache::header(orientation);
    auto& connections = m_headerConnections[orientation - 1];
    connections.push_back(connect(header, &ViewHeader::layoutChanged, this, [this] {
        m_layoutDirty = true;
        viewport()->update();
        storeHeaderExtents();
        updateScrollBars();
    }));
    connections.push_back(connect(header, &ViewHeader::visibilityChanged, this, [this] {
        storeHeaderExtents();
        updateScrollBars();
        viewport()->update();
    }));
    ViewHeaderBuilder* builder = ViewHeaderCache::builder(orientation);
    builder->setLogicalSize(logicalSize());
    builder->setContentSize(zoomedContentSize());
    builder->setDateMapper(m_mapper.get());
    storeHeaderExtents();
    updateScrollBars();
}

void AbstractView::headerRemoved(int orientation)
{
    for (const auto& connection : m_headerConnections[orientation - 1])
        disconnect(connection);
    m_headerConnections[orientation - 1].clear();
}

// --- events

bool AbstractView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_renderer->setPalette(palette());
    return QAbstractScrollArea::event(event);
}

void AbstractView::mousePressEvent(QMouseEvent* event)
{
    if (!m_readOnly)
        m_mouseHandler->mousePressEvent(event);
}

void AbstractView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_readOnly)
        m_mouseHandler->mouseDoubleClickEvent(event);
}

void AbstractView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_readOnly)
        return;
    m_mouseHandler->mouseMoveEvent(event);
    viewport()->setCursor(m_mouseHandler->cursorShape());
    viewport()->update();
}

void AbstractView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_readOnly)
        return;
    m_mouseHandler->mouseReleaseEvent(event);
    viewport()->update();
}

void AbstractView::leaveEvent(QEvent*)
{
    if (m_readOnly)
        return;
    m_mouseHandler->leaveEvent();
    viewport()->update();
}

void AbstractView::keyPressEvent(QKeyEvent* event)
{
    if (!m_readOnly && event->key() == Qt::Key_Escape && m_mouseHandler->hasActiveRange()) {
        m_mouseHandler->cancel();
        viewport()->update();
        event->accept();
        return;
    }
    event->ignore();
}

void AbstractView::wheelEvent(QWheelEvent* event)
{
    if ((event->modifiers() & Qt::ControlModifier) && m_zoomController) {
        event->accept();
        const int delta = event->angleDelta().y();
        const bool zoomIn = delta > 0 && m_zoomController->zoomInAction()->isEnabled();
        const bool zoomOut = delta < 0 && m_zoomController->zoomOutAction()->isEnabled();
        if (!zoomIn && !zoomOut)
            return;
        const QPointF pointer = event->position() - QPointF(m_transform->bodyOrigin());
        const QPointF cell = m_transform->inverse.map(pointer);
        m_zoomController->zoomBySteps(delta / 120.0);
        const QPointF moved = m_transform->transform.map(cell) - pointer;
        m_zoomController->setCenter(viewportCentre() + moved);
        m_mouseHandler->wheelEvent(event);
        viewport()->update();
        return;
    }
    QPoint pixels = event->pixelDelta();
    QPoint angles = event->angleDelta();
    Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers & Qt::ShiftModifier) {
        pixels = QPoint(pixels.y(), pixels.x());
        angles = QPoint(angles.y(), angles.x());
        modifiers &= ~Qt::ShiftModifier;
    }
    QWheelEvent copy(event->position(), event->globalPosition(), pixels, angles, event->buttons(),
                     modifiers, event->phase(), event->inverted(), event->source());
    QAbstractScrollArea::wheelEvent(&copy);
    m_mouseHandler->wheelEvent(event);
    viewport()->update();
    event->accept();
}

void AbstractView::paintEvent(QPaintEvent*)
{
    if (m_layoutDirty) {
        m_decorations = ViewDecorations();
        rebuildDecorations(m_decorations);
        m_layoutDirty = false;
    }
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.setClipRect(area);
    const QSize extents = m_transform->headerExtents;
    const ViewHeader* vertical = ViewHeaderCache::header(2);
    if (vertical && vertical->isVisible() && !vertical->isEmpty())
        m_renderer->paintHeader(
            &painter, *vertical,
            QRectF(0, extents.height(), extents.width(), area.height() - extents.height()));
    const ViewHeader* horizontal = ViewHeaderCache::header(1);
    if (horizontal && horizontal->isVisible() && !horizontal->isEmpty())
        m_renderer->paintHeader(
            &painter, *horizontal,
            QRectF(extents.width(), 0, area.width() - extents.width(), extents.height()));
    const QRectF body(contentRect());
    m_renderer->paintDecorations(&painter, m_decorations, body);
    m_renderer->paintItems(&painter, *this, body);
    m_renderer->paintCellRanges(&painter, m_mouseHandler->cellRange(), body);
    m_renderer->paintGuides(&painter, *m_guideGeometry, body);
}

void AbstractView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateZoomRange();
    updateScrollBars();
    updateVisibleItemCount();
    m_transform->setViewportRect(viewport()->rect());
    for (int orientation : {1, 2})
        if (ViewHeaderBuilder* builder = ViewHeaderCache::builder(orientation))
            builder->setContentSize(zoomedContentSize());
    setAreaSize(guideAreaSize());
}

void AbstractView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    m_selectionHandler->clear();
    updateZoomRange();
    updateVisibleItemCount();
    m_transform->setViewportRect(viewport()->rect());
    setAreaSize(guideAreaSize());
    emit visibilityChanged(true);
}

void AbstractView::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    m_selectionHandler->clear();
    emit visibilityChanged(false);
}

} // namespace Scheduling
