// The activation check: overlap repairs with their records and debug texts, deleted media clips,
// the index and change codes, the cue lists emptied, and the full change set of a timeline.
#include "timeline_test_support.h"

#include "model/array_database_fixture.h"
#include "model/model_stream_support.h"

#include "model/programming/cuelist.h"
#include "model/programming/media_params.h"

#include "zelkor_core/print_capture.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"

using namespace TimelineTest;

namespace {

// A stand-in for a media clip in array 7: the check only asks whether the id exists.
class StoredClipDouble : public Archive::ObjectBase
{
public:
    StoredClipDouble* clone() const override { return new StoredClipDouble(*this); }
};

} // namespace

template <> inline Archive::ArrayId getArrayIdForType<StoredClipDouble>()
{
    return 7;
}

namespace {

class TimelineCheck : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {7, 0x3FFFFFFF, QStringLiteral("media_clip"), 4096},
            {9, 0x3FFFFFFF, QStringLiteral("frame_array"), 4096},
            {14, 0x3FFFFFFF, QStringLiteral("timeline"), 500},
            {15, 0x3FFFFFFF, QStringLiteral("cuelist"), 500},
            {-1, 0, QString(), 0}};
        return definitions;
    }

    // A timeline with elements placed straight into its store, as a file holds them.
    Archive::ObjectId store(const std::vector<std::tuple<TimelineEl, int, int>>& elements,
                            Archive::ObjectId id)
    {
        Timeline loaded;
        const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) {
            Timeline source = timelineOfLength(10000);
            // The source's own index is never used: a reader builds none.
            for (const auto& e : elements) {
                TimelineEl el = std::get<0>(e);
                TimelineBuilder::Operations ops;
                source.addElement(el, std::get<1>(e), std::get<2>(e), 0, 0, Timeline::noElement,
                                  0xFFFFFFFF, ops);
            }
            source.streamOut(out);
        });
        EXPECT_TRUE(ModelTest::readBytes(bytes, ModelTest::currentVersion,
                                         [&](InStream& in) { loaded.streamIn(in); }));
        return add(loaded, id);
    }

    Timeline::RepairLog checkOne(Archive::ObjectId id, TimelineBuilder::Operations& ops)
    {
        Archive::EditTransaction transaction(dbId);
        TimelineBuilder::OperationsMap changes;
        TimelineRepairs repairs;
        checkTimelines(dbId, changes, repairs);
        transaction.commit();
        ops = changes[id];
        return repairs[id];
    }

    const Timeline& checked(Archive::ObjectId id)
    {
        current = Archive::findObject<Timeline>(id, dbId);
        return *current;
    }

    Archive::ConstObjectPtr<Timeline> current;
};

} // namespace

TEST_F(TimelineCheck, OverlapMovesTheLaterStart)
{
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    const auto id = store({{colour, 0, 500}, {colour, 300, 800}}, 0);
    PrintCapture capture;
    TimelineBuilder::Operations ops;
    const auto repairs = checkOne(id, ops);
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_EQ(repairs.at(1),
              (std::vector<Timeline::Repair>{{groupTarget(1), ColourPresetType, 300, 800, 0}}));
    EXPECT_EQ(checked(id).getElementSpan(1), Timeline::Span(500, 800));
    EXPECT_EQ(PrintCapture::texts(),
              (std::vector<std::string>{
                  "Fragment error, moving start time to align with end of previous element\n"}));
    EXPECT_EQ(ops, [] {
        TimelineBuilder::Operations expected;
        for (int t : {0, 500, 800})
            expected.addTimePoint(std::uint32_t(t));
        return expected;
    }());
    EXPECT_EQ(checked(id).findSequencePoint(500)->starting, (std::vector<std::uint32_t>{1}));
}

TEST_F(TimelineCheck, CoveredElementsLoseTheTargetAndGo)
{
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    const auto id = store({{colour, 0, 800}, {colour, 300, 600}, {colour, 0, 300}}, 0);
    PrintCapture capture;
    TimelineBuilder::Operations ops;
    const auto repairs = checkOne(id, ops);
    EXPECT_EQ(repairs.at(1).at(0).kind, Timeline::Repair::TargetRemoved);
    EXPECT_EQ(repairs.at(2).at(0).kind, Timeline::Repair::TargetRemoved);
    EXPECT_FALSE(checked(id).elementExists(1));
    EXPECT_FALSE(checked(id).elementExists(2));
    EXPECT_EQ(PrintCapture::texts().at(0), "Fragment error, need to remove element\n");
}

TEST_F(TimelineCheck, LaterElementCutsTheEnd)
{
    const TimelineEl colour = presetOn(ColourPresetType, {1});
    const auto id = store({{colour, 200, 800}, {colour, 0, 400}}, 0);
    PrintCapture capture;
    TimelineBuilder::Operations ops;
    const auto repairs = checkOne(id, ops);
    EXPECT_EQ(repairs.at(1),
              (std::vector<Timeline::Repair>{{groupTarget(1), ColourPresetType, 0, 400, 1}}));
    EXPECT_EQ(checked(id).getElementSpan(1), Timeline::Span(0, 200));
    EXPECT_EQ(PrintCapture::texts(),
              (std::vector<std::string>{"Fragment error, moving end time to align with next "
                                        "element\n"}));
}

TEST_F(TimelineCheck, OverlapOnOneOfTwoGroupsKeepsBoth)
{
    const auto id = store(
        {{presetOn(ColourPresetType, {2}), 0, 500}, {presetOn(ColourPresetType, {1, 2}), 300, 800}},
        0);
    TimelineBuilder::Operations ops;
    checkOne(id, ops);
    EXPECT_EQ(checked(id).getElement(1).linkedRows.size(), 2u);
    EXPECT_EQ(checked(id).getElementSpan(1), Timeline::Span(500, 800));
}

TEST_F(TimelineCheck, DeletedMediaClipRemovesTheElement)
{
    add(StoredClipDouble(), 3);
    TimelineEl present = presetOn(MediaPresetType, {1});
    present.value.recordAs<MediaParams>()->clip = 3;
    TimelineEl deleted = presetOn(MediaPresetType, {1, 2});
    deleted.value.recordAs<MediaParams>()->clip = 4;
    const auto id = store({{present, 0, 100}, {deleted, 200, 300}}, 0);
    PrintCapture capture;
    TimelineBuilder::Operations ops;
    const auto repairs = checkOne(id, ops);
    EXPECT_EQ(repairs.at(1),
              (std::vector<Timeline::Repair>{{groupTarget(1), MediaPresetType, 200, 300, 3},
                                             {groupTarget(2), MediaPresetType, 200, 300, 3}}));
    EXPECT_TRUE(checked(id).elementExists(0));
    EXPECT_FALSE(checked(id).elementExists(1));
    EXPECT_EQ(
        PrintCapture::texts(),
        (std::vector<std::string>{"Element error, removing reference to invalid media clip\n"}));
}

TEST_F(TimelineCheck, EmptyTimelineGivesNoCodesAndCueListsAreEmptied)
{
    const auto id = store({}, 0);
    Cuelist cues;
    cues.insertCue(-1);
    add(cues, 0);
    TimelineBuilder::OperationsMap changes;
    TimelineRepairs repairs;
    {
        Archive::EditTransaction transaction(dbId);
        checkTimelines(dbId, changes, repairs);
        transaction.commit();
    }
    EXPECT_TRUE(changes[id].empty());
    EXPECT_TRUE(repairs.empty());
    EXPECT_TRUE(Archive::findObject<Cuelist>(0, dbId)->cues().empty());
}

TEST_F(TimelineCheck, MarkersAndLoopEnterTheIndexAndCollectAllChangesMatches)
{
    Timeline timeline = timelineOfLength(10000);
    TimelineBuilder::Operations scratch;
    timeline.addFlag(1000, 0xFFFFFFFF, scratch);
    timeline.addWaypointSection(2000, 3000, 0xFFFF, scratch);
    timeline.setLoopRegion(AbLoopRegion(100, 4000), scratch);
    TimelineTest::add(timeline, presetOn(ColourPresetType, {1}), 0, 500);
    const auto loaded = ModelTest::objectRoundTrip(timeline);
    const auto id = add(*loaded, 0);
    TimelineBuilder::Operations ops;
    checkOne(id, ops);
    const Timeline& result = checked(id);
    EXPECT_EQ(result.findSequencePoint(1000)->flag, 0u);
    EXPECT_EQ(result.findSequencePoint(3000)->waypoint, 0xFFFFu);
    EXPECT_EQ(result.findSequencePoint(4000)->loopBack, 100);
    EXPECT_TRUE(ops.contains(timeCode(4000)));
    TimelineBuilder::Operations all;
    result.collectAllChanges(all);
    EXPECT_FALSE(all.contains(timeCode(4000))) << "the loop region adds nothing";
    EXPECT_TRUE(all.contains(timeCode(1000)));
    EXPECT_TRUE(all.contains(timeCode(2000)));
    EXPECT_TRUE(all.contains(timeCode(500)));
}
