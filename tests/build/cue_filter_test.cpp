// The cut of a cue for one controller: what each device type receives, the look elements and
// release members of the controller's own fixture elements, and release runs re-cut around the
// kept members.
#include "build/build_task.h"
#include "build/cue_filter.h"

#include "model/programming/cue.h"
#include "model/programming/look_fragment.h"
#include "model/programming/timeline_el_type.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace cue_filter_test {

using TimelineBuilder::filterCue;

Lkel lookElement(std::uint16_t element, std::uint8_t type, std::uint8_t part = 0)
{
    Lkel lkel;
    lkel.setElementId(element);
    lkel.setType(type);
    lkel.setParamIndex(part);
    lkel.setSourceNumber(4094);
    return lkel;
}

bitvector ids(std::size_t size, std::initializer_list<std::size_t> members)
{
    bitvector bits(size);
    for (const std::size_t id : members)
        bits.set(id);
    return bits;
}

// A cue with something in every part of its look.
Cue fullCue()
{
    Cue cue(120);
    Look& look = cue.look;
    look.lkels = {lookElement(3, LKEL_LEVEL), lookElement(3, LKEL_LEVEL, 1),
                  lookElement(4, LKEL_LEVEL), lookElement(40, LKEL_PIXEL_MATRIX),
                  lookElement(0xFFFF, LKEL_REFERENCE)};
    look.fadeTime = 150;
    look.skewType = 2;
    look.skewDirection = 1;
    look.skewSteps = 3;
    look.skewGroupSize = 2;
    look.addReleaseRun(3500, 30, 0, ids(64, {3, 4}));
    LookSequence sequence;
    sequence.append(1, 77);
    look.addSequence(sequence);
    LookFragment fragment;
    fragment.first = 500;
    fragment.second = 20;
    fragment.element.setType(ColourPresetType);
    fragment.element.linkedRows.insert(FixOrGroupKey::fromValue(19));
    look.addFragment(fragment);
    DaliEl table;
    table.set(DaliEl::Level, 9);
    look.setDaliEl(3, DaliEl(table));
    return cue;
}

class CueFilterTest : public ::testing::Test
{
protected:
    void SetUp() override { outputs({3}); }
    void TearDown() override { BuildTask::setControllerElementsSource({}); }

    // Controller 7 outputs the members; every other controller nothing.
    static void outputs(std::initializer_list<std::size_t> members)
    {
        const bitvector set = ids(400, members);
        BuildTask::setControllerElementsSource(
            [set](std::uint32_t controller) { return controller == 7 ? set : bitvector(); });
    }

    static Look filtered(std::uint32_t type, const Cue& source)
    {
        Cue target(120);
        target.look.lkels = {lookElement(9, LKEL_LEVEL)};
        target.look.addReleaseRun(1, 1, 0, ids(64, {9}));
        filterCue(7, type, source, target);
        return target.look;
    }
};

TEST_F(CueFilterTest, EachDeviceTypeReceivesItsShare)
{
    const Cue source = fullCue();
    Look parameters;
    parameters.fadeTime = 150;
    parameters.fragments = source.look.fragments;
    Look own = source.look;
    own.lkels = {lookElement(3, LKEL_LEVEL), lookElement(3, LKEL_LEVEL, 1),
                 lookElement(40, LKEL_PIXEL_MATRIX), lookElement(0xFFFF, LKEL_REFERENCE)};
    own.releaseMap.clear();
    own.addReleaseRun(3500, 30, 3, ids(1, {0}));
    const Look empty;
    const struct
    {
        std::uint32_t type;
        const Look& expected;
    } cases[] = {{0, empty},          {1, own},        {2, own},    {3, own},
                 {4, parameters},     {5, parameters}, {6, empty},  {7, own},
                 {8, empty},          {9, empty},      {10, own},   {11, empty},
                 {0x104, parameters}, {0x10A, own},    {255, empty}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(filtered(c.type, source), c.expected);
    }
}

TEST_F(CueFilterTest, AControllerWithoutOutputsKeepsOnlyElementlessRecordsAndFrameReferences)
{
    BuildTask::setControllerElementsSource({});
    const Look look = filtered(1, fullCue());
    EXPECT_EQ(look.lkels, (std::vector<Lkel>{lookElement(40, LKEL_PIXEL_MATRIX),
                                             lookElement(0xFFFF, LKEL_REFERENCE)}));
    EXPECT_TRUE(look.releaseMap.empty());
    EXPECT_EQ(look.daliEls.size(), 1u);
}

TEST_F(CueFilterTest, ReleaseRunsAreCutAroundTheKeptMembers)
{
    const struct
    {
        std::initializer_list<std::size_t> outputs;
        std::vector<MaskRun> expected;
    } cases[] = {
        {{5, 300}, {{5, ids(1, {0})}, {300, ids(1, {0})}}},
        {{3, 5}, {{3, ids(3, {0, 2})}}},
        {{3, 5, 300}, {{3, ids(3, {0, 2})}, {300, ids(1, {0})}}},
        {{300}, {{300, ids(1, {0})}}},
    };
    Cue source;
    source.look.addReleaseRun(4095, 0, 0, ids(320, {3, 5, 300}));
    for (const auto& c : cases) {
        outputs(c.outputs);
        const Look look = filtered(1, source);
        ASSERT_EQ(look.releaseMap.size(), 1u);
        ASSERT_EQ(look.releaseMap.at(4095).size(), 1u);
        EXPECT_EQ(look.releaseMap.at(4095).at(0), c.expected);
    }
}

TEST_F(CueFilterTest, MembersUpTo128ApartShareARunAndRunsNeverSpanTwoSourceRuns)
{
    outputs({10, 138, 267, 300, 310});
    Cue source;
    // 10 and 138 are 128 apart, 138 and 267 129; 300 and 310 come from two runs.
    source.look.addReleaseRun(7, 12, 0, ids(320, {10, 138, 267, 300}));
    source.look.addReleaseRun(7, 12, 256, ids(64, {54}));
    // A pair without a kept member gets no entry.
    source.look.addReleaseRun(7, 13, 0, ids(64, {11}));
    source.look.addReleaseRun(8, 12, 0, ids(64, {12}));
    const Look look = filtered(1, source);
    ASSERT_EQ(look.releaseMap.size(), 1u);
    ASSERT_EQ(look.releaseMap.at(7).size(), 1u);
    const std::vector<MaskRun> expected{
        {10, ids(129, {0, 128})}, {267, ids(34, {0, 33})}, {310, ids(1, {0})}};
    EXPECT_EQ(look.releaseMap.at(7).at(12), expected);
}

TEST_F(CueFilterTest, ACueFilteredIntoItselfKeepsItsOwnShare)
{
    Cue cue = fullCue();
    filterCue(7, 4, cue, cue);
    EXPECT_TRUE(cue.look.lkels.empty());
    EXPECT_EQ(cue.look.fadeTime, 150);
    EXPECT_EQ(cue.look.fragments.size(), 1u);
    EXPECT_EQ(cue.number, 120);
}

} // namespace cue_filter_test
