#include "widgets/scene/timeline/time_cursor.h"

#include <algorithm>

TimeCursor::TimeCursor(QObject* parent) : TimeCursorAccess(parent) {}

TimeCursor::~TimeCursor() = default;

std::optional<TimeCursor::TimeType> TimeCursor::timeType() const
{
    if (m_entries.empty())
        return std::nullopt;
    return TimeType(m_entries.front().type);
}

std::optional<std::int64_t> TimeCursor::currentTime() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.front().time;
}

std::optional<int> TimeCursor::currentKind() const
{
    if (m_entries.empty())
        return std::nullopt;
    return m_entries.front().type;
}

std::vector<TimeCursor::Entry>::iterator TimeCursor::find(int type)
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), type,
                            [](const Entry& entry, int wanted) { return entry.type < wanted; });
}

void TimeCursor::setTime(int kind, std::int64_t time)
{
    auto it = find(kind);
    if (it != m_entries.end() && it->type == kind) {
        if (it->time == time)
            return;
        it->time = time;
        if (it == m_entries.begin())
            emit timeChanged(time);
        return;
    }
    it = m_entries.insert(it, Entry{time, kind});
    if (it == m_entries.begin())
        announceFirst();
}

void TimeCursor::removeTime(int kind)
{
    auto it = find(kind);
    if (it == m_entries.end() || it->type != kind)
        return;
    const bool wasFirst = it == m_entries.begin();
    m_entries.erase(it);
    if (wasFirst)
        announceFirst();
}

void TimeCursor::clear()
{
    if (m_entries.empty())
        return;
    m_entries.clear();
    announceFirst();
}

void TimeCursor::announceFirst()
{
    emit timeTypeChanged(currentKind());
    emit timeChanged(currentTime());
}
