#include "model/programming/vob_delay_play_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobDelayPlayActionRegistrar(Vob::DelayPlayAction::staticTypeCode(),
                                &Archive::newInstance<Vob::DelayPlayAction, Vob::PlayAction>);

} // namespace

namespace Vob {

void DelayPlayAction::streamIn(InStream& in)
{
    in >> m_delay;
    in.throwIfFailed();
}

void DelayPlayAction::streamOut(OutStream& out) const
{
    out << m_delay;
}

} // namespace Vob
