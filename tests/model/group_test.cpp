#include "plan_test_support.h"

#include "model/group.h"

#include "zelkor_core/containers/bitvector.h"

#include <algorithm>

using namespace ModelTest;
using namespace PlanTest;

namespace {

QByteArray taggedUserId(quint32 number, const QString& name)
{
    return Bytes().tag(441).u32(number).text(name).bytes();
}

QByteArray memberBlock(const std::vector<FixOrGroupKey>& keys)
{
    QByteArray bytes = Bytes().block(6, quint32(keys.size())).bytes();
    for (const FixOrGroupKey& key : keys)
        bytes += Bytes().tag(127).u64(key.value()).bytes();
    return bytes;
}

// A group record of a version with the kind index: user id, colour, index, kind data, members.
QByteArray indexedGroup(quint8 index, const QByteArray& kindData,
                        const std::vector<FixOrGroupKey>& keys = {})
{
    return taggedUserId(4, QStringLiteral("Hall")) + Bytes().u32(0xFF112233).u8(index).bytes() +
           kindData + memberBlock(keys);
}

// A group record of a version before the kind index: user id, colour, model key, members.
QByteArray keyedGroup(quint16 manuId)
{
    return taggedUserId(4, QStringLiteral("Hall")) + Bytes().u32(0xFF112233).bytes() +
           Bytes().tag(421).u16(manuId).u16(3).u16(1).bytes() + memberBlock({});
}

std::unique_ptr<Group> readGroup(const QByteArray& bytes, quint16 version, quint32 objectId,
                                 bool* consumed = nullptr)
{
    auto group = std::make_unique<Group>();
    const bool all = readBytes(
        bytes, version, [&](InStream& in) { group->streamIn(in); }, nullptr, objectId);
    if (consumed)
        *consumed = all;
    return group;
}

FixtureModel plainModel()
{
    FixtureModel model;
    model.spec().name = QStringLiteral("Par");
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    FixtureModelElement second = element;
    second.index = 1;
    model.setElements({element, second});
    return model;
}

} // namespace

TEST(GroupTest, NewGroupIsAnEmptyOrdinaryGroup)
{
    const Group group;
    EXPECT_TRUE(group.isOrdinary());
    EXPECT_EQ(group.getColour(), 0u);
    EXPECT_EQ(group.getFixtureModelKey(), nullptr);
    EXPECT_EQ(group.getSpaceId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(group.getPixelMatrixId(), Archive::INVALID_OBJECT);
    EXPECT_TRUE(group.members().empty());
    EXPECT_EQ(group.typeCode(), 126);
    EXPECT_EQ(getArrayIdForType<Group>(), 5u);
}

TEST(GroupTest, KindChangesThroughModelKeyAndSpace)
{
    Group group;
    group.setPixelMatrixId(9);
    EXPECT_TRUE(group.isOrdinary());
    EXPECT_EQ(group.getPixelMatrixId(), Archive::INVALID_OBJECT);

    group.setSpaceId(3);
    EXPECT_TRUE(group.isSpaceGroup());
    EXPECT_EQ(group.getSpaceId(), 3u);
    EXPECT_EQ(group.getPixelMatrixId(), Archive::INVALID_OBJECT);
    group.setPixelMatrixId(9);
    group.setSpaceId(4);
    EXPECT_EQ(group.getPixelMatrixId(), 9u);

    group.setFixtureModelKey(FixtureModelKey(12, 3, 1));
    EXPECT_TRUE(group.isFixtureModelGroup());
    ASSERT_NE(group.getFixtureModelKey(), nullptr);
    EXPECT_EQ(*group.getFixtureModelKey(), FixtureModelKey(12, 3, 1));
    EXPECT_EQ(group.getSpaceId(), Archive::INVALID_OBJECT);

    group.setSpaceId(5);
    EXPECT_EQ(group.getFixtureModelKey(), nullptr);
    EXPECT_EQ(group.getPixelMatrixId(), Archive::INVALID_OBJECT);
}

TEST(GroupTest, NamesAreStoredOnOneLine)
{
    Group group;
    group.setUserName(QStringLiteral("Front\nof house"));
    EXPECT_EQ(group.getUserName(), QStringLiteral("Front of house"));
}

TEST(GroupTest, InsertAndRemoveMembersKeepTheOrder)
{
    Group group;
    const FixOrGroupKey a = FixOrGroupKey::fixture(1), b = FixOrGroupKey::fixture(2),
                        c = FixOrGroupKey::group(3), d = FixOrGroupKey::element(1, 9);
    EXPECT_TRUE(group.insertMember(a, -1));
    EXPECT_TRUE(group.insertMember(b, 1));  // at the end: appends
    EXPECT_TRUE(group.insertMember(c, 0));  // first
    EXPECT_TRUE(group.insertMember(d, 99)); // past the end: appends
    EXPECT_TRUE(group.insertMember(d, -7)); // other negative indexes append too
    EXPECT_EQ(group.members(), (std::vector<FixOrGroupKey>{c, a, b, d, d}));
    EXPECT_EQ(group.indexOfMember(b), 2);
    EXPECT_TRUE(group.containsMember(c));

    EXPECT_EQ(group.removeMember(d), 3);
    EXPECT_EQ(group.removeMember(FixOrGroupKey::fixture(77)), -1);
    EXPECT_EQ(group.members(), (std::vector<FixOrGroupKey>{c, a, b, d}));
    group.removeMembersIf(
        [](const FixOrGroupKey& key) { return key.kind() == FixOrGroupKey::Fixture; });
    EXPECT_EQ(group.members(), (std::vector<FixOrGroupKey>{c, d}));
}

TEST(GroupTest, ReservedIds)
{
    for (std::uint32_t id : {0u, 1u, 2u, 0xFFFDu, 0xFFFEu, 0xFFFFu})
        EXPECT_TRUE(Group::isReservedId(id)) << id;
    for (std::uint32_t id : {3u, 0xFFFCu, 0x10000u, 0xFFFFFFFFu})
        EXPECT_FALSE(Group::isReservedId(id)) << id;
}

TEST(GroupTest, WritesTheCurrentFormByteForByte)
{
    Group space;
    space.setUserId(UserObjectId(12, QStringLiteral("Lobby")));
    space.setColour(0x80FF0000);
    space.setSpaceId(6);
    space.setPixelMatrixId(44);
    space.insertMember(FixOrGroupKey::daliFixture(0x0102, 1), -1);
    space.insertMember(FixOrGroupKey::element(5, 0x0A0B), -1);
    EXPECT_EQ(writeBytes([&](OutStream& out) { space.streamOut(out); }),
              taggedUserId(12, QStringLiteral("Lobby")) + Bytes().u32(0x80FF0000).u8(3).bytes() +
                  Bytes().tag(712).u32(6).u32(44).bytes() +
                  Bytes()
                      .block(6, 2)
                      .tag(127)
                      .u64(0x0000000001020107ull)
                      .tag(127)
                      .u64(0x0000000B0A050002ull)
                      .bytes());

    Group model;
    model.setFixtureModelKey(FixtureModelKey(12, 3, 1));
    EXPECT_EQ(writeBytes([&](OutStream& out) { model.streamOut(out); }),
              taggedUserId(0, QString()) + Bytes().u32(0).u8(2).bytes() +
                  Bytes().tag(421).u16(12).u16(3).u16(1).bytes() + memberBlock({}));

    Group builtIn(Group::BuiltIn);
    EXPECT_EQ(writeBytes([&](OutStream& out) { builtIn.streamOut(out); }),
              taggedUserId(0, QString()) + Bytes().u32(0).u8(1).bytes() + memberBlock({}));
}

TEST(GroupTest, ReadsTheKindByVersionAndObjectId)
{
    const QByteArray spaceData = Bytes().tag(712).u32(6).u32(44).bytes();
    struct Case
    {
        const char* what;
        quint16 version;
        quint32 objectId;
        QByteArray bytes;
        Group::Kind kind;
    };
    const Case cases[] = {
        {"built-in id before 712, index 0", 700, 1, indexedGroup(0, {}), Group::BuiltIn},
        {"ordinary id before 712", 700, 7, indexedGroup(0, {}), Group::Ordinary},
        {"built-in id before 712 reads no kind data", 700, 2, indexedGroup(3, {}), Group::BuiltIn},
        {"virtual group id before 712", 711, 0xFFFE, indexedGroup(0, {}), Group::BuiltIn},
        {"built-in id at 712 keeps its index", 712, 1, indexedGroup(0, {}), Group::Ordinary},
        {"space group", 738, 9, indexedGroup(3, spaceData), Group::Space},
        {"index above 3 reads nothing", 738, 9, indexedGroup(9, {}), Group::Ordinary},
        {"no model key manufacturer", 690, 7, keyedGroup(0x7FFF), Group::Ordinary},
        {"model key manufacturer 12", 690, 7, keyedGroup(12), Group::FixtureModel},
        {"built-in id with a model key", 690, 2, keyedGroup(12), Group::BuiltIn},
        {"built-in id without a model key", 690, 2, keyedGroup(0x7FFF), Group::BuiltIn},
    };
    for (const Case& c : cases) {
        bool consumed = false;
        const auto group = readGroup(c.bytes, c.version, c.objectId, &consumed);
        EXPECT_TRUE(consumed) << c.what;
        EXPECT_EQ(group->kind(), c.kind) << c.what;
        EXPECT_EQ(group->userId(), UserObjectId(4, QStringLiteral("Hall"))) << c.what;
    }
    const auto model = readGroup(keyedGroup(12), 690, 7);
    ASSERT_NE(model->getFixtureModelKey(), nullptr);
    EXPECT_EQ(*model->getFixtureModelKey(), FixtureModelKey(12, 3, 1));
}

TEST(GroupTest, SpaceGroupsBefore731HaveNoPixelMatrix)
{
    const auto old = readGroup(indexedGroup(3, Bytes().tag(712).u32(6).bytes()), 720, 9);
    EXPECT_EQ(old->getSpaceId(), 6u);
    EXPECT_EQ(old->getPixelMatrixId(), Archive::INVALID_OBJECT);
    const auto current =
        readGroup(indexedGroup(3, Bytes().tag(712).u32(6).u32(44).bytes()), 731, 9);
    EXPECT_EQ(current->getSpaceId(), 6u);
    EXPECT_EQ(current->getPixelMatrixId(), 44u);
}

TEST(GroupTest, ColourAndUserIdByVersion)
{
    const QByteArray tail = Bytes().tag(421).u16(0x7FFF).u16(3).u16(1).bytes() + memberBlock({});
    struct Case
    {
        quint16 version;
        QByteArray head;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {686, taggedUserId(4, QStringLiteral("Hall")) + Bytes().u32(0x11223344).bytes(),
         0x11223344},
        {685, taggedUserId(4, QStringLiteral("Hall")) + Bytes().u8(0xC8).bytes(), 0xC8},
        {600, taggedUserId(4, QStringLiteral("Hall")) + Bytes().u8(0x07).bytes(), 0x07},
        {522, taggedUserId(4, QStringLiteral("Hall")) + Bytes().u8(0x09).bytes(), 0x09},
        {521, taggedUserId(4, QStringLiteral("Hall")), 0},
        {500, taggedUserId(4, QStringLiteral("Hall")), 0},
        {300, taggedUserId(4, QStringLiteral("Hall")), 0},
    };
    for (const Case& c : cases) {
        bool consumed = false;
        const auto group = readGroup(c.head + tail, c.version, 9, &consumed);
        EXPECT_TRUE(consumed) << c.version;
        EXPECT_EQ(group->getColour(), c.colour) << c.version;
        EXPECT_EQ(group->userId(), UserObjectId(4, QStringLiteral("Hall"))) << c.version;
    }
    // Before 300: number and name without tags; before 264 the model key without tags.
    bool consumed = false;
    const auto old =
        readGroup(Bytes().u32(8).text(QStringLiteral("Old\nname")).u16(12).u16(3 * 64 + 1).bytes() +
                      memberBlock({FixOrGroupKey::fixture(2)}),
                  263, 9, &consumed);
    EXPECT_TRUE(consumed);
    EXPECT_EQ(old->userId(), UserObjectId(8, QStringLiteral("Old name")));
    ASSERT_TRUE(old->isFixtureModelGroup());
    EXPECT_EQ(*old->getFixtureModelKey(), FixtureModelKey(12, 3, 1));
    EXPECT_EQ(old->members(), std::vector<FixOrGroupKey>{FixOrGroupKey::fixture(2)});
}

TEST(GroupTest, CurrentRoundTripKeepsEveryField)
{
    Group group;
    group.setUserId(UserObjectId(21, QStringLiteral("Facade")));
    group.setColour(0xFF00FF00);
    group.setSpaceId(7);
    group.setPixelMatrixId(12);
    group.insertMember(FixOrGroupKey::fixture(3), -1);
    group.insertMember(FixOrGroupKey::daliFixture(4, 2), -1);
    group.insertMember(FixOrGroupKey::group(9), -1);
    for (const auto& copy :
         {objectRoundTrip(group), textRoundTrip(group), std::unique_ptr<Group>(group.clone())}) {
        EXPECT_EQ(copy->userId(), group.userId());
        EXPECT_EQ(copy->getColour(), group.getColour());
        EXPECT_EQ(copy->kind(), Group::Space);
        EXPECT_EQ(copy->getSpaceId(), 7u);
        EXPECT_EQ(copy->getPixelMatrixId(), 12u);
        EXPECT_EQ(copy->members(), group.members());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
    Group model;
    model.setFixtureModelKey(FixtureModelKey(100, 5, 2));
    EXPECT_EQ(*objectRoundTrip(model)->getFixtureModelKey(), FixtureModelKey(100, 5, 2));
}

TEST(GroupTest, HostileMemberCountIsRefusedWithoutReserving)
{
    const QByteArray bytes =
        indexedGroup(0, {}).left(taggedUserId(4, QStringLiteral("Hall")).size() + 5) +
        Bytes().block(6, 0xFFFFFFFFu).tag(127).u64(1).bytes();
    EXPECT_EQ(errorOf([&] { readGroup(bytes, currentVersion, 9); }), "Error reading from file");
}

class GroupDatabaseTest : public PlanTest::PlanDatabaseTest
{
protected:
    Archive::ObjectId addGroup(std::vector<FixOrGroupKey> keys, Archive::ObjectId id,
                               Group::Kind kind = Group::Ordinary)
    {
        Group group(kind);
        for (const FixOrGroupKey& key : keys)
            group.insertMember(key, -1);
        return addAs(group, id);
    }

    Archive::ConstObjectPtr<Group> group(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<Group>::find(id);
    }
};

TEST_F(GroupDatabaseTest, CanInsertMemberRefusesCyclesDuplicatesAndForeignKinds)
{
    // 10 contains 11, 11 contains 12; 20 is a space group.
    addGroup({FixOrGroupKey::group(11)}, 10);
    addGroup({FixOrGroupKey::group(12)}, 11);
    addGroup({FixOrGroupKey::fixture(1)}, 12);
    addGroup({}, 20, Group::Space);
    addGroup({}, 21);
    const auto g12 = group(12), g10 = group(10), g20 = group(20), g21 = group(21);

    EXPECT_FALSE(g12->canInsertMember(FixOrGroupKey::group(10))); // 10 holds 12 two deep
    EXPECT_FALSE(g12->canInsertMember(FixOrGroupKey::group(11)));
    EXPECT_FALSE(g12->canInsertMember(FixOrGroupKey::group(12)));  // itself
    EXPECT_FALSE(g12->canInsertMember(FixOrGroupKey::fixture(1))); // present
    EXPECT_TRUE(g12->canInsertMember(FixOrGroupKey::fixture(2)));
    EXPECT_TRUE(g12->canInsertMember(FixOrGroupKey::element(1, 4)));
    EXPECT_TRUE(g12->canInsertMember(FixOrGroupKey::group(21)));
    EXPECT_TRUE(g10->canInsertMember(FixOrGroupKey::group(99))); // a group that does not exist
    for (std::uint64_t kind : {0u, 4u, 5u, 6u})
        EXPECT_FALSE(g21->canInsertMember(FixOrGroupKey::fromValue(0x0100 | kind))) << kind;
    EXPECT_FALSE(g21->canInsertMember(FixOrGroupKey::daliFixture(1, 0)));
    EXPECT_TRUE(g20->canInsertMember(FixOrGroupKey::daliFixture(1, 0)));
    EXPECT_TRUE(g20->isValidMemberKind(FixOrGroupKey::daliFixture(1, 0)));
    EXPECT_FALSE(g21->isValidMemberKind(FixOrGroupKey::pixelMatrix(1)));
}

TEST_F(GroupDatabaseTest, CanInsertMemberSeesTheThreadsPendingEdits)
{
    addGroup({}, 10);
    addGroup({}, 11);
    Archive::EditTransaction transaction(dbId);
    auto edited = Archive::ObjectPtr<Group>::edit(11);
    edited->insertMember(FixOrGroupKey::group(10), -1);
    const auto g10 = Archive::ConstObjectPtr<Group>::findCurrent(10);
    EXPECT_FALSE(g10->canInsertMember(FixOrGroupKey::group(11)));
    EXPECT_FALSE(g10->containsGroup(10));
    EXPECT_TRUE(edited->containsGroup(10));
}

TEST_F(GroupDatabaseTest, CollectionsWalkNestedGroupsAndSkipDeletedObjects)
{
    const auto modelId = addModel(plainModel());
    const auto f1 = addFixture(modelId);
    const auto f2 = addFixture(modelId);
    const auto f3 = addFixture(modelId);
    const auto gone = addFixture(modelId);
    const std::vector<std::uint32_t> goneElements = fixture(gone)->elementIds();
    removeFrom(2, gone);
    addGroup({FixOrGroupKey::fixture(f3)}, 31);
    addGroup({FixOrGroupKey::fixture(f1), FixOrGroupKey::element(f2, 4000),
              FixOrGroupKey::group(31), FixOrGroupKey::group(77), FixOrGroupKey::fixture(gone),
              FixOrGroupKey::pixelMatrix(2)},
             30);

    Group::Bits elements = Zelkor::makeBitvector(20000);
    elements.set(19999);
    group(30)->collectElements(elements);
    std::vector<std::uint32_t> expected = fixture(f1)->elementIds();
    expected.push_back(4000);
    for (std::uint32_t id : fixture(f3)->elementIds())
        expected.push_back(id);
    expected.push_back(19999);
    std::sort(expected.begin(), expected.end());
    std::vector<std::uint32_t> got;
    for (std::size_t id : Zelkor::setBitIds(elements))
        got.push_back(std::uint32_t(id));
    EXPECT_EQ(got, expected);
    for (std::uint32_t id : goneElements)
        EXPECT_FALSE(elements.test(id));

    Group::Bits fixtures = Zelkor::makeBitvector(2000);
    group(30)->collectFixtures(fixtures);
    got.clear();
    for (std::size_t id : Zelkor::setBitIds(fixtures))
        got.push_back(std::uint32_t(id));
    EXPECT_EQ(got, (std::vector<std::uint32_t>{f1, f3}));

    // A set too small for the ids leaves them out instead of growing.
    Group::Bits small = Zelkor::makeBitvector(1);
    group(30)->collectFixtures(small);
    EXPECT_EQ(small.size(), 1u);
}

TEST_F(GroupDatabaseTest, CyclicGroupsFromAFileTerminate)
{
    const auto modelId = addModel(plainModel());
    const auto f1 = addFixture(modelId);
    const auto f2 = addFixture(modelId);
    // 40 -> 41 -> 42 -> 40, and 42 names itself; as a damaged file may hold them.
    addGroup({FixOrGroupKey::group(41), FixOrGroupKey::fixture(f1)}, 40);
    addGroup({FixOrGroupKey::group(42)}, 41);
    addGroup({FixOrGroupKey::group(42), FixOrGroupKey::group(40), FixOrGroupKey::fixture(f2)}, 42);
    Group::Bits fixtures = Zelkor::makeBitvector(2000);
    group(41)->collectFixtures(fixtures);
    EXPECT_TRUE(fixtures.test(f1));
    EXPECT_TRUE(fixtures.test(f2));
    Group::Bits elements = Zelkor::makeBitvector(20000);
    group(40)->collectElements(elements);
    EXPECT_EQ(elements.count(), 4u);
    EXPECT_TRUE(group(40)->containsGroup(40));
    EXPECT_FALSE(group(40)->containsGroup(43));
    EXPECT_FALSE(group(41)->canInsertMember(FixOrGroupKey::group(40)));
}

TEST_F(GroupDatabaseTest, IdHelpersLookAtCommittedGroups)
{
    Group model;
    model.setFixtureModelKey(FixtureModelKey(12, 3, 1));
    addAs(model, 50);
    addGroup({}, 51, Group::Space);
    addGroup({}, 52);
    EXPECT_TRUE(Group::isFixtureModelGroupId(50));
    EXPECT_FALSE(Group::isFixtureModelGroupId(51));
    EXPECT_TRUE(Group::isSpaceGroupId(51));
    EXPECT_FALSE(Group::isSpaceGroupId(52));
    EXPECT_FALSE(Group::isUserManagedGroupId(50));
    EXPECT_TRUE(Group::isUserManagedGroupId(51));
    EXPECT_TRUE(Group::isUserManagedGroupId(52));
    EXPECT_TRUE(Group::isUserManagedGroupId(999)); // names no group
    EXPECT_FALSE(Group::isUserManagedGroupId(1));
    EXPECT_FALSE(Group::isUserManagedGroupId(0xFFFD));
}
