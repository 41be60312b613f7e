#include "model/programming/layout_manager_state.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    layoutManagerStateRegistrar(LayoutManagerState::staticTypeCode(),
                                &Archive::newInstance<LayoutManagerState, Archive::ObjectBase>);

} // namespace

void LayoutManagerState::streamIn(InStream& in)
{
    streamInPlan(in);
}

void LayoutManagerState::streamOut(OutStream& out) const
{
    streamOutPlan(out);
}

LayoutManagerState* LayoutManagerState::clone() const
{
    auto* copy = new LayoutManagerState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
