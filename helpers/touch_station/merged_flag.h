// One on/off value merged over several selected objects: none seen yet, all agreeing, or mixed.
#pragma once

#include <cstdint>

struct MergedFlag
{
    enum State : std::uint32_t { NoneSeen = 0, Mixed = 1, Agreed = 2 };

    void merge(bool flag)
    {
        if (state == NoneSeen) {
            value = flag;
            state = Agreed;
        } else if (state == Agreed && flag != value) {
            state = Mixed;
        }
    }

    bool value = false;
    std::uint32_t state = NoneSeen;
};
