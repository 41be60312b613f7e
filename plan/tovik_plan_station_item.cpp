#include "plan/tovik_plan_station_item.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/geometry_cache.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/space.h"
#include "model/station.h"

#include "archive/const_object_ptr.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QSvgRenderer>

namespace {

constexpr int stationArray = 50;

} // namespace

TovikPlanStationItem::TovikPlanStationItem(TovikAppEngine& engine, QGraphicsItem* parent)
    : TovikPlanStationItem(noPlanItemCallback<TovikPlanStationItem>(), engine, parent)
{
}

TovikPlanStationItem::TovikPlanStationItem(AbstractPlanItemCallback<TovikPlanStationItem>& callback,
                                           TovikAppEngine& engine, QGraphicsItem* parent)
    : TovikPlanItem(parent), m_callback(callback), m_engine(engine)
{
    setZValue(2);
}

TovikPlanStationItem::~TovikPlanStationItem()
{
    m_callback.itemDestroyed(this);
}

void TovikPlanStationItem::setModel(const QUuid& modelId)
{
    m_modelCode = stationModelCodeFromId(modelId);
    update();
}

void TovikPlanStationItem::updateFromStation(const Station& station)
{
    setModel(station.getModel().id);
    m_stationId = station.id;
    m_spaceId = station.getSpaceLocation().spaceId;
    const auto space = Archive::ConstObjectPtr<Space>::find(m_spaceId);
    setSpaceColour(space ? space->getColour() : 0);
    if (GeometryCache* geometry = engineGeometryCache(m_engine))
        setPos(geometry->mapPoint(station.getSpaceLocation()));
    setToolTip(stationDisplayName(m_stationId, false));
}

void TovikPlanStationItem::updatePosition()
{
    if (m_stationId == Archive::INVALID_OBJECT)
        return;
    const auto station = Archive::ConstObjectPtr<Station>::find(m_stationId);
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (station && geometry)
        setPos(geometry->mapPoint(station->getSpaceLocation()));
}

bool TovikPlanStationItem::isHovered() const
{
    if (m_stationId == Archive::INVALID_OBJECT)
        return false;
    const ItemUnderMouse* hover = engineItemUnderMouse(m_engine);
    return hover && hover->stationId() == int(m_stationId);
}

void TovikPlanStationItem::paintIcon(QPainter* painter, const QRectF& iconRect)
{
    QSvgRenderer* renderer = m_engine.touchStationImageForDeviceType(m_modelCode);
    if (!renderer)
        return;
    // The picture keeps its proportions, centred in the square icon area.
    QSizeF size = renderer->viewBoxF().size();
    if (size.isEmpty())
        size = iconRect.size();
    size.scale(iconRect.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(iconRect.center());
    renderer->render(painter, target);
}

void TovikPlanStationItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine)) {
        if (!selection->isSelected(stationArray, m_stationId))
            selection->selectStation(m_stationId, 5);
    }
    EngineContextMenuHost host(m_engine);
    showItemContextMenu(host, event->screenPos());
    event->accept();
}
