// What one output of an Orlume network drives: a one-byte kind and a 32-bit id; kind 0 means no
// target. Ordered by kind, then id. Stored inside block 651.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

struct OrlumeOutputTarget
{
    static constexpr int staticTypeCode() { return 651; }

    OrlumeOutputTarget() = default;
    OrlumeOutputTarget(std::uint8_t kind, std::uint32_t id) : kind(kind), id(id) {}

    std::uint8_t kind = 0;
    std::uint32_t id = 0xFFFFFFFFu;

    bool isTarget() const { return kind != 0; }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const OrlumeOutputTarget& other) const
    {
        return kind == other.kind && id == other.id;
    }
    bool operator!=(const OrlumeOutputTarget& other) const { return !(*this == other); }
    bool operator<(const OrlumeOutputTarget& other) const
    {
        return std::tie(kind, id) < std::tie(other.kind, other.id);
    }
};
