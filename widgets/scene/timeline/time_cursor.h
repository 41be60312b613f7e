// The time the timeline views' cursor line shows. Several sources may hold a time at once: the
// pointer (painter hover, scrubbing, dragging), the simulation's playback position and the
// marker (the clicked time or the earliest selected element). Entries are kept sorted by type,
// at most one per type, and the first is shown, so a pointer time hides the playback position,
// which hides the marker. One per application, held by the engine as member 75.
#pragma once

#include "appengine/simulation/time_cursor_access.h"

#include <cstdint>
#include <optional>
#include <vector>

class TimeCursor : public TimeCursorAccess
{
    Q_OBJECT
public:
    enum class TimeType : int {
        Pointer = Drag,
        Playback = TimeCursorAccess::Playback,
        Marker = Hover
    };

    explicit TimeCursor(QObject* parent = nullptr);
    ~TimeCursor() override;

    std::optional<std::int64_t> time() const { return currentTime(); }
    std::optional<TimeType> timeType() const;

    void setTime(std::int64_t time, TimeType type) { setTime(int(type), time); }
    void clearTime(TimeType type) { removeTime(int(type)); }
    // Removes every entry.
    void clear();

    void setTime(int kind, std::int64_t time) override;
    void removeTime(int kind) override;
    std::optional<std::int64_t> currentTime() const override;
    std::optional<int> currentKind() const override;

private:
    struct Entry
    {
        std::int64_t time;
        int type;
    };
    std::vector<Entry>::iterator find(int type);
    void announceFirst();

    std::vector<Entry> m_entries;
};
