#include "model/programming/dali_view_state.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    daliViewStateRegistrar(DaliViewState::staticTypeCode(),
                           &Archive::newInstance<DaliViewState, Archive::ObjectBase>);

} // namespace

void DaliViewState::streamIn(InStream& in)
{
    streamInTabBar(in);
}

void DaliViewState::streamOut(OutStream& out) const
{
    streamOutTabBar(out);
}

DaliViewState* DaliViewState::clone() const
{
    auto* copy = new DaliViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
