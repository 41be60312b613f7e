#include "plan/tovik_plan_space_item.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include "operations/space_geometry.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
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
    m_callback.itemDestroyed(this);
}

void TovikPlanSpaceItem::updateFromSpace(const Space& space)
{
    m_spaceId = space.id;
    setPos(space.getLocation().position);
    setPolygon(PendaxOperations::spacePolygon(space));
    setSpaceColour(space.getColour());
}

void TovikPlanSpaceItem::updateFromSpaceChange(const Space& before, const Space& after)
{
    if (before.getColour() != after.getColour())
        setSpaceColour(after.getColour());
    if (!TovikPlanSpaceItem::samePoint(before.getLocation().position, after.getLocation().position))
        setPos(after.getLocation().position);
    const QPolygonF outline = PendaxOperations::spacePolygon(after);
    if (!sameOutline(PendaxOperations::spacePolygon(before), outline))
        setPolygon(outline);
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
