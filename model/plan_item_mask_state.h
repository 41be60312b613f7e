// Which kinds of canvas items the user has hidden on the plan, kept with the project's view
// states (fixed id 14 of typed array 35). A kind whose key is present is hidden.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <set>

class PlanItemMaskState : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 520; }
    static constexpr Archive::ObjectId singletonId = 14;

    const std::set<std::uint32_t>& hiddenKinds() const { return m_hiddenKinds; }
    void setHiddenKinds(const std::set<std::uint32_t>& kinds) { m_hiddenKinds = kinds; }

    // The keys as a set of uint32; reading replaces the set.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PlanItemMaskState* clone() const override;

private:
    std::set<std::uint32_t> m_hiddenKinds;
};

template <> inline Archive::ArrayId getArrayIdForType<PlanItemMaskState>()
{
    return 35;
}
