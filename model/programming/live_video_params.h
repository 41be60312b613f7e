// The parameters of the "Live Video" preset type (205): two 16-bit numbers, four words and a
// further 16-bit number.
#pragma once

#include "model/programming/preset_record_fields.h"

#include <array>

class LiveVideoParams : public PresetFields::Record<LiveVideoParams>
{
public:
    std::uint16_t value1 = 0;
    std::uint16_t value2 = 0;
    // Archives up to version 122 do not store them.
    std::array<std::uint32_t, 4> words{};
    // Archives up to version 119 do not store it.
    std::uint16_t value3 = 0;

    void read(InStream& in) override;
    void write(OutStream& out) const override;
    bool operator==(const LiveVideoParams& other) const;
    void merge(const LiveVideoParams& other);
    void apply(const LiveVideoParams& merged);
};
