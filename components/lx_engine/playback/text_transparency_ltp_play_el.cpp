#include "components/lx_engine/playback/text_transparency_ltp_play_el.h"

template <class T> TextTransparencyLtpPlayEl<T>::~TextTransparencyLtpPlayEl() = default;

template <class T>
void TextTransparencyLtpPlayEl<T>::initialise(const Lkel& element, const PlayParam& param,
                                              const AddLookData& data)
{
    this->trace("TextTransparencyLtpPlayEl::initialise\n");
    LtpPlayEl<T>::initialise(element, param, data);
    setTextParameters(element);
}

template <class T> std::int32_t TextTransparencyLtpPlayEl<T>::calculateFxFrac(std::int32_t position)
{
    const std::int32_t coverage =
        std::int32_t(sampleText(this->playback, position, this->direction));
    return this->isFxMirror() ? 0x10000 - coverage : coverage;
}

template class TextTransparencyLtpPlayEl<std::uint8_t>;
template class TextTransparencyLtpPlayEl<std::uint16_t>;
