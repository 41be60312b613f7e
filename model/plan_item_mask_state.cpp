#include "model/plan_item_mask_state.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    planItemMaskStateRegistrar(PlanItemMaskState::staticTypeCode(),
                               &Archive::newInstance<PlanItemMaskState, Archive::ObjectBase>);

} // namespace

void PlanItemMaskState::streamIn(InStream& in)
{
    Archive::readValue(in, m_hiddenKinds);
}

void PlanItemMaskState::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_hiddenKinds);
}

PlanItemMaskState* PlanItemMaskState::clone() const
{
    auto* copy = new PlanItemMaskState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
