// The user number and name of a project object, as fixtures, groups, tags and most other
// user-visible objects carry it. Names are stored on one line: every line feed becomes a space.
//
// The stream form is the u32 number then the QString name; the owner writes the surrounding
// block tags (code 441), so `Archive::writeValue` and `Archive::readValue` move it in its block.
// Archives before version 300 keep the number as u16 and the name untagged; their readers build
// the value from the two fields with the constructor.
#pragma once

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class UserObjectId
{
public:
    UserObjectId() = default;
    UserObjectId(std::uint32_t number, const QString& name);

    static constexpr int staticTypeCode() { return 441; }

    // The order of the two untagged fields in archives before the tagged form.
    enum LegacyOrder { NameThenNumber, NumberThenName };

    std::uint32_t number() const { return m_number; }
    void setNumber(std::uint32_t number) { m_number = number; }
    const QString& name() const { return m_name; }
    void setName(const QString& name);

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const UserObjectId& other) const
    {
        return m_number == other.m_number && m_name == other.m_name;
    }
    bool operator!=(const UserObjectId& other) const { return !(*this == other); }

private:
    std::uint32_t m_number = 0;
    QString m_name;
};

// Reads an owner's user id: the tagged value from firstTaggedVersion on, before it the untagged
// u32 number and name in the owner's order.
void readVersionedUserId(InStream& in, int firstTaggedVersion, UserObjectId::LegacyOrder order,
                         UserObjectId& id);
