#include "components/lx_engine/playback/text_play_el_base.h"

#include "components/lx_engine/playback/abstract_text_generator.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/programming/lkel.h"

void TextPlayElBase::setTextParameters(const Lkel& element)
{
    textX = element.getTextWordA();
    textY = element.getTextWordB();
    // Flag bits 5-7 stay in place; bits 8-12 move down to bits 0-4.
    const std::uint32_t flags = element.effectWord();
    textElementId = (flags & 0xE0) | ((flags >> 8) & 0x1F);
}

std::uint32_t TextPlayElBase::sampleText(const PlaybackBase& playback, std::int32_t phase,
                                         std::uint8_t passes) const
{
    const AbstractTextGenerator* generator = playback.engine().textGenerator();
    if (generator == nullptr)
        return 0;
    // A timeline playback's id is its timeline's (and cue list's) id.
    const auto* timeline = dynamic_cast<const TimelinePlayback*>(&playback);
    const std::int32_t timelineId = timeline != nullptr ? timeline->id : -1;
    return generator->sample(timelineId, std::uint16_t(textElementId), phase, passes, textX, textY);
}
