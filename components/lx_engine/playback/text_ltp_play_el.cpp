#include "components/lx_engine/playback/text_ltp_play_el.h"

#include "components/lx_engine/playback/play_param.h"

#include "model/programming/lkel.h"

template <class T> TextLtpPlayEl<T>::~TextLtpPlayEl() = default;

template <class T>
void TextLtpPlayEl<T>::initialise(const Lkel& element, const PlayParam& param,
                                  const AddLookData& data)
{
    this->trace("TextTransparencyLtpPlayEl::initialise\n");
    LtpPlayEl<T>::initialise(element, param, data);
    this->setFlag(PlayEl::DynamicTarget);
    textBase = T(element.getValue());
    std::int32_t size = element.getFxSize();
    if (sizeof(T) == 2 && param.is16Bit())
        size *= 257;
    textSize = T(size);
    setTextParameters(element);
}

template <class T> void TextLtpPlayEl<T>::calculateEndVal()
{
    const std::int32_t position = this->fxPosition();
    const std::int64_t coverage = sampleText(this->playback, position, this->direction);
    const std::int64_t v = (std::int64_t(textSize) * coverage + 0x8000) >> 16;
    // The target wraps within the channel's width.
    this->endVal = T(this->isFxMirror() ? textBase - v : textBase + v);
}

template class TextLtpPlayEl<std::uint8_t>;
template class TextLtpPlayEl<std::uint16_t>;
