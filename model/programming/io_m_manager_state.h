// The view state of the IO-module manager; kept only where a loaded project holds one: the open
// tabs. Fixed id 10 of typed array 35.
#pragma once

#include "model/programming/abstract_tab_bar_state.h"

class IoMManagerState : public AbstractTabBarState
{
public:
    static int staticTypeCode() { return 330; }
    static constexpr Archive::ObjectId singletonId = 10;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    IoMManagerState* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<IoMManagerState>()
{
    return 35;
}
