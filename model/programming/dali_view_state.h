// The view state of DALI interfaces (typed array 12): the open tabs. Fixed id 7 of
// typed array 35.
#pragma once

#include "model/programming/abstract_tab_bar_state.h"

class DaliViewState : public AbstractTabBarState
{
public:
    static int staticTypeCode() { return 266; }
    static constexpr Archive::ObjectId singletonId = 7;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DaliViewState* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<DaliViewState>()
{
    return 35;
}
