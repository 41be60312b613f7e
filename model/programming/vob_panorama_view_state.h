// The panorama view's state in the second project model: a plan view state (open tabs and each
// panorama's zoom and position) under a registry code of its own.
#pragma once

#include "model/programming/abstract_plan_state.h"

namespace Vob {

class PanoramaViewState : public AbstractPlanState
{
public:
    static int staticTypeCode() { return 352; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PanoramaViewState* clone() const override;
};

} // namespace Vob
