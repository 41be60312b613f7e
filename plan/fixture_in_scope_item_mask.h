// Shows the fixture instances whose fixture is held by a space (and, by mode, its sub-spaces).
// Asked about an instance id; an id without an instance, or whose fixture lies outside the
// 2000-fixture scope, is hidden. Starts with an empty scope, showing nothing.
#pragma once

#include "plan/plan_item_mask.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>

class FixtureInScopeItemMask : public PlanItemMask
{
    Q_OBJECT
public:
    static constexpr std::size_t scopeSize = 2000;

    FixtureInScopeItemMask();
    ~FixtureInScopeItemMask() override;

    bool isVisible(Archive::ObjectId instanceId) const override;

    // Archive::INVALID_OBJECT clears the scope; otherwise it becomes the space's fixtures for the
    // mode. Announces maskChanged either way.
    void setScope(Archive::ObjectId spaceId, int mode);
    const boost::dynamic_bitset<std::uint64_t>& scope() const { return m_scope; }

private:
    boost::dynamic_bitset<std::uint64_t> m_scope;
};
