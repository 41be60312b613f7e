// Base of every persisted object: its id within its typed array and the virtual operations through
// which the database streams, identifies and clones it.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

namespace Archive {

using ObjectId = std::uint32_t;
using ArrayId = std::uint32_t;
constexpr ObjectId INVALID_OBJECT = 0xFFFFFFFFu;

class ObjectBase
{
public:
    ObjectBase() = default;
    ObjectBase(const ObjectBase&) = default;
    ObjectBase& operator=(const ObjectBase&) = default;

    // Reads the object's fields; a derived class reads its base part first.
    virtual void streamIn(InStream& in);
    // Writes the object's fields in the same order.
    virtual void streamOut(OutStream& out) const;
    // The class's registry code.
    virtual int typeCode() const;
    virtual ~ObjectBase();
    // A deep copy owned by the caller; the base has none and raises archive_exception (code 0).
    virtual ObjectBase* clone() const;

    static int staticTypeCode() { return 52; }

    ObjectId id = INVALID_OBJECT;
};

} // namespace Archive
