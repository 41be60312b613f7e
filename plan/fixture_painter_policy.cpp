#include "plan/fixture_painter_policy.h"

#include "plan/plan_engine_services.h"
#include "plan/plan_fixture.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_item_provider.h"
#include "plan/tovik_plan_scene.h"
#include "plan/tovik_plan_space_item.h"

#include "commands/change_fixture_type_command.h"
#include "commands/copy_fixture_instance_command.h"
#include "commands/create_fixture_command.h"
#include "commands/create_fixture_instance_command.h"
#include "commands/move_patch_to_fixture_command.h"
#include "commands/reassign_fixture_instance_command.h"
#include "commands/set_fixture_instance_location_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
#include "model/fixture_model.h"
#include "model/model_class.h"
#include "model/space.h"

#include <cmath>
#include <limits>

namespace {

// Above every project item, whatever its stacking.
constexpr double previewZ = std::numeric_limits<double>::max();
constexpr double previewOpacity = 0.5;

int roundPositionHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// Shows the fixture model (an object id) on the drawing in colour 0.
bool showModelObject(PlanFixture& item, Archive::ObjectId modelId)
{
    const auto model = Archive::findObject<FixtureModel>(modelId);
    if (!model)
        return false;
    item.setFixtureModel(model->spec(), false);
    item.setColour(0);
    return true;
}

template <class Command> bool pushOn(TovikAppEngine& engine, std::unique_ptr<Command> command)
{
    TovikUndoManager* undo = engineUndoManager(engine);
    return undo && undo->push(command);
}

} // namespace

FixturePainterPolicy::FixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts)
    : m_engine(engine), m_texts(texts)
{
}

FixturePainterPolicy::~FixturePainterPolicy() = default;

const FixtureModelKey* FixturePainterPolicy::modelKey() const
{
    return nullptr;
}

const std::vector<Archive::ObjectId>* FixturePainterPolicy::fixtureIds() const
{
    return nullptr;
}

bool FixturePainterPolicy::canPatchTo(std::uint16_t) const
{
    return false;
}

void FixturePainterPolicy::updateTexts() {}

int FixturePainterPolicy::previewSpaceId() const
{
    return -1;
}

bool FixturePainterPolicy::acceptsTarget(int) const
{
    return false;
}

bool FixturePainterPolicy::onFixturesRemoved(const std::vector<Archive::ObjectId>&)
{
    return false;
}

bool FixturePainterPolicy::onFixtureInstancesRemoved(const std::vector<Archive::ObjectId>&)
{
    return false;
}

bool FixturePainterPolicy::onFixtureModelsRemoved(const std::vector<FixtureModelKey>&)
{
    return false;
}

void FixturePainterPolicy::setVisible(bool) {}

void FixturePainterPolicy::start()
{
    createPreview();
    refreshPreviewColours();
    activate();
}

void FixturePainterPolicy::trackPointer(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    m_anchor = track(point, modifiers);
    placePreview(m_anchor);
}

void FixturePainterPolicy::setPreviewVisible(bool visible)
{
    if (!visible) {
        setTargetInstance(-1);
        if (m_targetSpaceId != -1) {
            m_targetSpaceId = -1;
            refreshPreviewColours();
            updateAction();
        }
    }
    for (PreviewEntry& entry : m_preview)
        entry.item->setVisible(visible);
    setVisible(visible);
}

void FixturePainterPolicy::setTargetInstance(int instanceId)
{
    if (instanceId == m_targetInstanceId)
        return;
    m_targetInstanceId = instanceId;
    if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
        hover->setFixture(int(fixtureOfInstance(instanceId)));
    updateAction();
}

void FixturePainterPolicy::setTargetSpace(int spaceId)
{
    if (spaceId == m_targetSpaceId)
        return;
    m_targetSpaceId = spaceId;
    refreshPreviewColours();
    updateAction();
}

void FixturePainterPolicy::refreshPreviewColours()
{
    const int spaceId = previewSpaceId() != -1 ? previewSpaceId() : m_targetSpaceId;
    std::uint32_t colour = 0;
    if (spaceId >= 0)
        if (const auto space = Archive::findObject<Space>(std::uint32_t(spaceId)))
            colour = space->getColour();
    setPreviewColour(colour);
}

std::optional<QPointF> FixturePainterPolicy::findTarget(const QPointF& point)
{
    TovikPlanScene* scene = planScene();
    auto* item =
        scene ? dynamic_cast<TovikPlanFixtureItem*>(scene->itemAt(point, PlanItemKind::Fixture))
              : nullptr;
    if (item && acceptsTarget(int(item->fixtureInstanceId()))) {
        setTargetInstance(int(item->fixtureInstanceId()));
        setTargetSpace(int(item->spaceId()));
        return item->scenePos();
    }
    setTargetInstance(-1);
    return std::nullopt;
}

bool FixturePainterPolicy::isPreviewItem(const QGraphicsItem* item) const
{
    for (const PreviewEntry& entry : m_preview)
        if (entry.item.get() == item)
            return true;
    return false;
}

void FixturePainterPolicy::placePreview(const QPointF& point)
{
    for (PreviewEntry& entry : m_preview)
        entry.item->setPos(point + entry.offset);
}

void FixturePainterPolicy::setPreviewColour(std::uint32_t colour)
{
    for (PreviewEntry& entry : m_preview) {
        entry.item->setColour(colour);
        entry.item->update();
    }
}

bool FixturePainterPolicy::canPatchFixturesTo(const std::vector<Archive::ObjectId>& fixtureIds,
                                              std::uint16_t universeKind)
{
    for (const Archive::ObjectId id : fixtureIds) {
        const auto fixture = Archive::findObject<Fixture>(id);
        const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->fixtureModelId())
                                   : Archive::ConstObjectPtr<FixtureModel>();
        if (!model || !modelCanPatchTo(model->spec(), universeKind))
            return false;
    }
    return true;
}

bool FixturePainterPolicy::modelCanPatchTo(const FixtureModelSpec& model,
                                           std::uint16_t universeKind)
{
    return modelClassCanPatchTo(model.modelClass, universeKind);
}

void FixturePainterPolicy::postStateEvent(QEvent* event) const
{
    // A machine that is not running would drop the event.
    QStateMachine& machine = m_engine.stateMachine();
    if (machine.isRunning())
        machine.postEvent(event);
    else
        delete event;
}

TovikPlanScene* FixturePainterPolicy::planScene() const
{
    return enginePlanScene(m_engine);
}

FixturePainterPolicy::PreviewEntry& FixturePainterPolicy::addPreviewEntry()
{
    auto item = std::make_unique<PlanFixture>(enginePlanFeedback(m_engine));
    item->setOpacity(previewOpacity);
    item->setZValue(previewZ);
    item->setData(planPreviewItemKey, true);
    item->setVisible(false);
    if (TovikPlanScene* scene = planScene())
        scene->addItem(item.get());
    m_preview.push_back({std::move(item), QPointF()});
    return m_preview.back();
}

bool FixturePainterPolicy::showModel(PlanFixture& item, const FixtureModelKey& key)
{
    return showModelObject(item, UsageTracker::findFixtureModel(key));
}

FixtureModelKey FixturePainterPolicy::modelKeyOfFixture(Archive::ObjectId fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->fixtureModelId())
                               : Archive::ConstObjectPtr<FixtureModel>();
    return model ? model->spec().key : FixtureModelKey();
}

std::int64_t FixturePainterPolicy::fixtureOfInstance(int instanceId)
{
    const auto instance = instanceId < 0
                              ? Archive::ConstObjectPtr<FixtureInstance>()
                              : Archive::findObject<FixtureInstance>(std::uint32_t(instanceId));
    return instance ? std::int64_t(instance->getFixtureId()) : -1;
}

void FixturePainterPolicy::setHoveredFixture(Archive::ObjectId fixtureId) const
{
    if (ItemUnderMouse* hover = engineItemUnderMouse(m_engine))
        hover->setFixture(int(fixtureId));
}

bool FixturePainterPolicy::showFixtureModel(PlanFixture& item, Archive::ObjectId fixtureId)
{
    const auto fixture = Archive::findObject<Fixture>(fixtureId);
    return fixture && showModelObject(item, fixture->fixtureModelId());
}

void FixturePainterPolicy::copyInstanceLook(PlanFixture& item, const FixtureInstance& instance)
{
    item.setElementShape(instance.getPlanShape());
    item.setElementSize(ElementSize{instance.getWidth(), instance.getHeight()});
    item.setRotation(instance.getAngle());
}

int FixturePainterPolicy::spaceIdAt(const QPointF& point) const
{
    TovikPlanScene* scene = planScene();
    const Archive::ObjectId space = scene ? scene->spaceAt(point) : Archive::INVALID_OBJECT;
    return space == Archive::INVALID_OBJECT ? -1 : int(space);
}

bool FixturePainterPolicy::isInSpaceOutline(int spaceId, const QPointF& point) const
{
    TovikPlanScene* scene = planScene();
    TovikPlanSpaceItem* space =
        scene && spaceId >= 0 ? scene->spaceItem(Archive::ObjectId(spaceId)) : nullptr;
    return space && space->contains(space->mapFromScene(point));
}

QPointF FixturePainterPolicy::snapAndShow(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    TovikPlanScene* scene = planScene();
    if (!scene)
        return point;
    const QPointF snapped = scene->snapPoint(point, modifiers);
    setPreviewVisible(scene->sceneRect().contains(snapped));
    return snapped;
}

QPoint FixturePainterPolicy::spacePosition(int spaceId, const QPointF& anchor) const
{
    QPointF local = anchor;
    if (TovikPlanScene* scene = planScene())
        if (TovikPlanSpaceItem* space = scene->spaceItem(Archive::ObjectId(spaceId)))
            local = space->mapFromScene(anchor);
    return QPoint(roundPositionHalfUp(local.x()), roundPositionHalfUp(local.y()));
}

bool FixturePainterPolicy::pushCreateFixture(const FixtureModelKey& key, int spaceId,
                                             const QPointF& anchor)
{
    return pushOn(m_engine, std::make_unique<CreateFixtureCommand>(
                                key, std::uint32_t(spaceId),
                                std::vector<QPoint>{spacePosition(spaceId, anchor)}, m_engine));
}

bool FixturePainterPolicy::pushChangeType(Archive::ObjectId fixtureId, const FixtureModelKey& key)
{
    return pushOn(m_engine, std::make_unique<ChangeFixtureTypeCommand>(fixtureId, key, m_engine));
}

bool FixturePainterPolicy::pushReassignInstance(Archive::ObjectId instanceId,
                                                const FixtureModelKey& key)
{
    return pushOn(m_engine,
                  std::make_unique<ReassignFixtureInstanceCommand>(instanceId, key, m_engine));
}

bool FixturePainterPolicy::pushReassignInstance(Archive::ObjectId instanceId,
                                                Archive::ObjectId fixtureId)
{
    return pushOn(m_engine, std::make_unique<ReassignFixtureInstanceCommand>(instanceId, fixtureId,
                                                                             m_engine));
}

bool FixturePainterPolicy::pushCreateInstance(Archive::ObjectId fixtureId,
                                              const FixtureInstanceSettings& look, int spaceId,
                                              const QPointF& anchor)
{
    FixtureInstanceSettings settings = look;
    settings.spaceId = std::uint32_t(spaceId);
    return pushOn(m_engine, std::make_unique<CreateFixtureInstanceCommand>(
                                fixtureId, settings,
                                std::vector<QPoint>{spacePosition(spaceId, anchor)}, m_engine));
}

bool FixturePainterPolicy::pushCopyInstances(const bitvector& instanceIds, int spaceId,
                                             const QPointF& offset)
{
    return pushOn(m_engine, std::make_unique<CopyFixtureInstanceCommand>(
                                instanceIds, std::uint32_t(spaceId), offset, m_engine));
}

bool FixturePainterPolicy::pushMoveInstances(const bitvector& instanceIds, int spaceId,
                                             const QPointF& offset)
{
    if (spaceId < 0)
        return pushOn(m_engine, std::make_unique<SetFixtureInstanceLocationCommand>(
                                    instanceIds, offset, m_engine));
    return pushOn(m_engine, std::make_unique<SetFixtureInstanceLocationCommand>(
                                instanceIds, std::uint32_t(spaceId), offset, m_engine));
}

bool FixturePainterPolicy::pushMovePatch(Archive::ObjectId sourceFixtureId,
                                         Archive::ObjectId targetFixtureId)
{
    return pushOn(m_engine, std::make_unique<MovePatchToFixtureCommand>(sourceFixtureId,
                                                                        targetFixtureId, m_engine));
}
