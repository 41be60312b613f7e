// The fixed-size settings record of a text effect: the font (a `FontData` object id, -1 for
// none), the text change behaviour and eight further settings that the text renderer reads.
// Every field has a mixed marker outside its valid values, which `mergeMixed` sets where edited
// records disagree and `applyDefined` never copies.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class TextProperties
{
public:
    // When a changed text is shown.
    enum ChangeBehaviour : std::int32_t { Immediately = 0, OnLoop = 1, OnRelease = 2 };

    static constexpr int staticTypeCode() { return 195; }

    std::int32_t font = -1;
    std::int32_t choice2 = 0; // five values
    std::uint8_t switch3 = 0;
    std::int32_t choice4 = 0; // three values
    std::int32_t choice5 = 0; // two values
    std::uint8_t switch6 = 0;
    std::uint8_t switch7 = 0;
    std::int32_t quantity8 = 0;
    std::int32_t changeBehaviour = Immediately;
    std::uint16_t value10 = 4;

    // The marker of each field, in field order.
    static constexpr std::int32_t mixedFont = -8;
    static constexpr std::int32_t mixedChoice2 = 5;
    static constexpr std::uint8_t mixedSwitch = 2;
    static constexpr std::int32_t mixedChoice4 = 3;
    static constexpr std::int32_t mixedChoice5 = 2;
    static constexpr std::int32_t mixedQuantity8 = 2147483647;
    static constexpr std::int32_t mixedChangeBehaviour = 3;
    static constexpr std::uint16_t mixedValue10 = 0xFFFF;

    // Each field that differs from other takes its mixed marker.
    void mergeMixed(const TextProperties& other);
    // Copies each field of edited that is not its mixed marker.
    void applyDefined(const TextProperties& edited);

    void write(OutStream& out) const;
    void read(InStream& in);
    bool operator==(const TextProperties& other) const;
    bool operator!=(const TextProperties& other) const { return !(*this == other); }
};
