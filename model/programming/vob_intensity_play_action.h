// A playlist action that sets an intensity from 0 to 100; instant. Stored as the intensity (u32).
#pragma once

#include "model/programming/vob_play_action.h"

#include <cstdint>

namespace Vob {

class IntensityPlayAction
    : public PlayActionKind<IntensityPlayAction, 362, PlayAction::Intensity, true>
{
public:
    static constexpr std::uint32_t maxIntensity = 100;

    std::uint32_t intensity() const { return m_intensity; }
    // Values above 100 are ignored.
    void setIntensity(std::uint32_t intensity);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    std::uint32_t m_intensity = maxIntensity;
};

} // namespace Vob
