// TextLtpPlayEl<T>: the element of a look element of kind 10: a level modulated by the rendered
// text. Every tick its target is its base level plus (minus with the mirror flag) the text's
// coverage at its pixel times its text size, wrapping within the channel's width, and it fades
// to that moving target like any LTP element.
#pragma once

#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/text_play_el_base.h"

template <class T> class TextLtpPlayEl : public LtpPlayEl<T>, public TextPlayElBase
{
public:
    ZELKOR_PLAY_EL_POOLED(TextLtpPlayEl)

    using LtpPlayEl<T>::LtpPlayEl;
    ~TextLtpPlayEl() override;

    void initialise(const Lkel& element, const PlayParam& param, const AddLookData& data);
    void calculateEndVal() override;

    T textBase = 0;
    T textSize = 0;
};

extern template class TextLtpPlayEl<std::uint8_t>;
extern template class TextLtpPlayEl<std::uint16_t>;
