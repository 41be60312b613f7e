#include "plan/from_patch_fixture_painter_policy.h"

#include "plan/plan_fixture.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_text.h"
#include "appengine/usage_tracker.h"

#include "operations/fixture_objects.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
#include "model/fixture_model.h"
#include "model/object_display_names.h"

#include "archive/object_access.h"

#include <algorithm>

FromPatchFixturePainterPolicy::FromPatchFixturePainterPolicy(TovikAppEngine& engine,
                                                             TovikStateText& texts,
                                                             Archive::ObjectId fixtureId)
    : FixturePainterPolicy(engine, texts), m_fixtureIds{fixtureId}
{
    const std::uint32_t home = UsageTracker::getContainingSpace(fixtureId);
    m_homeSpaceId = home == Archive::INVALID_OBJECT ? -1 : int(home);
}

std::int64_t FromPatchFixturePainterPolicy::targetFixtureId() const
{
    return fixtureOfInstance(targetInstanceId());
}

void FromPatchFixturePainterPolicy::updateAction()
{
    const std::int64_t target = targetFixtureId();
    if (target >= 0 && Archive::ObjectId(target) != fixtureId()) {
        const bool otherModel =
            modelKeyOfFixture(Archive::ObjectId(target)) != modelKeyOfFixture(fixtureId());
        const bool placed = UsageTracker::countInstancesOfFixture(fixtureId()) > 0;
        m_action = otherModel || placed ? Replace : SetAddress;
    } else if (target >= 0) {
        m_action = None;
    } else {
        m_action = targetSpaceId() >= 0 ? Add : None;
    }
    updateTexts();
}

int FromPatchFixturePainterPolicy::pendingDropAction() const
{
    return m_action == None ? 0 : 1;
}

void FromPatchFixturePainterPolicy::commit(const QPointF& anchor)
{
    switch (m_action) {
    case SetAddress:
        pushMovePatch(fixtureId(), Archive::ObjectId(targetFixtureId()));
        break;
    case Replace:
        if (pushReassignInstance(std::uint32_t(targetInstanceId()), fixtureId()))
            setHoveredFixture(fixtureId());
        break;
    case Add: {
        FixtureInstanceSettings settings;
        const auto fixture = Archive::findObject<Fixture>(fixtureId());
        const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->fixtureModelId())
                                   : Archive::ConstObjectPtr<FixtureModel>();
        if (model)
            PendaxOperations::applyModelInstanceDefaults(settings, model->spec());
        pushCreateInstance(fixtureId(), settings, targetSpaceId(), anchor);
        break;
    }
    case None:
        break;
    }
}

void FromPatchFixturePainterPolicy::finish()
{
    postStateEvent(new DeactivateFixturePainterEvent);
}

bool FromPatchFixturePainterPolicy::canPatchTo(std::uint16_t universeKind) const
{
    return canPatchFixturesTo(m_fixtureIds, universeKind);
}

void FromPatchFixturePainterPolicy::createPreview()
{
    showFixtureModel(*addPreviewEntry().item, fixtureId());
}

void FromPatchFixturePainterPolicy::activate()
{
    postStateEvent(new ActivateFixturePainterEvent);
    updateTexts();
}

void FromPatchFixturePainterPolicy::updateTexts()
{
    const QString name = fixtureDisplayName(fixtureId());
    const QString cancel = tr("Press Escape to cancel.");
    switch (m_action) {
    case None:
        texts().setTitleText(tr("Adding %1").arg(name));
        texts().setTipText((m_homeSpaceId < 0
                                ? tr("Drop on the canvas to create a fixture.")
                                : tr("Drop in %1 to create a clone.")
                                      .arg(spaceDisplayName(std::uint32_t(m_homeSpaceId)))) +
                           QLatin1Char(' ') + cancel);
        break;
    case SetAddress:
        texts().setTitleText(
            tr("Set address of %1.").arg(fixtureDisplayName(std::uint32_t(targetFixtureId()))));
        texts().setTipText(cancel);
        break;
    case Replace:
        texts().setTitleText(tr("Replace fixture with %1").arg(name));
        texts().setTipText(cancel);
        break;
    case Add:
        texts().setTitleText(
            m_homeSpaceId < 0
                ? tr("Add %1 to %2.").arg(name, spaceDisplayName(std::uint32_t(targetSpaceId())))
                : tr("Add clone of %1 to %2.")
                      .arg(name, spaceDisplayName(std::uint32_t(m_homeSpaceId))));
        texts().setTipText(cancel);
        break;
    }
}

int FromPatchFixturePainterPolicy::previewSpaceId() const
{
    return m_homeSpaceId;
}

QPointF FromPatchFixturePainterPolicy::track(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    if (const std::optional<QPointF> origin = findTarget(point)) {
        setPreviewVisible(true);
        return *origin;
    }
    const QPointF snapped = snapAndShow(point, modifiers);
    if (m_homeSpaceId < 0)
        setTargetSpace(spaceIdAt(snapped));
    else
        setTargetSpace(isInSpaceOutline(m_homeSpaceId, snapped) ? m_homeSpaceId : -1);
    return snapped;
}

bool FromPatchFixturePainterPolicy::acceptsTarget(int instanceId) const
{
    if (m_homeSpaceId < 0)
        return true;
    const auto instance = Archive::findObject<FixtureInstance>(std::uint32_t(instanceId));
    return instance && int(instance->getSpaceId()) == m_homeSpaceId;
}

bool FromPatchFixturePainterPolicy::onFixturesRemoved(const std::vector<Archive::ObjectId>& removed)
{
    return std::find(removed.begin(), removed.end(), fixtureId()) != removed.end();
}

void FromPatchFixturePainterPolicy::setVisible(bool visible)
{
    if (!visible && m_action != None) {
        m_action = None;
        updateTexts();
    }
}
