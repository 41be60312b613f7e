// The texts of member and target keys by kind, group fader keys, content targets, pixtures,
// fixture elements and patch points, and the uniqueness test of a group member's text.
#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/pixture.h"
#include "model/pixture_container.h"
#include "model/target_key_texts.h"

#include "array_database_fixture.h"

#include <gtest/gtest.h>

namespace {

// A key from its eight bytes.
FixOrGroupKey keyOf(std::initializer_list<std::uint8_t> bytes)
{
    std::uint64_t value = 0;
    int at = 0;
    for (const std::uint8_t byte : bytes)
        value |= std::uint64_t(byte) << (8 * at++);
    return FixOrGroupKey::fromValue(value);
}

class TargetKeyTextTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 10},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 10},
            {5, 0xBFFFFFFFu, QStringLiteral("group"), 10},
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 10},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 10},
            {38, 0xBFFFFFFFu, QStringLiteral("pixture_container"), 400},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    void SetUp() override
    {
        ArrayDatabaseTest::SetUp();
        // A batten of four cells, cells 1 and 2 in patch group 0, cells 3 and 4 in group 1;
        // only group 1 has a stored name.
        FixtureModel batten;
        batten.spec().name = QStringLiteral("Batten Model");
        std::vector<FixtureModelElement> cells(4);
        for (std::uint16_t i = 0; i < 4; ++i) {
            cells[i].index = i;
            cells[i].name = QStringLiteral("Cell %1").arg(i + 1);
            cells[i].patchPoints = {PatchPointData(i < 2 ? 0 : 1, 3)};
        }
        batten.setElements(cells);
        batten.setPatchGroupName(1, QStringLiteral("Rear"));
        battenModel = add(batten);

        FixtureModel spot;
        spot.spec().name = QStringLiteral("Spot");
        std::vector<FixtureModelElement> one(2);
        one[0].name = QStringLiteral("Head");
        one[0].patchPoints = {PatchPointData(0, 8)};
        one[1].index = 1;
        one[1].patchPoints = {PatchPointData(0, 2)};
        spot.setElements(one);
        spot.setPatchGroupName(0, QStringLiteral("Main"));
        spotModel = add(spot);

        Fixture fixture;
        fixture.setUserId(UserObjectId(12, QStringLiteral("Batten")));
        fixture.setFixtureModelId(battenModel);
        batten12 = add(fixture);
        Fixture unnamed;
        unnamed.setUserId(UserObjectId(5, QString()));
        unnamed.setFixtureModelId(spotModel);
        spot5 = add(unnamed);

        FixtureElement element;
        element.setOwner(batten12, 2);
        cell3 = add(element);
        FixtureElement beyond;
        beyond.setOwner(batten12, 9);
        beyondModel = add(beyond);
    }

    Archive::ObjectId addContainer(Archive::ObjectId id, std::uint32_t number,
                                   Archive::ObjectId modelId)
    {
        PixtureContainer container(16);
        Pixture pixture;
        pixture.setNumber(number);
        pixture.fixtureModelId = std::uint16_t(modelId);
        container.add(0, pixture, nullptr);
        return add(container, id);
    }

    Archive::ObjectId battenModel = Archive::INVALID_OBJECT;
    Archive::ObjectId spotModel = Archive::INVALID_OBJECT;
    Archive::ObjectId batten12 = Archive::INVALID_OBJECT;
    Archive::ObjectId spot5 = Archive::INVALID_OBJECT;
    Archive::ObjectId cell3 = Archive::INVALID_OBJECT;
    Archive::ObjectId beyondModel = Archive::INVALID_OBJECT;
};

TEST_F(TargetKeyTextTest, FixtureAndElementKeys)
{
    const FixOrGroupKey fixture = FixOrGroupKey::fixture(batten12);
    EXPECT_EQ(fixOrGroupKeyText(fixture), QStringLiteral("12: Batten"));
    EXPECT_EQ(fixOrGroupKeyText(fixture, false, true), QStringLiteral("Batten"));
    EXPECT_EQ(fixOrGroupKeyText(FixOrGroupKey::daliFixture(batten12, 3)),
              QStringLiteral("12: Batten"));
    EXPECT_EQ(fixOrGroupKeyText(FixOrGroupKey::fixture(77)), QString());

    const FixOrGroupKey element = FixOrGroupKey::element(batten12, cell3);
    EXPECT_EQ(fixOrGroupKeyText(element, false), QStringLiteral("Cell 3"));
    EXPECT_EQ(fixOrGroupKeyText(element, true), QStringLiteral("12: Batten - Cell 3"));
    EXPECT_EQ(fixOrGroupKeyText(element, true, true), QStringLiteral("12: Batten - Cell 3"));
    // An element whose index the model does not have, and a missing element.
    EXPECT_EQ(fixOrGroupKeyText(FixOrGroupKey::element(batten12, beyondModel), true), QString());
    EXPECT_EQ(fixOrGroupKeyText(FixOrGroupKey::element(batten12, 99), true), QString());
}

TEST_F(TargetKeyTextTest, FixedTextsAndKindsOutsideTheTable)
{
    struct Case
    {
        std::uint8_t kind;
        const char* text;
    } const cases[] = {{5, "Scenes"}, {15, "Adjustments"}, {17, "All Fixtures"},    {0, ""},
                       {23, ""},      {255, ""},           {19, "Simulation Audio"}};
    for (const Case& c : cases) {
        bool defaulted = true;
        EXPECT_EQ(fixOrGroupKeyText(keyOf({c.kind, 0, 40}), false, false, &defaulted),
                  QString::fromLatin1(c.text))
            << int(c.kind);
    }
}

TEST_F(TargetKeyTextTest, AudioOutputsOfControllers)
{
    Controller video;
    video.setKind(2);
    video.setUserId(UserObjectId(3, QStringLiteral("Stage")));
    const auto videoId = add(video);
    Controller plain;
    plain.setKind(1);
    const auto plainId = add(plain);
    bool defaulted = true;
    EXPECT_EQ(fixOrGroupKeyText(keyOf({19, 0, std::uint8_t(videoId)}), false, false, &defaulted),
              QStringLiteral("3: Stage audio"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(fixOrGroupKeyText(keyOf({19, 0, std::uint8_t(plainId)})), QStringLiteral("Audio"));
    EXPECT_EQ(fixOrGroupKeyText(keyOf({19, 0, 41})), QString());
    EXPECT_EQ(fixOrGroupKeyText(keyOf({10, 0, std::uint8_t(videoId)})), QStringLiteral("3: Stage"));
}

TEST_F(TargetKeyTextTest, ContentTargets)
{
    EXPECT_EQ(contentTargetText(0x12), QStringLiteral("Secondary [3]"));
    EXPECT_EQ(contentTargetText(0x00), QStringLiteral("Primary [1]"));
    EXPECT_EQ(contentTargetText(0xF0), QStringLiteral("Unknown [1]"));
    EXPECT_EQ(contentTargetText(0x7F), QStringLiteral("Target 8 [16]"));
    EXPECT_EQ(fixOrGroupKeyText(keyOf({13, 0, 0, 1})), QStringLiteral("Secondary"));
    EXPECT_EQ(fixOrGroupKeyText(keyOf({14, 0, 0, 0, 0x12})), QStringLiteral("Secondary [3]"));
}

TEST_F(TargetKeyTextTest, PixturesAndTheirContainerCap)
{
    const auto container = addContainer(44, 9, battenModel);
    addContainer(300, 9, battenModel);
    EXPECT_EQ(pixtureDisplayName(container), QStringLiteral("Batten Model"));
    EXPECT_EQ(pixtureDisplayName(container, true), QStringLiteral("9: Batten Model"));
    EXPECT_EQ(pixtureDisplayName(container | (1u << 8), true), QString());
    EXPECT_EQ(pixtureDisplayName(0xFFu), QString());
    EXPECT_EQ(pixtureDisplayName(0xFFFFFF00u | 44u), QString());
    EXPECT_EQ(fixOrGroupKeyText(keyOf({11, 0, 44, 0, 0, 0}), false, true),
              QStringLiteral("9: Batten Model"));
    // Container bytes holding 300 read as container 255, which names nothing.
    EXPECT_EQ(fixOrGroupKeyText(keyOf({11, 0x01, 0x2C, 0, 0, 0})), QString());
    // A pixture's patch point: container 44, entry 0, patch point 1.
    EXPECT_EQ(fixOrGroupKeyText(keyOf({18, 0, 44, 0, 0, 0, 1})), QStringLiteral("Rear"));
    EXPECT_EQ(fixOrGroupKeyText(keyOf({18, 0, 44, 0, 0, 0, 0})), QString());
    EXPECT_EQ(fixOrGroupKeyText(keyOf({18, 0x01, 0x2C, 0, 0, 0, 1})), QStringLiteral("Rear"));
}

TEST_F(TargetKeyTextTest, PatchPointNames)
{
    // The fixture patch point kinds give the stored name or nothing.
    const auto id = std::uint8_t(batten12);
    EXPECT_EQ(fixOrGroupKeyText(keyOf({9, 0, id, 1})), QStringLiteral("Rear"));
    EXPECT_EQ(fixOrGroupKeyText(keyOf({20, 0, id, 1})), QStringLiteral("Rear"));
    EXPECT_EQ(fixOrGroupKeyText(keyOf({9, 0, id, 0})), QString());
    EXPECT_EQ(fixOrGroupKeyText(keyOf({9, 0, 99, 1})), QString());

    EXPECT_EQ(patchPointName(battenModel, 1, true), QStringLiteral("Rear"));
    EXPECT_EQ(patchPointName(battenModel, 0, true), QStringLiteral("Unknown"));
    EXPECT_EQ(patchPointName(spotModel, 0, true), QString());
    EXPECT_EQ(patchPointName(spotModel, 0, false), QStringLiteral("Main"));
    EXPECT_EQ(patchPointName(spotModel, 3, false), QStringLiteral("Unknown"));
    EXPECT_EQ(patchPointName(Archive::INVALID_OBJECT, 0, true), QStringLiteral("Unknown"));

    EXPECT_EQ(fixturePatchPointText(batten12, true, 0, true),
              QStringLiteral("12: Batten - Unknown"));
    EXPECT_EQ(fixturePatchPointText(batten12, false, 1, false), QStringLiteral("Batten - Rear"));
    EXPECT_EQ(fixturePatchPointText(spot5, true, 0, true), QStringLiteral("5: "));
    EXPECT_EQ(fixturePatchPointText(99, true, 0, false), QString());
}

TEST_F(TargetKeyTextTest, FixtureElementTexts)
{
    EXPECT_EQ(fixtureElementText(batten12, cell3, true), QStringLiteral("12: Batten - Cell 3"));
    EXPECT_EQ(fixtureElementText(batten12, cell3, false), QStringLiteral("Batten - Cell 3"));
    EXPECT_EQ(fixtureElementText(batten12, Archive::INVALID_OBJECT, true),
              QStringLiteral("12: Batten"));
    EXPECT_EQ(fixtureElementText(batten12, 99, true), QStringLiteral("12: Batten"));
    EXPECT_EQ(fixtureElementText(Archive::INVALID_OBJECT, cell3, true), QString());
}

TEST_F(TargetKeyTextTest, GroupsAndGroupFaderKeys)
{
    Group group;
    group.setUserId(UserObjectId(7, QString()));
    const FixOrGroupKey fixture = FixOrGroupKey::fixture(batten12);
    const FixOrGroupKey element = FixOrGroupKey::element(batten12, cell3);
    group.insertMember(fixture, 0);
    group.insertMember(element, 1);
    const auto groupId = add(group);

    bool defaulted = false;
    EXPECT_EQ(fixOrGroupKeyText(FixOrGroupKey::group(groupId), false, false, &defaulted),
              QStringLiteral("7: Group 7"));
    EXPECT_TRUE(defaulted);
    EXPECT_EQ(fixOrGroupKeyText(FixOrGroupKey::group(groupId), false, true),
              QStringLiteral("Group 7"));
    EXPECT_EQ(groupFaderKeyText((groupId << 16) | 1u, true), QStringLiteral("7: Group 7"));
    EXPECT_EQ(groupFaderKeyText(0x01000002u), QStringLiteral("Secondary"));
    EXPECT_EQ(groupFaderKeyText(0x00000009u), QStringLiteral("Invalid GroupFaderKey"));
    EXPECT_EQ(groupFaderKeyText(0u), QStringLiteral("Invalid GroupFaderKey"));

    // Renaming a member to its own text is unique; another member's text is not.
    EXPECT_TRUE(isGroupMemberTextUnique(groupId, fixture, QStringLiteral("12: Batten")));
    EXPECT_FALSE(isGroupMemberTextUnique(groupId, element, QStringLiteral("12: Batten")));
    EXPECT_FALSE(isGroupMemberTextUnique(groupId, fixture, QStringLiteral("Cell 3")));
    EXPECT_TRUE(isGroupMemberTextUnique(groupId, element, QStringLiteral("Cell 3")));
    EXPECT_TRUE(isGroupMemberTextUnique(groupId, element, QStringLiteral("12: batten")));
    EXPECT_TRUE(isGroupMemberTextUnique(99, element, QStringLiteral("12: Batten")));
}

} // namespace
