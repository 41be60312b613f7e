// A playlist action that continues the playlist at another order position; instant. The loop
// jump of a looping playlist is one. Stored as the target position (i32).
#pragma once

#include "model/programming/vob_play_action.h"

#include <cstdint>

namespace Vob {

class JumpPlayAction : public PlayActionKind<JumpPlayAction, 357, PlayAction::Jump, true>
{
public:
    JumpPlayAction() = default;
    explicit JumpPlayAction(std::int32_t targetPosition) : m_targetPosition(targetPosition) {}

    std::int32_t targetPosition() const { return m_targetPosition; }
    void setTargetPosition(std::int32_t position) { m_targetPosition = position; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    std::int32_t m_targetPosition = 0x7FFFFFFF;
};

} // namespace Vob
