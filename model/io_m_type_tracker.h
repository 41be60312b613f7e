// The project's register of IO-module type ids: for each trigger, condition and action type key
// in use the IO module that owns it, and for each kind the set of ids still free (a set bit is
// free). A singleton under object id 14 of typed array 0.
#pragma once

#include "model/io_m_type_key.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>

class IoMTypeTracker : public Archive::ObjectBase
{
public:
    using Bits = boost::dynamic_bitset<std::uint64_t>;
    using TypeOwners = std::map<IoMTypeKey, std::uint32_t>;
    using FreeIds = std::map<std::uint32_t, Bits>;

    static int staticTypeCode() { return 284; }
    static constexpr Archive::ObjectId singletonId = 14;
    static constexpr std::uint16_t noTypeId = 0xFFFF;
    // The ids of each kind in a new project.
    static constexpr std::uint32_t projectIdCount = 32768;

    const TypeOwners& typeOwners() const { return m_typeOwners; }
    const FreeIds& freeIds() const { return m_freeIds; }

    // Gives each of kinds 16, 17 and 18 that has no bit set one of that size, every id free.
    void initialise(std::uint32_t triggers, std::uint32_t conditions, std::uint32_t actions);
    // The lowest free id of the kind, now owned by the module; 0xFFFF (nothing changed) when the
    // kind has no bit set or no free id.
    std::uint16_t allocateId(std::uint32_t kind, std::int32_t moduleId);
    // Records every type key of the module (as the calling thread sees it) as the module's and
    // takes its id off the free ids. A kind without a bit set gets an empty one; an id beyond the
    // set's size changes no bit. Nothing for an id that names no module.
    void registerModule(std::int32_t moduleId, int dbId = 0);
    // Forgets every type key of the committed module and frees its id, with the same rules.
    void releaseModule(std::int32_t moduleId, int dbId = 0);
    // The owning module, -1 when the key is not recorded.
    std::int32_t ownerOf(const IoMTypeKey& key) const;

    // Owners (keys as records 331), then the free ids per kind; streams up to version 121 carry
    // a discarded map between them.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    IoMTypeTracker* clone() const override;

private:
    TypeOwners m_typeOwners;
    FreeIds m_freeIds;
};

template <> inline Archive::ArrayId getArrayIdForType<IoMTypeTracker>()
{
    return 0;
}
