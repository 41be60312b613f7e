// The emission loops with a module that records its calls: groups, phases, skewed fades and
// delays per position, ordinals before elements, matrix cells in order, and elements whose
// model is missing passed over.
#include "build_test_project.h"

#include "build/emission_loops.h"

#include "model/programming/skew_timing.h"
#include "model/programming/timeline_el_type.h"
#include "model/programming/timeline_fragment.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace emission_loops_test {

using namespace TimelineBuilder;

// {where (phase, or x), count (phase count, or y), element, precedence, length, fade, delay}.
using Call = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::int32_t,
                        std::int32_t, std::int32_t>;

std::vector<Call>* recordedCalls = nullptr;

struct RecordingModule
{
    struct State
    {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    static void emitTarget(const State&, std::uint32_t where, std::uint32_t count,
                           std::uint32_t elementId, const FixtureModelElement&,
                           std::uint32_t precedence, std::int32_t length, std::int32_t fade,
                           std::int32_t delay, AbstractLookBuilder&)
    {
        recordedCalls->emplace_back(where, count, elementId, precedence, length, fade, delay);
    }
};

const auto accept = [](RecordingModule::State&) { return true; };

class EmissionLoopsTest : public BuildTest::BuildProjectTest
{
protected:
    void SetUp() override
    {
        BuildProjectTest::SetUp();
        recordedCalls = &calls;
        first = addFixture(addModel(5));
        second = addFixture(addModel(5));
    }
    void TearDown() override
    {
        recordedCalls = nullptr;
        BuildProjectTest::TearDown();
    }

    // An element of the type from 1000 to 4000 ms with a fade of 1 s spread by `skewType`.
    static TimelineFragment element(std::int32_t type, std::int32_t skewType,
                                    std::int32_t skewDirection = 0)
    {
        TimelineEl el;
        el.setType(type);
        el.skewType = skewType;
        el.skewDirection = skewDirection;
        return TimelineFragment(el, 0xFFFFFFFFu, 1000, 4000, 1000, 0);
    }
    static ResolvedTargets targetsOf(const std::vector<std::uint32_t>& elements,
                                     std::int32_t precedence = 3499)
    {
        ResolvedTargets targets{TimelineEl()};
        targets.elements = elements;
        targets.precedence = precedence;
        return targets;
    }

    std::vector<Call> calls;
    LookBuilder builder;
    AddedFixture first;
    AddedFixture second;
};

TEST_F(EmissionLoopsTest, GroupsOfNeighboursShareTheirFirstPositionsTimingAndCycleThePhases)
{
    const std::vector<std::uint32_t>& e = first.elements;
    // "Individually" over 5 positions: fade 100 / 5 = 20, delay 20 per position.
    const struct
    {
        std::uint32_t phaseCount;
        std::vector<Call> expected;
    } cases[] = {
        {0,
         {{0, 3, e[0], 3499, 3000, 20, 0},
          {0, 3, e[1], 3499, 3000, 20, 0},
          {1, 3, e[2], 3499, 3000, 20, 40},
          {1, 3, e[3], 3499, 3000, 20, 40},
          {2, 3, e[4], 3499, 3000, 20, 80}}},
        {2,
         {{0, 2, e[0], 3499, 3000, 20, 0},
          {0, 2, e[1], 3499, 3000, 20, 0},
          {1, 2, e[2], 3499, 3000, 20, 40},
          {1, 2, e[3], 3499, 3000, 20, 40},
          {0, 2, e[4], 3499, 3000, 20, 80}}},
    };
    for (const auto& c : cases) {
        calls.clear();
        emitElementList<RecordingModule>(element(BurstPresetType, SkewIndividually), targetsOf(e),
                                         2, c.phaseCount, accept, builder);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(EmissionLoopsTest, OrdinalsAreGroupedByPositionAndPlayedAlone)
{
    const std::vector<std::uint32_t>& a = first.elements;
    const std::vector<std::uint32_t>& b = second.elements;
    // Two elements at each of positions 0 to 4, and elements that the ordinals leave out.
    ResolvedTargets targets = targetsOf({b[4], b[3]}, -1);
    for (std::uint32_t position = 0; position < 4; ++position)
        targets.ordinals[position] = {a[position], b[position]};
    targets.ordinals[4] = {a[4]};
    emitElementList<RecordingModule>(element(BurstPresetType, SkewIndividually), targets, 2, 0,
                                     accept, builder);
    const std::vector<Call> expected{
        {0, 3, a[0], 4095, 3000, 20, 0},  {0, 3, b[0], 4095, 3000, 20, 0},
        {0, 3, a[1], 4095, 3000, 20, 0},  {0, 3, b[1], 4095, 3000, 20, 0},
        {1, 3, a[2], 4095, 3000, 20, 40}, {1, 3, b[2], 4095, 3000, 20, 40},
        {1, 3, a[3], 4095, 3000, 20, 40}, {1, 3, b[3], 4095, 3000, 20, 40},
        {2, 3, a[4], 4095, 3000, 20, 80},
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(EmissionLoopsTest, TheUngroupedLoopGivesEachPositionItsOwnPhase)
{
    const std::vector<std::uint32_t>& e = first.elements;
    // "Snaps" over 3 positions: no fade, delays 0, 50 and 100.
    emitElementListUngrouped<RecordingModule>(element(WavePresetType, SkewSnaps),
                                              targetsOf({e[2], e[0], e[4]}), accept, builder);
    const std::vector<Call> expected{{0, 3, e[2], 3499, 3000, 0, 0},
                                     {1, 3, e[0], 3499, 3000, 0, 50},
                                     {2, 3, e[4], 3499, 3000, 0, 100}};
    EXPECT_EQ(calls, expected);

    calls.clear();
    ResolvedTargets targets = targetsOf({e[4]});
    targets.ordinals[1] = {e[0], e[1]};
    targets.ordinals[3] = {e[2]};
    emitElementListUngrouped<RecordingModule>(element(WavePresetType, SkewNone), targets, accept,
                                              builder);
    const std::vector<Call> ordinals{{1, 4, e[0], 3499, 3000, 100, 0},
                                     {1, 4, e[1], 3499, 3000, 100, 0},
                                     {3, 4, e[2], 3499, 3000, 100, 0}};
    EXPECT_EQ(calls, ordinals);
}

TEST_F(EmissionLoopsTest, ANegativeFadeTimeIsNoFadeAndNoDelay)
{
    const std::vector<std::uint32_t>& e = first.elements;
    TimelineEl el;
    el.setType(BurstPresetType);
    el.skewType = SkewIndividually;
    const TimelineFragment fragment(el, 0xFFFFFFFFu, 1000, 4000, -1000, 0);
    const std::vector<Call> expected{{0, 2, e[0], 3499, 3000, 0, 0},
                                     {1, 2, e[1], 3499, 3000, 0, 0}};
    emitElementList<RecordingModule>(fragment, targetsOf({e[0], e[1]}), 1, 0, accept, builder);
    EXPECT_EQ(calls, expected);
    calls.clear();
    emitElementListUngrouped<RecordingModule>(fragment, targetsOf({e[0], e[1]}), accept, builder);
    EXPECT_EQ(calls, expected);
}

TEST_F(EmissionLoopsTest, ElementsWithoutAModelAreLeftOutAndTheRestPlays)
{
    const std::vector<std::uint32_t>& a = first.elements;
    edit([&] {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(second.id);
        Archive::removeObject(34, Archive::findObject(34, fixture->fixtureModelId()));
    });
    emitElementList<RecordingModule>(element(ColourPresetType, SkewNone),
                                     targetsOf({a[0], second.elements[0], 2000, 0xFFFFu, a[1]}), 1,
                                     0, accept, builder);
    // Five positions in five phases; three of them have a model.
    const std::vector<Call> expected{{0, 5, a[0], 3499, 3000, 100, 0},
                                     {4, 5, a[1], 3499, 3000, 100, 0}};
    EXPECT_EQ(calls, expected);
}

TEST_F(EmissionLoopsTest, AModuleThatDeclinesPlaysNothing)
{
    const auto decline = [](RecordingModule::State&) { return false; };
    emitElementList<RecordingModule>(element(ColourPresetType, SkewNone), targetsOf(first.elements),
                                     1, 0, decline, builder);
    emitElementListUngrouped<RecordingModule>(element(ColourPresetType, SkewNone),
                                              targetsOf(first.elements), decline, builder);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EmissionLoopsTest, TheMatrixLoopWalksTheOccupiedCellsInOrder)
{
    const std::vector<std::uint32_t>& a = first.elements;
    const Archive::ObjectId matrix =
        addPixelMatrix(QSize(3, 1), {PixmatFixtureInfo(first.id, a[3], QPoint(2, 0)),
                                     PixmatFixtureInfo(first.id, a[1], QPoint(0, 0)),
                                     PixmatFixtureInfo(first.id, a[0], QPoint(0, 0))});
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Iris open with a 50 % fade over a 3 x 1 grid: cells 0 and 2 lie on the rim (position 1),
    // so each fades 50 after a delay of (100 - 50) x 1.
    emitMatrix<RecordingModule>(element(Wave2DPresetType, 2, 50 << 16), builder, 1634, matrix,
                                [&](RecordingModule::State&, std::uint32_t w, std::uint32_t h) {
                                    width = w;
                                    height = h;
                                    return true;
                                });
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 1u);
    const std::vector<Call> expected{{0, 0, a[1], 1634, 3000, 50, 50},
                                     {0, 0, a[0], 1634, 3000, 50, 50},
                                     {2, 0, a[3], 1634, 3000, 50, 50}};
    EXPECT_EQ(calls, expected);

    calls.clear();
    emitMatrix<RecordingModule>(
        element(Wave2DPresetType, 0), builder, 1634, matrix + 1,
        [](RecordingModule::State&, std::uint32_t, std::uint32_t) { return true; });
    EXPECT_TRUE(calls.empty());
}

} // namespace emission_loops_test
