// A group of pixtures of one container: the members are slot indices of that container, in group
// order (duplicates are not prevented). Carries a user number and name and a stored flag. Kept in
// typed array 44.
#pragma once

#include "scheduling/user_object_id.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>
#include <vector>

class PixtureGroup : public Archive::ObjectBase
{
public:
    using Members = std::vector<std::uint32_t>;

    static int staticTypeCode() { return 406; }

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    std::uint32_t number() const { return m_userId.number(); }
    void setNumber(std::uint32_t number) { m_userId.setNumber(number); }
    const QString& name() const { return m_userId.name(); }
    // Stores the name with every line feed replaced by a space.
    void setName(const QString& name) { m_userId.setName(name); }
    // The name, or "Group %1" with the number for a group without one.
    QString displayName() const;

    std::uint8_t groupFlag() const { return m_groupFlag; }
    void setGroupFlag(std::uint8_t flag) { m_groupFlag = flag; }
    std::uint32_t containerId() const { return m_containerId; }
    void setContainerId(std::uint32_t id) { m_containerId = id; }

    const Members& members() const { return m_members; }
    int memberCount() const { return int(m_members.size()); }
    // The member at the index, -1 past the end.
    std::int64_t memberAt(int index) const;
    // The set's ids in ascending order.
    void setMembers(const bitvector& ids);
    void assignMembers(const Members& members) { m_members = members; }
    // At the index; -1 or an index past the end appends.
    void insertMember(std::uint32_t member, int index);
    // At the smaller of the index and the member count; a negative index appends.
    void insertMembers(const Members& members, int index);
    // Removes the first occurrence and answers its former index, or -1.
    int removeMember(std::uint32_t member);
    // Removes every member the list or set holds, keeping the order of the rest.
    void removeMembers(const Members& members);
    void removeMembers(const bitvector& ids);
    // Moves one member; the ones between shift by one. Indexes outside the list do nothing.
    void moveMember(int from, int to);
    bool contains(std::uint32_t member) const { return indexOf(member) >= 0; }
    // The first index of the member, or -1.
    int indexOf(std::uint32_t member) const;

    bool operator==(const PixtureGroup& other) const;
    bool operator!=(const PixtureGroup& other) const { return !(*this == other); }

    // Archives before version 300 store the number then the name; the flag is stored from 535.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PixtureGroup* clone() const override;

private:
    UserObjectId m_userId;
    std::uint8_t m_groupFlag = 0;
    std::uint32_t m_containerId = Archive::INVALID_OBJECT;
    Members m_members;
};

template <> inline Archive::ArrayId getArrayIdForType<PixtureGroup>()
{
    return 44;
}
