// FlickerLtpPlayEl<T>: the intensity element of a look element of kind 6: a level plus a flicker
// generator made of four octaves of the engine's noise table (FX table 17), each with its own
// amplitude and phase. The flicker adds nothing to the intensity itself: it is published as a
// fraction for the flicker colour sequences of the same fixture element.
#pragma once

#include "components/lx_engine/playback/flicker_result_holder.h"
#include "components/lx_engine/playback/ltp_play_el.h"

#include <array>

template <class T> class FlickerLtpPlayEl : public LtpPlayEl<T>, public FlickerResultHolder
{
public:
    ZELKOR_PLAY_EL_POOLED(FlickerLtpPlayEl)

    static constexpr std::uint32_t noiseTable = 17;
    static constexpr std::int32_t maxFlicker = 255;

    FlickerLtpPlayEl(PlaybackBase& playback, std::uint32_t id, FxTimer* timer)
        : LtpPlayEl<T>(playback, id, timer)
    {
        this->ownEffect = true;
    }
    ~FlickerLtpPlayEl() override;

    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data);
    // Computes the flicker of this tick into flickerResult; returns 0.
    std::int32_t calculateFx() override;

    std::array<std::uint8_t, 4> amp{};
    std::array<std::uint8_t, 4> phase{};
};

extern template class FlickerLtpPlayEl<std::uint8_t>;
extern template class FlickerLtpPlayEl<std::uint16_t>;
