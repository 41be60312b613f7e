// The undo record of one media clip: where it sits in its folder and, once deleted, the clip
// as it was removed.
#pragma once

#include "operations/undo_data.h"

#include "model/media_clip.h"

#include "archive/const_object_ptr.h"
#include "archive/object_base.h"

#include <cstdint>

namespace PendaxOperations {

class MediaClipUndoData : public UndoData
{
public:
    // A record for a clip still to be created: no clip, folder 0, appended.
    MediaClipUndoData() = default;
    // The record of an existing clip: its folder from the usage records (-1 when none),
    // appended.
    explicit MediaClipUndoData(std::uint32_t clipId);

    std::uint32_t clipId = Archive::INVALID_OBJECT;
    Archive::ConstObjectPtr<MediaClip> clip;
    std::uint32_t folderId = 0;
    std::int32_t folderPosition = -1;
};

} // namespace PendaxOperations
