#include "plan/tovik_plan_scene_item.h"

#include "plan/plan_engine_services.h"
#include "plan/scene_icon_set.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/tovik_style.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/geometry_cache.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"

#include "model/object_display_names.h"
#include "model/programming/scene.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"

#include <QApplication>
#include <QBrush>
#include <QGraphicsEllipseItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QPen>
#include <QRadialGradient>
#include <QSvgRenderer>

namespace {

constexpr int sceneArray = 48;

} // namespace

TovikPlanSceneItem::TovikPlanSceneItem(TovikAppEngine& engine, QGraphicsItem* parent)
    : TovikPlanSceneItem(noPlanItemCallback<TovikPlanSceneItem>(), engine, parent)
{
}

TovikPlanSceneItem::TovikPlanSceneItem(AbstractPlanItemCallback<TovikPlanSceneItem>& callback,
                                       TovikAppEngine& engine, QGraphicsItem* parent)
    : TovikPlanItem(parent), m_callback(callback), m_engine(engine),
      m_glow(new QGraphicsEllipseItem(this))
{
    setZValue(3);
    m_glow->setFlag(QGraphicsItem::ItemStacksBehindParent);
    m_glow->setPen(Qt::NoPen);
    m_glow->setRect(boundingRect().adjusted(-100, -100, 100, 100));
    m_glow->setVisible(false);
}

TovikPlanSceneItem::~TovikPlanSceneItem()
{
    m_callback.itemDestroyed(this);
}

void TovikPlanSceneItem::updateFromScene(const Scene& scene)
{
    m_sceneId = scene.id;
    m_sceneType = scene.type();
    m_spaceId = scene.location().spaceId;
    const auto space = Archive::ConstObjectPtr<Space>::find(m_spaceId);
    setSpaceColour(space ? space->getColour() : 0);
    if (GeometryCache* geometry = engineGeometryCache(m_engine))
        setPos(geometry->mapPoint(scene.location()));
    setToolTip(sceneDisplayName(m_sceneId, true) + QLatin1Char('\n') +
               Scene::typeName(m_sceneType));
    update();
}

void TovikPlanSceneItem::setPreviewType(std::uint8_t type)
{
    m_sceneId = Archive::INVALID_OBJECT;
    m_sceneType = type;
    update();
}

void TovikPlanSceneItem::updatePosition()
{
    if (m_sceneId == Archive::INVALID_OBJECT)
        return;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(m_sceneId);
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (scene && geometry)
        setPos(geometry->mapPoint(scene->location()));
}

void TovikPlanSceneItem::setPlayState(std::uint8_t state)
{
    m_playState = state;
    if (state != 0) {
        QColor colour = Qt::transparent;
        if (state == 1 || state == 2) {
            const QStyle* style = scene() ? scene()->style() : QApplication::style();
            colour = TovikStyle::colourOf(style, QPalette::Current, TovikStyle::Positive);
        } else if (state == 3) {
            colour = QColor(128, 128, 128);
        }
        QRadialGradient gradient(QPointF(0, 0), m_glow->rect().width() / 2);
        gradient.setColorAt(0.5, colour);
        gradient.setColorAt(1.0, Qt::transparent);
        m_glow->setBrush(QBrush(gradient));
    }
    applyGlowVisibility();
    setZValue(state != 0 ? 4 : 3);
}

void TovikPlanSceneItem::applyGlowVisibility()
{
    m_glow->setVisible(!isDimmed() && m_playState != 0);
}

void TovikPlanSceneItem::dimmedChanged()
{
    applyGlowVisibility();
}

bool TovikPlanSceneItem::isHovered() const
{
    if (m_sceneId == Archive::INVALID_OBJECT)
        return false;
    const ItemUnderMouse* hover = engineItemUnderMouse(m_engine);
    return hover && hover->sceneId() == int(m_sceneId);
}

void TovikPlanSceneItem::paintIcon(QPainter* painter, const QRectF& iconRect)
{
    const SceneIconSet* icons = engineSceneIconSet(m_engine);
    if (QSvgRenderer* renderer = icons ? icons->renderer(m_sceneType, isSelected()) : nullptr)
        renderer->render(painter, iconRect);
}

void TovikPlanSceneItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine)) {
        if (!selection->isSelected(sceneArray, m_sceneId))
            selection->selectScene(m_sceneId, 5);
    }
    EngineContextMenuHost host(m_engine);
    showSceneContextMenu(host, event->screenPos(), m_sceneId);
    event->accept();
}
