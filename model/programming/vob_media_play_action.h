// A playlist action that shows a media item; it lasts as long as the item. Stored as the media
// id (u32).
#pragma once

#include "model/programming/vob_play_action.h"

#include <cstdint>

namespace Vob {

class MediaPlayAction : public PlayActionKind<MediaPlayAction, 358, PlayAction::Media, false>
{
public:
    std::uint32_t mediaId() const { return m_mediaId; }
    void setMediaId(std::uint32_t id) { m_mediaId = id; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    std::uint32_t m_mediaId = 0xFFFFFFFFu;
};

} // namespace Vob
