#include "model/programming/vob_trigger_play_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobTriggerPlayActionRegistrar(Vob::TriggerPlayAction::staticTypeCode(),
                                  &Archive::newInstance<Vob::TriggerPlayAction, Vob::PlayAction>);

} // namespace

namespace Vob {

void TriggerPlayAction::streamIn(InStream& in)
{
    in >> m_text >> m_id;
    in.throwIfFailed();
}

void TriggerPlayAction::streamOut(OutStream& out) const
{
    out << m_text << m_id;
}

} // namespace Vob
