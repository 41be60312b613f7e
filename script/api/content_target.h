// The Lua class "ContentTarget": one content target of a composition, with its intensity master
// (through the user command layer) and its moving adjustments (rotation, x and y position),
// which the engine accepts without effect here.
#pragma once

#include "script/api/adjustment_transition.h"

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class ContentTarget
{
public:
    ContentTarget(std::uint32_t composition, std::uint8_t number)
        : compositionId(composition), targetNumber(number)
    {
    }

    static void registerClass(const LuaBind::Namespace& target, int version);

    // Kind 2 in the low byte, the low byte of the composition's user number in bits 16 to 23
    // and the content target number in bits 24 to 31; the byte is 0 when the composition is
    // gone.
    std::uint32_t faderKey() const;
    // False when the composition no longer exists; its members then do nothing.
    bool exists() const;

    void transition(AdjustmentKind kind, const AdjustmentTransition& record) const;
    double offset(AdjustmentKind kind) const;

    std::uint32_t compositionId;
    std::uint8_t targetNumber;
};

} // namespace ScriptApi
