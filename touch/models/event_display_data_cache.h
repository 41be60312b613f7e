// What each schedule event of the loaded touch project switches (a scene or a tag), turned into
// what the schedule page shows: a name and a colour for an item, and the task texts of the
// details panel. Filled once when project data is loaded; read-only afterwards.
#pragma once

#include "touch/base/batch_map.h"
#include "touch/base/touch_ids.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <memory>

namespace Touch {

class ObjectPropertyLookup;
struct EventDisplayRecord;

class EventDisplayDataCache
{
public:
    static constexpr int sceneEvent = 1;
    static constexpr int tagEvent = 2;

    struct DisplayData
    {
        QString name;
        QColor colour;
        bool flag = false;
    };
    struct TaskData
    {
        QString targetName;
        QString containerName;
    };
    struct Target
    {
        int kind = 0;
        int targetId = -1;
        // The space of a scene, the tag set of a tag; -1 otherwise.
        int containerId = -1;
    };

    // The lookup is required.
    explicit EventDisplayDataCache(std::shared_ptr<const ObjectPropertyLookup> propertyLookup);
    ~EventDisplayDataCache();

    // Ignored for event -1, kind 0, target -1 or an event already present.
    void insert(const EventDisplayRecord& record);
    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }

    bool flag(std::uint32_t eventId) const;
    DisplayData displayData(std::uint32_t eventId) const;
    TaskData taskData(std::uint32_t eventId) const;
    Target target(std::uint32_t eventId) const;

private:
    struct Entry
    {
        int kind = 0;
        int targetId = -1;
        std::uint8_t flag = 0;
    };

    const Entry* find(std::uint32_t eventId) const;

    // By event id; a station's thousand events arrive in one load and are read after.
    BatchMap<std::uint32_t, Entry, BatchMapKeeps::First> m_entries;
    std::shared_ptr<const ObjectPropertyLookup> m_propertyLookup;
};

} // namespace Touch
