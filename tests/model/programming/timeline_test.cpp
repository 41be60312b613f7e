// Timelines: defaults, length and timecode accessors, rows, the stream form with its version
// gates, the element accessors and the time index.
#include "timeline_test_support.h"

#include "model/model_stream_support.h"

#include "model/programming/dali_set_rgb_colour_params.h"
#include "model/programming/text_params.h"

#include "archive/stream_containers.h"

using namespace TimelineTest;
using ModelTest::Bytes;

namespace {

std::unique_ptr<Timeline> readTimeline(const QByteArray& bytes, quint16 version)
{
    auto timeline = std::make_unique<Timeline>();
    EXPECT_TRUE(
        ModelTest::readBytes(bytes, version, [&](InStream& in) { timeline->streamIn(in); }));
    return timeline;
}

// The fields before the elements: name and number (or block 441), scope word, properties,
// options and flag, in the layout of the version.
Bytes& timelineHead(Bytes& b, quint16 v)
{
    if (v < 300)
        b.text(QStringLiteral("Old")).u16(3);
    else
        b.tag(441).u32(3).text(QStringLiteral("Old"));
    if (v >= 11)
        b.u32(9);
    b.tag(102).u32(0xFFFFFFFF).i32(5000).u16(7);
    if (v >= 586)
        b.boolean(true);
    b.tag(175).u32(0x20).i16(0).i32(200).u16(0).u16(2).boolean(false);
    if (v >= 529) {
        b.u16(120).u8(4).u8(4);
        if (v <= 535)
            b.boolean(true);
    }
    b.u32(0x1FF05).i32(0);
    b.boolean(false);
    return b;
}

// One element block of a group target: start, end, fade-in, release, a colour preset.
Bytes& elementBlock(Bytes& b, std::int32_t start, std::int32_t end, std::int32_t fadeIn,
                    const TimelineEl& el)
{
    b.tag(196).i32(start).i32(end).i32(fadeIn).i32(0);
    b.raw(ModelTest::writeBytes([&](OutStream& out) { Archive::writeValue(out, el); }));
    return b.u32(0xFFFFFFFF).u32(30);
}

} // namespace

TEST(Timeline, Defaults)
{
    const Timeline timeline;
    EXPECT_EQ(timeline.scopeWord(), 0xFFFFFFFFu);
    EXPECT_EQ(timeline.properties().timecodeFormat, 4);
    EXPECT_EQ(timeline.options().value2, 200);
    EXPECT_EQ(timeline.getFadeTime(), 0);
    EXPECT_EQ(timeline.loopRegion(), AbLoopRegion());
    EXPECT_TRUE(timeline.rows().empty());
    EXPECT_EQ(timeline.getLastRow(), 0xFFFFFFFFu);
    EXPECT_EQ(timeline.getEndTime(), 0);
    EXPECT_EQ(timeline.getEndTime(1000), 1000);
}

TEST(Timeline, LengthIsRoundedAndBounded)
{
    const struct
    {
        std::int32_t in;
        std::int32_t out;
    } cases[] = {{0, 100}, {109, 100}, {110, 110}, {1234, 1230}, {90000000, 86400000}, {-50, 100}};
    for (const auto& c : cases) {
        Timeline timeline;
        timeline.setLength(c.in);
        EXPECT_EQ(timeline.getLength(), c.out) << c.in;
    }
}

TEST(Timeline, TimecodeFrameRateOnlyForTimecodeSources)
{
    Timeline timeline;
    for (int source : {0, 99, 112, 255}) {
        timeline.options().timecodeSource = std::uint8_t(source);
        EXPECT_EQ(timeline.getTimecodeFrameRate(), 0) << source;
    }
    timeline.options().timecodeSource = 100;
    const int rates[] = {24, 25, 30, 30, 30};
    for (int format = 0; format < 5; ++format) {
        timeline.properties().timecodeFormat = std::uint16_t(format);
        EXPECT_EQ(timeline.getTimecodeFrameRate(), rates[format]);
    }
    timeline.options().timecodeSource = 111;
    EXPECT_EQ(timeline.getTimecodeFrameRate(), 30);
}

TEST(Timeline, RowsStayBelow1024AndTheLastStaysLast)
{
    Timeline timeline;
    EXPECT_EQ(timeline.addRow(), 0u);
    EXPECT_EQ(timeline.addRow(), 1u);
    timeline.insertRowBeforeLast(7);
    EXPECT_EQ(timeline.rows(), (std::vector<std::uint32_t>{0, 7, 1}));
    EXPECT_TRUE(timeline.isLastRow(1));
    timeline.removeRow(7);
    timeline.removeRow(99);
    EXPECT_EQ(timeline.rows(), (std::vector<std::uint32_t>{0, 1}));
    while (timeline.getLastRow() < 1023)
        ASSERT_NE(timeline.addRow(), 0xFFFFFFFFu);
    EXPECT_EQ(timeline.addRow(), 0xFFFFFFFFu);
    EXPECT_EQ(timeline.getLastRow(), 1023u);
}

TEST(Timeline, FadeTimeSetsTheLookAndMarksTimeZero)
{
    Timeline timeline;
    TimelineBuilder::Operations ops;
    std::int32_t ms = 90000000;
    timeline.setFadeTime(ms, ops);
    EXPECT_EQ(ms, 0);
    EXPECT_TRUE(ops.empty());
    DaliEl dali;
    timeline.look().setDaliEl(1, std::move(dali));
    ms = 2000;
    timeline.setFadeTime(ms, ops);
    EXPECT_EQ(timeline.getFadeTime(), 2000);
    EXPECT_EQ(timeline.look().daliEls.at(1).fadeTimeCode(), 4);
    EXPECT_TRUE(ops.contains(timeCode(0)));
}

TEST(Timeline, RoundTripRenumbersElementsAndKeepsNames)
{
    Timeline timeline = timelineOfLength(10000);
    timeline.setUserObjectId(UserObjectId(4, QStringLiteral("Show")));
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    add(timeline, colour, 0, 100);
    const std::uint32_t second = add(timeline, colour, 200, 300);
    const std::uint32_t third = add(timeline, colour, 400, 500);
    TimelineBuilder::Operations ops;
    timeline.removeElement(second, ops);
    timeline.setElementName(third, QStringLiteral("Third"));
    timeline.setElementName(second, QStringLiteral("Gone"));
    timeline.addFlag(1230, 0xFFFFFFFF, ops);
    timeline.setFlagName(0, QStringLiteral("Go"));
    timeline.addWaypointSection(600, 900, 0xFFFF, ops);
    timeline.addWaypoint(3, -4, 700, 0, 0xFFFF, ops);
    timeline.setLoopRegion(AbLoopRegion(1000, 5000), ops);
    timeline.addRow();

    const auto copy = ModelTest::objectRoundTrip(timeline);
    EXPECT_EQ(copy->userObjectId(), timeline.userObjectId());
    EXPECT_EQ(copy->getElementCount(), 2u);
    EXPECT_EQ(copy->getElementSpan(0), Timeline::Span(0, 100));
    EXPECT_EQ(copy->getElementSpan(1), Timeline::Span(400, 500));
    EXPECT_EQ(copy->getElementName(1), QStringLiteral("Third"));
    EXPECT_EQ(copy->elementNames().size(), 1u);
    EXPECT_EQ(copy->getFlagTime(0), 1230);
    EXPECT_EQ(copy->getFlagName(0), QStringLiteral("Go"));
    EXPECT_EQ(copy->getWaypointTime(1), 700);
    EXPECT_EQ(copy->getWaypointByteValue(1), 3);
    EXPECT_EQ(copy->waypointSections(), timeline.waypointSections());
    EXPECT_EQ(copy->loopRegion(), AbLoopRegion(1000, 5000));
    EXPECT_EQ(copy->rows(), timeline.rows());
    EXPECT_TRUE(copy->sequence().empty()) << "the index is built by the activation check";
    const auto text = ModelTest::textRoundTrip(timeline);
    EXPECT_EQ(text->getElementCount(), 2u);
    EXPECT_EQ(text->getFlagTime(0), 1230);
}

TEST(Timeline, StreamWritesTheFourteenSteps)
{
    Timeline timeline;
    timeline.setUserObjectId(UserObjectId(1, QStringLiteral("A")));
    timeline.setLength(1000);
    timeline.addRow();
    const QByteArray bytes =
        ModelTest::writeBytes([&](OutStream& out) { timeline.streamOut(out); });
    const QByteArray look =
        ModelTest::writeBytes([&](OutStream& out) { Archive::writeValue(out, timeline.look()); });
    Bytes expected;
    expected.tag(441).u32(1).text(QStringLiteral("A")).u32(0xFFFFFFFF);
    expected.tag(102).u32(0xFFFFFFFF).i32(1000).u16(4).boolean(false);
    expected.tag(175).u32(0).i16(0).i32(200).u16(0).u16(2).boolean(false).u16(120).u8(4).u8(4);
    expected.u32(0).i32(0).boolean(false).raw(look);
    expected.u32(0).block(8, 0).u32(0).u32(0).u32(0).block(8, 0);
    expected.tag(623).i32(0x7FFFFFFF).i32(0x7FFFFFFF).block(6, 1).u32(0);
    EXPECT_EQ(bytes.toHex(), expected.bytes().toHex());
}

TEST(Timeline, Version600HasNoNamesNorLookAndTakesTheFadeFromItsOneElement)
{
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    Bytes b;
    timelineHead(b, 600).u32(1);
    elementBlock(b, 0, 400, 1500, colour);
    b.u32(0).u32(0).u32(0).block(8, 0).tag(623).i32(0x7FFFFFFF).i32(0x7FFFFFFF).block(6, 0);
    const auto timeline = readTimeline(b.bytes(), 600);
    EXPECT_EQ(timeline->getFadeTime(), 1500);
    EXPECT_EQ(timeline->userObjectId(), UserObjectId(3, QStringLiteral("Old")));
    EXPECT_EQ(timeline->properties().timecodeFormat, 4) << "formats of 5 or more read as 4";
    EXPECT_TRUE(timeline->properties().flag);
    EXPECT_EQ(timeline->options().timecodeSource, 5);
    EXPECT_EQ(timeline->rows(), (std::vector<std::uint32_t>{0}));
}

TEST(Timeline, Version607ReadsNamesWithoutALook)
{
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    Bytes b;
    timelineHead(b, 607).u32(2);
    elementBlock(b, 0, 400, 1500, colour);
    elementBlock(b, 500, 900, 700, colour);
    b.block(8, 1).u32(1).text(QStringLiteral("B"));
    b.u32(0).u32(0).u32(0).block(8, 0).tag(623).i32(0x7FFFFFFF).i32(0x7FFFFFFF).block(6, 0);
    const auto timeline = readTimeline(b.bytes(), 607);
    EXPECT_EQ(timeline->getFadeTime(), 0) << "two elements leave the look's fade alone";
    EXPECT_EQ(timeline->getElementName(1), QStringLiteral("B"));
}

TEST(Timeline, OldVersionsGateOptionsWaypointsAndLoop)
{
    // Version 530: the dropped option bool; no properties flag; no loop region before 538.
    Bytes b;
    timelineHead(b, 530).u32(0).u32(0).u32(0).u32(0).block(8, 0).block(6, 1).u32(4);
    const auto timeline = readTimeline(b.bytes(), 530);
    EXPECT_FALSE(timeline->properties().flag);
    EXPECT_EQ(timeline->loopRegion(), AbLoopRegion());
    EXPECT_EQ(timeline->rows(), (std::vector<std::uint32_t>{4}));

    // Version 100: no waypoints, sections or loop; options without the editor bytes.
    Bytes old;
    timelineHead(old, 100).u32(0).u32(0).u32(0).block(6, 0);
    const auto older = readTimeline(old.bytes(), 100);
    EXPECT_EQ(older->options().value6, 120);
    EXPECT_EQ(older->rows(), (std::vector<std::uint32_t>{0}));
}

// An element of the version-20 layout on one target: leading type, the target set, five
// numbers, the element colour list and a payload of one inline word.
Bytes& version20Element(Bytes& b, std::int32_t start, std::uint32_t type,
                        const FixOrGroupKey& target)
{
    b.tag(196).i32(start).i32(start + 100).i32(0).i32(0);
    b.tag(193).u32(type).block(9, 1).tag(127).u64(target.value());
    b.u32(0).u32(0).u32(0).u32(1).u32(1).block(6, 0);
    if (type == ScenePresetType)
        b.u32(12);
    else
        b.u16(0);
    return b.u32(0xFFFFFFFF).u32(30);
}

TEST(Timeline, Version20BuildsRowsFromSceneTargets)
{
    Bytes b;
    timelineHead(b, 20).u32(4);
    version20Element(b, -20, ScenePresetType, keyOfKind(5, 7));
    version20Element(b, 100, ScenePresetType, keyOfKind(5, 0x0103));
    version20Element(b, 200, ScenePresetType, keyOfKind(5, 7));
    version20Element(b, 300, DaliSetLevelPresetType, keyOfKind(5, 9));
    b.u32(0).u32(0).block(8, 1).u16(1).u32(2);
    const auto timeline = readTimeline(b.bytes(), 20);
    EXPECT_EQ(timeline->rows(), (std::vector<std::uint32_t>{7, 0x0103, 0x0104}));
    EXPECT_EQ(timeline->getElementSpan(0), Timeline::Span(0, 80)) << "negative starts read as 0";
    EXPECT_EQ(timeline->getElementCount(), 4u);
}

TEST(Timeline, EmptyTimelineReadsOneRowAtEveryVersion)
{
    for (quint16 v : {quint16(20), quint16(30), quint16(300), quint16(738)}) {
        Bytes b;
        timelineHead(b, v);
        if (v >= 688)
            b.raw(ModelTest::writeBytes([](OutStream& out) { Archive::writeValue(out, Look()); }));
        b.u32(0);
        if (v >= 688)
            b.block(8, 0);
        b.u32(0).u32(0);
        if (v >= 120)
            b.u32(0).block(8, 0);
        if (v >= 538)
            b.tag(623).i32(0x7FFFFFFF).i32(0x7FFFFFFF);
        if (v < 39)
            b.block(8, 0);
        if (v >= 27)
            b.block(6, 0);
        const auto timeline = readTimeline(b.bytes(), v);
        EXPECT_EQ(timeline->rows(), (std::vector<std::uint32_t>{0})) << v;
    }
}

TEST(Timeline, OffGridTimesAreRoundedDownWhenRead)
{
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    Bytes b;
    timelineHead(b, 738);
    b.raw(ModelTest::writeBytes([](OutStream& out) { Archive::writeValue(out, Look()); }));
    b.u32(1);
    elementBlock(b, 15, 407, 0, colour);
    b.block(8, 0);
    b.u32(2).i32(1234).u32(0).i32(1239).u32(1); // the second flag rounds onto the first
    b.u32(0);
    b.u32(1).i32(2005).u32(0);
    b.block(8, 1).u16(0).tag(332).i32(2005).i32(3007).block(8, 0);
    b.tag(623).i32(1001).i32(5009).block(6, 0);
    const auto timeline = readTimeline(b.bytes(), 738);
    EXPECT_EQ(timeline->getElementSpan(0), Timeline::Span(10, 400));
    EXPECT_EQ(timeline->flags().size(), 1u);
    EXPECT_EQ(timeline->getFlagTime(0), 1230);
    EXPECT_EQ(timeline->getWaypointTime(0), 2000);
    WaypointSection section;
    ASSERT_TRUE(timeline->getWaypointSection(0, section));
    EXPECT_EQ(section.start, 2000);
    EXPECT_EQ(section.end, 3000);
    EXPECT_EQ(timeline->loopRegion(), AbLoopRegion(1000, 5000));
}

TEST(Timeline, CloneKeepsElementsWithTheirIds)
{
    Timeline timeline = timelineOfLength(2000);
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    TimelineBuilder::Operations ops;
    TimelineEl el = colour;
    timeline.addElement(el, 0, 100, 0, 0, 40, 0xFFFFFFFF, ops);
    timeline.addElement(el, 200, 300, 0, 0, 3, 0xFFFFFFFF, ops);
    timeline.id = 12;
    const std::unique_ptr<Timeline> copy(timeline.clone());
    EXPECT_EQ(copy->id, 12u);
    EXPECT_EQ(copy->getElementSpan(40), Timeline::Span(0, 100));
    EXPECT_EQ(copy->getElementSpan(3), Timeline::Span(200, 300));
    EXPECT_EQ(copy->sequence().size(), timeline.sequence().size());
}

TEST(TimelineElements, UnknownIdsThrow)
{
    Timeline timeline = timelineOfLength(1000);
    TimelineBuilder::Operations ops;
    std::int32_t t = 0;
    const std::vector<std::function<void()>> calls = {
        [&] { timeline.getElement(3); },
        [&] { timeline.getElementSpan(3); },
        [&] { timeline.getElementTiming(3); },
        [&] { timeline.getElementType(3); },
        [&] { timeline.getElementFrameArray(3); },
        [&] { timeline.isElementFollowedOnAllTargets(3); },
        [&] { timeline.removeElement(3, ops); },
        [&] { timeline.setElementEnd(3, t, ops); },
        [&] { timeline.moveElement(3, t, ops); },
        [&] { timeline.setElementFadeIn(70000, t, ops); },
    };
    for (const auto& call : calls)
        EXPECT_EQ(ModelTest::errorOf(call), "element doesn't exist");
}

TEST(TimelineElements, DaliTimingComesFromTheFadeIndex)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineEl dali = presetOn(DaliSetLevelPresetType, {1});
    dali.value.setDaliFadeTimeIndex(4);
    const std::uint32_t four = add(timeline, dali, 0, 100);
    dali.value.setDaliFadeTimeIndex(0);
    const std::uint32_t zero = add(timeline, dali, 200, 300);
    TimelineEl rgb = presetOn(DaliSetRgbColourPresetType, {2});
    rgb.value.recordAs<DaliSetRgbColourParams>()->fadeTimeIndex = 1;
    const std::uint32_t seven = add(timeline, rgb, 0, 100);
    EXPECT_EQ(timeline.getElementTiming(four), Timeline::Span(2000, 0));
    EXPECT_EQ(timeline.getElementTiming(zero), Timeline::Span(0, 0));
    EXPECT_EQ(timeline.getElementTiming(seven), Timeline::Span(700, 0));
}

TEST(TimelineElements, MasksAndSlots)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineBuilder::Operations ops;
    TimelineEl media = presetOn(MediaPresetType, {1});
    timeline.addElement(media, 0, 100, 0, 0, 5, 12, ops);
    const bitvector ids = timeline.getElementIdMask();
    EXPECT_EQ(ids.size(), 6u);
    EXPECT_EQ(ids.count(), 1u);
    EXPECT_TRUE(ids.test(5));
    EXPECT_TRUE(timeline.getFrameArrayMask(13).test(12));
    EXPECT_EQ(timeline.getFrameArrayMask(12).count(), 0u)
        << "ids at or above the size are left out";
    EXPECT_EQ(timeline.getTextSlotElement(0), 0xFFFFFFFFu);
}

TEST(TimelineElements, SharedPointsKeepBothLists)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineBuilder::Operations ops;
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    const std::uint32_t a = add(timeline, colour, 0, 200);
    const std::uint32_t b = add(timeline, presetOn(ColourPresetType, {2}), 0, 300);
    const std::uint32_t c = add(timeline, colour, 200, 400);
    const SequencePoint* start = timeline.findSequencePoint(0);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->starting, (std::vector<std::uint32_t>{a, b}));
    const SequencePoint* shared = timeline.findSequencePoint(200);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->ending, (std::vector<std::uint32_t>{a}));
    EXPECT_EQ(shared->starting, (std::vector<std::uint32_t>{c}));
    EXPECT_TRUE(timeline.isElementFollowedOnAllTargets(a));
    EXPECT_FALSE(timeline.isElementFollowedOnAllTargets(b));
    timeline.removeElement(a, ops);
    EXPECT_EQ(timeline.findSequencePoint(0)->starting, (std::vector<std::uint32_t>{b}));
    const auto transitions = timeline.getTargetTransitions(groupTarget(1));
    ASSERT_EQ(transitions.size(), 2u);
    EXPECT_EQ(transitions.at(200), std::make_pair(c, 0xFFFFFFFFu));
    EXPECT_EQ(transitions.at(400), std::make_pair(0xFFFFFFFFu, c));
    EXPECT_TRUE(timeline.isTargetUsed(groupTarget(2)));
    EXPECT_FALSE(timeline.isTargetUsed(groupTarget(3)));
    std::vector<std::uint32_t> order;
    timeline.forEachElementByStart([&order](std::uint32_t id) { order.push_back(id); });
    EXPECT_EQ(order, (std::vector<std::uint32_t>{b, c}));
}

TEST(TimelineElements, SnapTimes)
{
    Timeline timeline = timelineOfLength(5000);
    TimelineBuilder::Operations ops;
    add(timeline, presetOn(ColourPresetType, {1}), 100, 300);
    timeline.addFlag(600, 0xFFFFFFFF, ops);
    const auto none = [](std::uint32_t, bool) { return false; };
    EXPECT_EQ(timeline.findSnapTimes(300, none), Timeline::Span(100, 300));
    EXPECT_EQ(timeline.findSnapTimes(310, none), Timeline::Span(300, 600));
    const auto elements = [](std::uint32_t, bool marker) { return !marker; };
    EXPECT_EQ(timeline.findSnapTimes(310, elements), Timeline::Span(0, 600));
    Timeline bare = timelineOfLength(5000);
    add(bare, presetOn(ColourPresetType, {1}), 100, 300);
    const auto all = [](std::uint32_t, bool) { return true; };
    EXPECT_EQ(bare.findSnapTimes(200, all), Timeline::Span(0, 0x7FFFFFFF));
}

TEST(TimelineElementsDeathTest, OffGridTimesAreTraps)
{
    Timeline timeline = timelineOfLength(5000);
    EXPECT_DEATH(add(timeline, presetOn(ColourPresetType, {1}), 15, 300),
                 "Trap: 'start % 10' is TRUE");
    EXPECT_DEATH(add(timeline, presetOn(ColourPresetType, {1}), 10, 305),
                 "Trap: 'end % 10' is TRUE");
    EXPECT_DEATH(add(timeline, presetOn(ColourPresetType, {1}), 0, 6000),
                 "Trap: 'end > properties.getLength\\(\\)' is TRUE");
}
