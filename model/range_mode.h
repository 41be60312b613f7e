// The behaviour words found in a parameter range's name ("snap", "spin>", "index", ...), one bit
// per word. Stored as a u16 inside block 112.
#pragma once

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class RangeMode
{
public:
    enum Bit : std::uint16_t {
        Continuous = 1u << 0,
        Snap = 1u << 1,
        SpinForward = 1u << 2,
        SpinBackward = 1u << 3,
        SpinStop = 1u << 4,
        Index = 1u << 5,
        Forward = 1u << 6,
        Backward = 1u << 7,
        Both = 1u << 8,
        Shake = 1u << 9,
        Scan = 1u << 10
    };

    RangeMode() = default;
    explicit RangeMode(std::uint16_t bits) : bits(bits) {}

    static constexpr int staticTypeCode() { return 112; }
    static constexpr int wordCount = 11;
    // The mode word of bit n ("continuous" to "scan"), empty for any other n.
    static QString word(int bit);
    // Bit n is set when the n-th mode word occurs in the name (case-sensitive).
    static RangeMode fromName(const QString& name);

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const RangeMode& other) const { return bits == other.bits; }
    bool operator!=(const RangeMode& other) const { return bits != other.bits; }

    std::uint16_t bits = 0;
};
