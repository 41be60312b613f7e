// Size and angle of placed fixtures, and the fixture settings (maximum intensity, DALI
// colour-temperature range): what is recorded, merging, undo to each object's own value and
// refusals of edits that change nothing.
#include "edit_commands_project.h"
#include "sampler_project_test.h"

#include "commands/offset_fixture_instance_angle_command.h"
#include "commands/set_dali_min_max_ct_command.h"
#include "commands/set_fixture_instance_angle_command.h"
#include "commands/set_fixture_instance_size_command.h"
#include "commands/set_fixture_maximum_intensity.h"

#include "appengine/usage_tracker_sampler_access.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/pixel_matrix.h"
#include "operations/fixture_objects.h"
#include "operations/fixture_sampler_operations.h"
#include "operations/timeline_rebuild_collection.h"

#include <functional>

#include <utility>

namespace {

using CommandsTest::idSet;
using SamplerRemapTest = CommandsTest::SamplerProjectTest;

class FixtureInstanceSizeAngleTest : public CommandsTest::EditCommandsProject
{
protected:
    void SetUp() override
    {
        CommandsTest::EditCommandsProject::SetUp();
        space = addSpace(0, QPointF(), QPolygonF(QRectF(0, 0, 500, 500)));
        fixture = addFixture();
    }
    Archive::ObjectId place(int angle = 0, std::uint16_t width = 10, std::uint16_t height = 10)
    {
        const Archive::ObjectId id = addInstance(fixture, space, QPointF(100, 100), angle);
        edit([&] { Archive::editObject<FixtureInstance>(id)->setCellSize(width, height); });
        return id;
    }
    static std::pair<int, int> sizeOf(Archive::ObjectId id)
    {
        return {instance(id)->getWidth(), instance(id)->getHeight()};
    }
    static int angleOf(Archive::ObjectId id) { return instance(id)->getAngle(); }
    bool turn(const bitvector& ids, int delta)
    {
        return push(std::make_unique<OffsetFixtureInstanceAngleCommand>(ids, delta));
    }

    Archive::ObjectId space = Archive::INVALID_OBJECT;
    Archive::ObjectId fixture = Archive::INVALID_OBJECT;
};

TEST_F(FixtureInstanceSizeAngleTest, AWidthAloneKeepsHeightsAndLeavesEqualWidthsOut)
{
    const Archive::ObjectId a = place(0, 10, 12);
    const Archive::ObjectId b = place(0, 30, 14);
    auto command = std::make_unique<SetFixtureInstanceSizeCommand>(idSet({a, b}), 30, std::nullopt);
    EXPECT_EQ(command->sizes().size(), 1u);
    EXPECT_EQ(command->sizes().count(a), 1u);
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Position"));
    EXPECT_EQ(sizeOf(a), std::make_pair(30, 12));
    EXPECT_EQ(sizeOf(b), std::make_pair(30, 14));
    // Two size edits of the same instances are one step back to the first sizes.
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceSizeCommand>(idSet({a}), 40, 41)));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(sizeOf(a), std::make_pair(10, 12));
    stack().redo();
    EXPECT_EQ(sizeOf(a), std::make_pair(40, 41));
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstanceSizeCommand>(idSet({a, b}), std::nullopt,
                                                                      std::nullopt)));
}

TEST_F(FixtureInstanceSizeAngleTest, SettingAnAngleRecordsOnlyInstancesThatChange)
{
    const Archive::ObjectId a = place(350);
    const Archive::ObjectId b = place(90);
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstanceAngleCommand>(idSet({b}), 90)));
    EXPECT_FALSE(push(std::make_unique<SetFixtureInstanceAngleCommand>(idSet({b}), 450)));
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceAngleCommand>(idSet({a, b}), 90)));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Fixture Angle"));
    EXPECT_EQ(angleOf(a), 90);
    ASSERT_TRUE(push(std::make_unique<SetFixtureInstanceAngleCommand>(idSet({a, b}), 45)));
    EXPECT_EQ(stack().count(), 2) << "the second names both instances, the first only one";
    stack().undo();
    stack().undo();
    EXPECT_EQ(angleOf(a), 350);
    EXPECT_EQ(angleOf(b), 90);
}

TEST_F(FixtureInstanceSizeAngleTest, ATurnWrapsAndUndoTurnsBack)
{
    const Archive::ObjectId a = place(350);
    ASSERT_TRUE(turn(idSet({a}), 20));
    EXPECT_EQ(angleOf(a), 10);
    stack().undo();
    EXPECT_EQ(angleOf(a), 350);
    EXPECT_FALSE(turn(bitvector(4000), 20));
    EXPECT_FALSE(turn(idSet({a + 9}), 20));
}

TEST_F(FixtureInstanceSizeAngleTest, SuccessiveTurnsOfOneSelectionMerge)
{
    struct Case
    {
        int start;
        int delta;
        int times;
        int turned;
    };
    const Case cases[] = {{30, -15, 3, 345}, {10, 170, 3, 160}, {0, 359, 4, 356}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        stack().clear();
        const Archive::ObjectId a = place(c.start);
        const Archive::ObjectId b = place(c.start + 1);
        for (int i = 0; i < c.times; ++i)
            ASSERT_TRUE(turn(idSet({a, b}), c.delta));
        EXPECT_EQ(stack().count(), 1);
        EXPECT_EQ(angleOf(a), c.turned);
        stack().undo();
        EXPECT_EQ(angleOf(a), c.start);
        EXPECT_EQ(angleOf(b), c.start + 1);
        stack().redo();
        EXPECT_EQ(angleOf(a), c.turned);
        EXPECT_EQ(angleOf(b), (c.turned + 1) % 360);
    }
    // Another selection is a step of its own.
    const Archive::ObjectId c = place(0);
    ASSERT_TRUE(turn(idSet({c}), -15));
    EXPECT_EQ(stack().count(), 2);
}

class FixtureSettingsTest : public CommandsTest::EditCommandsProject
{
protected:
    static std::pair<int, int> rangeOf(Archive::ObjectId id)
    {
        const auto& dali = Archive::findObject<Fixture>(id)->daliProperties();
        return {int(dali.minimumColourTemperature), int(dali.maximumColourTemperature)};
    }
    void setRange(Archive::ObjectId id, int minimum, int maximum)
    {
        edit([&] {
            auto fixture = Archive::editObject<Fixture>(id);
            DaliFixtureProperties dali = fixture->daliProperties();
            dali.minimumColourTemperature = std::uint32_t(minimum);
            dali.maximumColourTemperature = std::uint32_t(maximum);
            fixture->setDaliProperties(dali);
        });
    }
    bool setCt(const bitvector& ids, int minimum, int maximum, int key = -1)
    {
        return push(
            std::make_unique<SetDaliMinMaxCtCommand>(ids, std::make_pair(minimum, maximum), key));
    }
    static std::uint32_t intensityOf(Archive::ObjectId id)
    {
        return Archive::findObject<Fixture>(id)->maximumIntensity();
    }
};

TEST_F(FixtureSettingsTest, MaximumIntensityUndoesToEachFixturesOwnValue)
{
    const Archive::ObjectId a = addFixture(1);
    const Archive::ObjectId b = addFixture(2);
    EXPECT_FALSE(push(std::make_unique<SetFixtureMaximumIntensity>(idSet({a, b}, 2000), 65536)));
    ASSERT_TRUE(push(std::make_unique<SetFixtureMaximumIntensity>(idSet({a}, 2000), 20000)));
    ASSERT_TRUE(push(std::make_unique<SetFixtureMaximumIntensity>(idSet({a, b}, 2000), 32768)));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set Maximum Intensity For Fixture"));
    stack().undo();
    EXPECT_EQ(intensityOf(a), 20000u);
    EXPECT_EQ(intensityOf(b), 65536u);
    EXPECT_FALSE(push(std::make_unique<SetFixtureMaximumIntensity>(idSet({b + 5}, 2000), 1)));
}

TEST_F(FixtureSettingsTest, TheColourTemperatureRangeNeverInverts)
{
    const int notGiven = SetDaliMinMaxCtCommand::notGiven;
    const Archive::ObjectId a = addFixture(1);
    const Archive::ObjectId b = addFixture(2);
    setRange(a, 2700, 4000);
    setRange(b, 3000, 6500);
    ASSERT_TRUE(setCt(idSet({a, b}, 2000), 5000, notGiven));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set DALI Minimum Colour Temperature"));
    EXPECT_EQ(rangeOf(a), std::make_pair(5000, 5000));
    EXPECT_EQ(rangeOf(b), std::make_pair(5000, 6500));
    ASSERT_TRUE(setCt(idSet({a, b}, 2000), notGiven, 4500));
    EXPECT_EQ(stack().undoText(), QStringLiteral("Set DALI Maximum Colour Temperature"));
    EXPECT_EQ(rangeOf(a), std::make_pair(4500, 4500));
    EXPECT_EQ(rangeOf(b), std::make_pair(4500, 4500));
    stack().undo();
    stack().undo();
    EXPECT_EQ(rangeOf(a), std::make_pair(2700, 4000));
    EXPECT_EQ(rangeOf(b), std::make_pair(3000, 6500));

    // Only the fixtures that differ: b already has the minimum and a higher maximum.
    auto command = std::make_unique<SetDaliMinMaxCtCommand>(
        idSet({a, b}, 2000), std::make_pair(3000, notGiven), -1, nullptr);
    EXPECT_EQ(command->ranges().size(), 1u);
    EXPECT_EQ(command->ranges().count(a), 1u);
    EXPECT_FALSE(setCt(idSet({a, b}, 2000), notGiven, notGiven));
}

TEST_F(FixtureSettingsTest, ColourTemperatureEditsMergeOnlyByAKeyOnTheSameFixtures)
{
    const int notGiven = SetDaliMinMaxCtCommand::notGiven;
    const Archive::ObjectId a = addFixture(1);
    const Archive::ObjectId b = addFixture(2);
    setRange(a, 2700, 6000);
    setRange(b, 2700, 6000);
    struct Case
    {
        const char* name;
        int firstKey;
        int secondKey;
        bool sameFixtures;
        int steps;
    };
    const Case cases[] = {{"key -1 never merges", -1, -1, true, 2},
                          {"equal keys on the same fixtures", 4, 4, true, 1},
                          {"different keys", 4, 5, true, 2},
                          {"other fixtures", 4, 4, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack().clear();
        setRange(a, 2700, 6000);
        setRange(b, 2700, 6000);
        ASSERT_TRUE(setCt(idSet({a, b}, 2000), 3000, notGiven, c.firstKey));
        ASSERT_TRUE(setCt(c.sameFixtures ? idSet({a, b}, 2000) : idSet({a}, 2000), 3100, notGiven,
                          c.secondKey));
        EXPECT_EQ(stack().count(), c.steps);
        while (stack().canUndo())
            stack().undo();
        EXPECT_EQ(rangeOf(a), std::make_pair(2700, 6000));
    }
}

TEST_F(SamplerRemapTest, SizeAndAngleOfASampledFixtureQueueTheSamplersContentAtEachStep)
{
    using Make = std::function<std::unique_ptr<ArchiveCommand>(const bitvector&)>;
    struct Case
    {
        const char* name;
        Make make;
    };
    const Case cases[] = {
        {"size",
         [](const bitvector& ids) {
             return std::make_unique<SetFixtureInstanceSizeCommand>(ids, 300, 300);
         }},
        {"angle",
         [](const bitvector& ids) {
             return std::make_unique<SetFixtureInstanceAngleCommand>(ids, 90);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack().clear();
        const PixelMatrix::Placements before = placements();
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(push(c.make(idSet({drawn}))));
        EXPECT_FALSE(FixtureSamplerMapping::samePlacements(placements(), before));
        EXPECT_EQ(takeBuilt(), samplerTimelines);
        stack().undo();
        EXPECT_TRUE(FixtureSamplerMapping::samePlacements(placements(), before));
        EXPECT_EQ(takeBuilt(), samplerTimelines);
        stack().redo();
        EXPECT_EQ(takeBuilt(), samplerTimelines);
        stack().undo();
        takeBuilt();
    }
    // A drawing in a space without a sampler queues nothing.
    const Archive::ObjectId elsewhere = addInstance(fixture, plain, QPointF(500, 500));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(push(c.make(idSet({elsewhere}))));
        EXPECT_TRUE(takeBuilt().empty());
    }
}

} // namespace
