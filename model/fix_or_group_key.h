// The 8-byte member key of groups, group faders and timeline targets: one value that names a
// fixture, a fixture element, a group, a pixel matrix or a DALI fixture. Byte 0 is the member
// kind; bytes 1-2 hold a 16-bit object id (high byte first); an element key holds the element id
// in bytes 3-4, a DALI fixture key the fixture's DALI type in byte 3.
//
// Stored inside block 127 as one u64 whose least significant byte is byte 0, so that the binary
// stream (big-endian) writes the kind last.
#pragma once

#include <array>
#include <cstdint>

class InStream;
class OutStream;

class FixOrGroupKey
{
public:
    enum Kind : std::uint8_t {
        None = 0,
        Fixture = 1,
        Element = 2,
        Group = 3,
        PixelMatrix = 4,
        DaliFixture = 7
    };

    static constexpr int staticTypeCode() { return 127; }

    // All bytes zero.
    FixOrGroupKey() = default;
    // The key whose little-endian byte reading is value (as `Fixture::packedKey` gives it).
    static FixOrGroupKey fromValue(std::uint64_t value);
    static FixOrGroupKey fixture(std::uint32_t fixtureId);
    static FixOrGroupKey element(std::uint32_t fixtureId, std::uint32_t elementId);
    static FixOrGroupKey group(std::uint32_t groupId);
    static FixOrGroupKey pixelMatrix(std::uint32_t pixelMatrixId);
    static FixOrGroupKey daliFixture(std::uint32_t fixtureId, std::uint8_t daliType);

    std::uint64_t value() const;
    std::uint8_t kind() const { return m_bytes[0]; }
    std::uint8_t byte(int index) const { return m_bytes[std::size_t(index) & 7u]; }
    // The 16-bit id in bytes 1-2: the fixture, group or pixel matrix.
    std::uint32_t id() const { return wordAt(1); }
    // The 16-bit element id in bytes 3-4 of an element key.
    std::uint32_t elementId() const { return wordAt(3); }
    // Byte 3 of a DALI fixture key.
    std::uint8_t daliType() const { return m_bytes[3]; }

    // The u64 without the block tags; archives of version 36 and below kept the id of a DALI
    // fixture key in bytes 3-4, which the reader moves to bytes 1-2.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const FixOrGroupKey& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const FixOrGroupKey& other) const { return m_bytes != other.m_bytes; }
    bool operator<(const FixOrGroupKey& other) const { return value() < other.value(); }

private:
    static FixOrGroupKey withId(Kind kind, std::uint32_t id);
    std::uint32_t wordAt(int index) const;
    void setWordAt(int index, std::uint32_t word);

    std::array<std::uint8_t, 8> m_bytes{};
};
