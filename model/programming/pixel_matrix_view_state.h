// The view state of pixel matrices (typed array 8): open tabs and each plan's zoom and position.
// Fixed id 6 of typed array 35.
#pragma once

#include "model/programming/abstract_plan_state.h"

class PixelMatrixViewState : public AbstractPlanState
{
public:
    static int staticTypeCode() { return 265; }
    static constexpr Archive::ObjectId singletonId = 6;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PixelMatrixViewState* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<PixelMatrixViewState>()
{
    return 35;
}
