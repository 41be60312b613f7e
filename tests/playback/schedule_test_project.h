// A small project for the schedule tests, in a real object database: spaces, tag sets, tags,
// scenes and scheduled events, each added in its own committed edit. A recording double of the
// tag engine answers the tag-to-set mapping the test gives and logs every call; a log sink keeps
// the schedule's log lines and traces. Wall-clock times are UTC date-times.
#pragma once

#include "components/lx_engine/playback/abstract_tag_engine.h"

#include "model/custom_tag_set.h"
#include "model/tag_set.h"

#include "scheduling/event/event.h"
#include "scheduling/scheduling_event.h"

#include "zelkor_core/logging.h"

#include "support/array_table_database.h"
#include "support/fixed_sun_times.h"
#include "tag_test_project.h"

#include "archive/array_change.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ScheduleTesting {

// The tag engine's arrays with the scheduled events beside them.
inline const Archive::ArrayDefinition* scheduleArrayDefinitions()
{
    static const std::vector<Archive::ArrayDefinition> definitions = [] {
        std::vector<Archive::ArrayDefinition> list;
        for (const auto* tagArray = TagProject::arrayDefinitions(); tagArray->arrayId != -1;
             ++tagArray)
            list.push_back(*tagArray);
        list.push_back({52, 0xBFFFFFFFu, QStringLiteral("schedule"), 2000});
        list.push_back({-1, 0, QString(), 0});
        return list;
    }();
    return definitions.data();
}

// Calls in order as short texts: "tag 5", "scene 3", "withdraw 3" (fades and times checked on
// the side).
class RecordingTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int sceneId, int fade, bool force, long long time) override
    {
        calls.push_back("scene " + std::to_string(sceneId) + (force ? "" : " unforced"));
        note(fade, time);
    }
    void withdrawScene(unsigned int sceneId, int fade, long long time) override
    {
        calls.push_back("withdraw " + std::to_string(sceneId));
        note(fade, time);
    }
    int getTagSet(unsigned int tagId) const override
    {
        const auto it = tagSets.find(tagId);
        return it == tagSets.end() ? -1 : it->second;
    }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int tagId, int fade, long long time) override
    {
        calls.push_back("tag " + std::to_string(tagId));
        note(fade, time);
    }
    void load() override {}
    void clear() override {}
    bitvector getActiveTags() const override { return bitvector(tagCount); }

    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::map<unsigned int, int> tagSets;
    std::vector<std::string> calls;
    std::vector<int> fades;
    std::vector<long long> times;

private:
    void note(int fade, long long time)
    {
        fades.push_back(fade);
        times.push_back(time);
    }
};

// The texts of the log lines and traces of one test.
struct LogRecord
{
    unsigned int category;
    std::string text;
};

inline std::vector<LogRecord>& recordedLog()
{
    static std::vector<LogRecord> records;
    return records;
}

inline void scheduleRecordingSink(unsigned int category, long, const char* text, void*)
{
    recordedLog().push_back({category, text});
}

// The categorised log's message number for "Trigger", "Normal": 130 + 8 x 5 + 2.
constexpr unsigned int triggerNormalMessage = 172;
constexpr unsigned int traceLevel0 = 104;

class ScheduleProjectTest : public ArrayTableDatabaseTest
{
protected:
    ScheduleProjectTest() : ArrayTableDatabaseTest(scheduleArrayDefinitions(), "schedule") {}

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        recordedLog().clear();
        addLogSink(&scheduleRecordingSink, nullptr);
    }
    void TearDown() override
    {
        removeLogSink(&scheduleRecordingSink, nullptr);
        ArrayTableDatabaseTest::TearDown();
    }

    // The log texts of one category, in order.
    static std::vector<std::string> logged(unsigned int category)
    {
        std::vector<std::string> texts;
        for (const LogRecord& record : recordedLog()) {
            if (record.category == category)
                texts.push_back(record.text);
        }
        return texts;
    }

    template <class T>
    Archive::ObjectId addCommitted(Archive::ObjectPtr<T> object, Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        transaction.commit();
        return id;
    }

    void addSpace(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        TagProject::addSpace(dbId, id, Archive::INVALID_OBJECT);
        transaction.commit();
    }

    void addScene(Archive::ObjectId id, std::uint32_t spaceId)
    {
        Archive::EditTransaction transaction(dbId);
        TagProject::addScene(dbId, id, spaceId, {});
        transaction.commit();
    }

    // A tag set of kind T with its tags; the tag engine double maps them to it.
    template <class T = CustomTagSet>
    void addTagSet(Archive::ObjectId id, const std::vector<std::uint32_t>& tags,
                   std::chrono::seconds timeout = std::chrono::seconds(0), bool mapped = true)
    {
        Archive::EditTransaction transaction(dbId);
        TagProject::addTagSet<T>(dbId, id, tags);
        Archive::ObjectPtr<TagSet>::edit(id, dbId)->setTimeout(timeout);
        transaction.commit();
        for (const std::uint32_t tag : tags) {
            if (mapped)
                tagEngine.tagSets[tag] = int(id);
        }
    }

    // One committed event; answers its id.
    Archive::ObjectId addEvent(std::uint32_t kind, std::uint32_t target,
                               const Scheduling::Extent& extent, bool daily = false,
                               Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        event->setTargetType(kind);
        event->setTargetId(target);
        event->setExtent(extent);
        if (daily) {
            Scheduling::RecurrencePattern pattern;
            pattern.makeDaily(1);
            event->setRecurrencePattern(pattern);
        }
        return addCommitted(event, id);
    }

    void editEvent(Archive::ObjectId id, const std::function<void(Tovik::SchedulingEvent&)>& edit)
    {
        Archive::EditTransaction transaction(dbId);
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::edit(id, dbId);
        edit(*event);
        transaction.commit();
    }

    template <class T> void remove(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(getArrayIdForType<T>(), Archive::findObject<T>(id, dbId), dbId);
        transaction.commit();
    }

    // A start at a clock time lasting a number of seconds.
    static Scheduling::Extent lasting(const QDate& date, const QTime& start, std::int64_t seconds)
    {
        Scheduling::Extent extent;
        extent.setStartDate(date);
        extent.setStartTime(start);
        extent.setDuration(seconds);
        return extent;
    }
    // A start at a clock time without an explicit end.
    static Scheduling::Extent autoEnded(const QDate& date, const QTime& start)
    {
        Scheduling::Extent extent;
        extent.setStartDate(date);
        extent.setStartTime(start);
        return extent;
    }
    // From a clock time to a date and time.
    static Scheduling::Extent until(const QDate& date, const QTime& start, const QDate& endDate,
                                    const QTime& endTime)
    {
        Scheduling::Extent extent;
        extent.setStartDate(date);
        extent.setStartTime(start);
        extent.setEndDate(endDate);
        extent.setEndTime(endTime);
        return extent;
    }

    static QDateTime at(const QDate& date, int hour, int minute = 0)
    {
        return QDateTime(date, QTime(hour, minute), Qt::UTC);
    }

    static constexpr std::uint32_t tagKind = Tovik::SchedulingEvent::tagTarget;
    static constexpr std::uint32_t sceneKind = Tovik::SchedulingEvent::sceneTarget;

    RecordingTagEngine tagEngine;
    FixedSunTimes sun;
};

} // namespace ScheduleTesting
