// A user account of the second project model (typed array 11 of such a document): a name, a
// number, a level and an opaque credential that this system only stores.
//
// Stored as the name, number (u8), level (u8) and, from archive version 189, the credential
// (QByteArray); older streams hold a text in its place, which is dropped.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Vob {

class User : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 405; }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    std::uint8_t number() const { return m_number; }
    void setNumber(std::uint8_t number) { m_number = number; }
    std::uint8_t level() const { return m_level; }
    void setLevel(std::uint8_t level) { m_level = level; }
    const QByteArray& credential() const { return m_credential; }
    void setCredential(const QByteArray& credential) { m_credential = credential; }

    // Empty for 0xFFFFFFFF or when array 11 of the database holds no user of that id; otherwise
    // the name, or the translated "User" and the number when the name is empty.
    static QString displayName(std::uint32_t id, int dbId = 0);
    // The committed users of array 11 at level 0; objects of other classes are skipped.
    static std::uint32_t countAtLevelZero(int dbId = 0);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    User* clone() const override;

private:
    QString m_name;
    std::uint8_t m_number = 255;
    std::uint8_t m_level = 0;
    QByteArray m_credential;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::User>()
{
    return 11;
}
