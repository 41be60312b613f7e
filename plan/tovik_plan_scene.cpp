#include "plan/tovik_plan_scene.h"

#include "plan/fixture_order_items.h"
#include "plan/tovik_plan_space_edit_handle.h"

#include "plan/array_creation_tool.h"
#include "plan/background_element_property_model.h"
#include "plan/canvas_tools.h"
#include "plan/plan_engine_services.h"
#include "plan/plan_feedback.h"
#include "plan/plan_item_visibility_masks.h"
#include "plan/scene_editing.h"
#include "plan/scene_icon_set.h"
#include "plan/tovik_plan_fixture.h"

#include "widgets/tovik_style.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/engine_service.h"
#include "appengine/geometry_cache.h"
#include "appengine/item_under_mouse.h"
#include "appengine/project_simulation_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"
#include "appengine/usage_tracker_access.h"

#include "model/background_element.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/station.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"
#include "project/pendax_project_resource_manager.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"
#include "zelkor_widgets/fit_in_view_request_event.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

namespace {

constexpr Archive::ObjectId layoutId = 0;
constexpr Archive::ObjectId rootSpaceId = 0;

bool isPreview(const QGraphicsItem* item)
{
    return item->data(planPreviewItemKey).toBool();
}

unsigned kindBitOf(int type)
{
    switch (type - QGraphicsItem::UserType) {
    case 1:
        return PlanItemKind::Space;
    case 2:
        return PlanItemKind::Scene;
    case 3:
        return PlanItemKind::Fixture;
    case 5:
        return PlanItemKind::Station;
    case 6:
        return PlanItemKind::EditHandle;
    default:
        return 0;
    }
}

} // namespace

TovikPlanScene::TovikPlanScene(TovikAppEngine& engine, QObject* parent)
    : PlanScene(parent), m_engine(engine),
      m_selectionHandler(std::make_unique<TovikPlanSelectionHandler>(engine, *this)),
      m_fixtureStore(engine), m_sceneStore(engine), m_spaceStore(engine), m_stationStore(engine)
{
    TovikPreferences& preferences = engine.preferences();
    setSnapToGrid(preferences.value(TovikPreferences::SnapToGrid).toBool());
    if (QAction* snap = preferences.action(TovikPreferences::SnapToGrid))
        QObject::connect(snap, &QAction::toggled, this, [this](bool on) { setSnapToGrid(on); });
    setRubberBandEnabled(true);
    setLiveSelection(true);
    setItemIndexMethod(QGraphicsScene::NoIndex);
    m_arrayTool = std::make_unique<ArrayCreationTool>(engine, *this);
    m_fixtureOrderItems = std::make_unique<FixtureOrderItems>(*this, *this);
    m_compositor = std::make_shared<LayerCompositor>();
    setLayerCompositor(m_compositor);
    connectMasks();
    connectModeStates();
    SceneEditing::connectCurrentSceneChanged(SceneEditing::editorObject(engine), this,
                                             "onCurrentSceneChanged()");
}

// The masks are built before the scene; a scene made without them shows every item.
void TovikPlanScene::connectMasks()
{
    if (m_masks)
        return;
    m_masks = enginePlanItemVisibilityMasks(m_engine);
    if (!m_masks)
        return;
    for (const Archive::ArrayId arrayId : {4u, 48u, 45u, 50u})
        onItemMaskChanged(arrayId);
    QObject::connect(m_masks, &PlanItemVisibilityMasks::itemMaskChanged, this,
                     [this](Archive::ArrayId arrayId) { onItemMaskChanged(arrayId); });
}

void TovikPlanScene::onItemMaskChanged(Archive::ArrayId arrayId)
{
    PlanItemMask* mask = m_masks->itemMask(arrayId);
    switch (arrayId) {
    case 4:
        m_fixtureStore.setMask(mask);
        break;
    case 48:
        m_sceneStore.setMask(mask);
        break;
    case 45:
        m_spaceStore.setMask(mask);
        break;
    case 50:
        m_stationStore.setMask(mask);
        break;
    case 51:
        if (const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId))
            syncBackgroundLayers(layout->getBackgroundElementIds());
        break;
    default:
        break;
    }
}

TovikPlanScene::~TovikPlanScene()
{
    m_arrayTool.reset();
    m_stationStore.clear();
    m_spaceStore.clear();
    m_sceneStore.clear();
    m_fixtureStore.clear();
}

void TovikPlanScene::connectEngineMembers()
{
    if (m_engineMembersConnected)
        return;
    m_engineMembersConnected = true;
    connectMasks();
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine)) {
        QObject::connect(selection, &TovikSelectionManager::activeSpaceChanged, this,
                         [this](Archive::ObjectId oldId, Archive::ObjectId newId) {
                             m_spaceStore.setActiveSpace(oldId, newId);
                         });
    }
    if (PlanFeedback* feedback = enginePlanFeedback(m_engine))
        QObject::connect(feedback, &PlanFeedback::feedbackChanged, this,
                         [this] { m_fixtureStore.refreshFeedback(); });
    if (ProjectSimulationState* simulation = m_engine.stateMachine().projectSimulationActive()) {
        QObject::connect(simulation, &QAbstractState::entered, this,
                         [this] { setFixtureSimulationActive(true); });
        QObject::connect(simulation, &QAbstractState::exited, this,
                         [this] { setFixtureSimulationActive(false); });
    }
    // Connected by signature: the editor's seam declares the signal, its Qt object emits it.
    EngineService* spaceEditor = m_engine.service(SpaceEditorCanvasTool::member);
    QObject* editorObject = spaceEditor ? spaceEditor->object() : nullptr;
    if (editorObject && editorObject->metaObject()->indexOfSignal("dragEnded()") >= 0)
        QObject::connect(editorObject, SIGNAL(dragEnded()), this, SLOT(onSpaceDragEnded()));
    if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine)) {
        QObject::connect(hover, &ItemUnderMouse::changed, this, [this] {
            m_fixtureStore.refreshHover();
            m_sceneStore.updateAll();
            m_stationStore.updateAll();
        });
    }
}

// ---- Lookups ----

TovikPlanFixtureItem* TovikPlanScene::fixtureItem(Archive::ObjectId id) const
{
    return m_fixtureStore.item(id);
}

std::vector<TovikPlanFixtureItem*> TovikPlanScene::fixtureItems(const bitvector& ids) const
{
    return m_fixtureStore.items(ids);
}

TovikPlanSceneItem* TovikPlanScene::sceneItem(Archive::ObjectId id) const
{
    return m_sceneStore.item(id);
}

std::vector<TovikPlanSceneItem*> TovikPlanScene::sceneItems(const bitvector& ids) const
{
    return m_sceneStore.items(ids);
}

TovikPlanSpaceItem* TovikPlanScene::spaceItem(Archive::ObjectId id) const
{
    return m_spaceStore.item(id);
}

std::vector<TovikPlanSpaceItem*> TovikPlanScene::spaceItems(const bitvector& ids) const
{
    return m_spaceStore.items(ids);
}

TovikPlanStationItem* TovikPlanScene::stationItem(Archive::ObjectId id) const
{
    return m_stationStore.item(id);
}

std::vector<TovikPlanStationItem*> TovikPlanScene::stationItems(const bitvector& ids) const
{
    return m_stationStore.items(ids);
}

QGraphicsItem* TovikPlanScene::itemAt(const QPointF& point, unsigned kinds) const
{
    return pick(point, kinds, QTransform());
}

QGraphicsItem* TovikPlanScene::itemAt(QGraphicsSceneMouseEvent* event, unsigned kinds) const
{
    QTransform transform;
    if (auto* view = event->widget() ? qobject_cast<QGraphicsView*>(event->widget()->parentWidget())
                                     : nullptr)
        transform = view->viewportTransform();
    return pick(event->scenePos(), kinds, transform);
}

QGraphicsItem* TovikPlanScene::pick(const QPointF& point, unsigned kinds,
                                    const QTransform& transform) const
{
    const SpaceMetaData* metaData = engineSpaceMetaData(m_engine);
    auto orderKey = [metaData](const QGraphicsItem* item) {
        const auto* space = static_cast<const TovikPlanSpaceItem*>(item);
        return metaData ? metaData->orderKey(space->objectId()) : 0u;
    };
    QGraphicsItem* candidate = nullptr;
    for (QGraphicsItem* item :
         items(point, Qt::IntersectsItemShape, Qt::DescendingOrder, transform)) {
        if (isPreview(item))
            continue;
        const unsigned kind = kindBitOf(item->type());
        if (!(kind & kinds))
            continue;
        if (kind != PlanItemKind::Space)
            return item;
        if (!candidate || orderKey(item) > orderKey(candidate))
            candidate = item;
    }
    return candidate;
}

std::vector<AbstractTovikPlanItem*> TovikPlanScene::itemsInSpaces(const bitvector& spaces) const
{
    bitvector wanted = spaces;
    UsageAccess::forEachSetBit(spaces, [&wanted](std::uint32_t spaceId) {
        const bitvector below = UsageTracker::getSubSpaces(spaceId, {1, false});
        UsageAccess::forEachSetBit(
            below, [&wanted](std::uint32_t sub) { UsageAccess::setGrowingBit(wanted, sub); });
    });
    std::vector<AbstractTovikPlanItem*> result;
    auto collect = [&](const auto& store) {
        for (auto* item : store.allItems())
            if (UsageAccess::testBit(wanted, item->spaceId()))
                result.push_back(item);
    };
    collect(m_fixtureStore);
    collect(m_sceneStore);
    collect(m_stationStore);
    return result;
}

std::vector<TovikPlanFixtureItem*>
TovikPlanScene::fixtureItemsDrawingElements(const bitvector& elements) const
{
    return m_fixtureStore.itemsDrawingElements(elements);
}

// The store's own walk: the scene's search would also test every space, scene and station item.
void TovikPlanScene::forEachFixtureItemInRect(
    const QPointF& corner, const QPointF& otherCorner,
    const std::function<void(TovikPlanFixtureItem*)>& visit) const
{
    m_fixtureStore.forEachItemInRect(QRectF(corner, otherCorner).normalized(), visit);
}

Archive::ObjectId TovikPlanScene::spaceAt(const QPointF& point) const
{
    GeometryCache* geometry = engineGeometryCache(m_engine);
    const SpaceMetaData* metaData = engineSpaceMetaData(m_engine);
    if (!geometry)
        return Archive::INVALID_OBJECT;
    const bitvector containing = geometry->getContainingSpaceIds(std::vector<QPointF>{point});
    Archive::ObjectId best = Archive::INVALID_OBJECT;
    std::uint32_t bestKey = 0;
    UsageAccess::forEachSetBit(containing, [&](std::uint32_t spaceId) {
        const std::uint32_t key = metaData ? metaData->orderKey(spaceId) : 0;
        if (best == Archive::INVALID_OBJECT || key > bestKey) {
            best = spaceId;
            bestKey = key;
        }
    });
    return best;
}

// ---- Project life ----

void TovikPlanScene::populateFromProject()
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(layoutId);
    if (!layout)
        return;
    applyLayout(nullptr, *layout);
    addSpaceTree(layout->getSpaceId(), nullptr);
    UsageAccess::forEachCommitted<FixtureInstance>(
        [this](const FixtureInstance& instance) { m_fixtureStore.createItem(instance); });
    for (TovikPlanFixtureItem* item : m_fixtureStore.allItems())
        addItem(item);
    UsageAccess::forEachCommitted<Scene>([this](const Scene& scene) {
        if (TovikPlanSceneItem* item = m_sceneStore.createItem(scene))
            addItem(item);
    });
    UsageAccess::forEachCommitted<Station>(
        [this](const Station& station) { addItem(m_stationStore.createItem(station)); });
}

void TovikPlanScene::addSpaceTree(Archive::ObjectId spaceId, TovikPlanSpaceItem* parent)
{
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    if (!space)
        return;
    TovikPlanSpaceItem* item = m_spaceStore.createItem(*space, parent);
    if (!parent)
        addItem(item);
    const bitvector children = UsageTracker::getSubSpaces(spaceId, {0, false});
    UsageAccess::forEachSetBit(children,
                               [this, item](std::uint32_t child) { addSpaceTree(child, item); });
}

void TovikPlanScene::clearProject()
{
    m_pressedItem = nullptr;
    forgetEditHandle();
    m_fixtureOrderItems->setActive(false);
    m_selectionHandler->clearPendingClick();
    setInteractionState(Select);
    m_fixtureStore.clear();
    m_sceneStore.clear();
    m_stationStore.clear();
    // The nested space items go with the root's item.
    m_spaceStore.removeItem(rootSpaceId);
    m_spaceStore.clear();
    m_compositor->clear();
    m_backgroundLayers.clear();
    setSceneRect(QRectF());
}

void TovikPlanScene::applyLayout(const Layout* previous, const Layout& current)
{
    const QSize size = current.getSize();
    if (!previous) {
        setSceneRect(QRectF(0, 0, size.width(), size.height()));
    } else if (previous->getSize() != size) {
        setSceneRect(QRectF(0, 0, size.width(), size.height()));
        const QSize old = previous->getSize();
        invalidate(QRectF(QRect(0, 0, old.width(), old.height()) |
                          QRect(0, 0, size.width(), size.height())),
                   QGraphicsScene::BackgroundLayer);
    }
    if (!previous || current.getBackgroundColour() != m_backgroundColour) {
        m_backgroundColour = current.getBackgroundColour();
        applyBackgroundColour();
    }
    syncBackgroundLayers(current.getBackgroundElementIds());
    setGridSpacing(current.getGridSpacing());
    setGridSubdivisions(current.getGridSubdivisions());
    setGridStyle(current.isGridVisible() ? 1 : 0);
    if (!previous || current.getGridColour() != m_gridColour) {
        m_gridColour = current.getGridColour();
        applyGridColour();
    }
}

void TovikPlanScene::applyBackgroundColour()
{
    setBackgroundColour(m_backgroundColour != 0
                            ? QColor::fromRgba(m_backgroundColour)
                            : palette().color(QPalette::Current, QPalette::Base));
}

// Layers are kept across changes of the list: only their order changes, new ids get a new layer
// and ids no longer listed lose theirs. The layout lists its images bottom first, as the
// compositor paints them, so the plan stacks them as the canvas helper arranged them.
void TovikPlanScene::syncBackgroundLayers(const std::vector<std::uint32_t>& elementIds)
{
    std::map<Archive::ObjectId, std::shared_ptr<ImageLayer>> old;
    old.swap(m_backgroundLayers);
    std::size_t placed = 0;
    const PlanItemMask* mask = m_masks ? m_masks->itemMask(51) : nullptr;
    for (auto id = elementIds.begin(); id != elementIds.end(); ++id) {
        if (m_backgroundLayers.count(*id) || (mask && !mask->isVisible(*id)))
            continue;
        std::shared_ptr<ImageLayer> layer;
        const auto kept = old.find(*id);
        if (kept != old.end()) {
            layer = kept->second;
            old.erase(kept);
        } else {
            // A listed id without an element gets no layer.
            const auto element = Archive::ConstObjectPtr<BackgroundElement>::find(*id);
            if (!element)
                continue;
            layer = m_compositor->addLayer<ImageLayer>();
            layer->setScaleMode(ImageLayer::Stretch);
            configureBackgroundLayer(*layer, *element);
        }
        // The layers placed so far hold the first places; this one takes the next.
        const std::shared_ptr<CompositableLayer> place = m_compositor->layers()[placed++];
        m_compositor->moveLayerBefore(layer, place);
        m_backgroundLayers[*id] = layer;
    }
    for (auto& entry : old)
        m_compositor->removeLayer(entry.second);
}

// A missing image leaves the layer without a picture and without area.
void TovikPlanScene::configureBackgroundLayer(ImageLayer& layer,
                                              const BackgroundElement& element) const
{
    const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
        PendaxProjectResourceManager::fixedId);
    const QString file = resources ? resources->path(element.getImageId()) : QString();
    layer.setImage(file, wholePixelRegion(element.getCropRect()));
    const QSize size = layer.imageSize().isValid() ? layer.imageSize() : QSize(0, 0);
    const double scale = element.getScale();
    layer.setRect(QRectF(element.getPosition(),
                         QSizeF(qRound(size.width() * scale), qRound(size.height() * scale))));
}

std::shared_ptr<ImageLayer> TovikPlanScene::backgroundLayer(Archive::ObjectId elementId) const
{
    const auto found = m_backgroundLayers.find(elementId);
    return found == m_backgroundLayers.end() ? nullptr : found->second;
}

QStringList TovikPlanScene::refusedBackgroundPictures() const
{
    QStringList refused;
    for (const auto& [id, layer] : m_backgroundLayers) {
        if (layer->refusal().isEmpty())
            continue;
        const auto element = Archive::ConstObjectPtr<BackgroundElement>::find(id);
        QString name = element ? QFileInfo(element->getImageName()).fileName() : QString();
        if (name.isEmpty())
            name = QFileInfo(layer->fileName()).fileName();
        refused.append(tr("%1: %2").arg(name, layer->refusal()));
    }
    return refused;
}

void TovikPlanScene::applyGridColour()
{
    setGridColour(m_gridColour != 0 ? QColor::fromRgba(m_gridColour)
                                    : palette().color(QPalette::Disabled, QPalette::Text));
}

// ---- Changes ----

void TovikPlanScene::onFixtureInstancesChanged(const Archive::ArrayChange<FixtureInstance>& change)
{
    for (const auto& instance : change.added)
        if (instance)
            addItem(m_fixtureStore.createItem(*instance));
    for (const auto& instance : change.removed) {
        if (!instance)
            continue;
        if (m_pressedItem && m_pressedItem == m_fixtureStore.item(instance->id))
            m_pressedItem = nullptr;
        m_fixtureStore.removeItem(instance->id);
        m_selectionHandler->objectRemoved(4, instance->id);
    }
    if (!change.removed.empty())
        m_selectionHandler->clearPendingClick();
    for (const auto& [before, after] : change.changed) {
        TovikPlanFixtureItem* item = after ? m_fixtureStore.item(after->id) : nullptr;
        if (!item)
            continue;
        // A new fixture needs a new renderer; everything else keeps it.
        if (before && before->getFixtureId() == after->getFixtureId())
            item->updateFixtureInstance(*after);
        else
            item->setFixtureInstance(*after);
    }
    m_fixtureStore.refreshHover();
}

void TovikPlanScene::onFixturesChanged(const Archive::ArrayChange<Fixture>& change)
{
    bitvector instances;
    for (const auto& [before, after] : change.changed)
        if (after)
            UsageTracker::getInstancesOfFixture(after->id, instances);
    UsageAccess::forEachSetBit(instances, [this](std::uint32_t instanceId) {
        TovikPlanFixtureItem* item = m_fixtureStore.item(instanceId);
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(instanceId);
        if (item && instance)
            item->updateFixtureInstance(*instance);
    });
}

void TovikPlanScene::onScenesChanged(const Archive::ArrayChange<Scene>& change)
{
    for (const auto& scene : change.added)
        if (TovikPlanSceneItem* item = scene ? m_sceneStore.createItem(*scene) : nullptr)
            addItem(item);
    for (const auto& scene : change.removed) {
        if (!scene)
            continue;
        if (m_pressedItem && m_pressedItem == m_sceneStore.item(scene->id))
            cancelOperation();
        m_sceneStore.removeItem(scene->id);
        m_selectionHandler->objectRemoved(48, scene->id);
    }
    if (!change.removed.empty())
        m_selectionHandler->clearPendingClick();
    for (const auto& [before, after] : change.changed) {
        if (!after)
            continue;
        TovikPlanSceneItem* item = m_sceneStore.item(after->id);
        // A scene whose type leaves or enters the shown kinds loses or gains its item.
        if (item && after->type() >= Scene::Off)
            m_sceneStore.removeItem(after->id);
        else if (item)
            item->updateFromScene(*after);
        else if (TovikPlanSceneItem* created = m_sceneStore.createItem(*after))
            addItem(created);
    }
}

void TovikPlanScene::onStationsChanged(const Archive::ArrayChange<Station>& change)
{
    for (const auto& station : change.added)
        if (station)
            addItem(m_stationStore.createItem(*station));
    for (const auto& station : change.removed) {
        if (!station)
            continue;
        if (m_pressedItem && m_pressedItem == m_stationStore.item(station->id))
            cancelOperation();
        m_stationStore.removeItem(station->id);
        m_selectionHandler->objectRemoved(50, station->id);
    }
    if (!change.removed.empty())
        m_selectionHandler->clearPendingClick();
    for (const auto& [before, after] : change.changed)
        if (after)
            if (TovikPlanStationItem* item = m_stationStore.item(after->id))
                item->updateFromStation(*after);
}

void TovikPlanScene::onSpacesChanged(const Archive::ArrayChange<Space>& change)
{
    for (const auto& space : change.added) {
        if (!space)
            continue;
        TovikPlanSpaceItem* item = m_spaceStore.createItem(*space, nullptr);
        addItem(item);
        m_spaceStore.attachToParent(item, space->getLocation().spaceId);
    }
    for (const auto& [before, after] : change.changed) {
        if (!before || !after)
            continue;
        TovikPlanSpaceItem* item = m_spaceStore.item(after->id);
        if (!item)
            continue;
        if (before->getLocation().spaceId != after->getLocation().spaceId)
            m_spaceStore.attachToParent(item, after->getLocation().spaceId);
        item->updateFromSpaceChange(*before, *after);
        const QPointF from = before->getLocation().position;
        const QPointF to = after->getLocation().position;
        const bool moved = !TovikPlanSpaceItem::samePoint(from, to) ||
                           before->getLocation().spaceId != after->getLocation().spaceId;
        const bool recoloured = before->getColour() != after->getColour();
        if (moved || recoloured)
            updateItemsInSpace(after->id, moved, after->getColour(), recoloured);
    }
    m_spaceStore.queueRemovedSpaces(change.removed);
    if (!change.removed.empty())
        m_selectionHandler->clearPendingClick();
    for (const auto& space : change.removed) {
        if (!m_editHandle || !space || space->id != m_editHandle->spaceItem()->objectId())
            continue;
        forgetEditHandle();
        setInteractionState(Select);
    }
}

void TovikPlanScene::updateItemsInSpace(Archive::ObjectId spaceId, bool position, QRgb colour,
                                        bool recolour)
{
    bitvector spaces(UsageAccess::idSetSize(getArrayIdForType<Space>(), spaceId + 1));
    UsageAccess::assignBit(spaces, spaceId, true);
    for (AbstractTovikPlanItem* item : itemsInSpaces(spaces)) {
        if (position)
            item->updatePosition();
        // Items of sub-spaces keep the colour of their own space.
        if (recolour && item->spaceId() == spaceId)
            item->setSpaceColour(colour);
    }
}

void TovikPlanScene::onLayoutChanged(const Archive::ArrayChange<Layout>& change)
{
    if (change.changed.empty())
        return;
    const auto& [before, after] = change.changed.front();
    if (after)
        applyLayout(before ? &*before : nullptr, *after);
}

void TovikPlanScene::onBackgroundElementsChanged(
    const Archive::ArrayChange<BackgroundElement>& change)
{
    for (const auto& [before, after] : change.changed) {
        if (!after)
            continue;
        const auto found = m_backgroundLayers.find(after.id());
        if (found != m_backgroundLayers.end())
            configureBackgroundLayer(*found->second, *after);
    }
}

void TovikPlanScene::onArchiveEditFinished()
{
    m_spaceStore.resolvePendingParents();
    m_spaceStore.removeQueuedSpaces();
}

void TovikPlanScene::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    m_selectionHandler->handleSelectionChange(deselected, selected);
}

// ---- Services for painters, the browser and the engine ----

QPointF TovikPlanScene::snapPoint(const QPointF& point, Qt::KeyboardModifiers modifiers) const
{
    if (modifiers & Qt::ShiftModifier)
        return point;
    QPointF offset;
    snapOffset(point, offset);
    return point + offset;
}

void TovikPlanScene::refreshTheme()
{
    setOutsideBrush(palette().brush(QPalette::Current, QPalette::Base));
    if (SceneIconSet* icons = engineSceneIconSet(m_engine))
        icons->load();
    TovikPlanFixture::setAccentColour(
        TovikStyle::colourOf(style(), QPalette::Current, TovikStyle::Positive));
    applyBackgroundColour();
    applyGridColour();
    if (TovikPlanSpaceItem* root = m_spaceStore.item(rootSpaceId))
        root->setSpaceColour(0);
    update();
}

void TovikPlanScene::setFixtureSimulationActive(bool active)
{
    m_fixtureStore.setSimulationActive(active);
}

void TovikPlanScene::fitInView(Archive::ObjectId spaceId)
{
    if (TovikPlanSpaceItem* item = m_spaceStore.item(spaceId))
        fitInView(item);
}

void TovikPlanScene::fitInView(QGraphicsItem* item)
{
    if (!item)
        return;
    const QRectF rect = item->mapRectToScene(item->boundingRect());
    for (QGraphicsView* view : views()) {
        FitInViewRequestEvent request(rect);
        QCoreApplication::sendEvent(view, &request);
    }
}
