// The key of a media resource of the second project model: three ids (0xFFFFFFFF each by
// default), ordered by the first, then the second, then the third. Stored as three u32 values
// inside block 376.
#pragma once

#include <cstdint>
#include <tuple>

class InStream;
class OutStream;

namespace Vob {

class MediaResourceKey
{
public:
    MediaResourceKey() = default;
    MediaResourceKey(std::uint32_t first, std::uint32_t second, std::uint32_t third)
        : first(first), second(second), third(third)
    {
    }

    static constexpr int staticTypeCode() { return 376; }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator<(const MediaResourceKey& other) const
    {
        return std::tie(first, second, third) < std::tie(other.first, other.second, other.third);
    }
    bool operator==(const MediaResourceKey& other) const
    {
        return first == other.first && second == other.second && third == other.third;
    }
    bool operator!=(const MediaResourceKey& other) const { return !(*this == other); }

    std::uint32_t first = 0xFFFFFFFFu;
    std::uint32_t second = 0xFFFFFFFFu;
    std::uint32_t third = 0xFFFFFFFFu;
};

} // namespace Vob
