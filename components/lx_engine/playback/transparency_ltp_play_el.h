// TransparencyLtpPlayEl<T>: the element of a look element of kind 8. It never claims the channel:
// it lays its level over whatever lies below it, with an opacity that follows its fade and its
// FX table, and as a modifier blends the lower element's value towards its own. Released, it
// fades its level out over the value below (or the channel's default).
#pragma once

#include "components/lx_engine/playback/ltp_play_el.h"

template <class T> class TransparencyLtpPlayEl : public LtpPlayEl<T>
{
public:
    ZELKOR_PLAY_EL_POOLED(TransparencyLtpPlayEl)

    using LtpPlayEl<T>::LtpPlayEl;
    ~TransparencyLtpPlayEl() override;

    bool modify(std::int32_t& out, std::int32_t& fraction, std::int32_t a, std::int32_t b,
                std::int32_t path) override;
    // The opacity of this tick: the fade's progress (reversed while releasing) times the
    // effect's fraction; sets the transparent flag.
    std::int32_t modifyFraction(bool& transparent) override;
    std::int32_t getReleaseVal() override { return this->endVal; }
    bool refreshReleasing(PlayParamBase& param) override;
    bool refreshNormal(PlayParamBase& param) override;
    bool isTransparent() const override { return true; }

    // The effect's share at position p: the FX table value at full size (mirrored with FxMirror).
    virtual std::int32_t calculateFxFrac(std::int32_t position);

private:
    // Blends the channel's value below towards `target` by the opacity left over by the
    // modifiers above; false when nothing of it is left.
    bool blendOverOwner(PlayParamBase& param, std::int32_t target);
};

extern template class TransparencyLtpPlayEl<std::uint8_t>;
extern template class TransparencyLtpPlayEl<std::uint16_t>;
