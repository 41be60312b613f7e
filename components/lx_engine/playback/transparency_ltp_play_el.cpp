#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/playback_base.h"

#include <algorithm>

namespace {

constexpr std::int32_t fullOpacity = 0x10000;

} // namespace

template <class T> TransparencyLtpPlayEl<T>::~TransparencyLtpPlayEl() = default;

template <class T>
bool TransparencyLtpPlayEl<T>::modify(std::int32_t& out, std::int32_t& fraction, std::int32_t a,
                                      std::int32_t b, std::int32_t path)
{
    bool transparent = false;
    fraction = modifyFraction(transparent);
    // Path -1: the layer shows its own value fully as soon as it has any opacity; a released
    // layer still fades out against what lies below it.
    const bool ownValue = path == -1 && this->getState() != PlayEl::Releasing;
    out = std::int32_t(this->pathMix(ownValue ? 2 : 1, b, a, fraction));
    // True while the layer's fade still runs.
    return std::int64_t(this->now()) - this->startTime < this->fadeTime;
}

template <class T> std::int32_t TransparencyLtpPlayEl<T>::modifyFraction(bool& transparent)
{
    this->markContributed();
    transparent = true;
    const std::int64_t elapsed = std::int64_t(this->now()) - this->startTime;
    std::int64_t progress = fullOpacity;
    if (elapsed < 0)
        progress = 0;
    else if (elapsed < this->fadeTime)
        progress = (elapsed << 16) / this->fadeTime;
    if (this->getState() == PlayEl::Releasing)
        progress = fullOpacity - progress;
    return std::int32_t((progress * calculateFxFrac(this->fxPosition()) + 0x8000) >> 16);
}

template <class T> std::int32_t TransparencyLtpPlayEl<T>::calculateFxFrac(std::int32_t position)
{
    const std::int64_t share = this->fxTableValue(this->fxTable, fullOpacity, position);
    return std::int32_t(this->isFxMirror() ? fullOpacity - share : share);
}

template <class T>
bool TransparencyLtpPlayEl<T>::blendOverOwner(PlayParamBase& param, std::int32_t target)
{
    const std::int64_t share = LtpPlayEl<T>::remainingShare(param);
    if (share <= 0)
        return false;
    bool transparent = false;
    const std::int64_t opacity = (share * modifyFraction(transparent) + 0x8000) >> 16;
    const std::int64_t value = this->pathMix(1, param.base, target, opacity);
    param.base = std::uint16_t(std::clamp<std::int64_t>(value, 0, 0xFFFF));
    this->markContributed();
    param.registerModifier(*this);
    return true;
}

template <class T> bool TransparencyLtpPlayEl<T>::refreshNormal(PlayParamBase& param)
{
    if (param.owner != nullptr && this->now() >= this->startTime && param.modifierCount > 0 &&
        this->hasFlag(PlayEl::Contributed)) {
        this->trace("LtpPlayEl::refresh - overridden fx (%x)\n", unsigned(this->fxSize));
        if (blendOverOwner(param, this->calculateCurrent()))
            return true;
    }
    if (param.owner != nullptr)
        this->trace("TranparencyLtpPlayEl::refresh - overridden\n");
    this->clearFlag(PlayEl::Contributed);
    const auto step = this->startOrWait(param, param.current, this->startVal);
    if (step == PlayElQdr::StartStep::Waiting) {
        this->trace("TranparencyLtpPlayEl::refresh - unexpired delay\n");
        return true;
    }
    if (step == PlayElQdr::StartStep::Starting) {
        // The element this layer replaces fades out while the layer fades in.
        if (auto* playParam = dynamic_cast<PlayParam*>(&param))
            playParam->releaseMatchingPlayels(*this);
    }
    param.registerModifier(*this);
    return true;
}

template <class T> bool TransparencyLtpPlayEl<T>::refreshReleasing(PlayParamBase& param)
{
    this->trace("TranparencyLtpPlayEl::refresh - releasing\n");
    const std::int64_t elapsed = std::int64_t(this->now()) - this->startTime;
    if (elapsed < 0) {
        this->trace("TranparencyLtpPlayEl::refresh - releasing, but before startTime - suicide\n");
        this->setState(PlayEl::Finished);
        this->clearFlag(PlayEl::Contributed);
        return true;
    }
    if (elapsed <= this->fadeTime) {
        if (param.owner == nullptr && param.modifierCount < PlayParamBase::maxModifiers) {
            this->clearFlag(PlayEl::Contributed);
            if (!this->hasFlag(PlayEl::Started)) {
                this->setFlag(PlayEl::Started);
                this->startVal = this->endVal;
            }
            param.registerModifier(*this);
            return true;
        }
        if (this->hasFlag(PlayEl::Contributed) && elapsed < this->fadeTime &&
            blendOverOwner(param, getReleaseVal()))
            return true;
    }
    this->trace("TranparencyLtpPlayEl::refresh - releasing - but fade ended or overridden\n");
    this->clearFlag(PlayEl::Contributed);
    this->setState(PlayEl::Finished);
    return true;
}

template class TransparencyLtpPlayEl<std::uint8_t>;
template class TransparencyLtpPlayEl<std::uint16_t>;
