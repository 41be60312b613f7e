// A project database from the kind table with activated usage records, and helpers that add
// committed timelines and elements (with their usage) for the timeline element commands.
#pragma once

#include "recording_timeline_listener.h"
#include "support/kind_table_database.h"

#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/fix_or_group_key.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QStringList>
#include <QUndoStack>

#include <initializer_list>
#include <memory>

namespace CommandsTest {

// A key of the kind with a 16-bit id in bytes 1 and 2.
inline FixOrGroupKey rowKey(std::uint8_t kind, std::uint32_t id)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t((id >> 8) & 0xFF) << 8) |
                                    (std::uint64_t(id & 0xFF) << 16));
}

// An element type that needs no frame array and counts no GUI feature.
constexpr std::int32_t plainElementType = 3;
// The element type that plays a DMX recording through a frame array.
constexpr std::int32_t recordingElementType = 15;

inline TimelineEl elementOn(std::int32_t type, std::initializer_list<FixOrGroupKey> rows)
{
    TimelineEl el;
    el.setType(type);
    for (const FixOrGroupKey& key : rows)
        el.linkedRows.insert(key);
    return el;
}

class TimelineProjectTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] { UsageTracker::activateProject(); });
        ArchiveCommand::archiveErrorHandler = [this](const QString& what,
                                                     const Archive::archive_exception& error) {
            errors << QStringLiteral("archive %1 %2").arg(what).arg(error.code);
        };
        ArchiveCommand::errorHandler = [this](const QString& what) {
            errors << QStringLiteral("other %1").arg(what);
        };
    }

    void TearDown() override
    {
        ArchiveCommand::archiveErrorHandler = nullptr;
        ArchiveCommand::errorHandler = nullptr;
        KindTableDatabaseTest::TearDown();
    }

    Archive::ObjectId addTimeline(std::int32_t length = 60000)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->setLength(length);
            Archive::addObject(getArrayIdForType<Timeline>(), id, timeline);
        });
        return id;
    }

    std::uint32_t addElement(Archive::ObjectId timelineId, const TimelineEl& el, std::int32_t start,
                             std::int32_t end, const QString& name = QString(),
                             std::uint32_t frameArray = 0xFFFFFFFFu)
    {
        std::uint32_t index = 0;
        edit([&] {
            TimelineBuilder::Operations scratch;
            index = PendaxOperations::addTimelineElement(*Archive::editObject<Timeline>(timelineId),
                                                         el, start, end, 0, 0, Timeline::noElement,
                                                         frameArray, name, scratch);
        });
        return index;
    }

    Archive::ConstObjectPtr<Timeline> timeline(Archive::ObjectId id) const
    {
        return Archive::findObject<Timeline>(id, dbId);
    }

    // Hands the command its prepare step, then the stack.
    template <class Command> bool push(std::unique_ptr<Command> command)
    {
        if (!command->prepare())
            return false;
        stack.push(command.release());
        return true;
    }

    QUndoStack stack;
    RecordingTimelineListener listener;
    QStringList errors;
};

} // namespace CommandsTest
