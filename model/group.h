// A named, numbered, coloured collection of fixtures, single fixture elements and other groups,
// in the user's order. Users build ordinary groups; the project keeps built-in groups (ids 0, 1
// and 2: "All Groups", "All Fixtures", "All Pixel Matrices"), one group per fixture model and the
// groups of its spaces, each of which owns a pixel matrix and a fixture sampler. Kept in typed
// array 5.
//
// Nesting through group keys has no cycle: `canInsertMember` refuses a key that would close one.
// The walks over nested groups still terminate on cyclic data from a file, visiting each group
// once.
#pragma once

#include "model/fix_or_group_key.h"
#include "model/fixture_model_key.h"
#include "model/space_group_data.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <boost/dynamic_bitset.hpp>

#include <QString>

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

class Group : public Archive::ObjectBase
{
public:
    enum Kind : std::uint8_t { Ordinary = 0, BuiltIn = 1, FixtureModel = 2, Space = 3 };
    using Bits = boost::dynamic_bitset<std::uint64_t>;

    static int staticTypeCode() { return 126; }

    Group() = default;
    // A group of the kind; a fixture-model group starts with the invalid key, a space group with
    // neither space nor pixel matrix.
    explicit Group(Kind kind);

    // Reserved ids: the built-in groups 0 to 2 and 0xFFFD to 0xFFFF (virtual groups).
    static bool isReservedId(std::uint32_t id);
    // Lookups among the committed groups of the default database.
    static bool isUserManagedGroupId(std::uint32_t id);
    static bool isFixtureModelGroupId(std::uint32_t id);
    static bool isSpaceGroupId(std::uint32_t id);

    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    const QString& getUserName() const { return m_userId.name(); }
    void setUserName(const QString& name) { m_userId.setName(name); }
    std::uint32_t getColour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour; }

    Kind kind() const { return m_kind; }
    bool isOrdinary() const { return m_kind == Ordinary; }
    bool isBuiltIn() const { return m_kind == BuiltIn; }
    bool isFixtureModelGroup() const { return m_kind == FixtureModel; }
    bool isSpaceGroup() const { return m_kind == Space; }
    // Null unless the group is a fixture-model group.
    const FixtureModelKey* getFixtureModelKey() const;
    // Makes the group a fixture-model group with the key.
    void setFixtureModelKey(const FixtureModelKey& key);
    // INVALID_OBJECT unless the group is a space group.
    std::uint32_t getSpaceId() const;
    std::uint32_t getPixelMatrixId() const;
    // Makes the group a space group (with no pixel matrix when it was none) of the space.
    void setSpaceId(std::uint32_t spaceId);
    // Only for a space group.
    void setPixelMatrixId(std::uint32_t pixelMatrixId);

    const std::vector<FixOrGroupKey>& members() const { return m_members; }
    bool containsMember(const FixOrGroupKey& key) const;
    int indexOfMember(const FixOrGroupKey& key) const;
    // Inserts before index; -1, any other negative index and any index at or past the end
    // append. Checks nothing (callers ask `canInsertMember` first). Always true.
    bool insertMember(const FixOrGroupKey& key, int index);
    // Removes the first equal key and answers its position; -1 when absent.
    int removeMember(const FixOrGroupKey& key);
    void removeMembersIf(const std::function<bool(const FixOrGroupKey&)>& test);

    // Kinds 1, 2 and 3; 7 only in a space group.
    bool isValidMemberKind(const FixOrGroupKey& key) const;
    // Whether the key may join: a valid kind, not present yet, not this group and no group that
    // contains this group (as the calling thread sees the groups).
    bool canInsertMember(const FixOrGroupKey& key) const;
    // Whether a group key naming groupId is reachable through nested groups (as the calling
    // thread sees them).
    bool containsGroup(std::uint32_t groupId) const;
    // Set the bits of the fixtures, or the fixture elements, that the group covers (committed
    // objects of the default database); bits beyond the set's size are not set.
    void collectFixtures(Bits& fixtures) const;
    void collectElements(Bits& elements) const;
    // Sets the bit of the fixture id of every direct member of kind 1 or 7; other kinds are
    // skipped, and so are ids beyond the mask's size.
    void addMemberElementsToMask(Bits& mask) const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Group* clone() const override;

private:
    void readKind(InStream& in, bool builtInId);
    void readLegacyKind(InStream& in, bool builtInId);
    // Calls visit for every member of this group and of every group nested in it, each group
    // once; nested groups are looked up among the current or the committed objects.
    void forEachNestedMember(bool current,
                             const std::function<bool(const FixOrGroupKey&)>& visit) const;

    UserObjectId m_userId;
    std::uint32_t m_colour = 0;
    Kind m_kind = Ordinary;
    std::variant<std::monostate, FixtureModelKey, SpaceGroupData> m_kindData;
    std::vector<FixOrGroupKey> m_members;
};

template <> inline Archive::ArrayId getArrayIdForType<Group>()
{
    return 5;
}
