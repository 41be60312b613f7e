// One cue of a cue list: a complete light state (a look), its cue number and the cue macros
// fired with it. Cue lists keep their cues in ascending number order.
//
// Stored inside block 174: the look (block 173), the macros as a vector block of blocks 274 and
// the int32 number. Archives up to version 90 hold an overwritten int32 after the look and a
// uint16 macro count with bare uint16 kind and uint32 value pairs.
#pragma once

#include "model/programming/look.h"

#include "scheduling/cue_macro.h"

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class Cue
{
public:
    static constexpr int staticTypeCode() { return 174; }
    static constexpr std::int32_t defaultNumber = 2147483647;
    static constexpr std::int32_t defaultFadeTime = 200;

    // An empty look with fade time 200, the largest number and no macros.
    Cue();
    explicit Cue(std::int32_t cueNumber) : Cue() { number = cueNumber; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const Cue& other) const
    {
        return look == other.look && number == other.number && macros == other.macros;
    }

    Look look;
    std::int32_t number = defaultNumber;
    std::vector<CueMacro> macros;
};
