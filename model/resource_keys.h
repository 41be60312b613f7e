// A table from a 32-bit number to a string that older projects carry. The resource indexing
// reads it while it upgrades such a project and then removes it; no current project holds one.
// A singleton under object id 12 of typed array 0. Stored as a leading u32 (written 0, skipped
// when read) and a map block of u32 keys and QString values.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

class ResourceKeys : public Archive::ObjectBase
{
public:
    using Keys = std::map<std::uint32_t, QString>;

    static int staticTypeCode() { return 211; }
    static constexpr Archive::ObjectId singletonId = 12;

    const Keys& keys() const { return m_keys; }
    void setKeys(const Keys& keys) { m_keys = keys; }
    // The string of a key; a null string for 0xFFFFFFFF or a key without one.
    QString nameFor(std::uint32_t key) const;
    // The keys whose string equals the name exactly.
    std::set<std::uint32_t> keysFor(const QString& name) const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ResourceKeys* clone() const override;

private:
    Keys m_keys;
};

template <> inline Archive::ArrayId getArrayIdForType<ResourceKeys>()
{
    return 0;
}
