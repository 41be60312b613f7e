#include "model/programming/vob_playlist_directory.h"

#include "archive/model_factory_registrar.h"

template <> int Archive::ArchiveDirectory<Vob::Playlist, 5u>::staticTypeCode()
{
    return 404;
}

namespace {

const Archive::ModelFactoryRegistrar vobPlaylistDirectoryRegistrar(
    404, &Archive::newInstance<Archive::ArchiveDirectory<Vob::Playlist, 5u>, Archive::ObjectBase>);

} // namespace
