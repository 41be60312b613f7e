// A playlist action that waits. Stored as the delay (i32).
#pragma once

#include "model/programming/vob_play_action.h"

#include <cstdint>

namespace Vob {

class DelayPlayAction : public PlayActionKind<DelayPlayAction, 359, PlayAction::Delay, false>
{
public:
    std::int32_t delay() const { return m_delay; }
    void setDelay(std::int32_t delay) { m_delay = delay; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    std::int32_t m_delay = 0;
};

} // namespace Vob
