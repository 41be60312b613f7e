#include "model/programming/io_m_manager_state.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    ioMManagerStateRegistrar(IoMManagerState::staticTypeCode(),
                             &Archive::newInstance<IoMManagerState, Archive::ObjectBase>);

} // namespace

void IoMManagerState::streamIn(InStream& in)
{
    streamInTabBar(in);
}

void IoMManagerState::streamOut(OutStream& out) const
{
    streamOutTabBar(out);
}

IoMManagerState* IoMManagerState::clone() const
{
    auto* copy = new IoMManagerState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
