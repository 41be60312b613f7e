// The patch usage count of a controller and the capacity check of the patch commands: elements
// counted once, pixture records each time, outputs that count nothing, pixel mapping without
// patch, the capacity boundary with its message, and ids past the counted sets.
#include "patch_project.h"

#include "output/patch_usage_calculator.h"

#include "model/pixmat_fixture_info.h"
#include "operations/pendax_operations.h"

#include "support/recording_user_interface.h"

using PatchTest::ElementSpec;
using PatchTest::PatchProjectTest;

class PatchUsageCalculatorTest : public PatchProjectTest
{
protected:
    void SetUp() override
    {
        PatchProjectTest::SetUp();
        PendaxOperations::setUserInterface(&ui);
    }
    void TearDown() override
    {
        PendaxOperations::setUserInterface(nullptr);
        PatchProjectTest::TearDown();
    }

    RecordingUserInterface ui;
};

TEST_F(PatchUsageCalculatorTest, AnElementOnTwoUniversesCountsOnceAPixtureRecordEachTime)
{
    const auto model = addPlainModel(1, 4);
    const auto fixture = addFixture(model);
    const auto container = addPixtureContainer(model, {0});
    addController(7, 0);
    addController(4, 1, [&](Controller& c) { c.setVideoPatchId(container); });
    addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 4)});
    addUniverse(0, dmx(1), {PatchRecord(fixture.elements[0], 0, 0, 4)});
    addUniverse(1, {OutputDriverType::ArtNet, 1}, {}, {ZrmPatchRecord(0, 0, 0, 4)});
    addUniverse(1, {OutputDriverType::ArtNet, 2}, {}, {ZrmPatchRecord(0, 0, 0, 4)});
    activate();
    EXPECT_EQ(PatchUsageCalculator(0).total, 4u);
    EXPECT_EQ(PatchUsageCalculator(1).total, 8u);
    EXPECT_EQ(UsageTracker::getControllerPatchUsage(0), 4);
}

TEST_F(PatchUsageCalculatorTest, DviDaliAndDovrelUniversesCountNothing)
{
    const auto model = addPlainModel(3, 5);
    const auto fixture = addFixture(model);
    addController(7, 0);
    addUniverse(0, {OutputDriverType::Dvi, 0}, {PatchRecord(fixture.elements[0], 0, 0, 5)});
    addUniverse(0, {OutputDriverType::Dali, 4}, {PatchRecord(fixture.elements[1], 0, 0, 5)});
    addUniverse(0, {OutputDriverType::OrlumeDovrel, 0},
                {PatchRecord(fixture.elements[2], 0, 0, 5)});
    activate();
    const PatchUsageCalculator calculator(0);
    EXPECT_EQ(calculator.total, 0u);
    EXPECT_TRUE(calculator.universes().empty());
}

TEST_F(PatchUsageCalculatorTest, DuplicatedChannelsCostNoCapacity)
{
    // Five channels of group 0, two of which duplicate others.
    const auto model = addPatchModel({ElementSpec{{PatchPointData(0, 5)}, {1, 4}}});
    const auto fixture = addFixture(model);
    addController(7, 0);
    addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 5)});
    activate();
    EXPECT_EQ(PatchUsageCalculator(0).total, 3u);
}

TEST_F(PatchUsageCalculatorTest, PixelMappingWithoutPatchAddsThreeChannelsPerElement)
{
    // Ten mapped elements of two channels each; four of them are patched.
    const auto model = addPlainModel(10, 2);
    const auto fixture = addFixture(model);
    std::vector<PixmatFixtureInfo> placements;
    for (int i = 0; i < 10; ++i)
        placements.emplace_back(fixture.id, fixture.elements[std::size_t(i)], QPoint(i, 0));
    const auto matrix = addPixelMatrix(QSize(10, 1), placements);
    addController(2, 0, [&](Controller& c) { c.setPixelMatrixId(matrix); });
    std::set<PatchRecord> records;
    for (int i = 0; i < 4; ++i)
        records.insert(PatchRecord(fixture.elements[std::size_t(i)], 0, std::uint16_t(2 * i), 2));
    addUniverse(0, dmx(0), records);
    activate();
    EXPECT_EQ(PatchUsageCalculator(0).total, 4u * 2 + 3u * 6);
}

TEST_F(PatchUsageCalculatorTest, PixturesWithoutPatchAddThreeChannelsPerModelElement)
{
    const auto model = addPlainModel(4, 3);
    const auto container = addPixtureContainer(model, {0, 1, 5});
    addController(5, 0, [&](Controller& c) {
        c.setVideoPatchId(container);
        c.setKind45Flag(true);
    });
    // Pixture 1 is patched (twelve channels); 0 and 5 are mapped only.
    addUniverse(0, {OutputDriverType::ArtNet, 0}, {}, {ZrmPatchRecord(1, 0, 0, 12)});
    activate();
    EXPECT_EQ(PatchUsageCalculator(0).total, 12u + 2 * 3u * 4);
}

TEST_F(PatchUsageCalculatorTest, IdsPastTheCountedSetsAreCountedWithoutWritingOutOfRange)
{
    const auto model = addPlainModel(1, 3);
    const auto fixture = addFixture(model);
    const auto container = addPixtureContainer(model, {0});
    addController(4, 0, [&](Controller& c) { c.setVideoPatchId(container); });
    // A fixture element on a video controller (whose set counts pixtures), twice; a pixture
    // index far past the container; an element id past the element array.
    addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 3), PatchRecord(2100, 0, 3, 2)},
                {ZrmPatchRecord(900000, 0, 10, 6)});
    addUniverse(0, dmx(1), {PatchRecord(fixture.elements[0], 0, 0, 3)});
    activate();
    EXPECT_EQ(PatchUsageCalculator(0).total, 3u + 0u + 6u);
}

TEST_F(PatchUsageCalculatorTest, AddedPatchCountsAgainstTheMainControllersCapacity)
{
    const auto big = addPlainModel(1, 500);
    const auto twelve = addPlainModel(1, 12);
    const auto thirteen = addPlainModel(1, 13);
    const auto fixture = addFixture(big);
    addController(7, 0, [](Controller& c) { c.setCapacity(512); });
    addUniverse(0, dmx(0), {PatchRecord(fixture.elements[0], 0, 0, 500)});
    activate();
    const PatchRecordContainer none;
    EXPECT_TRUE(
        checkPatchCapacity(none, [&](PatchUsageCalculator& c) { c.addFixtureModel(twelve, 1); }));
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FALSE(
        checkPatchCapacity(none, [&](PatchUsageCalculator& c) { c.addFixtureModel(thirteen, 1); }));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text,
              QStringLiteral("There is insufficient capacity to add this patch."));
    EXPECT_EQ(ui.messages[0].informativeText,
              QStringLiteral("Adding this patch will exceed the maximum of 512 patched channels."));
}

TEST_F(PatchUsageCalculatorTest, RepatchingWithoutGrowthPassesOnAFullController)
{
    const auto model = addPlainModel(2, 256);
    const auto fixture = addFixture(model);
    addController(7, 0, [](Controller& c) { c.setCapacity(512); });
    const auto universe = addUniverse(0, dmx(0),
                                      {PatchRecord(fixture.elements[0], 0, 0, 256),
                                       PatchRecord(fixture.elements[1], 0, 256, 256)});
    const auto other = addUniverse(0, dmx(1));
    activate();
    ASSERT_EQ(PatchUsageCalculator(0).total, 512u);
    const PatchRecordContainer existing = cache().recordsOfFixture(fixture.id);
    PatchRecordContainer moved;
    moved.addFixturePatch(fixture.id, 0, other, 0);
    EXPECT_TRUE(
        checkPatchCapacity(existing, [&](PatchUsageCalculator& c) { c.addContainer(moved); }));
    // Adding the fixture's footprint again without replacing anything does not fit.
    EXPECT_FALSE(checkPatchCapacity(PatchRecordContainer(),
                                    [&](PatchUsageCalculator& c) { c.addFixtureModel(model, 1); }));
    (void)universe;
}

TEST_F(PatchUsageCalculatorTest, CapacityZeroNeverRefuses)
{
    const auto model = addPlainModel(1, 400);
    addController(7, 0, [](Controller& c) { c.setCapacity(0); });
    activate();
    EXPECT_TRUE(checkPatchCapacity(
        PatchRecordContainer(), [&](PatchUsageCalculator& c) { c.addFixtureModel(model, 100); }));
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(PatchUsageCalculatorTest, FiltersAndTheSinkOfTheOperations)
{
    const auto model = addPlainModel(2, 3);
    const auto first = addFixture(model);
    const auto second = addFixture(model);
    addController(7, 0);
    const auto u0 = addUniverse(0, dmx(0), {PatchRecord(first.elements[0], 0, 0, 3)});
    const auto u1 = addUniverse(0, dmx(1), {PatchRecord(first.elements[1], 0, 0, 3)});
    activate();
    PatchUsageCalculator::Options options;
    options.universeFilter = [&](Archive::ObjectId id) { return id == u1; };
    EXPECT_EQ(PatchUsageCalculator(0, &options).total, 3u);
    options.universeFilter = {};
    options.entryFilter = [&](const PatchRecordContainer::Entry& e) {
        return e.elementId != first.elements[0];
    };
    PatchUsageCalculator calculator(0, &options);
    EXPECT_EQ(calculator.total, 3u);
    PatchUsageSink& sink = calculator;
    sink.addFixture(second.id, u0, 20, 0);
    EXPECT_EQ(calculator.total, 9u);
    sink.addFixture(second.id, u0, 40, 0);
    EXPECT_EQ(calculator.total, 9u) << "its elements are counted once";
    sink.addFixture(first.id, 777, 0, 0);
    EXPECT_EQ(calculator.total, 9u) << "not a universe of the controller";
}
