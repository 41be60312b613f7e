// One instance of an installed IO module: the module it runs, its user number and name and the
// values of its instance properties by name. Kept in typed array 41.
#pragma once

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <map>

class IoMInstance : public Archive::ObjectBase
{
public:
    using Properties = std::map<QString, QVariant>;

    static int staticTypeCode() { return 281; }

    std::uint32_t moduleId() const { return m_moduleId; }
    void setModuleId(std::uint32_t moduleId) { m_moduleId = moduleId; }
    // Carried, copied and stored; nothing reads it.
    std::int32_t auxiliaryValue() const { return m_auxiliaryValue; }
    void setAuxiliaryValue(std::int32_t value) { m_auxiliaryValue = value; }
    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    std::uint32_t number() const { return m_userId.number(); }

    const Properties& propertyValues() const { return m_propertyValues; }
    // An invalid value for a name that is not stored.
    QVariant propertyValue(const QString& name) const;
    void setPropertyValue(const QString& name, const QString& text);
    void setPropertyValues(const Properties& values);

    // Module id, the auxiliary value (from archive version 142), the property map, then block
    // 441 (archives before version 300: the name and a 16-bit number untagged).
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    IoMInstance* clone() const override;

private:
    std::uint32_t m_moduleId = Archive::INVALID_OBJECT;
    std::int32_t m_auxiliaryValue = -4;
    Properties m_propertyValues;
    UserObjectId m_userId;
};

template <> inline Archive::ArrayId getArrayIdForType<IoMInstance>()
{
    return 41;
}
