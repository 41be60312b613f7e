// The builds of a timeline key: compiling the cue of a time point into the timeline's cuelist,
// distributing it into the controllers' filtered copies, and making or dropping one
// controller's copies; all against a project database.
#include "timeline_project_support.h"

#include "build/timeline_compilation.h"

#include "model/programming/timeline_el_type.h"

#include "archive/object_iterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace timeline_compilation_test {

using namespace TimelineBuilder;

constexpr Archive::ObjectId timelineId = 7;

Lkel level(std::uint16_t element, std::uint8_t part, std::uint16_t value)
{
    Lkel lkel;
    lkel.setElementId(element);
    lkel.setParamIndex(part);
    lkel.setSourceNumber(4095);
    lkel.setValue(value);
    return lkel;
}

bitvector ids(std::size_t size, std::initializer_list<std::size_t> members)
{
    bitvector bits(size);
    for (const std::size_t id : members)
        bits.set(id);
    return bits;
}

DaliEl table(std::uint8_t level, std::uint8_t fadeTimeCode = DaliEl::noFadeTime, bool extra = false)
{
    DaliEl el;
    el.set(DaliEl::Level, level);
    el.setFadeTimeCode(fadeTimeCode);
    el.setHasExtraComponents(extra);
    return el;
}

TimelineEl colourOn(const FixOrGroupKey& target)
{
    TimelineEl el;
    el.setType(ColourPresetType);
    el.linkedRows.insert(target);
    return el;
}

TimelineEl sceneOn(std::uint32_t sceneId, const FixOrGroupKey& target)
{
    TimelineEl el;
    el.setType(ScenePresetType);
    el.value.setStaticSceneId(sceneId);
    el.linkedRows.insert(target);
    return el;
}

class TimelineCompilationTest : public BuildTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        model = addModel(2);
        fixture = addFixture(model);
        // Group 0 ("All Groups") lists group 10 first: its precedence is 3499.
        addGroup(10, Group::Ordinary, 1, {FixOrGroupKey::fixture(fixture.id)});
        addGroup(0, Group::BuiltIn, 0, {FixOrGroupKey::group(10)});
    }

    // Builds the cue at t and distributes it, as the queue does.
    void buildAndDistribute(std::int32_t t)
    {
        const std::optional<BuildRequest> followUp =
            buildTimelineRequest(timelineId, {BuildRequest::Build, std::uint32_t(t), 0}, noCancel);
        ASSERT_TRUE(followUp.has_value());
        EXPECT_EQ(*followUp, (BuildRequest{BuildRequest::Distribute, std::uint32_t(t), 0}));
        EXPECT_FALSE(buildTimelineRequest(timelineId, *followUp, noCancel).has_value());
    }

    const Cue& cueAt(std::int32_t number)
    {
        const Cue* cue = cueNumbered(compiled(timelineId), number);
        EXPECT_NE(cue, nullptr) << number;
        static const Cue none;
        return cue ? *cue : none;
    }

    std::atomic<bool> noCancel{false};
    Archive::ObjectId model = Archive::INVALID_OBJECT;
    AddedFixture fixture;
};

// Also without a time point at 0: the base look alone makes the first cue. A table's value (its
// fade time code and extra-components flag) travels with it into the cue.
TEST_F(TimelineCompilationTest, TheFirstCueStartsFromTheBaseLookAndItsTables)
{
    addTimeline(timelineId, 2000, [](Timeline& timeline) {
        timeline.look().lkels = {level(3, 0, 200), level(5, 1, 9)};
        timeline.look().setDaliEl(5, table(40));
        timeline.look().setDaliEl(900, table(41, 12, true));
    });
    buildCue(timelineId, 0);
    const Cue& cue = cueAt(0);
    EXPECT_EQ(cue.look.lkels, (std::vector<Lkel>{level(3, 0, 200), level(5, 1, 9)}));
    EXPECT_EQ(cue.look.daliEls,
              (std::map<std::uint32_t, DaliEl>{{5, table(40)}, {900, table(41, 12, true)}}));
    EXPECT_EQ(cue.look.daliEls.at(900).fadeTimeCode(), 12);
    EXPECT_TRUE(cue.look.daliEls.at(900).hasExtraComponents());
    EXPECT_TRUE(cue.macros.empty());
}

TEST_F(TimelineCompilationTest, WithoutBaseLookTheFirstCueHoldsOnlyWhatStartsThere)
{
    addTimeline(timelineId, 2000, [&](Timeline& timeline) {
        addElement(timeline, colourOn(FixOrGroupKey::fixture(fixture.id)), 0, 1000);
    });
    buildCue(timelineId, 0);
    const Look& look = cueAt(0).look;
    // The intensity part alone (the model has no colour parts) for each of the two elements.
    ASSERT_EQ(look.lkels.size(), 2u);
    for (const Lkel& lkel : look.lkels) {
        EXPECT_EQ(lkel.getSourceNumber(), 4094);
        EXPECT_EQ(lkel.getParamIndex(), 0);
    }
    EXPECT_TRUE(look.releaseMap.empty());
    EXPECT_TRUE(look.daliEls.empty());
    EXPECT_TRUE(look.fragments.empty());
}

TEST_F(TimelineCompilationTest, TheEndReleasesWhatTheBaseLookAndTablesSetEvenWithNothingEnding)
{
    addTimeline(timelineId, 2000, [](Timeline& timeline) {
        timeline.look().lkels = {level(3, 0, 200), level(70, 0, 9)};
        timeline.look().setDaliEl(130, table(40));
        TimelineBuilder::Operations ops;
        timeline.addFlag(1500, Timeline::noId, ops);
    });
    ASSERT_EQ(compiled(timelineId)->cues().size(), 0u);
    buildCue(timelineId, 1500);
    const Cue& cue = cueAt(150);
    EXPECT_TRUE(cue.look.lkels.empty());
    // One chunk of whole words from word 0 through the word of 130.
    const Look::ReleaseMap expected{{4095, {{0, {MaskRun{0, ids(192, {3, 70, 130})}}}}}};
    EXPECT_EQ(cue.look.releaseMap, expected);
    EXPECT_EQ(cue.look.getFadeTime(), 0);
}

TEST_F(TimelineCompilationTest, ATimeThatIsNoTimePointAnyMoreLosesItsCueEverywhere)
{
    addController(1, 0);
    addController(4, 3);
    std::uint32_t element = 0;
    addTimeline(timelineId, 5000, [&](Timeline& timeline) {
        element = addElement(timeline, colourOn(FixOrGroupKey::fixture(fixture.id)), 1000, 3000);
    });
    buildAndDistribute(1000);
    buildAndDistribute(3000);
    EXPECT_EQ(cueNumbers(compiled(timelineId)), (std::vector<std::int32_t>{100, 300}));
    EXPECT_EQ(cueNumbers(controllerCopy(3, timelineId)), (std::vector<std::int32_t>{100, 300}));

    editTimeline(timelineId, [&](Timeline& timeline) {
        TimelineBuilder::Operations ops;
        std::int32_t start = 2000;
        ASSERT_TRUE(timeline.setElementStart(element, start, ops));
    });
    buildAndDistribute(1000);
    EXPECT_EQ(cueNumbers(compiled(timelineId)), (std::vector<std::int32_t>{300}));
    for (const std::uint32_t controller : {0u, 3u})
        EXPECT_EQ(cueNumbers(controllerCopy(controller, timelineId)),
                  (std::vector<std::int32_t>{300}));
}

TEST_F(TimelineCompilationTest, ALoopingTimelineDoesNotReleaseWhatRestartsOnTheSameTargets)
{
    const FixOrGroupKey group = FixOrGroupKey::group(10);
    const struct
    {
        std::uint32_t options;
        bool released;
    } cases[] = {{0x24, false}, {0x04, true}, {0x20, true}, {0x2C, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        addTimeline(timelineId, 1000, [&](Timeline& timeline) {
            timeline.options().flags = c.options;
            addElement(timeline, colourOn(group), 0, 500);
            addElement(timeline, colourOn(group), 500, 1000, 0, 250);
        });
        buildCue(timelineId, 1000);
        const Look::ReleaseMap& releases = cueAt(100).look.releaseMap;
        if (c.released) {
            const Look::ReleaseMap expected{
                {3499, {{25, {MaskRun{0, ids(64, {fixture.elements[0], fixture.elements[1]})}}}}}};
            EXPECT_EQ(releases, expected);
        } else {
            EXPECT_TRUE(releases.empty());
        }
        edit([&] {
            Archive::removeObject(14, Archive::findObject(14, timelineId));
            Archive::removeObject(15, Archive::findObject(15, timelineId));
        });
    }
}

TEST_F(TimelineCompilationTest, TimePointsCarryTheirFlagWaypointAndLoopBackAsMacros)
{
    std::uint32_t flag = 0;
    addTimeline(timelineId, 9000, [&](Timeline& timeline) {
        TimelineBuilder::Operations ops;
        flag = timeline.addFlag(2000, 5, ops);
        timeline.addWaypointSection(2000, 6000, Timeline::noSection, ops);
        timeline.setLoopRegion(AbLoopRegion(1000, 2000), ops);
        addElement(timeline, colourOn(FixOrGroupKey::group(10)), 3000, 4000);
    });
    const std::uint32_t waypoint =
        Archive::ConstObjectPtr<Timeline>::find(timelineId)->findSequencePoint(2000)->waypoint;
    ASSERT_NE(waypoint, SequencePoint::noMarker);
    const std::vector<CueMacro> expected{{2, flag}, {6, waypoint}, {7, 1000}};
    buildCue(timelineId, 2000);
    EXPECT_EQ(cueAt(200).macros, expected);
    // A second build replaces the macros.
    buildCue(timelineId, 2000);
    EXPECT_EQ(cueAt(200).macros, expected);
    buildCue(timelineId, 3000);
    EXPECT_TRUE(cueAt(300).macros.empty());

    // A loop back to its own time adds nothing.
    editTimeline(timelineId, [](Timeline& timeline) {
        TimelineBuilder::Operations ops;
        timeline.setLoopRegion(AbLoopRegion(4000, 4000), ops);
    });
    ASSERT_EQ(
        Archive::ConstObjectPtr<Timeline>::find(timelineId)->findSequencePoint(4000)->loopBack,
        4000);
    buildCue(timelineId, 4000);
    EXPECT_TRUE(cueAt(400).macros.empty());
}

TEST_F(TimelineCompilationTest, ATimelineWithoutCuelistOrATimelineThatIsGoneBuildsNothing)
{
    addCommitted(Archive::ObjectPtr<Timeline>::create(), timelineId);
    addController(1, 0);
    buildAndDistribute(0);
    EXPECT_FALSE(controllerCopy(0, timelineId));
    EXPECT_FALSE(buildTimelineRequest(timelineId + 1, {BuildRequest::Build, 0, 0}, noCancel));
}

TEST_F(TimelineCompilationTest, DistributionFiltersTheCueForEachControllerType)
{
    const std::vector<std::uint32_t>& elements = fixture.elements;
    addController(1, 0);
    addController(4, 2);
    addController(6, 5);
    addController(12, 6);
    controllerOutputs[0] = ids(64, {elements[1]});
    addTimeline(timelineId, 4000, [&](Timeline& timeline) {
        timeline.look().lkels = {level(std::uint16_t(elements[0]), 0, 10),
                                 level(std::uint16_t(elements[1]), 0, 11)};
        TimelineBuilder::Operations ops;
        timeline.addFlag(0, 3, ops);
    });
    buildAndDistribute(0);
    const Cue& source = cueAt(0);
    ASSERT_EQ(source.look.lkels.size(), 2u);

    const Cue* full = cueNumbered(controllerCopy(0, timelineId), 0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->look.lkels, (std::vector<Lkel>{level(std::uint16_t(elements[1]), 0, 11)}));
    EXPECT_EQ(full->macros, (std::vector<CueMacro>{{2, 3}}));
    const Cue* parameters = cueNumbered(controllerCopy(2, timelineId), 0);
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(parameters->look.lkels.empty());
    EXPECT_EQ(parameters->look.fadeTime, source.look.fadeTime);
    const Cue* none = cueNumbered(controllerCopy(5, timelineId), 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->look, Look());
    EXPECT_EQ(none->macros, (std::vector<CueMacro>{{2, 3}}));
    // A controller of an unknown type gets no copy; each controller's array is its own.
    EXPECT_FALSE(controllerCopy(6, timelineId));
    EXPECT_EQ(Archive::arrayName(105), QStringLiteral("cuelist5"));
    EXPECT_EQ(Archive::arrayIdLimit(105), Archive::arrayIdLimit(100));
}

TEST_F(TimelineCompilationTest, AFailedEditRollsTheWholeDistributionBack)
{
    addController(1, 0);
    addController(1, 1);
    addTimeline(timelineId, 4000,
                [](Timeline& timeline) { timeline.look().lkels = {level(3, 0, 10)}; });
    buildCue(timelineId, 0);
    // Controller 1's copy slot holds an object that is no cuelist: adding a copy there fails.
    edit([] {
        Archive::ObjectId id = timelineId;
        Archive::Database::get(0).defineArrayLike(101, 100, QStringLiteral("cuelist1"));
        Archive::addObject(101, id, Archive::ObjectPtr<Timeline>::create());
    });
    EXPECT_NO_THROW(buildTimelineRequest(timelineId, {BuildRequest::Distribute, 0, 0}, noCancel));
    EXPECT_FALSE(controllerCopy(0, timelineId));
    EXPECT_EQ(Archive::objectCount(101), 1u);
}

TEST_F(TimelineCompilationTest, AnAddedControllerGetsEveryCueAndARemovedOneLosesItsCopy)
{
    addController(1, 4);
    controllerOutputs[4] = ids(64, {3});
    addTimeline(timelineId, 4000, [&](Timeline& timeline) {
        timeline.look().lkels = {level(3, 0, 10), level(4, 0, 12)};
        TimelineBuilder::Operations ops;
        timeline.addFlag(2000, 8, ops);
        addElement(timeline, colourOn(FixOrGroupKey::fixture(fixture.id)), 2000, 3000);
    });
    for (const std::int32_t t : {0, 2000, 3000})
        buildCue(timelineId, t);
    // A stale copy from before is made again whole.
    edit([] {
        Archive::ObjectId id = timelineId;
        auto stale = Archive::ObjectPtr<Cuelist>::create();
        stale->cues().emplace_back(50);
        Archive::Database::get(0).defineArrayLike(104, 100, QStringLiteral("cuelist4"));
        Archive::addObject(104, id, stale);
    });
    buildTimelineRequest(timelineId, {BuildRequest::AddController, 4, 0x101}, noCancel);
    const auto copy = controllerCopy(4, timelineId);
    EXPECT_EQ(cueNumbers(copy), (std::vector<std::int32_t>{0, 200, 300}));
    EXPECT_EQ(cueNumbered(copy, 0)->look.lkels, (std::vector<Lkel>{level(3, 0, 10)}));
    EXPECT_EQ(cueNumbered(copy, 200)->macros, (std::vector<CueMacro>{{2, 8}}));

    buildTimelineRequest(timelineId, {BuildRequest::RemoveController, 4, 0}, noCancel);
    EXPECT_FALSE(controllerCopy(4, timelineId));
    // Removing again, or for a controller that never had copies, changes nothing.
    buildTimelineRequest(timelineId, {BuildRequest::RemoveController, 4, 0}, noCancel);
    buildTimelineRequest(timelineId, {BuildRequest::RemoveController, 9, 0}, noCancel);
    EXPECT_FALSE(Archive::getArray(109));
}

TEST_F(TimelineCompilationTest, AnUnknownControllerTypeOrIdGetsNoCopies)
{
    addTimeline(timelineId, 4000);
    buildCue(timelineId, 0);
    buildTimelineRequest(timelineId, {BuildRequest::AddController, 2, 11}, noCancel);
    buildTimelineRequest(timelineId, {BuildRequest::AddController, 40, 1}, noCancel);
    EXPECT_FALSE(Archive::getArray(102));
    EXPECT_FALSE(Archive::getArray(140));
}

} // namespace timeline_compilation_test
