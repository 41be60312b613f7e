// Names an IO-module trigger (kind 16), condition (17) or action (18) type of a project: the
// kind and the project-wide type id; ordered by kind, then id.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

class IoMTypeKey
{
public:
    static constexpr int staticTypeCode() { return 331; }

    IoMTypeKey() = default;
    IoMTypeKey(std::uint32_t typeKind, std::uint16_t typeId) : kind(typeKind), id(typeId) {}

    // uint32 kind, uint16 id.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMTypeKey& other) const { return kind == other.kind && id == other.id; }
    bool operator!=(const IoMTypeKey& other) const { return !(*this == other); }
    bool operator<(const IoMTypeKey& other) const
    {
        return std::tie(kind, id) < std::tie(other.kind, other.id);
    }

    std::uint32_t kind = 0xFFFFFFFFu;
    std::uint16_t id = 0xFFFF;
};
