// A DALI group of a DALI interface: its name and the short addresses (0 to 63) that belong to
// it. Stored inside block 132 as the QString name and an 8-byte bit set, bit n being bit n % 8
// of byte n / 8.
#pragma once

#include <QString>

#include <bitset>

class InStream;
class OutStream;

class DaliGroup
{
public:
    using Members = std::bitset<64>;

    static constexpr int staticTypeCode() { return 132; }

    const QString& name() const { return m_name; }
    // Stored with every line feed replaced by a space.
    void setName(const QString& name);
    const Members& members() const { return m_members; }
    void setMembers(const Members& members) { m_members = members; }
    bool hasMember(int shortAddress) const;
    void setMember(int shortAddress, bool member);

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliGroup& other) const
    {
        return m_name == other.m_name && m_members == other.m_members;
    }
    bool operator!=(const DaliGroup& other) const { return !(*this == other); }

private:
    QString m_name;
    Members m_members;
};
