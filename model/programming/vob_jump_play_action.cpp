#include "model/programming/vob_jump_play_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    vobJumpPlayActionRegistrar(Vob::JumpPlayAction::staticTypeCode(),
                               &Archive::newInstance<Vob::JumpPlayAction, Vob::PlayAction>);

} // namespace

namespace Vob {

void JumpPlayAction::streamIn(InStream& in)
{
    in >> m_targetPosition;
    in.throwIfFailed();
}

void JumpPlayAction::streamOut(OutStream& out) const
{
    out << m_targetPosition;
}

} // namespace Vob
