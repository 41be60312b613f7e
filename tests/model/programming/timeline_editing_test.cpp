// Element editing: the clamping rules, length extension (only as far as the end goes),
// step-time fitting, text slots, option bit 5 and the moves of several elements.
#include "timeline_test_support.h"

#include "model/model_stream_support.h"

#include "model/programming/random_params.h"
#include "model/programming/text_params.h"

using namespace TimelineTest;

namespace {

class TimelineEditing : public ::testing::Test
{
protected:
    // A [0, 400] and B [600, 1000] on group 1, length 1000.
    void SetUp() override
    {
        timeline.setLength(1000);
        a = add(timeline, presetOn(ColourPresetType, {1}), 0, 400);
        b = add(timeline, presetOn(ColourPresetType, {1}), 600, 1000);
    }

    Timeline timeline;
    TimelineBuilder::Operations ops;
    std::uint32_t a = 0;
    std::uint32_t b = 0;
};

} // namespace

TEST_F(TimelineEditing, NeighboursOnASharedTargetBlock)
{
    std::int32_t end = 800;
    EXPECT_EQ(timeline.setElementEnd(a, end, ops), 1);
    EXPECT_EQ(end, 400) << "the old end is handed back";
    EXPECT_EQ(timeline.getElementSpan(a), Timeline::Span(0, 600));

    std::int32_t start = 200;
    EXPECT_TRUE(timeline.setElementStart(b, start, ops));
    EXPECT_EQ(timeline.getElementSpan(b), Timeline::Span(600, 1000)) << "A now ends at 600";
}

TEST_F(TimelineEditing, StartStopsAtThePreviousEnd)
{
    std::int32_t start = 200;
    EXPECT_TRUE(timeline.setElementStart(b, start, ops));
    EXPECT_EQ(start, 600);
    EXPECT_EQ(timeline.getElementSpan(b), Timeline::Span(400, 1000));
    EXPECT_EQ(timeline.findSequencePoint(600), nullptr) << "the emptied point is erased";
    EXPECT_TRUE(ops.contains(timeCode(600)));
    EXPECT_TRUE(ops.contains(timeCode(400)));
}

TEST_F(TimelineEditing, MoveKeepsTheDurationAndStopsAtTheBlocker)
{
    std::int32_t start = 300;
    EXPECT_EQ(timeline.findBlockingElement(b, 300), a);
    EXPECT_TRUE(timeline.moveElement(b, start, ops));
    EXPECT_EQ(start, 600);
    EXPECT_EQ(timeline.getElementSpan(b), Timeline::Span(400, 800));
    std::int32_t back = 0;
    timeline.moveElement(b, back, ops);
    EXPECT_EQ(timeline.getElementSpan(b), Timeline::Span(400, 800)) << "A blocks at 400 already";
}

TEST_F(TimelineEditing, EndBeyondTheLengthExtendsIt)
{
    std::int32_t end = 5000;
    EXPECT_EQ(timeline.setElementEnd(b, end, ops), 1);
    EXPECT_EQ(timeline.getLength(), 5000);
    EXPECT_EQ(timeline.getElementSpan(b), Timeline::Span(600, 5000));
    std::int32_t far = 90000000;
    timeline.setElementEnd(b, far, ops);
    EXPECT_EQ(timeline.getLength(), 86400000);
}

TEST_F(TimelineEditing, AnEndStoppedByALaterElementLeavesTheLength)
{
    // A asked to end, or to move, far past the length stops at B's start (600).
    std::int32_t end = 5000;
    EXPECT_EQ(timeline.setElementEnd(a, end, ops), 1);
    EXPECT_EQ(timeline.getElementSpan(a), Timeline::Span(0, 600));
    EXPECT_EQ(timeline.getLength(), 1000);
    std::int32_t start = 3000;
    EXPECT_EQ(timeline.findBlockingElement(a, start), b);
    EXPECT_EQ(timeline.getLength(), 1000);
    start = 200;
    timeline.setElementEnd(a, start, ops);
    start = 3000;
    EXPECT_TRUE(timeline.moveElement(a, start, ops));
    EXPECT_EQ(timeline.getElementSpan(a), Timeline::Span(400, 600));
    EXPECT_EQ(timeline.getLength(), 1000);
}

TEST_F(TimelineEditing, ShortestElementCannotShrink)
{
    const std::uint32_t c = add(timeline, presetOn(ColourPresetType, {2}), 500, 600);
    std::int32_t end = 500;
    EXPECT_EQ(timeline.setElementEnd(c, end, ops), 0);
    EXPECT_EQ(timeline.getElementSpan(c), Timeline::Span(500, 600));
    std::int32_t start = 700;
    EXPECT_FALSE(timeline.setElementStart(c, start, ops));
}

TEST_F(TimelineEditing, StartsNeverGoBelowZero)
{
    std::int32_t start = 400;
    timeline.moveElement(b, start, ops);
    const std::uint32_t c = add(timeline, presetOn(ColourPresetType, {2}), 200, 400);
    std::int32_t early = -500;
    EXPECT_TRUE(timeline.setElementStart(c, early, ops));
    EXPECT_EQ(timeline.getElementSpan(c), Timeline::Span(0, 400));
}

namespace {

// A chase of three colours in direction mode 2 (four steps) with a period of 800 ms, on row 1.
TimelineEl bouncingThreeColourChase()
{
    TimelineEl chase = presetOn(ChasePresetType, {1});
    auto* params = chase.value.recordAs<ChaseParams>();
    params->colours.resize(3);
    params->mode = 2;
    params->period.periodMode = true;
    params->period.periodOrCount = 800;
    return chase;
}

} // namespace

// A chase's period is the time of all its steps: three colours in direction mode 2 take four
// steps, so a step time of 200 ms is a period of 800 ms.
TEST(TimelineStepTime, ChaseStepTimeIsFittedToTheNewDuration)
{
    Timeline timeline = timelineOfLength(2000);
    const std::uint32_t id = add(timeline, bouncingThreeColourChase(), 0, 400);
    TimelineBuilder::Operations ops;
    std::int32_t end = 300;
    EXPECT_EQ(timeline.setElementEnd(id, end, ops), 9);
    EXPECT_EQ(timeline.getElement(id).value.recordAs<ChaseParams>()->period.periodOrCount, 300u)
        << "four steps of 75 ms";
}

// The fitted period is a whole number of the element's steps: three colours in direction mode 2
// take four steps, so a 310 ms element gets four steps of 77 ms (three would make 309 ms).
TEST(TimelineStepTime, AFittedPeriodIsAWholeNumberOfItsSteps)
{
    Timeline timeline = timelineOfLength(2000);
    TimelineEl chase = bouncingThreeColourChase();
    const std::uint32_t bounce = add(timeline, chase, 0, 400);
    chase.value.recordAs<ChaseParams>()->mode = 0;
    chase.linkedRows = {FixOrGroupKey::group(2)};
    const std::uint32_t forwards = add(timeline, chase, 0, 400);
    TimelineBuilder::Operations ops;
    std::int32_t end = 310;
    EXPECT_EQ(timeline.setElementEnd(bounce, end, ops), 9);
    EXPECT_EQ(timeline.getElement(bounce).value.recordAs<ChaseParams>()->period.periodOrCount,
              308u);
    end = 310;
    EXPECT_EQ(timeline.setElementEnd(forwards, end, ops), 9);
    EXPECT_EQ(timeline.getElement(forwards).value.recordAs<ChaseParams>()->period.periodOrCount,
              309u)
        << "three steps of 103 ms";
}

namespace {

// The "Colour Sequence" defaults: four colours, a step time of 2 s, so a period of 8 s.
TimelineEl colourSequence()
{
    TimelineEl chase = presetOn(ChasePresetType, {1});
    auto* params = chase.value.recordAs<ChaseParams>();
    params->colours.resize(4);
    params->period.periodMode = true;
    params->period.periodOrCount = 8000;
    return chase;
}

std::uint32_t chasePeriod(const Timeline& timeline, std::uint32_t id)
{
    return timeline.getElement(id).value.recordAs<ChaseParams>()->period.periodOrCount;
}

} // namespace

// A period that fits the element is left alone when its end moves: lengthening a 12 s colour
// sequence to 20 s and back keeps its 2 s steps.
TEST(TimelineStepTime, APeriodThatFitsTheElementIsKept)
{
    Timeline timeline = timelineOfLength(60000);
    const std::uint32_t id = add(timeline, colourSequence(), 5000, 17000);
    TimelineBuilder::Operations ops;
    std::int32_t end = 25000;
    timeline.setElementEnd(id, end, ops);
    EXPECT_EQ(chasePeriod(timeline, id), 8000u);
    end = 17000;
    timeline.setElementEnd(id, end, ops);
    EXPECT_EQ(chasePeriod(timeline, id), 8000u);
    // Cut to 6 s, the four steps become 1.5 s each.
    end = 11000;
    timeline.setElementEnd(id, end, ops);
    EXPECT_EQ(chasePeriod(timeline, id), 6000u);
}

// A random colour effect steps through its colour count in its period; a count of repeats over
// the element needs no fitting.
TEST(TimelineStepTime, RandomPeriodsAndRepeatCounts)
{
    Timeline timeline = timelineOfLength(120000);
    TimelineEl sample = presetOn(RandomPresetType, {1});
    auto* random = sample.value.recordAs<RandomParams>();
    random->colourCount = 20;
    random->period.periodMode = true;
    random->period.periodOrCount = 40000;
    const std::uint32_t id = add(timeline, sample, 0, 60000);
    TimelineBuilder::Operations ops;
    std::int32_t end = 50000;
    EXPECT_EQ(timeline.setElementEnd(id, end, ops), 9);
    EXPECT_EQ(timeline.getElement(id).value.recordAs<RandomParams>()->period.periodOrCount, 40000u);
    end = 30000;
    timeline.setElementEnd(id, end, ops);
    EXPECT_EQ(timeline.getElement(id).value.recordAs<RandomParams>()->period.periodOrCount, 30000u)
        << "twenty steps of 1.5 s";

    TimelineEl repeats = colourSequence();
    repeats.linkedRows = {FixOrGroupKey::group(2)};
    repeats.value.recordAs<ChaseParams>()->period = {false, 300};
    const std::uint32_t counted = add(timeline, repeats, 0, 9000);
    end = 1000;
    timeline.setElementEnd(counted, end, ops);
    EXPECT_EQ(chasePeriod(timeline, counted), 300u) << "300 repeats whatever the length";
}

TEST(TimelineCapacity, ElementAndTextSlotLimits)
{
    Timeline timeline = timelineOfLength(1000);
    TimelineBuilder::Operations ops;
    TimelineEl text = presetOn(TextPresetType, {1});
    std::vector<std::uint32_t> texts;
    for (int i = 0; i < 100; ++i) {
        TimelineEl el = text;
        el.linkedRows = {FixOrGroupKey::group(std::uint32_t(i + 1))};
        texts.push_back(
            timeline.addElement(el, 0, 100, 0, 0, Timeline::noElement, 0xFFFFFFFF, ops));
    }
    EXPECT_EQ(timeline.getTextSlotElement(99), texts[99]);
    EXPECT_TRUE(ops.contains(0x40000000u + 99));
    EXPECT_EQ(ModelTest::errorOf([&] { add(timeline, text, 200, 300); }),
              "Unable to create any more dynamic text elements on timeline");
    timeline.removeElement(texts[7], ops);
    timeline.removeElement(texts[3], ops);
    const std::uint32_t again = add(timeline, text, 200, 300);
    EXPECT_EQ(timeline.getElement(again).value.recordAs<TextParams>()->textSlot, 3);
    EXPECT_EQ(timeline.getTextSlotElement(3), again);

    Timeline full = timelineOfLength(1000);
    const TimelineEl colour = presetOn(ColourPresetType, {});
    for (std::uint32_t i = 0; i < Timeline::elementCapacity; ++i)
        ASSERT_EQ(add(full, colour, 0, 100), i);
    EXPECT_EQ(ModelTest::errorOf([&] { add(full, colour, 0, 100); }),
              "Unable to create any more elements on timeline");
}

TEST(TimelineFades, LongFadesBecomeZeroAndReleasesStopAtTheNextElement)
{
    Timeline timeline = timelineOfLength(1000);
    TimelineBuilder::Operations ops;
    const std::uint32_t a = add(timeline, presetOn(ColourPresetType, {1}), 0, 400);
    add(timeline, presetOn(ColourPresetType, {1}), 600, 1000);
    std::int32_t fade = 90000000;
    EXPECT_TRUE(timeline.setElementFadeIn(a, fade, ops) || fade == 0);
    EXPECT_EQ(timeline.getElementFadeIn(a), 0);
    std::int32_t release = 500;
    EXPECT_TRUE(timeline.setElementRelease(a, release, ops));
    EXPECT_EQ(timeline.getElementRelease(a), 200);
}

TEST(TimelineEndMarks, OptionBit5MarksTheOldAndNewEnd)
{
    Timeline timeline = timelineOfLength(2000);
    timeline.options().flags = TimelineOptions::endTimeMarksBit;
    TimelineBuilder::Operations ops;
    add(timeline, presetOn(ColourPresetType, {1}), 100, 500, &ops);
    EXPECT_TRUE(ops.contains(timeCode(0))) << "min of old end 0 and new end 500";
    TimelineBuilder::Operations second;
    const std::uint32_t b = add(timeline, presetOn(ColourPresetType, {2}), 0, 800, &second);
    EXPECT_TRUE(second.contains(timeCode(500)));
    EXPECT_TRUE(second.contains(timeCode(800)));
    TimelineBuilder::Operations removal;
    timeline.removeElement(b, removal);
    EXPECT_TRUE(removal.contains(timeCode(500)));

    Timeline plain = timelineOfLength(2000);
    TimelineBuilder::Operations none;
    add(plain, presetOn(ColourPresetType, {1}), 100, 500, &none);
    EXPECT_EQ(none.size(), 2u);
}

TEST(TimelineMoves, SelectionMovesFromItsFrontAndMutualBlockersEnd)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineBuilder::Operations ops;
    const std::uint32_t a = add(timeline, presetOn(ColourPresetType, {1}), 0, 400);
    const std::uint32_t b = add(timeline, presetOn(ColourPresetType, {1}), 400, 800);
    std::map<std::uint32_t, std::int32_t> moves{{a, 1000}, {b, 1400}};
    std::map<std::uint32_t, std::int32_t> moved;
    std::int32_t minStart = 0;
    std::int32_t maxEnd = 0;
    timeline.moveElements(moves, moved, minStart, maxEnd, ops);
    EXPECT_EQ(timeline.getElementSpan(a), Timeline::Span(1000, 1400));
    EXPECT_EQ(timeline.getElementSpan(b), Timeline::Span(1400, 1800));
    EXPECT_EQ(moves, (std::map<std::uint32_t, std::int32_t>{{a, 0}, {b, 400}}));
    EXPECT_EQ(moved.size(), 2u);
    EXPECT_EQ(minStart, 1000);
    EXPECT_EQ(maxEnd, 1800);

    // Moving in opposite directions, each blocks the other: the walk still ends.
    std::map<std::uint32_t, std::int32_t> crossing{{a, 1500}, {b, 900}};
    moved.clear();
    timeline.moveElements(crossing, moved, minStart, maxEnd, ops);
    EXPECT_TRUE(crossing.size() <= 2u);
}

TEST(TimelineTargets, TargetsAndSixthField)
{
    Timeline timeline = timelineOfLength(2000);
    TimelineBuilder::Operations ops;
    TimelineEl el = presetOn(ColourPresetType, {});
    el.linkedRows.insert(keyOfKind(10, 0x0102));
    const std::uint32_t id = add(timeline, el, 100, 300);
    timeline.remapElementField6({{0x0102, 77}});
    EXPECT_EQ(timeline.getElement(id).sixthValue, 77);
    EXPECT_EQ(timeline.setElementField6(id, 5).element.sixthValue, 5);
    timeline.addElementTarget(id, groupTarget(4), ops);
    EXPECT_TRUE(timeline.isTargetUsed(groupTarget(4)));
    timeline.removeElementTarget(id, keyOfKind(10, 0x0102).value(), ops);
    TimelineBuilder::Operations starts;
    timeline.recordSoleTargetStarts(groupTarget(4), starts);
    EXPECT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts.contains(timeCode(100)));
}

TEST(TimelineEditingDeathTest, DaliInterfaceStartsAreTraps)
{
    Timeline timeline = timelineOfLength(2000);
    TimelineBuilder::Operations ops;
    TimelineEl el = presetOn(DaliSetLevelPresetType, {});
    el.linkedRows.insert(keyOfKind(6, 1));
    const std::uint32_t id = add(timeline, el, 100, 300);
    std::int32_t start = 0;
    EXPECT_DEATH(timeline.setElementStart(id, start, ops),
                 "Trap: '\\(\\*fragment.getTimelineEl\\(\\).linkedRows.begin\\(\\)\\)."
                 "isDaliInterface\\(\\)' is TRUE");
    const std::uint32_t bare = add(timeline, presetOn(ColourPresetType, {}), 400, 600);
    start = 300;
    EXPECT_TRUE(timeline.setElementStart(bare, start, ops)) << "no targets, no dereference";
}
