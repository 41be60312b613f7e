#include "plan/fixture_in_scope_item_mask.h"

#include "appengine/usage_tracker.h"
#include "appengine/usage_tracker_access.h"

#include "model/fixture_instance.h"

#include "archive/const_object_ptr.h"

FixtureInScopeItemMask::FixtureInScopeItemMask() : m_scope(scopeSize) {}

FixtureInScopeItemMask::~FixtureInScopeItemMask() = default;

bool FixtureInScopeItemMask::isVisible(Archive::ObjectId instanceId) const
{
    const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(instanceId);
    if (!instance)
        return false;
    const Archive::ObjectId fixtureId = instance->getFixtureId();
    return fixtureId < scopeSize && m_scope.test(fixtureId);
}

void FixtureInScopeItemMask::setScope(Archive::ObjectId spaceId, int mode)
{
    m_scope.reset();
    if (spaceId != Archive::INVALID_OBJECT) {
        const bitvector fixtures = UsageTracker::getFixturesInSpace(spaceId, mode);
        UsageAccess::forEachSetBit(fixtures, [this](std::uint32_t fixtureId) {
            if (fixtureId < scopeSize)
                m_scope.set(fixtureId);
        });
    }
    emit maskChanged();
}
