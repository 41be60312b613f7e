// TextTransparencyLtpPlayEl<T>: the element of a look element of kind 9: a transparency layer
// whose opacity is the rendered text's coverage at the element's pixel (inverted with the
// mirror flag), so the text shows its level over the value below.
#pragma once

#include "components/lx_engine/playback/text_play_el_base.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

template <class T>
class TextTransparencyLtpPlayEl : public TransparencyLtpPlayEl<T>, public TextPlayElBase
{
public:
    ZELKOR_PLAY_EL_POOLED(TextTransparencyLtpPlayEl)

    using TransparencyLtpPlayEl<T>::TransparencyLtpPlayEl;
    ~TextTransparencyLtpPlayEl() override;

    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data);
    std::int32_t calculateFxFrac(std::int32_t position) override;
};

extern template class TextTransparencyLtpPlayEl<std::uint8_t>;
extern template class TextTransparencyLtpPlayEl<std::uint16_t>;
