// A reference to one object of one database: the value record that folders of the project browser
// keep in their member lists.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

namespace Archive {

class ObjectTag
{
public:
    ObjectTag() = default;
    ObjectTag(std::uint32_t databaseId, std::uint32_t arrayId, std::uint32_t objectId)
        : databaseId(databaseId), arrayId(arrayId), objectId(objectId)
    {
    }

    static int staticTypeCode() { return 55; }

    // The fields only; the owner writes the record's tags. The stream order is array, object,
    // database.
    void read(InStream& in);
    void write(OutStream& out) const;

    bool operator==(const ObjectTag& other) const
    {
        return databaseId == other.databaseId && arrayId == other.arrayId &&
               objectId == other.objectId;
    }
    bool operator!=(const ObjectTag& other) const { return !(*this == other); }

    std::uint32_t databaseId = 0xFFFFFFFFu;
    std::uint32_t arrayId = 0xFFFFFFFFu;
    std::uint32_t objectId = 0xFFFFFFFFu;
};

} // namespace Archive
