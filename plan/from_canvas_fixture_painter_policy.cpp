#include "plan/from_canvas_fixture_painter_policy.h"

#include "plan/plan_fixture.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/geometry_cache.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_text.h"

#include "model/fixture_instance.h"
#include "model/object_display_names.h"

#include "archive/object_access.h"

#include <algorithm>
#include <set>

namespace {

constexpr Archive::ArrayId draggedInstancesArray = 4;

template <class Visit> void forEachDraggedId(const bitvector& ids, Visit visit)
{
    for (auto id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
        visit(Archive::ObjectId(id));
}

} // namespace

FromCanvasFixturePainterPolicy::FromCanvasFixturePainterPolicy(TovikAppEngine& engine,
                                                               TovikStateText& texts,
                                                               const QPointF& pressPoint)
    : FixturePainterPolicy(engine, texts), m_pressPoint(pressPoint)
{
    if (TovikSelectionManager* selection = engineSelectionManager(engine)) {
        m_instances = selection->selection(draggedInstancesArray);
        const auto& order = selection->selectedFixtureOrder();
        m_fixtureOrder.assign(order.begin(), order.end());
    }
    std::set<Archive::ObjectId> dragged;
    std::set<std::uint32_t> spaces;
    forEachDraggedId(m_instances, [&](Archive::ObjectId id) {
        if (const auto instance = Archive::findObject<FixtureInstance>(id)) {
            dragged.insert(instance->getFixtureId());
            spaces.insert(instance->getSpaceId());
        }
    });
    if (spaces.size() == 1 && *spaces.begin() != Archive::INVALID_OBJECT)
        m_commonSpaceId = int(*spaces.begin());
    m_allFixturesDragged =
        std::all_of(m_fixtureOrder.begin(), m_fixtureOrder.end(),
                    [&dragged](Archive::ObjectId fixtureId) { return dragged.count(fixtureId); });
}

void FromCanvasFixturePainterPolicy::updateAction()
{
    if (m_commonSpaceId < 0)
        return;
    Action action = None;
    if (targetInstanceId() >= 0)
        action = Replace;
    else if (targetSpaceId() >= 0)
        action = m_copyMode ? Copy : targetSpaceId() == m_commonSpaceId ? Move : Reparent;
    setAction(action);
}

int FromCanvasFixturePainterPolicy::pendingDropAction() const
{
    switch (m_action) {
    case Replace:
    case Copy:
        return 1;
    case Reparent:
    case Move:
        return 2;
    case None:
        break;
    }
    return 0;
}

void FromCanvasFixturePainterPolicy::commit(const QPointF& anchor)
{
    const QPointF offset = anchor - m_pressPoint;
    switch (m_action) {
    case Replace: {
        // The fixture order names the dragged instance's fixture; without an order, that
        // fixture is read from the instance.
        const std::int64_t fixtureId = m_fixtureOrder.empty()
                                           ? fixtureOfInstance(int(m_instances.find_first()))
                                           : std::int64_t(m_fixtureOrder.front());
        if (fixtureId >= 0 &&
            pushReassignInstance(std::uint32_t(targetInstanceId()), Archive::ObjectId(fixtureId)))
            setHoveredFixture(Archive::ObjectId(fixtureId));
        break;
    }
    case Copy:
        pushCopyInstances(m_instances, targetSpaceId(), offset);
        break;
    case Reparent:
        pushMoveInstances(m_instances, targetSpaceId(), offset);
        break;
    case Move:
        pushMoveInstances(m_instances, -1, offset);
        break;
    case None:
        break;
    }
}

void FromCanvasFixturePainterPolicy::finish()
{
    m_action = None;
    applyDimming();
    postStateEvent(new FinishMovingFixturesEvent);
}

bool FromCanvasFixturePainterPolicy::canPatchTo(std::uint16_t universeKind) const
{
    return canPatchFixturesTo(m_fixtureOrder, universeKind);
}

void FromCanvasFixturePainterPolicy::createPreview()
{
    GeometryCache* geometry = engineGeometryCache(engine());
    forEachDraggedId(m_instances, [&](Archive::ObjectId id) {
        const auto instance = Archive::findObject<FixtureInstance>(id);
        if (!instance)
            return;
        PreviewEntry& entry = addPreviewEntry();
        showFixtureModel(*entry.item, instance->getFixtureId());
        copyInstanceLook(*entry.item, *instance);
        const QPointF at =
            geometry ? geometry->mapPoint(instance->getLocation()) : instance->getPosition();
        entry.offset = at - m_pressPoint;
    });
}

void FromCanvasFixturePainterPolicy::activate()
{
    applyDimming();
    postStateEvent(new StartMovingFixturesEvent);
    updateTexts();
}

void FromCanvasFixturePainterPolicy::updateTexts()
{
    const QString holdOption = QCoreApplication::translate("Tovik", "Hold Option to create a copy");
    switch (m_action) {
    case None:
    case Move:
        texts().setTitleText(tr("Move fixtures"));
        texts().setTipText(
            tr("%1. Drop on patch to set the address. Press Escape to cancel.").arg(holdOption));
        break;
    case Replace:
        texts().setTitleText(tr("Replace fixture"));
        texts().setTipText(tr("Press Escape to cancel."));
        break;
    case Copy:
        texts().setTitleText(tr("Copy fixtures"));
        texts().setTipText(QString());
        break;
    case Reparent:
        texts().setTitleText(
            tr("Reparent fixtures in %1").arg(spaceDisplayName(std::uint32_t(targetSpaceId()))));
        texts().setTipText(tr("%1. Press Escape to cancel.").arg(holdOption));
        break;
    }
}

int FromCanvasFixturePainterPolicy::previewSpaceId() const
{
    return m_copyMode || m_allFixturesDragged ? -1 : m_commonSpaceId;
}

QPointF FromCanvasFixturePainterPolicy::track(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    const bool copyMode = modifiers.testFlag(Qt::AltModifier);
    const bool copyModeChanged = copyMode != m_copyMode;
    if (copyModeChanged) {
        m_copyMode = copyMode;
        updateAction();
    }
    if (!m_copyMode && m_instances.count() == 1)
        if (const std::optional<QPointF> origin = findTarget(point)) {
            setPreviewVisible(true);
            return *origin;
        }
    setTargetInstance(-1);
    TovikPlanScene* scene = planScene();
    GeometryCache* geometry = engineGeometryCache(engine());
    if (!scene || !geometry)
        return point;
    const QPointF snapped = scene->snapPoint(point, modifiers);
    const int candidate = m_copyMode || m_allFixturesDragged ? spaceIdAt(snapped) : m_commonSpaceId;
    const QRectF bounds = scene->sceneRect();
    bool anyInScene = false;
    m_ghostPoints.clear();
    for (const PreviewEntry& entry : previewEntries()) {
        const QPointF at = snapped + entry.offset;
        anyInScene = anyInScene || bounds.contains(at);
        m_ghostPoints.push_back(at);
    }
    // One containment walk for all ghosts: the spaces that hold every one of them.
    const bool allInSpace =
        candidate >= 0 &&
        Zelkor::testBit(geometry->getContainingSpaceIds(m_ghostPoints.cbegin(),
                                                        m_ghostPoints.cend(), ContainerMode::All),
                        std::size_t(candidate));
    setPreviewVisible(anyInScene);
    setTargetSpace(allInSpace ? candidate : -1);
    if (copyModeChanged)
        refreshPreviewColours();
    return snapped;
}

bool FromCanvasFixturePainterPolicy::acceptsTarget(int instanceId) const
{
    if (instanceId < 0 ||
        (std::size_t(instanceId) < m_instances.size() && m_instances.test(std::size_t(instanceId))))
        return false;
    const auto instance = Archive::findObject<FixtureInstance>(std::uint32_t(instanceId));
    return instance && int(instance->getSpaceId()) == m_commonSpaceId;
}

bool FromCanvasFixturePainterPolicy::onFixtureInstancesRemoved(
    const std::vector<Archive::ObjectId>& removed)
{
    return std::any_of(removed.begin(), removed.end(), [this](Archive::ObjectId id) {
        return id < m_instances.size() && m_instances.test(id);
    });
}

void FromCanvasFixturePainterPolicy::setVisible(bool visible)
{
    if (visible) {
        updateAction();
        return;
    }
    setAction(None);
}

void FromCanvasFixturePainterPolicy::setAction(Action action)
{
    // The reparent title names the target space, so a new target space rewrites it too.
    const int titledSpaceId = action == Reparent ? targetSpaceId() : -1;
    const bool changed = action != m_action || titledSpaceId != m_titledSpaceId;
    m_action = action;
    m_titledSpaceId = titledSpaceId;
    applyDimming();
    if (changed)
        updateTexts();
}

void FromCanvasFixturePainterPolicy::applyDimming()
{
    const bool dimmed = pendingDropAction() == 2;
    if (dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    TovikPlanScene* scene = planScene();
    if (!scene)
        return;
    forEachDraggedId(m_instances, [scene, dimmed](Archive::ObjectId id) {
        if (TovikPlanFixtureItem* item = scene->fixtureItem(id))
            item->setDimmed(dimmed);
    });
}
