#include "plan/from_browser_fixture_painter_policy.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_text.h"

#include <algorithm>

FromBrowserFixturePainterPolicy::FromBrowserFixturePainterPolicy(TovikAppEngine& engine,
                                                                 TovikStateText& texts)
    : FixturePainterPolicy(engine, texts)
{
    if (TovikSelectionManager* selection = engineSelectionManager(engine)) {
        const auto& order = selection->selectedFixtureOrder();
        m_fixtureOrder.assign(order.begin(), order.end());
    }
}

// The patch view does the patching when the drag is dropped there.
void FromBrowserFixturePainterPolicy::updateAction() {}

int FromBrowserFixturePainterPolicy::pendingDropAction() const
{
    return 1;
}

void FromBrowserFixturePainterPolicy::commit(const QPointF&) {}

void FromBrowserFixturePainterPolicy::finish()
{
    postStateEvent(new DeactivateFixturePainterEvent);
}

bool FromBrowserFixturePainterPolicy::canPatchTo(std::uint16_t universeKind) const
{
    return canPatchFixturesTo(m_fixtureOrder, universeKind);
}

void FromBrowserFixturePainterPolicy::createPreview() {}

void FromBrowserFixturePainterPolicy::activate()
{
    postStateEvent(new ActivateFixturePainterEvent);
    updateTexts();
}

void FromBrowserFixturePainterPolicy::updateTexts()
{
    texts().setTitleText(tr("Patching fixtures"));
    texts().setTipText(tr("Drop on the patch to set their addresses. Press Escape to cancel."));
}

QPointF FromBrowserFixturePainterPolicy::track(const QPointF& point, Qt::KeyboardModifiers)
{
    return point;
}

bool FromBrowserFixturePainterPolicy::onFixturesRemoved(
    const std::vector<Archive::ObjectId>& removed)
{
    return std::any_of(removed.begin(), removed.end(), [this](Archive::ObjectId id) {
        return std::find(m_fixtureOrder.begin(), m_fixtureOrder.end(), id) != m_fixtureOrder.end();
    });
}
