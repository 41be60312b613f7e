#include "model/programming/pixel_matrix_view_state.h"

#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    pixelMatrixViewStateRegistrar(PixelMatrixViewState::staticTypeCode(),
                                  &Archive::newInstance<PixelMatrixViewState, Archive::ObjectBase>);

} // namespace

void PixelMatrixViewState::streamIn(InStream& in)
{
    streamInPlan(in);
}

void PixelMatrixViewState::streamOut(OutStream& out) const
{
    streamOutPlan(out);
}

PixelMatrixViewState* PixelMatrixViewState::clone() const
{
    auto* copy = new PixelMatrixViewState(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
