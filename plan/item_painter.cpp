#include "plan/item_painter.h"

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"

#include "model/space.h"

#include "archive/object_access.h"

#include <QAbstractState>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QKeyEvent>

#include <limits>

namespace {

// Half-transparent and above every plan item: the largest finite z.
void applyPreviewLook(QGraphicsItem& preview)
{
    preview.setOpacity(0.5);
    preview.setZValue(std::numeric_limits<double>::max());
}

} // namespace

ItemPainter::ItemPainter(TovikAppEngine& engine, QAbstractState* state, QGraphicsItem* preview,
                         QObject* parent)
    : QObject(parent), m_engine(engine), m_preview(preview)
{
    attachState(state);
}

void ItemPainter::attachState(QAbstractState* state)
{
    if (!state)
        return;
    connect(state, &QAbstractState::entered, this, &ItemPainter::onStateEntered);
    connect(state, &QAbstractState::exited, this, &ItemPainter::onStateExited);
}

void ItemPainter::placePreview(bool onPlan)
{
    if (!m_preview)
        return;
    TovikPlanScene* scene = enginePlanScene(m_engine);
    if (onPlan && scene) {
        if (m_preview->scene() != scene)
            scene->addItem(m_preview);
        return;
    }
    if (QGraphicsScene* current = m_preview->scene())
        current->removeItem(m_preview);
    m_preview->setVisible(false);
}

ItemPainter::~ItemPainter()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void ItemPainter::onStateEntered()
{
    const bool ctrl = QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    if (ctrl || !m_finishPending)
        m_finishAfterCreate = !ctrl;
    else
        finish();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

void ItemPainter::onStateExited()
{
    finish();
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    m_finishPending = false;
}

bool ItemPainter::eventFilter(QObject* watched, QEvent* event)
{
    // Key events reach the window first and then its widgets: the window alone counts each
    // stroke once.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key || !watched->isWindowType())
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() != Qt::Key_Control)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        if (m_finishPending)
            finish();
        else
            m_finishAfterCreate = true;
    } else if (!keyEvent->isAutoRepeat()) {
        m_finishAfterCreate = false;
    }
    return false;
}

std::uint32_t ItemPainter::spaceColour(int spaceId) const
{
    const auto space = spaceId < 0 ? Archive::ConstObjectPtr<Space>()
                                   : Archive::findObject<Space>(std::uint32_t(spaceId));
    return space ? space->getColour() : 0;
}

void ItemPainter::trackPointer(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    TovikPlanScene* scene = enginePlanScene(m_engine);
    if (!scene || !m_preview)
        return;
    const QPointF snapped = scene->snapPoint(point, modifiers);
    applyPreviewLook(*m_preview);
    m_preview->setPos(snapped);
    const Archive::ObjectId under = scene->spaceAt(snapped);
    const int spaceId = under == Archive::INVALID_OBJECT ? -1 : int(under);
    if (spaceId != m_currentSpaceId) {
        m_currentSpaceId = spaceId;
        applySpaceColour(spaceColour(spaceId));
    }
    m_preview->setVisible(scene->sceneRect().contains(snapped));
}

void ItemPainter::click(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    createAt(locationAt(point, modifiers), m_finishAfterCreate);
    if (m_finishAfterCreate)
        finish();
    else
        m_finishPending = true;
}

void ItemPainter::release(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    trackPointer(point, modifiers);
    if (canDrop()) {
        const SpaceLocation location = locationAt(point, modifiers);
        if (modifiers.testFlag(Qt::AltModifier))
            copyTo(location);
        else
            moveTo(location);
    }
    finishMoving();
}

SpaceLocation ItemPainter::locationAt(const QPointF& point, Qt::KeyboardModifiers modifiers) const
{
    TovikPlanScene* scene = enginePlanScene(m_engine);
    if (!scene)
        return SpaceLocation(Archive::INVALID_OBJECT, point);
    const QPointF snapped = scene->snapPoint(point, modifiers);
    const Archive::ObjectId spaceId = scene->spaceAt(snapped);
    GeometryCache* geometry = engineGeometryCache(m_engine);
    const QPointF local = geometry && spaceId != Archive::INVALID_OBJECT
                              ? geometry->mapToSpace(snapped, spaceId)
                              : snapped;
    return SpaceLocation(spaceId, local);
}

void ItemPainter::setPreviewVisible(bool visible)
{
    if (!m_preview)
        return;
    if (visible)
        applyPreviewLook(*m_preview);
    m_preview->setVisible(visible);
}

void ItemPainter::refreshSpaceColour()
{
    applySpaceColour(spaceColour(m_currentSpaceId));
}

void ItemPainter::setFinishAfterCreate(bool finishAfterCreate)
{
    if (finishAfterCreate && m_finishPending)
        finish();
    else
        m_finishAfterCreate = finishAfterCreate;
}

void ItemPainter::movePreview(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    trackPointer(point, modifiers);
}

void ItemPainter::showPreview(bool shown)
{
    setPreviewVisible(shown);
}

bool ItemPainter::hasTargetSpace() const
{
    return hasSpace();
}
