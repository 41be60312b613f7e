#include "plan_test_support.h"

#include "model/space.h"
#include "model/space_reference.h"

#include "archive/edit_transaction.h"
#include "archive/name_tables.h"
#include "archive/object_access.h"

using namespace ModelTest;
using namespace PlanTest;

namespace {

QByteArray spaceRecord(quint8 type)
{
    return Bytes()
               .tag(441)
               .u32(2)
               .text(QStringLiteral("Foyer"))
               .u32(0xFF00FF00)
               .tag(445)
               .u32(0)
               .bytes() +
           pointF(100, 50) + Bytes().block(6, 2).bytes() + pointF(0, 0) + pointF(10, 0) +
           Bytes().u8(type).u32(14).bytes();
}

std::unique_ptr<Space> readSpace(const QByteArray& bytes, quint16 version, quint32 objectId)
{
    auto space = std::make_unique<Space>();
    EXPECT_TRUE(readBytes(
        bytes, version, [&](InStream& in) { space->streamIn(in); }, nullptr, objectId));
    return space;
}

} // namespace

TEST(SpaceLocationTest, StoredAsSpaceIdAndPoint)
{
    const SpaceLocation location(3, QPointF(1.5, -2));
    EXPECT_EQ(writeBytes([&](OutStream& out) { Archive::writeValue(out, location); }),
              Bytes().tag(445).u32(3).bytes() + pointF(1.5, -2));
    EXPECT_EQ(binaryRoundTrip(location), location);
    EXPECT_EQ(SpaceLocation().spaceId, Archive::INVALID_OBJECT);
    EXPECT_EQ(SpaceLocation().position, QPointF());
}

TEST(SpaceTest, NewSpaceWritesItsDefaults)
{
    const Space space;
    EXPECT_EQ(space.typeCode(), 442);
    EXPECT_EQ(getArrayIdForType<Space>(), 45u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { space.streamOut(out); }),
              Bytes().tag(441).u32(0).text(QString()).u32(0).tag(445).u32(0xFFFFFFFF).bytes() +
                  pointF(0, 0) + Bytes().block(6, 0).u8(0).u32(0xFFFFFFFF).bytes());
}

TEST(SpaceTest, ProjectSpaceIsDependentUpTo551)
{
    struct Case
    {
        quint16 version;
        quint32 objectId;
        SpaceType type;
    };
    const Case cases[] = {{551, 0, SpaceType::Dependent},
                          {551, 3, SpaceType::Independent},
                          {552, 0, SpaceType::Independent},
                          {738, 0, SpaceType::Independent}};
    for (const Case& c : cases) {
        const auto space = readSpace(spaceRecord(1), c.version, c.objectId);
        EXPECT_EQ(space->getType(), c.type) << c.version << " " << c.objectId;
        EXPECT_EQ(space->userId(), UserObjectId(2, QStringLiteral("Foyer")));
        EXPECT_EQ(space->getColour(), 0xFF00FF00u);
        EXPECT_EQ(space->getLocation(), SpaceLocation(0, QPointF(100, 50)));
        EXPECT_EQ(space->getOutline(), (std::vector<QPointF>{{0, 0}, {10, 0}}));
        EXPECT_EQ(space->getPixelMatrixId(), 14u);
    }
}

TEST(SpaceTest, OutlineIsRelativeToTheLocation)
{
    Space space;
    space.setLocation(SpaceLocation(0, QPointF(100, 50)));
    space.setOutline(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10)}));
    EXPECT_EQ(space.getOutline().size(), 3u);
    EXPECT_EQ(space.getPlanOutline(),
              QPolygonF({QPointF(100, 50), QPointF(110, 50), QPointF(110, 60)}));
}

TEST(SpaceTest, TypeNamesComeFromTheSharedTable)
{
    EXPECT_EQ(Archive::spaceTypeName(int(SpaceType::Dependent)), QStringLiteral("Dependent"));
    EXPECT_EQ(Archive::spaceTypeName(int(SpaceType::Independent)), QStringLiteral("Independent"));
    EXPECT_EQ(Archive::spaceTypeName(int(SpaceType::IndependentExceptOff)),
              QStringLiteral("Independent Except Off"));
    EXPECT_EQ(Archive::spaceTypeName(3), QStringLiteral("Unknown"));
}

TEST(SpaceTest, RoundTripKeepsEveryField)
{
    Space space;
    space.setUserId(UserObjectId(9, QStringLiteral("Roof")));
    space.setColour(0x12345678);
    space.setLocation(SpaceLocation(4, QPointF(-3.25, 8)));
    space.setOutline(QPolygonF({QPointF(0, 0), QPointF(5.5, 0), QPointF(5.5, 7)}));
    space.setType(SpaceType::IndependentExceptOff);
    space.setPixelMatrixId(21);
    for (const auto& copy :
         {objectRoundTrip(space), textRoundTrip(space), std::unique_ptr<Space>(space.clone())}) {
        EXPECT_EQ(copy->userId(), space.userId());
        EXPECT_EQ(copy->getColour(), space.getColour());
        EXPECT_EQ(copy->getLocation(), space.getLocation());
        EXPECT_EQ(copy->getOutline(), space.getOutline());
        EXPECT_EQ(copy->getType(), space.getType());
        EXPECT_EQ(copy->getPixelMatrixId(), space.getPixelMatrixId());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
}

TEST(SpaceTest, HostileOutlineCountIsRefusedWithoutReserving)
{
    const QByteArray bytes =
        Bytes().tag(441).u32(2).text(QString()).u32(0).tag(445).u32(0).bytes() + pointF(0, 0) +
        Bytes().block(6, 0xFFFFFFFFu).bytes() + pointF(1, 1);
    Space space;
    EXPECT_EQ(errorOf([&] {
                  readBytes(bytes, currentVersion, [&](InStream& in) { space.streamIn(in); });
              }),
              "Error reading from file");
}

class SpaceTreeTest : public PlanTest::PlanDatabaseTest
{
protected:
    void addSpace(Archive::ObjectId id, Archive::ObjectId parent)
    {
        Space space;
        space.setLocation(SpaceLocation(parent, QPointF()));
        addAs(space, id);
    }
};

TEST_F(SpaceTreeTest, DepthCountsTheSpaceAndItsAncestors)
{
    addSpace(0, Archive::INVALID_OBJECT);
    for (Archive::ObjectId id = 1; id < 10; ++id)
        addSpace(id, id - 1);
    EXPECT_EQ(Space::depthOf(0), 1);
    EXPECT_EQ(Space::depthOf(4), 5);
    EXPECT_EQ(Space::depthOf(9), Space::maximumDepth);
    EXPECT_EQ(Space::depthOf(20), 0);
    EXPECT_EQ(Space::depthOf(Archive::INVALID_OBJECT), 0);
}

TEST_F(SpaceTreeTest, DepthEndsOnABrokenParentChain)
{
    addSpace(11, 12); // 12 is missing
    addSpace(13, 14); // 13 and 14 name each other
    addSpace(14, 13);
    addSpace(15, 15); // its own parent
    EXPECT_EQ(Space::depthOf(11), 1);
    EXPECT_EQ(Space::depthOf(13), 2);
    EXPECT_EQ(Space::depthOf(15), 1);
}

// Space references walk the same tree.
TEST_F(SpaceTreeTest, TheParentWalkVisitsEachEnclosingSpace)
{
    addSpace(0, Archive::INVALID_OBJECT);
    addSpace(3, 0);
    addSpace(7, 3);
    SpaceReference reference;
    reference.setNumber(7);
    std::vector<std::int32_t> visited;
    while (reference.space && reference.spaceId != 0) {
        visited.push_back(reference.spaceId);
        reference.moveToParent();
    }
    EXPECT_EQ(visited, (std::vector<std::int32_t>{7, 3}));
    EXPECT_EQ(reference.spaceId, 0);
    // Past the project space the id becomes -1.
    reference.moveToParent();
    EXPECT_EQ(reference.spaceId, -1);
    EXPECT_FALSE(reference.space);
    // A null handle stays at -1.
    reference.moveToParent();
    EXPECT_EQ(reference.spaceId, -1);

    reference.setNumber(7);
    const SpaceReference before = reference.postMoveToParent();
    EXPECT_EQ(before.spaceId, 7);
    EXPECT_EQ(before.space.get(), Archive::findObject<Space>(7).get());
    EXPECT_EQ(reference.spaceId, 3);
}

TEST_F(SpaceTreeTest, LookupsSeeTheThreadsOwnEditsAndNoOtherIds)
{
    addSpace(4, Archive::INVALID_OBJECT);
    SpaceReference reference;
    for (std::int32_t missing : {5, -1, -7}) {
        reference.setNumber(missing);
        EXPECT_EQ(reference.spaceId, missing);
        EXPECT_FALSE(reference.space) << missing;
    }
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId pending = 9;
    Archive::addObject(45, pending, Archive::ObjectPtr<Space>::create(), dbId);
    EXPECT_TRUE(findSpaceByNumber(9));
    Archive::removeObject(45, Archive::findObject<Space>(4, dbId), dbId);
    EXPECT_FALSE(findSpaceByNumber(4));
    transaction.abort();
    EXPECT_TRUE(findSpaceByNumber(4));
    EXPECT_FALSE(findSpaceByNumber(9));
}
