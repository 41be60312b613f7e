// One component of a DALI look element as archives of version 194 store it: the component's
// value and a flag that later versions dropped. Only ever read. Stored inside block 408.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

struct LegacyDaliComponent
{
    static constexpr int staticTypeCode() { return 408; }

    std::uint8_t value = 0;
    bool flag = false;

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);
};
