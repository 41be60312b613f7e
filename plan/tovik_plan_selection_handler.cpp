#include "plan/tovik_plan_selection_handler.h"

#include "plan/canvas_tools.h"
#include "plan/plan_fixture_renderer.h"
#include "plan/scene_editing.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_item_provider.h"
#include "plan/tovik_plan_scene_item.h"
#include "plan/tovik_plan_space_item.h"
#include "plan/tovik_plan_station_item.h"

#include "appengine/fixture_order_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"

#include "operations/space_hierarchy.h"
#include "zelkor_core/app/id_change_set.h"

#include <QGraphicsSceneMouseEvent>

namespace {

namespace Kind {
constexpr int Fixture = 2;
constexpr int Element = 3;
constexpr int Instance = 4;
constexpr int Space = 45;
constexpr int Scene = 48;
constexpr int Station = 50;
} // namespace Kind

// Runs a selection change that takes several calls as one batch.
class SelectionBatch
{
public:
    explicit SelectionBatch(TovikSelectionManager* selection) : m_selection(selection)
    {
        if (m_selection)
            m_selection->lock();
    }
    ~SelectionBatch()
    {
        if (m_selection)
            m_selection->unlock();
    }
    SelectionBatch(const SelectionBatch&) = delete;
    SelectionBatch& operator=(const SelectionBatch&) = delete;

private:
    TovikSelectionManager* m_selection;
};

} // namespace

TovikPlanSelectionHandler::TovikPlanSelectionHandler(TovikAppEngine& engine,
                                                     const TovikPlanItemProvider& provider)
    : m_engine(engine), m_selection(engineSelectionManager(engine)), m_provider(provider),
      m_sceneEditor(SceneEditing::editor(engine)),
      m_rubberBand(std::make_unique<RubberBandSelector>(engine, &provider))
{
}

TovikPlanSelectionHandler::~TovikPlanSelectionHandler() = default;

bool TovikPlanSelectionHandler::isSceneEditing() const
{
    return SceneEditing::isEditingStaticOrDynamic(m_sceneEditor);
}

bool TovikPlanSelectionHandler::isOrderingFixtures() const
{
    const FixtureOrderState* state = m_engine.stateMachine().editFixtureOrder();
    return state && state->active();
}

// ---- Clicks ----

QGraphicsItem* TovikPlanSelectionHandler::mousePressed(QGraphicsSceneMouseEvent* event)
{
    m_pressedItem = m_provider.itemAt(event, m_selectableKinds);
    if (!m_selection)
        return m_pressedItem;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (!m_pressedItem) {
        if (!ctrl) {
            SelectionBatch batch(m_selection);
            m_selection->clearSelection(Kind::Fixture);
            m_selection->clearSelection(Kind::Scene);
            m_selection->clearSelection(Kind::Station);
        }
        return nullptr;
    }
    switch (m_pressedItem->type()) {
    case TovikPlanSpaceItem::Type:
        spaceClick(static_cast<TovikPlanSpaceItem*>(m_pressedItem)->objectId(), ctrl);
        break;
    case TovikPlanSceneItem::Type:
        objectClick(PlanItemKind::Scene, Kind::Scene,
                    static_cast<TovikPlanSceneItem*>(m_pressedItem)->objectId(), ctrl);
        break;
    case TovikPlanStationItem::Type:
        objectClick(PlanItemKind::Station, Kind::Station,
                    static_cast<TovikPlanStationItem*>(m_pressedItem)->objectId(), ctrl);
        break;
    case TovikPlanFixtureItem::Type: {
        auto* fixture = static_cast<TovikPlanFixtureItem*>(m_pressedItem);
        if (isSceneEditing() && alt) {
            const PlanFixtureRenderer* renderer = fixture->renderer();
            const std::uint32_t element =
                renderer ? renderer->elementAt(event->scenePos(), fixture->sceneTransform())
                         : PlanFixtureRenderer::noElement;
            if (element != PlanFixtureRenderer::noElement)
                objectClick(PlanItemKind::Fixture, Kind::Element, element, ctrl);
        } else if (isSceneEditing() || isOrderingFixtures()) {
            objectClick(PlanItemKind::Fixture, Kind::Fixture, fixture->fixtureId(), ctrl);
        } else {
            objectClick(PlanItemKind::Fixture, Kind::Instance, fixture->objectId(), ctrl);
        }
        break;
    }
    default:
        // Edit handles and other items select nothing.
        break;
    }
    return m_pressedItem;
}

void TovikPlanSelectionHandler::objectClick(unsigned kindBit, int kind, Archive::ObjectId id,
                                            bool ctrl)
{
    if (!(m_selectableKinds & kindBit))
        return;
    // A selected object keeps a multiple selection intact for a move; the release decides.
    if (m_selection->isSelected(static_cast<Archive::ArrayId>(kind), id)) {
        m_pendingClick = PendingClick{kind, id, ctrl ? 2 : 5};
        return;
    }
    SelectionBatch batch(m_selection);
    if (!ctrl)
        m_selection->clearSelection(static_cast<Archive::ArrayId>(kind));
    select(kind, id, 1);
}

void TovikPlanSelectionHandler::spaceClick(Archive::ObjectId spaceId, bool ctrl)
{
    if (isSceneEditing()) {
        const Archive::ObjectId position = SceneEditing::currentSceneSpace(m_sceneEditor);
        if (position == Archive::INVALID_OBJECT ||
            !PendaxOperations::isSpaceWithin(position, spaceId, false))
            return;
        const int some = m_selection->anySpaceInstanceSelected(spaceId) ? 1 : 0;
        m_pendingClick = PendingClick{Kind::Space, spaceId, some + (ctrl ? 0 : 4) + 1};
        return;
    }
    if (isOrderingFixtures()) {
        if (!ctrl)
            m_selection->clearSelection(Kind::Fixture);
        return;
    }
    if (!(m_selectableKinds & PlanItemKind::Space))
        return;
    if (m_selection->isSelected(Kind::Space, spaceId) && ctrl) {
        m_selection->selectSpace(spaceId, 2);
        return;
    }
    m_pendingClick = PendingClick{Kind::Space, spaceId, ctrl ? 1 : 5};
}

void TovikPlanSelectionHandler::select(int kind, Archive::ObjectId id, int flags)
{
    switch (kind) {
    case Kind::Fixture:
        m_selection->selectFixture(id, flags);
        break;
    case Kind::Element:
        m_selection->selectFixtureElement(id, flags);
        break;
    case Kind::Instance:
        m_selection->selectFixtureInstance(id, flags);
        break;
    case Kind::Scene:
        m_selection->selectScene(id, flags);
        break;
    case Kind::Station:
        m_selection->selectStation(id, flags);
        break;
    case Kind::Space:
        if (isSceneEditing())
            m_selection->selectFixturesInSpace(id, flags);
        else if (SceneEditing::currentSceneType(m_sceneEditor) == SceneEditing::noScene)
            m_selection->selectSpace(id, flags);
        break;
    default:
        break;
    }
}

void TovikPlanSelectionHandler::mouseReleased()
{
    m_pressedItem = nullptr;
    if (!m_pendingClick)
        return;
    const PendingClick click = *m_pendingClick;
    m_pendingClick.reset();
    if (m_selection)
        select(click.kind, click.id, click.flags);
}

// ---- Keys ----

bool TovikPlanSelectionHandler::selectNext()
{
    return selectAlong(true);
}

bool TovikPlanSelectionHandler::selectPrevious()
{
    return selectAlong(false);
}

bool TovikPlanSelectionHandler::selectAlong(bool forward)
{
    if (isOrderingFixtures()) {
        if (FixtureOrderCanvasTool* order = FixtureOrderCanvasTool::of(m_engine))
            forward ? order->selectNext() : order->selectPrevious();
        return true;
    }
    if (!m_selection)
        return false;
    for (const int kind : {Kind::Fixture, Kind::Scene, Kind::Station}) {
        const auto arrayId = static_cast<Archive::ArrayId>(kind);
        if (!m_selection->isSelected(arrayId, Archive::INVALID_OBJECT))
            continue;
        const bitvector& selected = m_selection->selection(arrayId);
        const Archive::ObjectId current =
            selected.count() == 1 ? static_cast<Archive::ObjectId>(selected.find_first())
                                  : Archive::INVALID_OBJECT;
        const Archive::ObjectId next = forward
                                           ? UsageTracker::nextObjectByNumber(arrayId, current)
                                           : UsageTracker::previousObjectByNumber(arrayId, current);
        if (next == Archive::INVALID_OBJECT)
            return false;
        select(kind, next, 5);
        return true;
    }
    return false;
}

bool TovikPlanSelectionHandler::pickActiveSpace(const QPointF& point)
{
    const Archive::ObjectId space = m_provider.spaceAt(point);
    if (space == Archive::INVALID_OBJECT)
        return false;
    if (m_selection)
        m_selection->setActiveSpace(space);
    return true;
}

// ---- Selection to canvas ----

void TovikPlanSelectionHandler::handleSelectionChange(const IdChangeSet& deselected,
                                                      const IdChangeSet& selected)
{
    auto mark = [this](const IdChangeSet& set, bool on) {
        for (const int kind : {Kind::Space, Kind::Instance, Kind::Scene, Kind::Station}) {
            set.forArray(static_cast<Archive::ArrayId>(kind), [&](const bitvector& ids) {
                // One walk of the store per kind; ids without an item are skipped.
                const auto setAll = [on](const auto& items) {
                    for (QGraphicsItem* item : items)
                        item->setSelected(on);
                };
                if (kind == Kind::Space)
                    setAll(m_provider.spaceItems(ids));
                else if (kind == Kind::Instance)
                    setAll(m_provider.fixtureItems(ids));
                else if (kind == Kind::Scene)
                    setAll(m_provider.sceneItems(ids));
                else
                    setAll(m_provider.stationItems(ids));
            });
        }
    };
    // Only grids of cells draw their elements' selection: one walk over the items finds those
    // holding an element selected or deselected, without looking the elements up.
    bitvector elements;
    const auto addElements = [&elements](const bitvector& ids) {
        if (elements.size() < ids.size())
            elements.resize(ids.size());
        for (std::size_t id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
            elements.set(id);
    };
    deselected.forArray(Kind::Element, addElements);
    selected.forArray(Kind::Element, addElements);
    if (elements.any())
        for (TovikPlanFixtureItem* item : m_provider.fixtureItemsDrawingElements(elements))
            item->update(QRectF());
    mark(deselected, false);
    mark(selected, true);
}

// ---- Rubber band ----

void TovikPlanSelectionHandler::rubberBandSelect(const QPointF& from, const QPointF& to,
                                                 Qt::KeyboardModifiers modifiers, int phase)
{
    m_rubberBand->rubberBandSelect(from, to, modifiers, phase);
}

void TovikPlanSelectionHandler::objectRemoved(int kind, Archive::ObjectId id)
{
    m_rubberBand->objectRemoved(kind, id);
}

void TovikPlanSelectionHandler::resetRubberBand()
{
    m_rubberBand->resetCurrent();
}
