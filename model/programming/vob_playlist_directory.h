// The user-number directory of the playlists of the second project model (typed array 5),
// registry code 404. Which array of such a document holds it is up to the document.
#pragma once

#include "model/programming/vob_playlist.h"

#include "archive/archive_directory.h"

template <> int Archive::ArchiveDirectory<Vob::Playlist, 5u>::staticTypeCode();
