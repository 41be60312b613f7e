// The Lua class "Adjustment" (from API version 3): one adjustment object of the project with
// its moving adjustments (rotation, x and y position), which the engine accepts without effect
// here.
#pragma once

#include "script/api/adjustment_transition.h"

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class Adjustment
{
public:
    explicit Adjustment(std::uint32_t adjustment) : id(adjustment) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    // Hands the record to the engine with the adjustment's owner number; nothing when the
    // adjustment no longer exists.
    void transition(AdjustmentKind kind, const AdjustmentTransition& record) const;
    double offset(AdjustmentKind kind) const;

    std::uint32_t id;
};

} // namespace ScriptApi
