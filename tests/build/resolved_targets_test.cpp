// Target resolution: fixtures, elements, groups, pixel matrices, spaces and whole-controller
// targets resolved into play order, ordinals, the other targets and the precedence key.
#include "build_test_project.h"

#include "build/precedence_keys.h"
#include "build/resolved_targets.h"

#include "model/programming/timeline_el.h"
#include "model/programming/timeline_el_type.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace resolved_targets_test {

using BuildTest::BuildProjectTest;
using TimelineBuilder::ResolvedTargets;
using Elements = std::vector<std::uint32_t>;

FixOrGroupKey rawKey(std::initializer_list<std::uint8_t> bytes)
{
    std::uint64_t value = 0;
    int shift = 0;
    for (std::uint8_t byte : bytes) {
        value |= std::uint64_t(byte) << shift;
        shift += 8;
    }
    return FixOrGroupKey::fromValue(value);
}

FixOrGroupKey spaceKey(std::uint16_t id)
{
    return rawKey({22, std::uint8_t(id >> 8), std::uint8_t(id)});
}

TimelineEl targetsOf(std::int32_t type, std::initializer_list<FixOrGroupKey> keys)
{
    TimelineEl element;
    element.setType(type);
    for (const FixOrGroupKey& key : keys)
        element.linkedRows.insert(key);
    return element;
}

std::array<std::uint8_t, 8> bytesOf(const FixOrGroupKey& key)
{
    std::array<std::uint8_t, 8> bytes{};
    for (int at = 0; at < 8; ++at)
        bytes[std::size_t(at)] = key.byte(at);
    return bytes;
}

Elements join(std::initializer_list<Elements> parts)
{
    Elements all;
    for (const Elements& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Every element of `elements` and of the ordinals is marked, and nothing else.
void expectElementSetMatches(const ResolvedTargets& resolved)
{
    std::size_t expected = resolved.elements.size();
    for (std::uint32_t id : resolved.elements)
        EXPECT_TRUE(resolved.elementSet.test(id)) << id;
    for (const auto& [ordinal, ids] : resolved.ordinals) {
        expected += ids.size();
        for (std::uint32_t id : ids)
            EXPECT_TRUE(resolved.elementSet.test(id)) << id;
    }
    EXPECT_EQ(resolved.elementSet.count(), expected);
    EXPECT_EQ(resolved.elementSet.size(), ResolvedTargets::elementCapacity);
}

class ResolvedTargetsTest : public BuildProjectTest
{
protected:
    void SetUp() override
    {
        BuildProjectTest::SetUp();
        model = addModel(3);
        fixtureA = addFixture(model, 1);
        fixtureB = addFixture(model, 3);
        fixtureC = addFixture(model, 0);
        fixtureD = addFixture(model, 0xFFFFFFFFu);
        daliFixture = addFixture(model, 2, 1);
        addGroup(0, Group::BuiltIn, 0, {FixOrGroupKey::group(10), FixOrGroupKey::group(11)});
        addGroup(2, Group::BuiltIn, 0, {FixOrGroupKey::pixelMatrix(1)});
    }

    Archive::ObjectId model = Archive::INVALID_OBJECT;
    AddedFixture fixtureA;
    AddedFixture fixtureB;
    AddedFixture fixtureC;
    AddedFixture fixtureD;
    AddedFixture daliFixture;
};

TEST_F(ResolvedTargetsTest, FixtureAndOwnElement)
{
    const std::uint32_t owned = fixtureA.elements[1];
    const std::uint32_t other = fixtureB.elements[2];
    const ResolvedTargets resolved(
        targetsOf(ColourPresetType, {FixOrGroupKey::element(fixtureB.id, other),
                                     FixOrGroupKey::element(fixtureA.id, owned),
                                     FixOrGroupKey::fixture(fixtureA.id)}));
    // Fixture keys sort before element keys: the fixture sets the precedence, and its own
    // element is not repeated.
    EXPECT_EQ(resolved.getPrecedence(), 4094);
    EXPECT_TRUE(resolved.precedenceSet);
    EXPECT_EQ(resolved.elements, join({fixtureA.elements, {other}}));
    EXPECT_TRUE(resolved.ordinals.empty());
    expectElementSetMatches(resolved);
}

TEST_F(ResolvedTargetsTest, ElementAloneSetsTheElementPrecedence)
{
    const ResolvedTargets resolved(
        targetsOf(ColourPresetType, {FixOrGroupKey::element(fixtureB.id, fixtureB.elements[0])}));
    EXPECT_EQ(resolved.getPrecedence(), 4095);
    EXPECT_EQ(resolved.elements, Elements{fixtureB.elements[0]});
}

TEST_F(ResolvedTargetsTest, GroupMembersOnceInMemberOrder)
{
    const std::uint32_t loose = fixtureC.elements[2];
    addGroup(11, Group::Ordinary, 2, {FixOrGroupKey::fixture(fixtureC.id)});
    addGroup(10, Group::Ordinary, 1,
             {FixOrGroupKey::fixture(fixtureB.id), FixOrGroupKey::element(fixtureC.id, loose),
              FixOrGroupKey::fixture(fixtureB.id), FixOrGroupKey::group(11),
              FixOrGroupKey::fixture(fixtureA.id)});
    const ResolvedTargets resolved(targetsOf(ColourPresetType, {FixOrGroupKey::group(10)}));
    EXPECT_EQ(resolved.getPrecedence(), 3499);
    EXPECT_EQ(resolved.elements, join({fixtureB.elements,
                                       {loose, fixtureC.elements[0], fixtureC.elements[1]},
                                       fixtureA.elements}));
    expectElementSetMatches(resolved);
}

TEST_F(ResolvedTargetsTest, GroupsThatContainEachOtherEnd)
{
    addGroup(10, Group::Ordinary, 1,
             {FixOrGroupKey::fixture(fixtureA.id), FixOrGroupKey::group(11)});
    addGroup(11, Group::Ordinary, 2, {FixOrGroupKey::group(10), FixOrGroupKey::group(12)});
    addGroup(12, Group::Ordinary, 3,
             {FixOrGroupKey::group(12), FixOrGroupKey::group(11),
              FixOrGroupKey::fixture(fixtureB.id), FixOrGroupKey::group(404)});
    const ResolvedTargets resolved(
        targetsOf(ColourPresetType, {FixOrGroupKey::group(11), FixOrGroupKey::group(10)}));
    // Group 10 sorts first and is the first member of group 0.
    EXPECT_EQ(resolved.getPrecedence(), 3499);
    EXPECT_EQ(resolved.elements, join({fixtureA.elements, fixtureB.elements}));
    expectElementSetMatches(resolved);
}

TEST_F(ResolvedTargetsTest, SpaceByEffectOrderForStaticEffects)
{
    addSpace(0, Archive::INVALID_OBJECT);
    addSpace(4, 0);
    addSpace(5, 4);
    placeFixture(fixtureB.id, 4);
    placeFixture(fixtureA.id, 5);
    placeFixture(fixtureC.id, 4);
    placeFixture(fixtureD.id, 5);
    placeFixture(daliFixture.id, 4);
    const ResolvedTargets resolved(targetsOf(ColourPresetType, {spaceKey(4)}));
    EXPECT_EQ(resolved.getPrecedence(), 4 + 61 + 964);
    EXPECT_TRUE(resolved.elements.empty());
    // Effect orders 1 and 3; orders 0 and -1 and the DALI fixture are left out.
    const std::map<std::uint32_t, Elements> expected{{0, fixtureA.elements},
                                                     {2, fixtureB.elements}};
    EXPECT_EQ(resolved.ordinals, expected);
    expectElementSetMatches(resolved);
}

TEST_F(ResolvedTargetsTest, SpaceTargetsByCategory)
{
    const std::uint32_t a0 = fixtureA.elements[0];
    const std::uint32_t b1 = fixtureB.elements[1];
    const std::uint32_t c2 = fixtureC.elements[2];
    // Cell order is row by row: (1, 0), (0, 1), (2, 1).
    const Archive::ObjectId matrix =
        addPixelMatrix(QSize(3, 2), {PixmatFixtureInfo(fixtureB.id, b1, QPoint(2, 1)),
                                     PixmatFixtureInfo(fixtureA.id, a0, QPoint(1, 0)),
                                     PixmatFixtureInfo(fixtureC.id, c2, QPoint(0, 1))});
    addSpace(0, Archive::INVALID_OBJECT, matrix);
    addSpace(6, 0);
    placeFixture(fixtureA.id, 0);
    struct Case
    {
        std::int32_t type;
        std::uint16_t space;
        Elements elements;
        bool ordinals;
    };
    const Case cases[] = {
        {Gradient2DPresetType, 0, {a0, c2, b1}, false},
        {MediaPresetType, 0, {a0, c2, b1}, false},
        {Gradient2DPresetType, 6, {}, false}, // no pixel matrix
        {ScenePresetType, 0, {}, false},      // category 2 resolves nothing
        {ColourPresetType, 0, {}, true},
    };
    for (const Case& c : cases) {
        const ResolvedTargets resolved(targetsOf(c.type, {spaceKey(c.space)}));
        EXPECT_EQ(resolved.getPrecedence(), c.space == 0 ? 1025 : 6 + 61 + 964) << c.type;
        EXPECT_EQ(resolved.elements, c.elements) << c.type << " space " << c.space;
        EXPECT_EQ(!resolved.ordinals.empty(), c.ordinals) << c.type;
        expectElementSetMatches(resolved);
    }
}

TEST_F(ResolvedTargetsTest, MissingSpaceStillSetsItsPrecedence)
{
    const ResolvedTargets resolved(
        targetsOf(Gradient2DPresetType, {spaceKey(40), FixOrGroupKey::fixture(fixtureA.id)}));
    EXPECT_TRUE(resolved.precedenceSet);
    // The fixture key sorts first here, so it decides.
    EXPECT_EQ(resolved.getPrecedence(), 4094);
    const ResolvedTargets alone(targetsOf(Gradient2DPresetType, {spaceKey(40)}));
    EXPECT_TRUE(alone.precedenceSet);
    EXPECT_EQ(alone.getPrecedence(), -1);
    EXPECT_TRUE(alone.elements.empty());
}

TEST_F(ResolvedTargetsTest, SpaceGroupsByCategory)
{
    const Archive::ObjectId matrix = addPixelMatrix(
        QSize(2, 1), {PixmatFixtureInfo(fixtureB.id, fixtureB.elements[0], QPoint(1, 0)),
                      PixmatFixtureInfo(fixtureB.id, fixtureB.elements[2], QPoint(0, 0))});
    addSpace(0, Archive::INVALID_OBJECT);
    addSpaceGroup(30, 1, 0, matrix,
                  {FixOrGroupKey::fixture(fixtureB.id), FixOrGroupKey::fixture(fixtureC.id),
                   FixOrGroupKey::element(fixtureA.id, fixtureA.elements[0])});
    const ResolvedTargets colour(targetsOf(ColourPresetType, {FixOrGroupKey::group(30)}));
    EXPECT_EQ(colour.getPrecedence(), 1026);
    EXPECT_TRUE(colour.elements.empty());
    EXPECT_EQ(colour.ordinals, (std::map<std::uint32_t, Elements>{{2, fixtureB.elements}}));
    const ResolvedTargets gradient(targetsOf(Gradient2DPresetType, {FixOrGroupKey::group(30)}));
    EXPECT_EQ(gradient.elements, (Elements{fixtureB.elements[2], fixtureB.elements[0]}));
    EXPECT_TRUE(gradient.ordinals.empty());
}

TEST_F(ResolvedTargetsTest, PixelMatrixTarget)
{
    const Archive::ObjectId matrix =
        addPixelMatrix(QSize(2, 2),
                       {PixmatFixtureInfo(fixtureA.id, fixtureA.elements[2], QPoint(1, 1)),
                        PixmatFixtureInfo(fixtureA.id, fixtureA.elements[1], QPoint(0, 1)),
                        PixmatFixtureInfo(fixtureA.id, fixtureA.elements[0], QPoint(1, 0))},
                       1);
    const ResolvedTargets resolved(
        targetsOf(Gradient2DPresetType, {FixOrGroupKey::pixelMatrix(std::uint32_t(matrix))}));
    EXPECT_EQ(resolved.getPrecedence(), 1634);
    EXPECT_EQ(resolved.elements,
              (Elements{fixtureA.elements[0], fixtureA.elements[1], fixtureA.elements[2]}));
}

TEST_F(ResolvedTargetsTest, WholeControllerTargets)
{
    const ResolvedTargets resolved(
        targetsOf(ColourPresetType, {rawKey({10, 0x01, 0x02, 0x77, 0x66, 0x55, 0x44, 0x33}),
                                     rawKey({13, 0x00, 0x09, 0x05, 0x66}),
                                     rawKey({19, 0x00, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08})}));
    EXPECT_FALSE(resolved.precedenceSet);
    // In key order (byte 7 weighs most): the kind-13, the kind-19, then the kind-10 key.
    ASSERT_EQ(resolved.otherTargets.size(), 3u);
    using Bytes = std::array<std::uint8_t, 8>;
    EXPECT_EQ(bytesOf(resolved.otherTargets[0]), (Bytes{0x0D, 0x00, 0x09, 0x05, 0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(resolved.otherTargets[1]),
              (Bytes{19, 0x00, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}));
    EXPECT_EQ(bytesOf(resolved.otherTargets[2]), (Bytes{0x0D, 0x01, 0x02, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(resolved.elements.empty());
}

TEST_F(ResolvedTargetsTest, DamagedTargetsAreSkipped)
{
    // An element id beyond the capacity, in a key, a group and a pixel matrix; unknown kinds.
    addGroup(10, Group::Ordinary, 1,
             {FixOrGroupKey::element(fixtureA.id, 2500), FixOrGroupKey::fixture(fixtureB.id)});
    const Archive::ObjectId matrix =
        addPixelMatrix(QSize(2, 1),
                       {PixmatFixtureInfo(fixtureA.id, 2000, QPoint(0, 0)),
                        PixmatFixtureInfo(fixtureA.id, 1999, QPoint(1, 0))},
                       1);
    const ResolvedTargets resolved(
        targetsOf(Gradient2DPresetType,
                  {rawKey({5, 0, 1}), rawKey({99, 0, 2}), FixOrGroupKey::element(fixtureA.id, 4000),
                   FixOrGroupKey::group(10), FixOrGroupKey::pixelMatrix(std::uint32_t(matrix)),
                   FixOrGroupKey::fixture(777)}));
    // Key order: the matrix, kinds 5 and 99, the missing fixture 777, group 10, the element.
    EXPECT_EQ(resolved.elements, join({{1999}, fixtureB.elements}));
    EXPECT_EQ(resolved.getPrecedence(), 1634);
    expectElementSetMatches(resolved);
}

} // namespace resolved_targets_test
