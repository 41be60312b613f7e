#include "model/programming/vob_media_play_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobMediaPlayActionRegistrar(Vob::MediaPlayAction::staticTypeCode(),
                                &Archive::newInstance<Vob::MediaPlayAction, Vob::PlayAction>);

} // namespace

namespace Vob {

void MediaPlayAction::streamIn(InStream& in)
{
    in >> m_mediaId;
    in.throwIfFailed();
}

void MediaPlayAction::streamOut(OutStream& out) const
{
    out << m_mediaId;
}

} // namespace Vob
