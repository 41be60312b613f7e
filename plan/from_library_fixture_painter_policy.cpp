#include "plan/from_library_fixture_painter_policy.h"

#include "plan/plan_fixture.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/tovik_state_text.h"
#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"

#include <algorithm>

namespace {

constexpr Archive::ArrayId fixturesArray = 2;

} // namespace

FromLibraryFixturePainterPolicy::FromLibraryFixturePainterPolicy(TovikAppEngine& engine,
                                                                 TovikStateText& texts,
                                                                 const FixtureModelKey& key,
                                                                 bool dragging)
    : FixturePainterPolicy(engine, texts), m_key(key), m_dragging(dragging)
{
}

void FromLibraryFixturePainterPolicy::updateAction()
{
    Action action = None;
    if (targetInstanceId() >= 0) {
        const auto instance =
            Archive::findObject<FixtureInstance>(std::uint32_t(targetInstanceId()));
        if (instance) {
            if (UsageTracker::countInstancesOfFixture(instance->getFixtureId()) > 1)
                action = Replace;
            else if (modelKeyOfFixture(instance->getFixtureId()) != m_key)
                action = ChangeType;
        }
    } else if (targetSpaceId() >= 0) {
        action = Create;
    }
    setAction(action);
}

int FromLibraryFixturePainterPolicy::pendingDropAction() const
{
    return m_action == None ? 0 : 1;
}

void FromLibraryFixturePainterPolicy::commit(const QPointF& anchor)
{
    switch (m_action) {
    case Create:
        if (pushCreateFixture(m_key, targetSpaceId(), anchor))
            setTargetSpace(-1);
        break;
    case ChangeType: {
        const auto instance =
            Archive::findObject<FixtureInstance>(std::uint32_t(targetInstanceId()));
        if (!instance)
            break;
        const Archive::ObjectId fixtureId = instance->getFixtureId();
        if (pushChangeType(fixtureId, m_key))
            setHoveredFixture(fixtureId);
        break;
    }
    case Replace: {
        const auto instanceId = std::uint32_t(targetInstanceId());
        if (!pushReassignInstance(instanceId, m_key))
            break;
        if (const std::int64_t fixtureId = fixtureOfInstance(int(instanceId)); fixtureId >= 0)
            setHoveredFixture(Archive::ObjectId(fixtureId));
        break;
    }
    case None:
        break;
    }
}

void FromLibraryFixturePainterPolicy::finish()
{
    postStateEvent(new DeactivateFixturePainterEvent);
}

bool FromLibraryFixturePainterPolicy::canPatchTo(std::uint16_t universeKind) const
{
    const auto model = Archive::findObject<FixtureModel>(UsageTracker::findFixtureModel(m_key));
    return model && modelCanPatchTo(model->spec(), universeKind);
}

void FromLibraryFixturePainterPolicy::createPreview()
{
    showModel(*addPreviewEntry().item, m_key);
}

void FromLibraryFixturePainterPolicy::activate()
{
    if (TovikSelectionManager* selection = engineSelectionManager(engine()))
        selection->clearSelection(fixturesArray);
    postStateEvent(new ActivateFixturePainterEvent);
    updateTexts();
}

void FromLibraryFixturePainterPolicy::updateTexts()
{
    const auto model = Archive::findObject<FixtureModel>(UsageTracker::findFixtureModel(m_key));
    const QString name = model ? model->spec().displayName(false) : QString();
    switch (m_action) {
    case ChangeType:
        texts().setTitleText(tr("Change type of fixture to %1").arg(name));
        texts().setTipText(tr("Press Escape to cancel."));
        break;
    case Replace:
        texts().setTitleText(tr("Replace fixture with a new %1").arg(name));
        texts().setTipText(tr("Press Escape to cancel."));
        break;
    case None:
    case Create:
        texts().setTitleText(tr("Adding %1").arg(name));
        texts().setTipText(
            m_dragging ? tr("Drop on the canvas or patch to create a fixture. Press Escape to "
                            "cancel.")
                       : tr("Click on the canvas or patch to create a fixture. Click and drag to "
                            "create multiple fixtures. Press Escape to finish."));
        break;
    }
}

QPointF FromLibraryFixturePainterPolicy::track(const QPointF& point,
                                               Qt::KeyboardModifiers modifiers)
{
    if (const std::optional<QPointF> origin = findTarget(point)) {
        setPreviewVisible(true);
        return *origin;
    }
    const QPointF snapped = snapAndShow(point, modifiers);
    setTargetSpace(spaceIdAt(snapped));
    return snapped;
}

bool FromLibraryFixturePainterPolicy::acceptsTarget(int) const
{
    return true;
}

bool FromLibraryFixturePainterPolicy::onFixtureModelsRemoved(
    const std::vector<FixtureModelKey>& removed)
{
    return std::find(removed.begin(), removed.end(), m_key) != removed.end();
}

void FromLibraryFixturePainterPolicy::setVisible(bool visible)
{
    if (!visible && m_action != None)
        setAction(None);
}

void FromLibraryFixturePainterPolicy::setAction(Action action)
{
    if (action == m_action)
        return;
    m_action = action;
    updateTexts();
}
