#include "plan/clone_fixture_painter_policy.h"

#include "plan/plan_fixture.h"

#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_text.h"

#include "model/fixture_instance.h"
#include "model/object_display_names.h"

#include "archive/object_access.h"

#include <algorithm>

CloneFixturePainterPolicy::CloneFixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts,
                                                     Archive::ObjectId sourceInstanceId)
    : FixturePainterPolicy(engine, texts), m_sourceInstanceId(sourceInstanceId)
{
    if (const auto source = Archive::findObject<FixtureInstance>(sourceInstanceId)) {
        m_sourceFixtureId = source->getFixtureId();
        m_sourceSpaceId = int(source->getSpaceId());
        m_look.angle = source->getAngle();
        m_look.width = source->getWidth();
        m_look.height = source->getHeight();
        m_look.shape = source->getPlanShape();
    }
}

void CloneFixturePainterPolicy::updateAction() {}

int CloneFixturePainterPolicy::pendingDropAction() const
{
    return targetSpaceId() >= 0 ? 1 : 0;
}

void CloneFixturePainterPolicy::commit(const QPointF& anchor)
{
    if (targetSpaceId() >= 0)
        pushCreateInstance(m_sourceFixtureId, m_look, targetSpaceId(), anchor);
}

void CloneFixturePainterPolicy::finish()
{
    postStateEvent(new DeactivateFixturePainterEvent);
}

void CloneFixturePainterPolicy::createPreview()
{
    PlanFixture& item = *addPreviewEntry().item;
    showFixtureModel(item, m_sourceFixtureId);
    if (const auto source = Archive::findObject<FixtureInstance>(m_sourceInstanceId))
        copyInstanceLook(item, *source);
}

void CloneFixturePainterPolicy::activate()
{
    postStateEvent(new ActivateFixturePainterEvent);
    updateTexts();
}

void CloneFixturePainterPolicy::updateTexts()
{
    texts().setTitleText(tr("Cloning %1").arg(fixtureDisplayName(m_sourceFixtureId)));
    texts().setTipText(tr("Click in %1 to create a clone. Press Escape to finish.")
                           .arg(spaceDisplayName(std::uint32_t(m_sourceSpaceId))));
}

int CloneFixturePainterPolicy::previewSpaceId() const
{
    return m_sourceSpaceId;
}

QPointF CloneFixturePainterPolicy::track(const QPointF& point, Qt::KeyboardModifiers modifiers)
{
    const QPointF snapped = snapAndShow(point, modifiers);
    setTargetSpace(isInSpaceOutline(m_sourceSpaceId, snapped) ? m_sourceSpaceId : -1);
    return snapped;
}

bool CloneFixturePainterPolicy::onFixtureInstancesRemoved(
    const std::vector<Archive::ObjectId>& removed)
{
    return std::find(removed.begin(), removed.end(), m_sourceInstanceId) != removed.end();
}
