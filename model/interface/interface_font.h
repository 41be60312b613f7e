// A font that touch interface configurations use through their font slots. Kept in typed
// array 39.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>

class InterfaceFont : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 295; }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::uint32_t number() const { return m_number; }
    void setNumber(std::uint32_t number) { m_number = number; }
    std::uint8_t storedByte() const { return m_storedByte; }
    void setStoredByte(std::uint8_t value) { m_storedByte = value; }
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    const QString& fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString& family) { m_fontFamily = family; }

    // Name, number, the stored byte (from archive version 120), UUID and font family.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceFont* clone() const override;

private:
    QString m_name;
    std::uint32_t m_number = 0;
    std::uint8_t m_storedByte = 0;
    QUuid m_uuid;
    QString m_fontFamily;
};

template <> inline Archive::ArrayId getArrayIdForType<InterfaceFont>()
{
    return 39;
}
