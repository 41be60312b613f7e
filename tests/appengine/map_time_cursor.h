// A time cursor for tests: entries by kind in a map, the smallest kind current, with the
// change signals the timeline views' cursor gives.
#pragma once

#include "appengine/simulation/time_cursor_access.h"

#include <map>

class MapTimeCursor : public TimeCursorAccess
{
public:
    void setTime(int kind, std::int64_t time) override
    {
        const auto kindBefore = currentKind();
        const auto timeBefore = currentTime();
        entries[kind] = time;
        notify(kindBefore, timeBefore);
    }
    void removeTime(int kind) override
    {
        const auto kindBefore = currentKind();
        const auto timeBefore = currentTime();
        entries.erase(kind);
        notify(kindBefore, timeBefore);
    }
    std::optional<std::int64_t> currentTime() const override
    {
        if (entries.empty())
            return std::nullopt;
        return entries.begin()->second;
    }
    std::optional<int> currentKind() const override
    {
        if (entries.empty())
            return std::nullopt;
        return entries.begin()->first;
    }

    std::map<int, std::int64_t> entries;

private:
    void notify(std::optional<int> kindBefore, std::optional<std::int64_t> timeBefore)
    {
        if (currentKind() != kindBefore)
            emit timeTypeChanged(currentKind());
        if (currentTime() != timeBefore)
            emit timeChanged(currentTime());
    }
};
