#include "components/lx_engine/playback/flicker_ltp_play_el.h"

#include "components/lx_engine/playback/add_look_data.h"

#include "model/programming/lkel.h"

#include <algorithm>

template <class T> FlickerLtpPlayEl<T>::~FlickerLtpPlayEl() = default;

template <class T>
void FlickerLtpPlayEl<T>::initialise(const Lkel& element, const PlayParam& param,
                                     const AddLookData& data)
{
    this->trace("LtpPlayEl::initialise\n");
    const std::uint32_t value = element.getValue();
    this->endVal = T(sizeof(T) == 2 ? value << 8 : value);
    this->setTiming(element.getParamIndex(), param, data.time, data.elementFade, data.elementDelay,
                    element.getXfadePath());
    this->fxSize = maxFlicker;
    for (int i = 0; i < 4; ++i)
        amp[std::size_t(i)] = element.getFlickerByte(i);
    // The phases are spread over the style nibble and the effect word's flag bits.
    const std::uint32_t style = std::uint32_t(element.elementWord() >> 44) & 0xF;
    const std::uint32_t flags = element.effectWord();
    phase[0] = std::uint8_t(style | (((flags >> 5) & 0xF) << 4));
    phase[1] = std::uint8_t((flags >> 5) & 0xFF);
    phase[2] = std::uint8_t(((flags >> 9) & 0xF) | (((flags >> 16) & 0xF) << 4));
    phase[3] = std::uint8_t(((flags >> 16) & 0xF) | (style << 4));
    this->template setFxTiming<FxTimer>(element, std::int32_t(element.getFxPeriod()), 0);
}

template <class T> std::int32_t FlickerLtpPlayEl<T>::calculateFx()
{
    const std::int32_t position = this->fxPosition();
    std::int64_t sum = 0;
    for (int i = 0; i < 4; ++i) {
        // Octave i runs 2^i times as fast; every position wraps at 16 bits.
        const std::int64_t at =
            ((std::int64_t(phase[std::size_t(i)]) * 256 + position) << i) & 0xFFFF;
        sum += this->fxTableValue(noiseTable, amp[std::size_t(i)], at);
    }
    const std::int64_t flicker =
        std::min<std::int64_t>((sum * this->fxCurrent * 257 + 0x8000) >> 16, maxFlicker);
    this->trace("FlickerLtpPlayEl[%p]::calculateFx - fx fraction %x, flicker %d\n",
                static_cast<void*>(this), unsigned(position), int(flicker));
    flickerResult = std::int32_t((flicker * 65536) / maxFlicker);
    return 0;
}

template class FlickerLtpPlayEl<std::uint8_t>;
template class FlickerLtpPlayEl<std::uint16_t>;
