#include "plan/tovik_plan_space_item.h"

#include "plan/edge_handle.h"
#include "plan/style_edit_handle.h"
#include "plan/vertex_handle.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "operations/space_geometry.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/painting_helpers.h"
#include "zelkor_core/zelkor_state.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QLineF>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

constexpr int spaceArray = 45;

// Coordinates equal up to rounding: relative for non-zero values, absolute near zero.
bool sameSpaceCoordinate(double a, double b)
{
    if (a != 0 && b != 0)
        return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
    return std::abs(a - b) <= 1e-12;
}

} // namespace

bool TovikPlanSpaceItem::samePoint(const QPointF& a, const QPointF& b)
{
    return sameSpaceCoordinate(a.x(), b.x()) && sameSpaceCoordinate(a.y(), b.y());
}

namespace {

bool sameOutline(const QPolygonF& a, const QPolygonF& b)
{
    if (a.size() != b.size())
        return false;
    for (int at = 0; at < a.size(); ++at)
        if (!TovikPlanSpaceItem::samePoint(a[at], b[at]))
            return false;
    return true;
}

} // namespace

TovikPlanSpaceItem::TovikPlanSpaceItem(AbstractPlanItemCallback<TovikPlanSpaceItem>& callback,
                                       TovikAppEngine& engine, QGraphicsItem* parent)
    : QGraphicsPolygonItem(parent), m_callback(callback), m_engine(engine)
{
    setZValue(0);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

TovikPlanSpaceItem::~TovikPlanSpaceItem()
{
    m_handles.clear();
    m_callback.itemDestroyed(this);
}

void TovikPlanSpaceItem::updateFromSpace(const Space& space)
{
    m_spaceId = space.id;
    setPos(space.getLocation().position);
    rebuildOutline(space);
    setSpaceColour(space.getColour());
    updateHandlePositions();
}

void TovikPlanSpaceItem::updateFromSpaceChange(const Space& before, const Space& after)
{
    if (before.getColour() != after.getColour())
        setSpaceColour(after.getColour());
    bool placed = false;
    if (!TovikPlanSpaceItem::samePoint(before.getLocation().position,
                                       after.getLocation().position)) {
        setPos(after.getLocation().position);
        placed = true;
    }
    if (!sameOutline(PendaxOperations::spacePolygon(before),
                     PendaxOperations::spacePolygon(after))) {
        rebuildOutline(after);
        placed = true;
    }
    if (placed)
        updateHandlePositions();
    updateHandleVisibility();
}

// Existing handles keep their index; surplus ones at the end go.
void TovikPlanSpaceItem::rebuildOutline(const Space& space)
{
    setPolygon(PendaxOperations::spacePolygon(space));
    if (m_spaceId == 0)
        return;
    const int corners = std::max(0, polygon().size() - 1);
    const int existing = int(m_handles.size()) / 2;
    m_handles.resize(std::size_t(2 * corners));
    for (int at = existing; at < corners; ++at) {
        auto edge = std::make_unique<EdgeHandle>(at, this);
        auto vertex = std::make_unique<VertexHandle>(at, this);
        styleEditHandle(edge.get());
        styleEditHandle(vertex.get());
        edge->setVisible(false);
        vertex->setVisible(false);
        m_handles[std::size_t(2 * at)] = std::move(edge);
        m_handles[std::size_t(2 * at + 1)] = std::move(vertex);
    }
}

bool TovikPlanSpaceItem::isEditable() const
{
    const ZelkorState* editing = m_engine.stateMachine().spaceEditActive();
    return editing && editing->active() && m_spaceId != 0 && isSelected();
}

void TovikPlanSpaceItem::updateHandleVisibility()
{
    const bool editable = isEditable();
    for (const auto& handle : m_handles)
        if (handle)
            handle->graphicsItem()->setVisible(editable);
}

void TovikPlanSpaceItem::updateHandlePositions()
{
    for (const auto& handle : m_handles)
        if (handle)
            handle->updatePosition();
}

bool TovikPlanSpaceItem::findEdgeForNewVertex(QPointF& point, int& edge, double zoom) const
{
    if (!isEditable() || !(zoom > 0) || !std::isfinite(zoom))
        return false;
    for (const auto& handle : m_handles)
        if (handle && QLineF(point, handle->graphicsItem()->pos()).length() < 7.5 / zoom)
            return false;
    const QPolygonF& outline = polygon();
    for (int at = 1; at < outline.size(); ++at) {
        const QLineF segment(outline[at - 1], outline[at]);
        if (segment.length() == 0)
            continue;
        const QLineF normal = segment.normalVector().unitVector();
        const QPointF reach = (normal.p2() - normal.p1()) * (5 / zoom);
        QPointF crossing;
        if (segment.intersects(QLineF(point + reach, point - reach), &crossing) ==
            QLineF::BoundedIntersection) {
            point = crossing;
            edge = at;
            return true;
        }
    }
    return false;
}

VertexHandle* TovikPlanSpaceItem::beginNewVertexDrag(int corner, const QPointF& scenePoint,
                                                     GeometryCache& geometry)
{
    const std::size_t at = std::size_t(2 * corner + 1);
    if (corner < 0 || at >= m_handles.size())
        return nullptr;
    auto* handle = static_cast<VertexHandle*>(m_handles[at].get());
    handle->beginDrag(scenePoint, geometry, true);
    return handle;
}

QVariant TovikPlanSpaceItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == QGraphicsItem::ItemSelectedHasChanged)
        updateHandleVisibility();
    return QGraphicsPolygonItem::itemChange(change, value);
}

void TovikPlanSpaceItem::setSpaceColour(QRgb colour)
{
    m_colour = m_spaceId != 0 ? QColor::fromRgba(colour)
                              : QApplication::style()->standardPalette().color(QPalette::Current,
                                                                               QPalette::Base);
    const int luminance =
        (299 * m_colour.red() + 587 * m_colour.green() + 114 * m_colour.blue()) / 1000;
    m_contrastColour = std::uint8_t(luminance) < 129 ? Qt::white : Qt::black;
    QColor fill = m_colour;
    fill.setAlphaF(m_fillAlpha);
    setBrush(QBrush(fill));
    QPen pen(m_colour, scaledPixels(m_penWidth), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    setPen(pen);
    update();
}

void TovikPlanSpaceItem::updatePosition()
{
    if (m_spaceId == Archive::INVALID_OBJECT)
        return;
    if (const auto space = Archive::ConstObjectPtr<Space>::find(m_spaceId))
        setPos(space->getLocation().position);
}

void TovikPlanSpaceItem::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QPolygonF TovikPlanSpaceItem::fillPolygon() const
{
    QPolygonF area = polygon();
    for (const QGraphicsItem* child : childItems())
        if (const auto* sub = dynamic_cast<const QGraphicsPolygonItem*>(child))
            area = area.subtracted(sub->polygon().translated(sub->pos()));
    return area;
}

void TovikPlanSpaceItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (m_spaceId != 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush());
        painter->drawPolygon(fillPolygon());
    }
    painter->setBrush(Qt::NoBrush);
    if (isSelected() || m_highlighted) {
        QPen contrast(m_contrastColour, scaledPixels(m_penWidth), Qt::SolidLine, Qt::SquareCap,
                      Qt::BevelJoin);
        contrast.setCosmetic(true);
        painter->setPen(contrast);
        painter->drawPolygon(polygon());
        QPen dotted = contrast;
        dotted.setColor(m_colour);
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
        painter->drawPolygon(polygon());
    } else if (m_spaceId != 0) {
        painter->setPen(pen());
        painter->drawPolygon(polygon());
    }
    painter->restore();
}

void TovikPlanSpaceItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine)) {
        if (!selection->isSelected(spaceArray, m_spaceId))
            selection->selectSpace(m_spaceId, 5);
    }
    EngineContextMenuHost host(m_engine);
    showSpaceContextMenu(host, event->screenPos());
    event->accept();
}
