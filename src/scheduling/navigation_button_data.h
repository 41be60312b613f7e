// One navigation button of a page outline: its kind and the id it leads to (-1 for none).
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class NavigationButtonData
{
public:
    static constexpr int staticTypeCode() { return 272; }

    NavigationButtonData() = default;
    NavigationButtonData(std::int32_t buttonKind, std::uint32_t buttonId)
        : kind(buttonKind), id(buttonId)
    {
    }

    // uint8 kind, uint32 id.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const NavigationButtonData& other) const
    {
        return kind == other.kind && id == other.id;
    }
    bool operator!=(const NavigationButtonData& other) const { return !(*this == other); }

    std::int32_t kind = 0;
    std::uint32_t id = 0xFFFFFFFFu;
};
