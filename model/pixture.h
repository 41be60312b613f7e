// A pixture: a lightweight pixel fixture of a video controller, a 20-byte record naming a
// fixture model (typed array 34) with a 24-bit user number and a few stored values. Pixture
// containers keep them by the hundred thousand; a record whose model id is 0xFFFF marks a free
// slot. Stored as a tagged block (code 256).
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class Pixture
{
public:
    static constexpr int staticTypeCode() { return 256; }
    static constexpr std::uint16_t noModel = 0xFFFF;
    static constexpr std::uint32_t numberMask = 0x00FFFFFFu;

    // The low 24 bits of the word.
    std::uint32_t number() const { return m_numberAndExtra & numberMask; }
    // Keeps the low 24 bits; the extra byte stays.
    void setNumber(std::uint32_t number);
    // The high byte of the word.
    std::uint8_t extraByte() const { return std::uint8_t(m_numberAndExtra >> 24); }
    void setExtraByte(std::uint8_t byte);

    std::int32_t valueA = 0;
    std::int32_t valueB = 0;
    float valueC = 0.0f;
    std::uint16_t fixtureModelId = noModel;

    bool operator==(const Pixture& other) const
    {
        return m_numberAndExtra == other.m_numberAndExtra && valueA == other.valueA &&
               valueB == other.valueB && valueC == other.valueC &&
               fixtureModelId == other.fixtureModelId;
    }
    bool operator!=(const Pixture& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    // Reads over the record: the number from version 68, the extra byte from 198 (each stays
    // as it was before), valueC as a float from 300 and as a u16 before.
    void read(InStream& in);

private:
    std::uint32_t m_numberAndExtra = 0xFF000000u;
};
