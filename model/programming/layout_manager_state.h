// The view state of layouts (typed array 23): open tabs and each plan's zoom and position. Fixed id
// 2 of typed array 35.
#pragma once

#include "model/programming/abstract_plan_state.h"

class LayoutManagerState : public AbstractPlanState
{
public:
    static int staticTypeCode() { return 261; }
    static constexpr Archive::ObjectId singletonId = 2;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    LayoutManagerState* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<LayoutManagerState>()
{
    return 35;
}
