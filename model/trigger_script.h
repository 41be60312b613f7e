// A named Lua script that script conditions and run-script actions run by id. Kept in typed
// array 29.
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class TriggerScript : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 187; }

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    std::uint32_t number() const { return m_userObjectId.number(); }
    const QString& source() const { return m_source; }
    void setSource(const QString& source) { m_source = source; }

    // Block 441 and the source; archives before version 300 keep the name and number untagged,
    // those up to version 69 follow them with a byte array that is dropped.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TriggerScript* clone() const override;

private:
    UserObjectId m_userObjectId;
    QString m_source;
};

template <> inline Archive::ArrayId getArrayIdForType<TriggerScript>()
{
    return 29;
}
