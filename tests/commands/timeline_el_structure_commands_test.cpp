// The timeline element structure commands on a project database: creation refuses elements
// that need frame arrays beyond the capacity, undo and redo keep element numbers, frame arrays
// and text slots, deletion puts names and frame arrays back, a modification reuses its one
// frame array, unlinking splits an element per row, and every removal of frame arrays waits
// for the builds first.
#include "support/recording_user_interface.h"
#include "timeline_project_test.h"

#include "commands/create_timeline_elements_command.h"
#include "commands/delete_timeline_el_command.h"
#include "commands/modify_timeline_el_command.h"
#include "commands/unlink_timeline_el_rows_command.h"

#include "operations/pendax_operations.h"

#include "model/programming/frame_array.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline_el_type.h"

#include "archive/object_access.h"

namespace {

using CommandsTest::elementOn;
using CommandsTest::plainElementType;
using CommandsTest::recordingElementType;
using CommandsTest::rowKey;

constexpr Archive::ArrayId frameArrayArray = 9;

class TimelineStructureCommandsTest : public CommandsTest::TimelineProjectTest
{
protected:
    void SetUp() override
    {
        TimelineProjectTest::SetUp();
        PendaxOperations::setUserInterface(&ui);
        savedWait = TimelineElCommand::waitForBuilds;
        TimelineElCommand::waitForBuilds = [this] { ++waits; };
        timelineId = addTimeline();
    }

    void TearDown() override
    {
        TimelineElCommand::waitForBuilds = savedWait;
        PendaxOperations::setUserInterface(nullptr);
        TimelineProjectTest::TearDown();
    }

    std::uint32_t frameArrays() const { return Archive::objectCount(frameArrayArray, dbId); }
    bool frameArrayExists(std::int32_t id) const
    {
        return bool(Archive::findObject(frameArrayArray, Archive::ObjectId(id), dbId));
    }

    std::uint16_t textSlotOf(std::uint32_t element) const
    {
        return timeline(timelineId)->getElement(element).value.recordAs<TextParams>()->textSlot;
    }

    template <class Command> std::unique_ptr<Command> withListener(std::unique_ptr<Command> c)
    {
        c->setListener(&listener);
        return c;
    }

    RecordingUserInterface ui;
    int waits = 0;
    std::function<void()> savedWait;
    Archive::ObjectId timelineId = 0;
    const FixOrGroupKey rowA = rowKey(1, 4);
    const FixOrGroupKey rowB = rowKey(1, 5);
    const FixOrGroupKey rowC = rowKey(3, 7);
};

TEST_F(TimelineStructureCommandsTest, CreationKeepsNumbersAndTheFrameArrayAcrossUndo)
{
    TimelineElementRecord record(elementOn(recordingElementType, {rowA}), 1000, 3000, 100, 200);
    record.name = QStringLiteral("Recording");
    auto command = withListener(std::make_unique<CreateTimelineElementsCommand>(
        timelineId,
        std::vector<TimelineElementRecord>{
            record, TimelineElementRecord(elementOn(plainElementType, {rowB}), 0, 500, 0, 0)}));
    EXPECT_EQ(command->text(), QStringLiteral("New Timeline Elements"));
    auto* raw = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const std::vector<std::uint32_t> numbers = raw->elementNumbers();
    ASSERT_EQ(numbers.size(), 2u);
    const std::int32_t frameArrayId = raw->elements().front().frameArrayId;
    ASSERT_NE(frameArrayId, -1);
    EXPECT_EQ(raw->elements().back().frameArrayId, -1);
    EXPECT_EQ(frameArrays(), 1u);
    const QUuid uuid = Archive::findObject<FrameArray>(frameArrayId, dbId)->slotUuid(-1);
    EXPECT_EQ(timeline(timelineId)->getElementName(numbers[0]), QStringLiteral("Recording"));
    EXPECT_EQ(timeline(timelineId)->getElementTiming(numbers[0]), Timeline::Span(100, 200));

    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getElementCount(), 0u);
    EXPECT_EQ(frameArrays(), 0u);
    EXPECT_EQ(waits, 1);
    stack.redo();
    EXPECT_EQ(raw->elementNumbers(), numbers);
    EXPECT_EQ(timeline(timelineId)->getElementFrameArray(numbers[0]), std::uint32_t(frameArrayId));
    EXPECT_EQ(Archive::findObject<FrameArray>(frameArrayId, dbId)->slotUuid(-1), uuid);
    EXPECT_EQ(waits, 1);

    const QString list = QStringLiteral("[%1,%2]").arg(numbers[0]).arg(numbers[1]);
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"),
                           QStringLiteral("added %1 %2 0").arg(timelineId).arg(list),
                           QStringLiteral("editing 0"), QStringLiteral("editing 1"),
                           QStringLiteral("deleted %1 %2").arg(timelineId).arg(list),
                           QStringLiteral("editing 0"), QStringLiteral("editing 1"),
                           QStringLiteral("added %1 %2 1").arg(timelineId).arg(list),
                           QStringLiteral("editing 0")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(TimelineStructureCommandsTest, FrameArraysBeyondTheCapacityAreRefused)
{
    edit([] {
        for (std::uint32_t i = Archive::objectCount(frameArrayArray);
             i < Archive::arrayIdLimit(frameArrayArray); ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(frameArrayArray, id, Archive::ObjectPtr<FrameArray>::create());
        }
    });
    ASSERT_EQ(frameArrays(), 1000u);
    CreateTimelineElementsCommand recording(
        timelineId, TimelineElementRecord(elementOn(recordingElementType, {rowA}), 0, 1000, 0, 0));
    EXPECT_EQ(recording.text(), QStringLiteral("New Timeline Element"));
    EXPECT_FALSE(recording.prepare());
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_TRUE(ui.messages.front().informativeText.contains(QStringLiteral("frame array")) ||
                ui.messages.front().text.contains(QStringLiteral("frame array")));

    // An element without a frame array still fits.
    CreateTimelineElementsCommand plain(
        timelineId, TimelineElementRecord(elementOn(plainElementType, {rowA}), 0, 1000, 0, 0));
    EXPECT_TRUE(plain.prepare());
    EXPECT_EQ(ui.messages.size(), 1);
}

TEST_F(TimelineStructureCommandsTest, UndoneDeletionsRestoreNumbersNamesAndFrameArrays)
{
    const std::int32_t frameArray = [this] {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            Archive::addObject(frameArrayArray, id, Archive::ObjectPtr<FrameArray>::create());
        });
        return std::int32_t(id);
    }();
    const std::uint32_t kept = addElement(timelineId, elementOn(plainElementType, {rowA}), 0, 500);
    const std::uint32_t named = addElement(timelineId, elementOn(plainElementType, {rowA}), 1000,
                                           2000, QStringLiteral("Intro"));
    const std::uint32_t recorded = addElement(timelineId, elementOn(recordingElementType, {rowB}),
                                              1000, 4000, QString(), std::uint32_t(frameArray));
    auto command = withListener(std::make_unique<DeleteTimelineElCommand>(
        timelineId, std::set<std::uint32_t>{named, recorded}));
    ASSERT_TRUE(push(std::move(command)));
    EXPECT_EQ(waits, 1);
    EXPECT_FALSE(timeline(timelineId)->elementExists(named));
    EXPECT_FALSE(frameArrayExists(frameArray));
    EXPECT_TRUE(UsageTracker::getTargetElementsInTimeline(rowB, timelineId).empty());

    stack.undo();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(timeline(timelineId)->getElementName(named), QStringLiteral("Intro"));
    EXPECT_EQ(timeline(timelineId)->getElementSpan(named), Timeline::Span(1000, 2000));
    EXPECT_EQ(timeline(timelineId)->getElementFrameArray(recorded), std::uint32_t(frameArray));
    EXPECT_TRUE(frameArrayExists(frameArray));
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(rowA, timelineId),
              (std::set<std::uint32_t>{kept, named}));
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(rowB, timelineId),
              (std::set<std::uint32_t>{recorded}));
    const QString list = QStringLiteral("[%1,%2]").arg(named).arg(recorded);
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"),
                           QStringLiteral("deleted %1 %2").arg(timelineId).arg(list),
                           QStringLiteral("editing 0"), QStringLiteral("editing 1"),
                           QStringLiteral("added %1 %2 1").arg(timelineId).arg(list),
                           QStringLiteral("editing 0")}));
    stack.redo();
    EXPECT_EQ(waits, 2);
    EXPECT_EQ(timeline(timelineId)->getElementCount(), 1u);
}

TEST_F(TimelineStructureCommandsTest, TextElementsGetTheirSlotsBack)
{
    const std::uint32_t first =
        addElement(timelineId, elementOn(TextPresetType, {rowKey(10, 1)}), 0, 1000);
    const std::uint32_t second =
        addElement(timelineId, elementOn(TextPresetType, {rowKey(10, 2)}), 0, 1000);
    ASSERT_EQ(textSlotOf(first), 0);
    ASSERT_EQ(textSlotOf(second), 1);
    ASSERT_TRUE(push(
        std::make_unique<DeleteTimelineElCommand>(timelineId, std::set<std::uint32_t>{first})));
    ASSERT_TRUE(push(
        std::make_unique<DeleteTimelineElCommand>(timelineId, std::set<std::uint32_t>{second})));
    stack.undo();
    EXPECT_EQ(textSlotOf(second), 1);
    stack.undo();
    EXPECT_EQ(textSlotOf(first), 0);
    EXPECT_EQ(timeline(timelineId)->getTextSlotElement(0), first);
    EXPECT_EQ(timeline(timelineId)->getTextSlotElement(1), second);
}

TEST_F(TimelineStructureCommandsTest, AModificationReusesItsOneFrameArray)
{
    const std::uint32_t element =
        addElement(timelineId, elementOn(plainElementType, {rowA}), 0, 1000);
    auto command = withListener(std::make_unique<ModifyTimelineElCommand>(
        timelineId,
        ModifyTimelineElCommand::Values{{element, elementOn(recordingElementType, {rowA})}},
        QString(), -1));
    EXPECT_EQ(command->text(), QStringLiteral("Modify Timeline Element"));
    ASSERT_TRUE(push(std::move(command)));
    const std::uint32_t frameArray = timeline(timelineId)->getElementFrameArray(element);
    EXPECT_NE(frameArray, Timeline::noId);
    EXPECT_EQ(timeline(timelineId)->getElement(element).type(), recordingElementType);
    EXPECT_EQ(waits, 0);

    stack.undo();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(timeline(timelineId)->getElement(element).type(), plainElementType);
    EXPECT_EQ(timeline(timelineId)->getElementFrameArray(element), Timeline::noId);
    EXPECT_EQ(frameArrays(), 0u);
    stack.redo();
    EXPECT_EQ(timeline(timelineId)->getElementFrameArray(element), frameArray);
    EXPECT_EQ(frameArrays(), 1u);
    EXPECT_EQ(listener.take().filter(QStringLiteral("modified")).size(), 3);

    // Merges by key, with the text the caller gives.
    ASSERT_TRUE(push(std::make_unique<ModifyTimelineElCommand>(
        timelineId, ModifyTimelineElCommand::Values{{element, elementOn(plainElementType, {rowA})}},
        QStringLiteral("Change Effect"), 3)));
    ASSERT_TRUE(push(std::make_unique<ModifyTimelineElCommand>(
        timelineId, ModifyTimelineElCommand::Values{{element, elementOn(5, {rowA})}},
        QStringLiteral("Change Effect"), 3)));
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stack.text(1), QStringLiteral("Change Effect"));
    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getElement(element).type(), recordingElementType);
    EXPECT_EQ(timeline(timelineId)->getElementFrameArray(element), frameArray);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(TimelineStructureCommandsTest, UnlinkingThreeRowsMakesTwoElements)
{
    const std::uint32_t element =
        addElement(timelineId, elementOn(plainElementType, {rowA, rowB, rowC}), 1000, 2500,
                   QStringLiteral("Wash"));
    auto command = withListener(std::make_unique<UnlinkTimelineElRowsCommand>(timelineId, element));
    auto* raw = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const std::vector<std::uint32_t> created = raw->createdElements();
    ASSERT_EQ(created.size(), 2u);
    const auto committed = timeline(timelineId);
    EXPECT_EQ(committed->getElement(element).linkedRows, (std::set<FixOrGroupKey>{rowA}));
    EXPECT_EQ(committed->getElement(created[0]).linkedRows, (std::set<FixOrGroupKey>{rowB}));
    EXPECT_EQ(committed->getElement(created[1]).linkedRows, (std::set<FixOrGroupKey>{rowC}));
    for (const std::uint32_t copy : created) {
        EXPECT_EQ(committed->getElementSpan(copy), Timeline::Span(1000, 2500));
        EXPECT_EQ(committed->getElementName(copy), QStringLiteral("Wash"));
    }
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(rowC, timelineId),
              (std::set<std::uint32_t>{created[1]}));

    stack.undo();
    EXPECT_EQ(timeline(timelineId)->getElementCount(), 1u);
    EXPECT_EQ(timeline(timelineId)->getElement(element).linkedRows,
              (std::set<FixOrGroupKey>{rowA, rowB, rowC}));
    EXPECT_EQ(UsageTracker::getTargetElementsInTimeline(rowC, timelineId),
              (std::set<std::uint32_t>{element}));
    stack.redo();
    EXPECT_EQ(raw->createdElements(), created);
    EXPECT_EQ(listener.take(),
              (QStringList{QStringLiteral("editing 1"),
                           QStringLiteral("unlinked %1 %2 [%3,%4]")
                               .arg(timelineId)
                               .arg(element)
                               .arg(created[0])
                               .arg(created[1]),
                           QStringLiteral("editing 0"), QStringLiteral("editing 1"),
                           QStringLiteral("unlinked %1 %2 []").arg(timelineId).arg(element),
                           QStringLiteral("editing 0"), QStringLiteral("editing 1"),
                           QStringLiteral("unlinked %1 %2 [%3,%4]")
                               .arg(timelineId)
                               .arg(element)
                               .arg(created[0])
                               .arg(created[1]),
                           QStringLiteral("editing 0")}));

    const std::uint32_t single =
        addElement(timelineId, elementOn(plainElementType, {rowKey(1, 9)}), 0, 500);
    EXPECT_FALSE(UnlinkTimelineElRowsCommand(timelineId, single).prepare());
    EXPECT_FALSE(UnlinkTimelineElRowsCommand(timelineId, 4000).prepare());
}

TEST_F(TimelineStructureCommandsTest, UnlinkedRecordingsGetFrameArraysOfTheirOwn)
{
    const std::uint32_t element =
        addElement(timelineId, elementOn(recordingElementType, {rowA, rowB}), 0, 1000);
    auto command = std::make_unique<UnlinkTimelineElRowsCommand>(timelineId, element);
    auto* raw = command.get();
    ASSERT_TRUE(push(std::move(command)));
    const std::uint32_t copy = raw->createdElements().at(0);
    const std::uint32_t frameArray = timeline(timelineId)->getElementFrameArray(copy);
    EXPECT_NE(frameArray, Timeline::noId);
    stack.undo();
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(frameArrays(), 0u);
    stack.redo();
    EXPECT_EQ(timeline(timelineId)->getElementFrameArray(copy), frameArray);
}

TEST_F(TimelineStructureCommandsTest, AMissingElementRollsTheDeletionBack)
{
    const std::uint32_t element =
        addElement(timelineId, elementOn(plainElementType, {rowA}), 0, 1000);
    ASSERT_TRUE(push(std::make_unique<DeleteTimelineElCommand>(
        timelineId, std::set<std::uint32_t>{element, 77})));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(timeline(timelineId)->elementExists(element));
}

} // namespace
