#include "operations/timeline_clean_up.h"

#include "operations_project.h"

#include "model/programming/timeline_el_type.h"

namespace {

using namespace OperationsTest;

// One element as the restore must bring it back.
struct ElementState
{
    std::int32_t type;
    std::set<FixOrGroupKey> targets;
    Timeline::Span span;
    Timeline::Span timing;
    std::uint32_t frameArray;
    QString name;
    bool operator==(const ElementState& other) const
    {
        return type == other.type && targets == other.targets && span == other.span &&
               timing == other.timing && frameArray == other.frameArray && name == other.name;
    }
};

class TimelineCleanUpTest : public ProjectTest
{
protected:
    std::map<std::pair<Archive::ObjectId, std::uint32_t>, ElementState> snapshotElements()
    {
        std::map<std::pair<Archive::ObjectId, std::uint32_t>, ElementState> elements;
        auto timelines = Archive::ObjectIterator<Timeline>::withPendingEdits();
        while (timelines.next()) {
            const Timeline& timeline = *timelines.get();
            timeline.forEachElement([&](const TimelineFragment& fragment) {
                const std::uint32_t id = fragment.getId();
                elements[{timelines.id(), id}] =
                    ElementState{fragment.element.type(),           fragment.element.linkedRows,
                                 timeline.getElementSpan(id),       timeline.getElementTiming(id),
                                 timeline.getElementFrameArray(id), timeline.getElementName(id)};
            });
        }
        return elements;
    }

    std::set<Archive::ObjectId> frameArrays()
    {
        std::set<Archive::ObjectId> ids;
        auto walk = Archive::ObjectIterator<FrameArray>::withPendingEdits();
        while (walk.next())
            ids.insert(walk.id());
        return ids;
    }

    void nameElement(Archive::ObjectId timeline, std::uint32_t index, const QString& name)
    {
        edit([&] { Archive::editObject<Timeline>(timeline)->setElementName(index, name); });
    }

    const FixOrGroupKey deleted = FixOrGroupKey::group(7);
    const FixOrGroupKey kept = FixOrGroupKey::group(8);
};

TEST_F(TimelineCleanUpTest, CountsFrameArraysOfTimelines)
{
    const Archive::ObjectId empty = addTimeline();
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(recordingType, {kept}), 0, 1000, addFrameArray());
    addElement(timeline, elementOn(plainType, {kept}), 1000, 2000);
    addElement(timeline, elementOn(recordingType, {deleted}), 0, 1000);
    EXPECT_EQ(PendaxOperations::countFrameArraysOfTimeline(empty), 0u);
    EXPECT_EQ(PendaxOperations::countFrameArraysOfTimeline(timeline), 2u);
    EXPECT_EQ(PendaxOperations::countFrameArraysOfTimeline(450), 0u);
    bitvector set(500);
    set.set(empty);
    set.set(timeline);
    set.set(499);
    EXPECT_EQ(PendaxOperations::countFrameArraysOfTimelines(set), 2u);
}

TEST_F(TimelineCleanUpTest, FrameArrayRemovalCodes)
{
    const Archive::ObjectId frameArray = addFrameArray();
    const QUuid identifier = Archive::ConstObjectPtr<FrameArray>::find(frameArray)->identifier();
    Archive::ConstObjectPtr<FrameArray> slot;
    TimelineBuilder::Operations removed;
    edit([&] { PendaxOperations::removeFrameArray(frameArray, slot, removed); });
    EXPECT_FALSE(Archive::ConstObjectPtr<FrameArray>::find(frameArray));
    EXPECT_EQ(codesOf(removed), (std::set<std::uint32_t>{frameArray}));
    TimelineBuilder::Operations restored;
    edit([&] { PendaxOperations::restoreFrameArray(slot, restored); });
    EXPECT_EQ(codesOf(restored), (std::set<std::uint32_t>{0x10000000u | frameArray}));
    EXPECT_EQ(Archive::ConstObjectPtr<FrameArray>::find(frameArray)->identifier(), identifier);

    // No object: an empty slot, the id still reported, nothing restored.
    Archive::ConstObjectPtr<FrameArray> none;
    TimelineBuilder::Operations missing;
    edit([&] { PendaxOperations::removeFrameArray(900, none, missing); });
    EXPECT_FALSE(none);
    EXPECT_EQ(codesOf(missing), (std::set<std::uint32_t>{900}));
    TimelineBuilder::Operations nothing;
    edit([&] { PendaxOperations::restoreFrameArray(none, nothing); });
    EXPECT_TRUE(nothing.empty());
}

TEST_F(TimelineCleanUpTest, SoleTargetTakesTheWholeElementAndBringsItBack)
{
    const Archive::ObjectId timeline = addTimeline();
    const Archive::ObjectId frameArray = addFrameArray();
    addElement(timeline, elementOn(plainType, {kept}), 0, 500);
    const std::uint32_t index =
        addElement(timeline, elementOn(recordingType, {deleted}), 1000, 3000, frameArray);
    nameElement(timeline, index, QStringLiteral("Recording"));
    const auto elementsBefore = snapshotElements();
    const UsageSnapshot usageBefore = snapshotUsage();

    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap removal;
    edit([&] { PendaxOperations::removeTargetFromTimelines(deleted.value(), record, removal); });
    EXPECT_FALSE(Archive::ConstObjectPtr<Timeline>::find(timeline)->elementExists(index));
    EXPECT_FALSE(Archive::ConstObjectPtr<FrameArray>::find(frameArray));
    EXPECT_TRUE(removal.at(timeline).contains(frameArray));
    ASSERT_EQ(record.at(timeline).size(), 1u);
    const TimelineElementRecord& saved = record.at(timeline).at(index);
    EXPECT_EQ(saved.elementIndex, index);
    EXPECT_EQ(saved.frameArrayId, std::int32_t(frameArray));
    EXPECT_EQ(saved.name, QStringLiteral("Recording"));
    EXPECT_TRUE(saved.removedFrameArray);
    EXPECT_TRUE(UsageTracker::getTargetElements(deleted).empty());

    TimelineBuilder::OperationsMap restore;
    edit([&] { PendaxOperations::restoreTargetInTimelines(record, restore); });
    EXPECT_TRUE(restore.at(timeline).contains(0x10000000u | frameArray));
    EXPECT_EQ(snapshotElements(), elementsBefore);
    EXPECT_EQ(snapshotUsage(), usageBefore);
    EXPECT_EQ(frameArrays(), (std::set<Archive::ObjectId>{frameArray}));
}

TEST_F(TimelineCleanUpTest, SharedElementLosesOnlyTheKey)
{
    const Archive::ObjectId timeline = addTimeline();
    const std::uint32_t index = addElement(timeline, elementOn(plainType, {deleted, kept}), 0, 500);
    const auto elementsBefore = snapshotElements();
    const UsageSnapshot usageBefore = snapshotUsage();
    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap removal;
    edit([&] { PendaxOperations::removeTargetFromTimelines(deleted.value(), record, removal); });
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(timeline)->getElement(index).linkedRows,
              (std::set<FixOrGroupKey>{kept}));
    const TimelineElementRecord& saved = record.at(timeline).at(index);
    EXPECT_EQ(saved.parameters.type(), -1);
    EXPECT_EQ(saved.parameters.linkedRows, (std::set<FixOrGroupKey>{deleted}));
    EXPECT_TRUE(removal.at(timeline).contains(timeCode(2, 0)));
    EXPECT_TRUE(UsageTracker::getTargetElements(deleted).empty());
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(kept, timeline),
              (std::set<std::uint32_t>{index}));

    const UsageSnapshot removed = snapshotUsage();
    rebuildUsage();
    EXPECT_EQ(snapshotUsage(), removed);

    TimelineBuilder::OperationsMap restore;
    edit([&] { PendaxOperations::restoreTargetInTimelines(record, restore); });
    EXPECT_EQ(snapshotElements(), elementsBefore);
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

TEST_F(TimelineCleanUpTest, KeyNobodyPlaysLeavesTheRecordEmpty)
{
    const Archive::ObjectId timeline = addTimeline();
    addElement(timeline, elementOn(plainType, {kept}), 0, 500);
    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap changes;
    edit([&] { PendaxOperations::removeTargetFromTimelines(deleted.value(), record, changes); });
    EXPECT_TRUE(record.empty());
    EXPECT_TRUE(changes.empty());
}

TEST_F(TimelineCleanUpTest, TimelineDeletedMeanwhileIsSkipped)
{
    const Archive::ObjectId gone = addTimeline();
    const Archive::ObjectId stays = addTimeline();
    addElement(gone, elementOn(plainType, {deleted}), 0, 500);
    addElement(stays, elementOn(plainType, {deleted}), 0, 500);
    const auto staysBefore = snapshotElements();
    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap changes;
    edit([&] { PendaxOperations::removeTargetFromTimelines(deleted.value(), record, changes); });
    edit([&] { Archive::removeObject(14, Archive::findObject(14, gone)); });
    TimelineBuilder::OperationsMap restore;
    edit([&] { PendaxOperations::restoreTargetInTimelines(record, restore); });
    EXPECT_EQ(restore.count(gone), 0u);
    EXPECT_EQ(restore.count(stays), 1u);
    auto expected = staysBefore;
    for (auto it = expected.begin(); it != expected.end();)
        it = it->first.first == gone ? expected.erase(it) : std::next(it);
    EXPECT_EQ(snapshotElements(), expected);
}

// A key taken first, then the whole element for another key: undo brings back both keys.
TEST_F(TimelineCleanUpTest, EarlierKeysSurviveTheWholeRemoval)
{
    const FixOrGroupKey first = FixOrGroupKey::group(5);
    const FixOrGroupKey second = FixOrGroupKey::group(6);
    const Archive::ObjectId timeline = addTimeline();
    const std::uint32_t index = addElement(timeline, elementOn(plainType, {first, second}), 0, 500);
    const auto elementsBefore = snapshotElements();
    const UsageSnapshot usageBefore = snapshotUsage();
    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap changes;
    edit([&] {
        PendaxOperations::removeTargetFromTimelines(first.value(), record, changes);
        PendaxOperations::removeTargetFromTimelines(second.value(), record, changes);
    });
    EXPECT_FALSE(Archive::ConstObjectPtr<Timeline>::find(timeline)->elementExists(index));
    EXPECT_EQ(record.at(timeline).at(index).parameters.linkedRows,
              (std::set<FixOrGroupKey>{first, second}));
    edit([&] { PendaxOperations::restoreTargetInTimelines(record, changes); });
    EXPECT_EQ(snapshotElements(), elementsBefore);
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

TEST_F(TimelineCleanUpTest, ListedElementsGoWholeAndComeBack)
{
    const Archive::ObjectId timeline = addTimeline();
    const Archive::ObjectId other = addTimeline();
    const Archive::ObjectId frameArray = addFrameArray();
    const std::uint32_t a =
        addElement(timeline, elementOn(recordingType, {deleted, kept}), 0, 500, frameArray);
    const std::uint32_t b = addElement(timeline, elementOn(plainType, {kept}), 1000, 2000);
    addElement(other, elementOn(plainType, {kept}), 0, 100);
    const auto elementsBefore = snapshotElements();
    const UsageSnapshot usageBefore = snapshotUsage();
    TimelineCleanUpRecord record;
    TimelineBuilder::OperationsMap changes;
    edit([&] {
        PendaxOperations::removeTimelineElements({{timeline, {a, b}}, {400, {0}}}, record, changes);
    });
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(timeline)->getElementCount(), 0u);
    EXPECT_FALSE(Archive::ConstObjectPtr<FrameArray>::find(frameArray));
    EXPECT_EQ(record.size(), 1u);
    EXPECT_EQ(changes.count(400), 0u);
    TimelineBuilder::OperationsMap restore;
    edit([&] { PendaxOperations::restoreTimelineElements(record, restore); });
    EXPECT_TRUE(restore.at(timeline).contains(0x10000000u | frameArray));
    EXPECT_EQ(snapshotElements(), elementsBefore);
    EXPECT_EQ(snapshotUsage(), usageBefore);
}

} // namespace
