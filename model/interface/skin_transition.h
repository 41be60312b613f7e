// The transition values of a touch interface skin: two signed 32-bit numbers, 300 and 3 when
// new, stored in that order inside a record tagged 147.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class SkinTransition
{
public:
    static constexpr int staticTypeCode() { return 147; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const SkinTransition& other) const
    {
        return first == other.first && second == other.second;
    }
    bool operator!=(const SkinTransition& other) const { return !(*this == other); }

    std::int32_t first = 300;
    std::int32_t second = 3;
};
